// The home screen run headless: the title view and its dialogs, the map with
// its level buttons, stars, arrow and scrolling, the status bar, the way into
// a level and the next-level flow after a won level.
#include "frontend/Home.h"

#include "blocks/BlockCreator.h"
#include "blocks/BlockBatch.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "frontend/HomeCommands.h"
#include "levels/Database.h"
#include "board/PopUp.h"
#include "platform/Action.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/HeadlessFixture.h"
#include "support/Json.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The whole reply of a command that succeeded. It is compared as text, so any other reply, such as
// an error, counts as a failure.
constexpr const char* kOk = "{\"ok\":true}";

// Gives an empty string for null, for a node that is not a sprite and for a sprite without a
// texture, so callers can compare without checking first.
std::string pictureOf(const Node* n) {
    const auto* s = dynamic_cast<const Sprite*>(n);
    return s && s->getTexture() ? s->getTexture()->name() : std::string();
}

// Walks the whole tree below the node, the node itself included, parents before children. The
// picture must not be empty, since an empty name would match every node that has no picture.
void collect(Node* node, const std::string& picture, std::vector<Node*>& out) {
    if (pictureOf(node) == picture) out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, picture, out);
}

// A null root gives an empty list.
std::vector<Node*> sprites(Node* root, const std::string& picture) {
    std::vector<Node*> out;
    if (root) collect(root, picture, out);
    return out;
}

// Searches depth first for a label whose whole text matches, line breaks included, and gives the
// first one or null. The node itself must not be null.
BitmapLabel* labelWithText(Node* node, const std::string& text) {
    if (auto* l = dynamic_cast<BitmapLabel*>(node); l && l->getString() == text) return l;
    for (Node* child : node->getChildren()) {
        if (BitmapLabel* l = labelWithText(child, text)) return l;
    }
    return nullptr;
}

// Where level n's button stands on the map, from the hills' placement (a
// third of each 828-point hill overlaps the next) and the winding path.
Vec2 buttonSpot(int level) {
    // The sixteen offsets serve two hills of eight levels each, one on either side, and then
    // repeat. Level 11 has i = 10 and hill 1, so its hill stands at (410, 802); offset 10 is (32,
    // 25), which puts the button at (442, 827). Levels count from 1.
    static const int offsets[16][2] = {{-232, -155}, {-210, -35}, {-32, 25},  {-150, 120}, {20, 160},  {-30, 268},
                                       {100, 295},   {170, 364},  {232, -165}, {210, -35}, {32, 25},   {150, 120},
                                       {-20, 160},   {30, 268},   {-100, 295}, {-170, 364}};
    const int i = level - 1, hill = i / 8;
    const float hillX = hill % 2 ? 410.0f : 360.0f, hillY = static_cast<float>(hill * 552 + 250);
    return {hillX + static_cast<float>(offsets[i % 16][0]), hillY + static_cast<float>(offsets[i % 16][1])};
}

// Runs the home screen through text commands and checks the replies, the log and the fields of
// `home`. Much of what the screen reads is static or stored: the sound setting, the next-level
// flag, the count of finished runs, the chosen level and the progress. A test has to set these
// before openHome or openMap, since both create a new screen. Time moves only by commands such as
// `step` or by frames(), so each animation is checked at a chosen moment.
class HomeTest : public nvtest::HeadlessFixture {
protected:
    // The statics outlive a test, so each test starts by putting them back; otherwise the order of
    // the tests could change what the home screen does. addHomeCommands then adds commands such as
    // `map` to this test's driver.
    void SetUp() override {
        Home::SoundSetting = true;
        Home::nextLv = 0;
        Home::interstitialAdsCount = 0;
        PopUp::levelDatabase = 0;
        addHomeCommands(driver());
    }
    // The BlockCreator switches are cleared as well, so that a level launched here cannot leave an
    // item chosen for a later test in the same process.
    void TearDown() override {
        Home::SoundSetting = true;
        Home::nextLv = 0;
        Home::interstitialAdsCount = 0;
        BlockCreator::USE_TIME = BlockCreator::USE_MOVE = false;
        BlockCreator::USE_JUICE = BlockCreator::USE_FIRE = BlockCreator::USE_POTION = false;
    }

    // The home screen as the splash leaves it; `settle` lets the delayed
    // buttons appear and finish their entrance.
    void openHome(bool settle = true) {
        // The scene reads the store and the statics while it is being made, so values meant for it
        // must be set earlier. The previous home screen is replaced, and any pointer taken from it
        // is no longer to be used.
        director().replaceSceneAtOnce(Home::scene());
        home = runningHome();
        ASSERT_NE(home, nullptr);
        // Two seconds cover the 0.3 s delay of the buttons and their entrance. Tests of the first
        // moments pass false and step the time themselves.
        if (settle) run("step 2");
    }
    // Makes a new home screen each time, so the map's scroll is worked out afresh and not carried
    // over from an earlier call in the same test.
    void openMap() {
        openHome();
        ASSERT_EQ(run("press button/button_start.png"), kOk);
        ASSERT_TRUE(home->mapOpen);
    }
    // A tap in the middle of a button, wherever the map is scrolled.
    void tapOn(const MenuItemImage* b) {
        // The rectangle is in screen coordinates and so includes the map's scroll, which the
        // button's own position does not. The button still has to be on the screen to be hit.
        const Rect r = b->screenRect();
        run("tap " + std::to_string(r.origin.x + r.size.width / 2) + " " + std::to_string(r.origin.y + r.size.height / 2));
    }
    // A drag on the map's right margin, where no level button stands.
    void dragMap(float fromY, float toY) {
        // The rightmost button centres lie at x = 410 + 232 = 642, so a drag at 710 does not start
        // on one of them.
        run("drag 710 " + std::to_string(fromY) + " 710 " + std::to_string(toY));
    }
    // Gives just the number. Tests that need to know which buttons are on check the two at the
    // boundary as well.
    int enabledButtons() const {
        int n = 0;
        for (const MenuItemImage* b : home->levelButtons) n += b->isEnabled() ? 1 : 0;
        return n;
    }
    // Reading the log empties it, so a bare events() call in a test throws away what happened up
    // to then.
    std::string events() { return run("log"); }
    // Finds a pop-up that is a direct child of the home screen, or gives null.
    PopUp* popUpShown() const {
        for (Node* n : home->getChildren()) {
            if (auto* p = dynamic_cast<PopUp*>(n)) return p;
        }
        return nullptr;
    }

    // Not owned: the scene holds the screen, and the pointer is good only until another scene
    // takes its place.
    Home* home = nullptr;
};

// Fresh install

TEST_F(HomeTest, FreshInstallOffersOnlyLevelOneWithTheArrowOverIt) {
    openMap();
    const nvtest::Json map = nvtest::parseJson(run("map"));
    EXPECT_TRUE(nvtest::holds(map, {{"mapOpen", true}, {"scroll", 0}, {"locker", 0}})) << map.dump();
    const nvtest::Json& buttons = map["buttons"];
    ASSERT_EQ(buttons.size(), 192u);
    EXPECT_EQ(buttons[0], nvtest::Json({{"level", 1}, {"enabled", true}, {"star", false}}));
    EXPECT_EQ(buttons[1], nvtest::Json({{"level", 2}, {"enabled", false}, {"star", false}}));
    EXPECT_EQ(buttons[191], nvtest::Json({{"level", 192}, {"enabled", false}, {"star", false}}));
    EXPECT_EQ(enabledButtons(), 1);
    // One lock picture for each level that is not open: 192 - 1 = 191.
    EXPECT_EQ(sprites(home->lockLayer, "Map/lock.png").size(), 191u);
    EXPECT_TRUE(sprites(home->mapLayer, "bintang.png").empty());

    const Vec2 first = home->levelButtons[0]->getPosition();
    EXPECT_FLOAT_EQ(first.x, buttonSpot(1).x);
    EXPECT_FLOAT_EQ(first.y, buttonSpot(1).y);
    EXPECT_FLOAT_EQ(home->arrow->getPositionX(), first.x);
    // The arrow rests 20 points above its button and bobs 10 points either way. The phase at this
    // moment is not fixed, so a range is checked.
    EXPECT_GE(home->arrow->getPositionY(), first.y + 10);
    EXPECT_LE(home->arrow->getPositionY(), first.y + 30) << "bobbing 20 points above its place";

    EXPECT_TRUE(home->statusLayer->isVisible());
    EXPECT_EQ(home->coinLabel->getString(), "1000");
    EXPECT_EQ(home->diamondLabel->getString(), "0");
    EXPECT_EQ(home->starLabel->getString(), "0");
}

TEST_F(HomeTest, CreationShowsTheBannerLoadsAnInterstitialAndPlaysTheHomeMusic) {
    openHome(false);
    const nvtest::Json log = nvtest::loggedEvents(events());
    // These four events must follow each other directly. The first is found by full equality; the
    // other three are matched by the fields named here, so the volume itself is not checked.
    const nvtest::Json inOrder[] = {
        nvtest::Json::object({{"kind", "phone"}, {"method", "hideAds"}, {"argument", 0}}),
        nvtest::Json::object({{"kind", "phone"}, {"method", "initInterstitialAds"}}),
        nvtest::Json::object({{"kind", "music"}, {"file", "sound/home.ogg"}, {"loop", true}}),
        nvtest::Json::object({{"kind", "musicVolume"}}),
    };
    size_t first = 0;
    while (first < log.size() && log[first] != inOrder[0]) ++first;
    // If the first event is missing, `first` ends at the size of the log and this fails before the
    // loop below can index past the end.
    ASSERT_LE(first + 4, log.size()) << log.dump();
    for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(nvtest::holds(log[first + i], inOrder[i])) << log.dump();
    EXPECT_EQ(nvtest::countHolding(log, {{"method", "showInterstitial"}}), 0) << log.dump();
}

TEST_F(HomeTest, EveryFifthFinishedRunShowsAnInterstitialOnTheWayHome) {
    struct Case {
        int runs;
        bool shown;
    };
    // Zero is a multiple of five too, but must not show an interstitial; 4 and 6 check the
    // neighbours of 5, and 10 the repetition.
    for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{6, false}, Case{10, true}}) {
        // Set before the home screen is made, because the decision is taken during its creation.
        Home::interstitialAdsCount = c.runs;
        openHome(false);
        const nvtest::Json log = nvtest::loggedEvents(events());
        EXPECT_EQ(nvtest::countHolding(log, {{"kind", "phone"}, {"method", "showInterstitial"}}), c.shown ? 1 : 0)
            << c.runs << " runs";
    }
}

TEST_F(HomeTest, WithTheSoundOffTheHomeScreenIsSilent) {
    Home::SoundSetting = false;
    // Opening the map also presses the start button, which clicks when the sound is on, so clicks
    // are covered as well as the music.
    openMap();
    const nvtest::Json log = nvtest::loggedEvents(events());
    for (const nvtest::Json& e : log) {
        // The search also catches musicStop and musicVolume. Events without the field give the
        // empty default and pass.
        EXPECT_EQ(e.value("kind", "").find("music"), std::string::npos) << e.dump();
        EXPECT_NE(e.value("file", "").rfind("sound/", 0), 0u) << e.dump();
    }
}

// The stored progress on the map

TEST_F(HomeTest, TheLockerDecidesTheEnabledLevelsTheArrowAndTheOpeningScroll) {
    struct Case {
        const char* stored;
        int enabled;     // buttons 1 to this one
        int arrowLevel;
        float scroll;    // the next level in the middle of the screen once it stands above the middle
    };
    // The stored number counts the levels passed, so n opens n + 1 buttons, held within 0 to 184.
    // Level 11 stands at y = 827, which gives a scroll of 640 - 827 = -187. Level 2 stands at 215,
    // below the middle, so the map stays at 0.
    const Case cases[] = {
        {"0", 1, 1, 0},
        {"1", 2, 2, 0},
        {"10", 11, 11, 640 - buttonSpot(11).y},
        {"40", 41, 41, 640 - buttonSpot(41).y},
        {"184", 185, 185, 640 - buttonSpot(185).y},
        {"9999", 185, 185, 640 - buttonSpot(185).y},  // a damaged store cannot point past the last level
        {"-7", 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        run(std::string("set Locker ") + c.stored);
        openMap();
        EXPECT_EQ(enabledButtons(), c.enabled);
        // The count alone would not show which buttons are on, so the last open one and the first
        // locked one are checked too. The condition keeps the index inside the map's 192 buttons.
        EXPECT_TRUE(home->levelButtons[c.enabled - 1]->isEnabled());
        if (c.enabled < Home::kMapLevels) {
            EXPECT_FALSE(home->levelButtons[c.enabled]->isEnabled());
        }
        EXPECT_EQ(sprites(home->lockLayer, "Map/lock.png").size(), static_cast<size_t>(Home::kMapLevels - c.enabled));
        const Vec2 spot = buttonSpot(c.arrowLevel);
        EXPECT_FLOAT_EQ(home->levelButtons[c.arrowLevel - 1]->getPositionX(), spot.x);
        EXPECT_FLOAT_EQ(home->levelButtons[c.arrowLevel - 1]->getPositionY(), spot.y);
        EXPECT_FLOAT_EQ(home->arrow->getPositionX(), spot.x);
        // The arrow may be anywhere in its bob of 10 points; the extra 0.01 is for rounding.
        EXPECT_NEAR(home->arrow->getPositionY(), spot.y + 20, 10.01);
        EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), c.scroll);
        EXPECT_FLOAT_EQ(home->mapLayer->getPositionX(), 0);
    }
}

TEST_F(HomeTest, EachLevelsNumberAndItsStoredStarShowOnItsButton) {
    // The keys count from 0: Star0 belongs to level 1, Star5 to level 6 and Star191 to level 192.
    // Star200 lies beyond the map's buttons.
    for (const char* key : {"Star0", "Star5", "Star191", "Star200"}) run(std::string("set ") + key + " true");
    // A stored false must look the same as a key that was never written.
    run("set Star6 false");
    openMap();
    const nvtest::Json buttons = nvtest::parseJson(run("map"))["buttons"];
    ASSERT_EQ(buttons.size(), 192u);
    for (int level : {1, 6, 192}) {
        // The star does not depend on the lock: levels 6 and 192 are closed and still report
        // theirs.
        EXPECT_EQ(buttons[level - 1], nvtest::Json({{"level", level}, {"enabled", level == 1}, {"star", true}})) << level;
    }
    EXPECT_EQ(buttons[6], nvtest::Json({{"level", 7}, {"enabled", false}, {"star", false}}));
    EXPECT_TRUE(home->starFlags[200]) << "the flags reach past the map's last level";

    // Only the map's own levels get a star picture: over the button, to its left.
    const std::vector<Node*> stars = sprites(home->mapLayer, "bintang.png");
    // Four flags were set to true, but just three pictures appear, because Star200 has no button
    // to stand on.
    ASSERT_EQ(stars.size(), 3u);
    const Vec2 six = buttonSpot(6);
    bool found = false;
    for (Node* s : stars) {
        // The star is picked out by its position, 20 points above the button's centre. Its anchor
        // at x = 1 puts the right edge there, so the picture extends to the left.
        if (s->getPositionX() == six.x && s->getPositionY() == six.y + 20) {
            found = true;
            EXPECT_FLOAT_EQ(s->getScale(), 0.25f);
            EXPECT_FLOAT_EQ(s->getAnchorPoint().x, 1);
        }
    }
    EXPECT_TRUE(found);

    BitmapLabel* number = labelWithText(home->lockLayer, "37");
    ASSERT_NE(number, nullptr);
    EXPECT_FLOAT_EQ(number->getPositionX(), buttonSpot(37).x + 5);
    EXPECT_FLOAT_EQ(number->getPositionY(), buttonSpot(37).y);
    // Tags count from 0, so the label of level 37 carries 36.
    EXPECT_EQ(number->getTag(), 36);
}

TEST_F(HomeTest, TheStatusBarShowsTheStoredCountsAndNeverANegativeOne) {
    struct Case {
        const char* coins;
        const char* diamonds;
        const char* stars;
        const char* shownCoins;
        const char* shownDiamonds;
        const char* shownStars;
    };
    // Negative counts show as 0. Coins and diamonds are shown up to the largest 32-bit value,
    // while the stars stop at 184, the same limit the locker has.
    const Case cases[] = {
        {"2500", "7", "12", "2500", "7", "12"},
        {"-50", "-1", "-3", "0", "0", "0"},
        {"2147483647", "0", "184", "2147483647", "0", "184"},
        {"0", "2147483647", "2147483647", "0", "2147483647", "184"},  // no more stars than levels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        run(std::string("set myCoin ") + c.coins);
        run(std::string("set myDiamond ") + c.diamonds);
        run(std::string("set DBStars ") + c.stars);
        openMap();
        EXPECT_EQ(home->coinLabel->getString(), c.shownCoins);
        EXPECT_EQ(home->diamondLabel->getString(), c.shownDiamonds);
        EXPECT_EQ(home->starLabel->getString(), c.shownStars);
    }
}

TEST_F(HomeTest, TheStatusBarIsReadAgainEachTimeTheMapOpens) {
    openMap();
    ASSERT_EQ(run("press button/button_back.png"), kOk);
    // Changed while the home screen exists and the map is closed, so the new number can come only
    // from a fresh read when start is pressed.
    run("set myCoin 1234");
    ASSERT_EQ(run("press button/button_start.png"), kOk);
    EXPECT_EQ(home->coinLabel->getString(), "1234");
}

// The map's pictures

TEST_F(HomeTest, HillsClimbByTwoThirdsOfTheirHeightAndAlternateSides) {
    openHome(false);
    // The sample covers both sides, all three pictures, one hill in the middle and the top one.
    // Hill 13, for example, uses picture 13 % 3 + 1 = 2, is flipped and stands at (410, 13 * 552 +
    // 250 = 7426).
    for (int i : {0, 1, 2, 13, 25}) {
        SCOPED_TRACE(i);
        const Sprite* hill = home->hills[i];
        EXPECT_EQ(pictureOf(hill), "Map/bukit0" + std::to_string(i % 3 + 1) + ".png");
        EXPECT_FLOAT_EQ(hill->getPositionX(), i % 2 ? 410 : 360);
        EXPECT_FLOAT_EQ(hill->getPositionY(), static_cast<float>(i * 552 + 250));
        EXPECT_EQ(hill->isFlipX(), i % 2 == 1);
        // The order falls with the height, so each hill is drawn behind the one below it and the
        // overlap hides its foot.
        EXPECT_EQ(hill->getZOrder(), -i);
        EXPECT_EQ(pictureOf(home->letters[i]), "Map/alfabet" + std::to_string(i) + ".png");
        EXPECT_EQ(home->letters[i]->getParent(), hill);
        EXPECT_FLOAT_EQ(home->letters[i]->getPositionX(), i % 2 ? 210 : 560);
        EXPECT_FLOAT_EQ(home->letters[i]->getPositionY(), 528);
        // Trees behind the hill and rocks on it, all but the top hill.
        const size_t decoration = i == 25 ? 0 : 1;
        EXPECT_EQ(sprites(const_cast<Sprite*>(hill), "Map/pohon0" + std::to_string(i % 3 + 1) + ".png").size(), decoration);
        EXPECT_EQ(sprites(const_cast<Sprite*>(hill), "Map/batu2_0" + std::to_string(i % 3 + 1) + ".png").size(), decoration);
    }
    const std::vector<Node*> finish = sprites(home->mapLayer, "Map/BgFinish.png");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_FLOAT_EQ(finish[0]->getPositionX(), 360);
    EXPECT_FLOAT_EQ(finish[0]->getPositionY(), 25 * 552 + 250 + 400);
    EXPECT_EQ(sprites(home->mapLayer, "Map/cloud.png").size(), 3u);
    EXPECT_EQ(sprites(home->mapLayer, "Map/gate.png").size(), 1u);
}

TEST_F(HomeTest, TheLettersBounceHalfAPeriodApart) {
    openHome(false);
    // At 0.35 s letter 0 is in its bounce and letter 1 still waits. The next step leads to 1.85 s,
    // just past the odd letters' wait of 1.75 s.
    run("step 0.35");
    EXPECT_NE(home->letters[0]->getScaleX(), 1.0f) << "even letters start at once";
    EXPECT_FLOAT_EQ(home->letters[1]->getScaleX(), 1.0f) << "odd letters wait 1.75 s";
    run("step 1.5");
    EXPECT_NE(home->letters[1]->getScaleX(), 1.0f);
}

// Scrolling

TEST_F(HomeTest, TheMapScrollsWithTheFingerWithinItsLimits) {
    openMap();
    // A drag of 600 points the wrong way is cut off at 0. The drag back then moves the map the
    // full 600, so the part cut off is not remembered.
    dragMap(300, 900);
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), 0) << "the bottom of the map cannot move further up";
    dragMap(900, 300);
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), -600);
    dragMap(500, 600);
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), -500);
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionX(), 0);

    run("set Locker 184");
    openMap();
    const float start = home->mapLayer->getPositionY();
    ASSERT_LT(start, -12000);
    // With the locker at 184 the map starts at about -12141. One drag of 1050 points reaches
    // -13191, still short of the limit; the second would reach -14241 and is stopped at -13750.
    dragMap(1200, 150);
    dragMap(1200, 150);
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), Home::kMapLowest) << "the top of the map stops at -13750";
    // The map answers at once when dragged back from its limit, here by 50 points.
    dragMap(150, 200);
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), Home::kMapLowest + 50);
}

TEST_F(HomeTest, OnlyTheOpenMapScrolls) {
    openHome();
    // The same drag is made three times: on the title view, on the open map and on the title view
    // again. Only the middle one may count, so the map ends at -600 and not at -1200 or -1800.
    dragMap(900, 300);
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), 0) << "the title view does not scroll the hidden map";
    ASSERT_EQ(run("press button/button_start.png"), kOk);
    dragMap(900, 300);
    ASSERT_EQ(run("back"), kOk);
    frames(1);
    dragMap(900, 300);
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), -600);
}

// Start, back and the back key

TEST_F(HomeTest, StartOpensTheMapAndBackOrTheBackKeyReturnsToTheTitleKeepingTheScroll) {
    openHome();
    EXPECT_TRUE(home->homeLayer->isVisible());
    EXPECT_FALSE(home->mapLayer->isVisible());
    EXPECT_FALSE(home->statusLayer->isVisible());
    EXPECT_FALSE(home->mapMenu->isVisible());
    events();

    // The button and the back key must lead to the same state. The second round opens the map
    // already scrolled, so the position is read anew in each round.
    for (const char* way : {"press button/button_back.png", "back"}) {
        SCOPED_TRACE(way);
        ASSERT_EQ(run("press button/button_start.png"), kOk);
        EXPECT_TRUE(home->mapOpen);
        EXPECT_FALSE(home->homeLayer->isVisible());
        EXPECT_TRUE(home->mapLayer->isVisible());
        EXPECT_TRUE(home->statusLayer->isVisible());
        EXPECT_TRUE(home->mapMenu->isVisible() && home->mapMenu->isTouchEnabled());
        EXPECT_TRUE(home->isTouchEnabled());
        // Both title menus are moved a whole screen width to the left, so their buttons are out of
        // reach of a tap on the map.
        EXPECT_FLOAT_EQ(home->homeMenu->getPositionX(), -720);
        EXPECT_FLOAT_EQ(home->settingMenu->getPositionX(), -720);
        dragMap(900, 700);
        const float scrolled = home->mapLayer->getPositionY();

        ASSERT_EQ(run(way), kOk);
        // Needed for the back key, which acts on the next frame; after the button it does no harm.
        frames(1);
        EXPECT_FALSE(home->mapOpen);
        EXPECT_TRUE(home->homeLayer->isVisible());
        EXPECT_FALSE(home->mapLayer->isVisible());
        EXPECT_FALSE(home->statusLayer->isVisible());
        EXPECT_FALSE(home->mapMenu->isVisible() || home->mapMenu->isTouchEnabled());
        EXPECT_FALSE(home->isTouchEnabled());
        EXPECT_FLOAT_EQ(home->homeMenu->getPositionX(), 0);
        EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), scrolled);
        // Exactly two clicks a round, one for start and one for the way back, so the back key
        // clicks like the button. This read also empties the log for the next round.
        EXPECT_EQ(events(), "{\"events\":[{\"kind\":\"sound\",\"file\":\"sound/click.ogg\"},"
                            "{\"kind\":\"sound\",\"file\":\"sound/click.ogg\"}]}");
    }
}

TEST_F(HomeTest, TheHomeButtonsAppearAfterAShortDelay) {
    openHome(false);
    EXPECT_FALSE(home->isKeypadEnabled());
    EXPECT_FALSE(home->homeMenu->isTouchEnabled());
    // The key is pressed while it is still off. The frame gives an exit dialog the time to appear
    // if the key were wrongly taken.
    run("back");
    frames(1);
    EXPECT_EQ(home->exitLayer, nullptr) << "the back key is off until the buttons are there";
    run("step 0.3");
    EXPECT_TRUE(home->isKeypadEnabled());
    EXPECT_TRUE(home->homeMenu->isTouchEnabled());
    EXPECT_TRUE(home->settingMenu->isTouchEnabled());
    // Lets the buttons finish growing from scale 0 before one of them is pressed.
    run("step 1.5");
    EXPECT_EQ(run("press button/button_start.png"), kOk);
}

// The exit confirmation

TEST_F(HomeTest, TheBackKeyOnTheTitleAsksBeforeExitingAndNoGivesBackWhatItTook) {
    openHome();
    ASSERT_EQ(run("back"), kOk);
    frames(1);
    ASSERT_NE(home->exitLayer, nullptr);
    EXPECT_NE(labelWithText(home->exitLayer, "Do you want to exit?"), nullptr);
    EXPECT_FALSE(home->isKeypadEnabled());
    // The dialog takes the back key and the three menus in use on the title view. The map menu and
    // scrolling were off before and must still be off after no.
    EXPECT_FALSE(home->homeMenu->isTouchEnabled() || home->settingMenu->isTouchEnabled() ||
                 home->levelMenu->isTouchEnabled());
    EXPECT_NE(run("press button/button_start.png"), kOk);

    ASSERT_EQ(run("press button/button_no.png"), kOk);
    EXPECT_EQ(home->exitLayer, nullptr);
    EXPECT_TRUE(home->isKeypadEnabled());
    EXPECT_TRUE(home->homeMenu->isTouchEnabled() && home->settingMenu->isTouchEnabled() &&
                home->levelMenu->isTouchEnabled());
    EXPECT_FALSE(home->mapMenu->isTouchEnabled()) << "the map stays closed";
    EXPECT_FALSE(home->isTouchEnabled());
    EXPECT_FALSE(director().hasEnded());

    // Asking again after no shows that the back key really works once more; the first dialog must
    // not have ended the program.
    ASSERT_EQ(run("back"), kOk);
    frames(1);
    ASSERT_EQ(run("press button/button_yes.png"), kOk);
    EXPECT_TRUE(director().hasEnded());
}

// The settings fan and the sound switch

TEST_F(HomeTest, TheSettingsFanOpensInFourtenthsOfASecondAndIgnoresPressesMeanwhile) {
    openHome();
    ASSERT_EQ(run("press button/buttonSetting.png"), kOk);
    ASSERT_NE(home->settingLayer, nullptr);
    EXPECT_TRUE(home->settingOpen);
    EXPECT_FALSE(home->isKeypadEnabled());
    // While the fan moves, neither the settings button nor the buttons on the fan take a press.
    EXPECT_NE(run("press button/buttonSetting.png"), kOk) << "the second quick press is ignored";
    EXPECT_NE(run("press button/button_sound_on.png"), kOk);
    run("step 0.4");
    // The buttons are measured from the settings button: 150 points for the first, then 125 more
    // for each of the next two, giving 275 and 400.
    const Vec2 at = home->settingButton->getPosition();
    EXPECT_FLOAT_EQ(home->soundOnButton->getPositionY(), at.y + 150);
    EXPECT_FLOAT_EQ(home->creditsButton->getPositionY(), at.y + 275);
    EXPECT_FLOAT_EQ(home->moreButton->getPositionY(), at.y + 400);
    EXPECT_FALSE(home->soundOffButton->isVisible()) << "the sound is on";
    EXPECT_NE(run("press button/button_start.png"), kOk) << "the home menu is blocked while the fan is out";

    ASSERT_EQ(run("press button/buttonSetting.png"), kOk);
    // The flag changes at the press, but the layer lives until the buttons have moved back: it is
    // still there after 0.35 s and gone after 0.45 s. The back key and the menus are checked after
    // that.
    EXPECT_FALSE(home->settingOpen);
    run("step 0.35");
    EXPECT_NE(home->settingLayer, nullptr);
    run("step 0.1");
    EXPECT_EQ(home->settingLayer, nullptr);
    EXPECT_TRUE(home->isKeypadEnabled());
    EXPECT_TRUE(home->homeMenu->isTouchEnabled() && home->settingMenu->isTouchEnabled() &&
                home->levelMenu->isTouchEnabled());
}

TEST_F(HomeTest, TheSoundSwitchStopsAndRestartsTheMusicAndIsShownWhenTheFanOpensAgain) {
    openHome();
    run("press button/buttonSetting.png");
    run("step 0.5");
    events();
    ASSERT_EQ(run("press button/button_sound_on.png"), kOk);
    EXPECT_FALSE(Home::SoundSetting);
    EXPECT_EQ(events(), "{\"events\":[{\"kind\":\"musicStop\"}]}") << "no click for the switch";
    EXPECT_TRUE(home->soundOffButton->isVisible());
    EXPECT_FALSE(home->soundOnButton->isVisible());

    // The first press closes the fan and the one below opens it again. Each is followed by 0.5 s,
    // longer than the 0.4 s movement, because presses during it are ignored.
    run("press button/buttonSetting.png");
    run("step 0.5");
    EXPECT_EQ(events(), "{\"events\":[]}") << "silent while the sound is off";
    run("press button/buttonSetting.png");
    run("step 0.5");
    // Opened with the sound off, the fan has both pictures visible, unlike right after the switch.
    // The press that follows therefore has to name the off picture.
    EXPECT_TRUE(home->soundOnButton->isVisible() && home->soundOffButton->isVisible())
        << "the off picture is drawn over the on one";
    ASSERT_EQ(run("press button/button_soundoff.png"), kOk);
    EXPECT_TRUE(Home::SoundSetting);
    // Switching the sound back on starts the home music again from here and, like switching it
    // off, makes no click.
    EXPECT_EQ(events(), "{\"events\":[{\"kind\":\"music\",\"file\":\"sound/home.ogg\",\"loop\":true}]}");
    EXPECT_TRUE(home->soundOnButton->isVisible());
    EXPECT_FALSE(home->soundOffButton->isVisible());
}

TEST_F(HomeTest, MoreGamesOpensTheMakersStorePageThenClicks) {
    openHome();
    run("press button/buttonSetting.png");
    run("step 0.5");
    events();
    ASSERT_EQ(run("press button/moreGames.png"), kOk);
    // The whole reply is compared, so the order counts: the page is opened first, then the click
    // sounds.
    EXPECT_EQ(events(), "{\"events\":[{\"kind\":\"phone\",\"method\":\"openURL\",\"argument\":"
                        "\"https://play.google.com/store/apps/developer?id=Quillbyte\"},{\"kind\":\"sound\",\"file\":\"sound/click.ogg\"}]}");
}

// Credits

TEST_F(HomeTest, CreditsCycleThreePicturesOpenOnceAndClose) {
    openHome();
    run("press button/buttonSetting.png");
    run("step 0.5");
    ASSERT_EQ(run("press button/credits.png"), kOk);
    ASSERT_NE(home->creditsLayer, nullptr);
    // Kept to show that the second press leaves the same layer in place and does not build a new
    // one over it.
    Layer* first = home->creditsLayer;
    EXPECT_EQ(run("press button/credits.png"), kOk) << "the fan is not blocked by the credits";
    EXPECT_EQ(home->creditsLayer, first);
    int layers = 0;
    for (Node* n : home->getChildren()) layers += n == first ? 1 : 0;
    EXPECT_EQ(layers, 1);
    // Counted before the slide show is examined, so the sprite found below is the only one on the
    // layer.
    size_t shown = 0;
    for (Node* n : first->getChildren()) shown += dynamic_cast<Sprite*>(n) ? 1 : 0;
    EXPECT_EQ(shown, 1u) << "one picture, however often the button is pressed";

    Sprite* show = nullptr;
    for (Node* n : first->getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(n)) show = s;
    }
    ASSERT_NE(show, nullptr);
    EXPECT_FLOAT_EQ(show->getPositionY(), 690);
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        // Noted before the step, so the first entry is the picture the credits open with. Seven
        // looks 0.25 s apart go twice through the three pictures and show the wrap back to the
        // first.
        seen.push_back(pictureOf(show));
        run("step 0.25");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"credits/credits01.jpg", "credits/credits02.jpg", "credits/credits03.jpg",
                                              "credits/credits01.jpg", "credits/credits02.jpg", "credits/credits03.jpg",
                                              "credits/credits01.jpg"}));

    ASSERT_EQ(run("press button/button_close.png"), kOk);
    EXPECT_EQ(home->creditsLayer, nullptr);
}

// Help

TEST_F(HomeTest, HelpShowsEightPagesAndTheNinthNextCloses) {
    struct Page {
        const char* picture;
        const char* caption;
        // False on pages 3, 7 and 8. It holds for a hand that does not exist as well as for one
        // that is hidden.
        bool hand;  // the hand is there and shown
    };
    const Page pages[] = {
        {"tutorial/tutorial1.png", "Swipe to match the food", true},
        {"tutorial/tutorial2.png", "Swipe to match & get \n+3 values of food", true},
        {"tutorial/tutorial3.png", "Touch the rainbow food \nto choose 1 color of food", false},
        {"tutorial/tutorial4.png", "Match the food to remove the ice", true},
        {"tutorial/tutorial5.png", "Match the food will \nreduce -2 values of food", true},
        {"tutorial/tutorial6.png", "If match the bubble, \nthe foods will be frozen", true},
        {"tutorial/tutorial7.png", "Remaining 5 or more amount \nof time or move \n to get a star and diamond", false},
        {"tutorial/tutorial8.png", "Upgrade your items level \nto +1 value of items", false},
    };
    openHome();
    events();
    ASSERT_EQ(run("press button/button_help.png"), kOk);
    ASSERT_NE(home->helpLayer, nullptr);
    EXPECT_FALSE(home->isKeypadEnabled());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(pages[i].picture);
        // `helps` is the number of the page shown, counted from 1, and goes back to 0 when the
        // help closes.
        EXPECT_EQ(home->helps, i + 1);
        EXPECT_EQ(home->helpCaption->getString(), pages[i].caption);
        EXPECT_EQ(sprites(home->helpLayer, pages[i].picture).size(), 1u);
        if (i > 0) {
            // The previous picture must be gone from the layer, or the pages would pile up over
            // each other.
            EXPECT_TRUE(sprites(home->helpLayer, pages[i - 1].picture).empty());
        }
        EXPECT_EQ(home->helpHand != nullptr && home->helpHand->isVisible(), pages[i].hand);
        // Pressed eight times in all: seven presses turn the page and the eighth, on page 8,
        // closes the help.
        ASSERT_EQ(run("press tutorial/button_next.png"), kOk);
    }
    EXPECT_EQ(home->helpLayer, nullptr);
    EXPECT_EQ(home->helps, 0);
    EXPECT_TRUE(home->isKeypadEnabled());
    EXPECT_TRUE(home->homeMenu->isTouchEnabled());
    // Page 1 and the seven further pages click, and so does the closing.
    const std::string log = events();
    int clicks = 0;
    // Each search starts one character after the last hit, so every click is counted once.
    for (size_t at = 0; (at = log.find("click.ogg", at)) != std::string::npos; ++at) ++clicks;
    EXPECT_EQ(clicks, 1 + 7 + 1) << log;
}

TEST_F(HomeTest, TheHandPointsAtEachPageAndSwipes) {
    // The hand moves 75 points in 0.4 s; the press that shows a page already
    // runs one frame of the swipe.
    constexpr float kFrameOfSwipe = 75.0f / 24 + 0.01f;
    openHome();
    run("press button/button_help.png");
    // Page 1: right of the picture's middle, swiping down first.
    EXPECT_FLOAT_EQ(home->helpHand->getPositionX(), 460);
    EXPECT_NEAR(home->helpHand->getPositionY(), 765, kFrameOfSwipe);
    run("step 0.4");
    EXPECT_NEAR(home->helpHand->getPositionY(), 690, kFrameOfSwipe);
    run("press tutorial/button_next.png");
    // Page 2: left and below, swiping up first.
    EXPECT_FLOAT_EQ(home->helpHand->getPositionX(), 310);
    EXPECT_NEAR(home->helpHand->getPositionY(), 665, kFrameOfSwipe);
    run("step 0.4");
    EXPECT_NEAR(home->helpHand->getPositionY(), 740, kFrameOfSwipe);
}

TEST_F(HomeTest, CloseEndsTheHelpOnAnyPageAndItStartsAgainAtPageOne) {
    openHome();
    run("press button/button_help.png");
    run("press tutorial/button_next.png");
    run("press tutorial/button_next.png");
    // Two presses of next lead from page 1 to page 3. Closing from there must reset the count, or
    // the help would open again further on.
    ASSERT_EQ(home->helps, 3);
    ASSERT_EQ(run("press button/button_close.png"), kOk);
    EXPECT_EQ(home->helpLayer, nullptr);
    EXPECT_EQ(home->helps, 0);
    ASSERT_EQ(run("press button/button_help.png"), kOk);
    EXPECT_EQ(home->helps, 1);
    EXPECT_EQ(home->helpCaption->getString(), "Swipe to match the food");
}

// The way into a level

TEST_F(HomeTest, ALevelButtonLaunchesItsLevelAndOpensItsStartPopUp) {
    run("set Locker 10");
    openMap();
    // With the locker at 10 the map opens at -187. The drag of 300 points is cut off at 0, where
    // the lowest levels are all in view.
    dragMap(300, 600);  // back to the bottom of the map
    events();
    // Index 11 is level 12. Ten levels passed open the buttons 1 to 11, so this is the first
    // locked one.
    tapOn(home->levelButtons[11]);
    EXPECT_EQ(popUpShown(), nullptr) << "level 12 is locked";

    tapOn(home->levelButtons[2]);
    PopUp* p = popUpShown();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getZOrder(), 3);
    EXPECT_EQ(p->pointerPop, home);
    EXPECT_EQ(PopUp::levelDatabase, 3);
    // Pressing the button copies the level's record into the statics of Label and Play, so the
    // values there must match the record of level 3.
    const LevelRequirement* record = Database::dbl.level(3);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Label::moveVar, record->moveVar);
    EXPECT_EQ(Play::LEVEL_GAME, record->levelGame);
    EXPECT_FALSE(home->isKeypadEnabled());
    EXPECT_FALSE(home->levelMenu->isTouchEnabled());
    EXPECT_FALSE(home->mapMenu->isVisible() || home->mapMenu->isTouchEnabled());
    EXPECT_FALSE(home->isTouchEnabled());
    // The log was emptied before both taps, so a single click also shows that the locked button
    // made no sound.
    EXPECT_EQ(nvtest::countHolding(nvtest::loggedEvents(events()),
                                   {{"kind", "sound"}, {"file", "sound/click.ogg"}}),
              1)
        << "the button clicks";
    EXPECT_NE(labelWithText(p, "Zone 3"), nullptr);
}

TEST_F(HomeTest, BackFromTheMarketTheStartPopUpOpensAgainWithTheStatusBar) {
    run("set Locker 3");
    openMap();
    home->statusLayer->setVisible(false);  // the market hides it
    // Takes the level's number, not its index, and is called directly so that the test does not
    // depend on the market itself.
    home->reOpenPopUp(2);
    EXPECT_TRUE(home->statusLayer->isVisible());
    ASSERT_NE(popUpShown(), nullptr);
    EXPECT_EQ(PopUp::levelDatabase, 2);
    EXPECT_FALSE(home->isKeypadEnabled());
}

TEST_F(HomeTest, ClosingTheStartPopUpGivesTheMapBack) {
    openMap();
    tapOn(home->levelButtons[0]);
    ASSERT_NE(popUpShown(), nullptr);
    // Gives the pop-up time to finish its entrance before its close button is pressed.
    run("step 0.6");
    ASSERT_EQ(run("press button/button_close.png"), kOk);
    EXPECT_TRUE(home->isKeypadEnabled());
    EXPECT_TRUE(home->levelMenu->isTouchEnabled());
    EXPECT_TRUE(home->mapMenu->isVisible() && home->mapMenu->isTouchEnabled());
    EXPECT_TRUE(home->isTouchEnabled());
    EXPECT_FALSE(home->levelChoiceShowing());
}

TEST_F(HomeTest, PlayFadesToThePlayScreenWithTheLevelsBoard) {
    // With the chosen level at 0, the next-level flow leads to level 1, and play can be pressed
    // without a tap on the map.
    Home::nextLv = 1;
    PopUp::levelDatabase = 0;
    openHome(false);
    run("step 2.5");  // the next-level flow opens level 1's pop-up
    ASSERT_NE(popUpShown(), nullptr);
    ASSERT_EQ(PopUp::levelDatabase, 1);
    // Cleared first, so that the number of columns found after the press must have been written by
    // it and is not left over from an earlier launch.
    Play::BLOCKCOL = 0;
    ASSERT_EQ(run("press button/button_play.png"), kOk);
    // Play ends the next-level flow; with the flag still set, the next home screen would go
    // straight to a pop-up again.
    EXPECT_EQ(Home::nextLv, 0);
    const LevelRequirement* record = Database::dbl.level(1);
    EXPECT_EQ(Play::BLOCKCOL, record->blockCol);
    EXPECT_EQ(Play::BLOCKROW, record->blockRow);
    EXPECT_EQ(BlockBatch::BLOCKSIZE, record->blockSize);
    EXPECT_TRUE(director().inTransition());
    run("step 0.6");
    EXPECT_FALSE(director().inTransition());
    EXPECT_TRUE(nvtest::anywhere(nvtest::parseJson(run("tree")), {{"type", "Play"}})) << "after a 0.5 s fade";
    EXPECT_EQ(nvtest::parseJson(run("map")), nvtest::Json({{"error", "no home screen is running"}}));
}

// After a won level's continue button

TEST_F(HomeTest, AfterTheNewestLevelIsWonTheArrowGlidesOnAndItsPopUpOpens) {
    // The locker equals the level just played, which marks it as the newest win. The arrow
    // therefore starts on level 5, although a locker of 5 would otherwise place it on level 6.
    run("set Locker 5");
    PopUp::levelDatabase = 5;
    Home::nextLv = 1;
    openHome(false);
    EXPECT_TRUE(home->mapOpen);
    EXPECT_FALSE(home->mapMenu->isVisible());
    EXPECT_FALSE(home->levelMenu->isTouchEnabled());
    const Vec2 from = buttonSpot(5), to = buttonSpot(6);
    EXPECT_FLOAT_EQ(home->arrow->getPositionX(), from.x);
    EXPECT_FLOAT_EQ(home->arrow->getPositionY(), from.y + 20);

    // Past the 0.3 s at which the title's buttons would normally switch the back key and the home
    // menu on.
    run("step 0.5");
    EXPECT_FALSE(home->isKeypadEnabled()) << "the delayed home buttons leave the back key off during the glide";
    EXPECT_FALSE(home->homeMenu->isTouchEnabled());
    // At 1.5 s the arrow stands still on level 6 without a pop-up; by 2 s the pop-up is open. The
    // chosen level moves on from 5 to 6 with it.
    run("step 1");
    EXPECT_FLOAT_EQ(home->arrow->getPositionX(), to.x);
    EXPECT_FLOAT_EQ(home->arrow->getPositionY(), to.y + 20);
    EXPECT_EQ(popUpShown(), nullptr);
    run("step 0.5");
    ASSERT_NE(popUpShown(), nullptr);
    EXPECT_EQ(PopUp::levelDatabase, 6);
    EXPECT_FALSE(home->isKeypadEnabled());
    run("step 0.2");
    EXPECT_GT(home->arrow->getPositionY(), to.y + 20) << "bobbing again";
}

TEST_F(HomeTest, AfterAnOldLevelIsReplayedTheNextLevelsPopUpOpensAtOnce) {
    run("set Locker 10");
    // Level 3 lies below the locker's 10, so nothing new was opened. There is no glide, and the
    // pop-up of level 4 is there before any time is stepped.
    PopUp::levelDatabase = 3;
    Home::nextLv = 1;
    openHome(false);
    ASSERT_NE(popUpShown(), nullptr);
    EXPECT_EQ(PopUp::levelDatabase, 4);
    EXPECT_TRUE(home->mapOpen);
    EXPECT_FLOAT_EQ(home->arrow->getPositionX(), buttonSpot(11).x) << "the arrow stays on the newest level";
    // Long enough for the delayed title buttons to come in, which must not give input back under
    // the pop-up.
    run("step 1");
    EXPECT_FALSE(home->isKeypadEnabled()) << "the back key stays off under the pop-up";
    EXPECT_FALSE(home->homeMenu->isTouchEnabled() || home->settingMenu->isTouchEnabled());
    EXPECT_FALSE(home->isTouchEnabled());
}

TEST_F(HomeTest, TheNextLevelFlowCopesWithAnUnplayedStore) {
    // Both the chosen level and the locker are 0, so there is no button for the arrow to come
    // from; the flow must still end at level 1.
    PopUp::levelDatabase = 0;
    Home::nextLv = 1;
    openHome(false);
    run("step 2.5");
    ASSERT_NE(popUpShown(), nullptr);
    EXPECT_EQ(PopUp::levelDatabase, 1);
}

TEST_F(HomeTest, TheMapCommandNeedsAHomeScreen) {
    // With another scene running the command has no screen to report on and answers with an error.
    // It takes no argument, so an extra word gets the usage line even when a home screen is there.
    startScene();
    EXPECT_EQ(run("map"), "{\"error\":\"no home screen is running\"}");
    openHome(false);
    EXPECT_TRUE(nvtest::holds(nvtest::parseJson(run("map")), {{"mapOpen", false}}));
    EXPECT_EQ(run("map now"), "{\"error\":\"usage: map\"}");
}

}  // namespace
