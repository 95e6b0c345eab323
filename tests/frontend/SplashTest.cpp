// Start-up through the driver: the splash's timings and the trips to the background.
#include "board/Play.h"
#include "frontend/AppDelegate.h"
#include "support/HeadlessFixture.h"

namespace {

// Plays the start-up sequence in stepped time and checks the node tree and event log that result.
// The fixture launches the application before each test, so a test begins with the splash running
// and the logo sound already logged. Reading the log also empties it, so each expectation lists
// just the events since the previous read.
class SplashTest : public nvtest::HeadlessFixture {
protected:
    void SetUp() override {
        // The flag is static and outlives a test, so it is cleared on both sides.
        Play::PauseGamePlay = false;
        director().setApplication(&app);
        ASSERT_TRUE(director().launch());
    }
    void TearDown() override { Play::PauseGamePlay = false; }
    bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    AppDelegate app;
};

TEST_F(SplashTest, LogoSoundLoadingTextThenHomeAfterThreePointNineSeconds) {
    const std::string start = run("tree");
    EXPECT_TRUE(has(start, "\"picture\":\"Default.jpg\",")) << start;
    EXPECT_TRUE(has(start, "\"wx\":360,\"wy\":640")) << start;
    EXPECT_EQ(run("log"), "{\"events\":[{\"kind\":\"sound\",\"file\":\"sound/Logo.ogg\"}]}");

    EXPECT_EQ(run("step 3.3"), "{\"t\":3.3}");
    const std::string loading = run("tree");
    EXPECT_TRUE(has(loading, "\"text\":\"NOW LOADING...\"")) << loading;
    // The fields are matched as one string, which ties position, order and scale to the same
    // label.
    EXPECT_TRUE(has(loading, "\"type\":\"BitmapLabel\",\"x\":360,\"y\":640,\"wx\":360,\"wy\":640,\"z\":3,\"tag\":-1,"
                             "\"scaleX\":1.2,\"scaleY\":1.2"))
        << loading;
    EXPECT_TRUE(has(loading, "\"opacity\":0")) << "the logo has faded out: " << loading;

    // The fade to the home screen starts on the frame at 3.9 s exactly.
    run("step 0.583333");  // to frame 233
    // At 60 frames a second, 3.3 s is 198 frames and 0.583333 s is 35, making 233. The next frame
    // is 234, which is 3.9 s.
    EXPECT_FALSE(director().inTransition());
    frames(1);
    EXPECT_TRUE(director().inTransition());

    run("step 0.9");
    const std::string home = run("tree");
    EXPECT_TRUE(has(home, "\"type\":\"Home\"")) << home;
    EXPECT_FALSE(has(home, "Splash")) << home;
    EXPECT_EQ(run("log"),
              "{\"events\":[{\"kind\":\"phone\",\"method\":\"hideAds\",\"argument\":0},"
              "{\"kind\":\"phone\",\"method\":\"initInterstitialAds\"},"
              "{\"kind\":\"music\",\"file\":\"sound/home.ogg\",\"loop\":true},"
              "{\"kind\":\"musicVolume\",\"volume\":1.3}]}");
}

TEST_F(SplashTest, BackgroundFreezesTheSplashAndForegroundContinuesIt) {
    run("step 1");
    run("background");
    EXPECT_EQ(run("log"), "{\"events\":[{\"kind\":\"sound\",\"file\":\"sound/Logo.ogg\"},{\"kind\":\"musicPause\"}]}");
    // Ten seconds would carry a running splash well past its loading text.
    run("step 10");
    EXPECT_FALSE(has(run("tree"), "NOW LOADING")) << "frozen while away";
    run("foreground");
    EXPECT_EQ(run("log"), "{\"events\":[{\"kind\":\"musicResume\"}]}");
    // One second before the pause plus 2.3 now makes 3.3, the time at which the first test sees
    // the text.
    run("step 2.3");
    EXPECT_TRUE(has(run("tree"), "NOW LOADING"));
}

TEST_F(SplashTest, ForegroundLeavesMusicPausedWhileALevelIsPaused) {
    // Set after launch, because SetUp clears it.
    Play::PauseGamePlay = true;
    run("background");
    run("foreground");
    // One read covers both trips, so a resume event would show up here.
    EXPECT_EQ(run("log"), "{\"events\":[{\"kind\":\"sound\",\"file\":\"sound/Logo.ogg\"},{\"kind\":\"musicPause\"}]}");
    EXPECT_FALSE(director().isPaused());
}

}  // namespace
