// The player going to another window is a trip to the background: a timed
// level stands still until the game's window has the focus again, and
// minimising on top of that does not bring it back early.
#include "blocks/Label.h"
#include "frontend/AppDelegate.h"
#include "platform/WindowPresence.h"
#include "support/PlayFixture.h"

using namespace engine;

namespace {

// The game's own hooks, as the desktop game sets them.
class WindowFocusTest : public nvtest::PlayFixture {
protected:
    void SetUp() override { director().setApplication(&app_); }
    void TearDown() override { director().setApplication(nullptr); }

private:
    AppDelegate app_;
};

constexpr Uint32 kShown = SDL_WINDOW_SHOWN;

}  // namespace

TEST_F(WindowFocusTest, ATimedLevelStandsStillWhileAnotherWindowHasTheFocus) {
    open(2);
    ASSERT_EQ(Label::labelDisplay, 1) << "a timed level";
    WindowPresence presence(director());
    frames(200);
    const int running = Label::timeVar;
    ASSERT_LT(running, 30) << "the time runs while the window has the focus";

    run("log");
    EXPECT_EQ(presence.onWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, kShown), WindowPresence::Change::Away);
    EXPECT_NE(run("log").find("musicPause"), std::string::npos);
    frames(600);
    EXPECT_EQ(Label::timeVar, running) << "ten seconds in another window";

    // Minimised and restored while still without the focus: still away.
    EXPECT_EQ(presence.onWindowEvent(SDL_WINDOWEVENT_MINIMIZED, kShown | SDL_WINDOW_MINIMIZED),
              WindowPresence::Change::Unchanged);
    EXPECT_EQ(presence.onWindowEvent(SDL_WINDOWEVENT_RESTORED, kShown), WindowPresence::Change::Unchanged);
    frames(300);
    EXPECT_EQ(Label::timeVar, running);

    EXPECT_EQ(presence.onWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, kShown), WindowPresence::Change::Back);
    EXPECT_NE(run("log").find("musicResume"), std::string::npos);
    EXPECT_EQ(presence.onWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, kShown), WindowPresence::Change::Unchanged)
        << "the foreground hook runs once";
    frames(200);
    EXPECT_LT(Label::timeVar, running) << "the time runs again";
}

TEST_F(WindowFocusTest, AWindowShownWhileStillIconifiedStaysAway) {
    open(2);
    WindowPresence presence(director());
    EXPECT_EQ(presence.onWindowEvent(SDL_WINDOWEVENT_MINIMIZED, kShown | SDL_WINDOW_MINIMIZED),
              WindowPresence::Change::Away);
    EXPECT_FALSE(presence.seen());
    EXPECT_EQ(presence.onWindowEvent(SDL_WINDOWEVENT_SHOWN, kShown | SDL_WINDOW_MINIMIZED),
              WindowPresence::Change::Unchanged);
    const int time = Label::timeVar;
    frames(300);
    EXPECT_EQ(Label::timeVar, time);
    EXPECT_EQ(presence.onWindowEvent(SDL_WINDOWEVENT_RESTORED, kShown), WindowPresence::Change::Back);
    EXPECT_TRUE(presence.seen());
}
