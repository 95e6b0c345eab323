// The in-level tutorial on real play screens: which levels show it, what each
// page shows, the hand's strokes, the buttons and the target pop-up after it.
#include "frontend/Home.h"
#include "frontend/Tutorial.h"
#include "board/PopUp.h"
#include "platform/BitmapLabel.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/PlayFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::HeadlessDriver;

class TutorialTest : public nvtest::PlayFixture {
protected:
    void SetUp() override {
        Home::SoundSetting = true;
        Tutorial::count = 1;
    }
    void TearDown() override {
        Home::SoundSetting = true;
        Tutorial::count = 1;
    }

    // Opens a level's play screen as the player meets it; its tutorial, when
    // it has one, is open.
    Tutorial* start(int level) {
        openOnly(level);
        return play ? play->tutorial : nullptr;
    }

    static int countOf(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
        return n;
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    int popUps() { return countOf(run("tree"), "\"type\":\"PopUp\""); }
    int clicks() { return countOf(run("log"), R"({"kind":"sound","file":"sound/click.ogg"})"); }

    // The page pictures now in the overlay, by picture name.
    static std::vector<std::string> pagesShown(const Tutorial* t) {
        std::vector<std::string> out;
        if (!t->overlay) return out;
        for (engine::Node* n : t->overlay->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            if (s && n->getZOrder() == 2 && s->getTexture()) out.push_back(s->getTexture()->name());
        }
        return out;
    }

    // Samples the hand's height every frame for `seconds`.
    std::vector<float> handHeights(const Tutorial* t, double seconds) {
        std::vector<float> ys;
        const int n = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            frames(1);
            ys.push_back(t->hand->getPositionY());
        }
        return ys;
    }
};

struct HandCase {
    int page;
    float dx, dy;      // from the page picture
    float firstMove;   // -75 down first, +75 up first
};

// The hand strokes 75 points each way in 0.4 s, over and over, starting from
// its place beside the picture.
TEST_F(TutorialTest, LevelOneHandStrokesDownThenUpOnPageOneAndUpThenDownOnPageTwo) {
    Tutorial* t = start(1);
    ASSERT_NE(t, nullptr);
    const HandCase cases[] = {{1, 100, 25, -75}, {2, -50, -75, 75}};
    for (const HandCase& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        if (c.page == 2) { ASSERT_EQ(run("press tutorial/button_next.png"), HeadlessDriver::ok()); }
        const engine::Vec2 picture = t->pagePictures[c.page]->getPosition();
        EXPECT_EQ(picture, engine::Vec2(360, 740));
        const float restY = picture.y + c.dy;
        EXPECT_TRUE(t->hand->isVisible());
        EXPECT_FLOAT_EQ(t->hand->getPositionX(), picture.x + c.dx);

        const std::vector<float> ys = handHeights(t, 2.0);
        const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
        EXPECT_FLOAT_EQ(*hi - *lo, 75);
        EXPECT_FLOAT_EQ(c.firstMove < 0 ? *hi : *lo, restY) << "it starts from its place and goes the other way";
        EXPECT_FLOAT_EQ(t->hand->getPositionX(), picture.x + c.dx) << "it moves only up and down";
        // A stroke takes 0.4 s: the far end comes round every 0.8 s (48 frames).
        const float far = restY + c.firstMove;
        std::vector<size_t> atFar;
        for (size_t i = 0; i < ys.size(); ++i) {
            if (ys[i] == far) atFar.push_back(i);
        }
        ASSERT_GE(atFar.size(), 2u) << "the strokes repeat";
        EXPECT_EQ(atFar[1] - atFar[0], 48u);
        EXPECT_GT((ys[1] - ys[0]) * c.firstMove, 0) << "the first stroke goes the right way";
    }
}

// Next turns the three pages of level 1 and then closes into the target pop-up.
TEST_F(TutorialTest, LevelOneNextTurnsThreePagesThenOpensTheTargetPopUp) {
    Tutorial* t = start(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getParent(), play);
    EXPECT_EQ(t->getZOrder(), 7);
    struct Step {
        const char* picture;
        const char* captionJson;  // as the tree encodes it
        bool hand;
    };
    const Step pages[] = {
        {"tutorial/tutorial1.png", R"("text":"Swipe to match food")", true},
        {"tutorial/tutorial2.png", R"("text":"Swipe to match & get \n+3 value of food")", true},
        {"tutorial/tutorial3.png", R"("text":"Touch the rainbow food \nto choose 1 color of food")", false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pages[i].picture);
        if (i > 0) { ASSERT_EQ(run("press tutorial/button_next.png"), HeadlessDriver::ok()); }
        EXPECT_EQ(Tutorial::count, i + 1);
        EXPECT_EQ(pagesShown(t), std::vector<std::string>{pages[i].picture}) << "the last page's picture went";
        const std::string tree = HeadlessDriver::tree(t);
        EXPECT_TRUE(has(tree, pages[i].captionJson)) << tree;
        EXPECT_EQ(t->hand->isVisible(), pages[i].hand);
        EXPECT_EQ(t->hand->numberOfRunningActions(), pages[i].hand ? 1 : 0);
        EXPECT_EQ(popUps(), 0) << "the target waits for the tutorial";
        EXPECT_FALSE(play->isTouchEnabled()) << "the level does not run under the overlay";
    }
    ASSERT_EQ(run("press tutorial/button_next.png"), HeadlessDriver::ok());
    EXPECT_FALSE(t->isOpen());
    EXPECT_TRUE(t->getChildren().empty()) << HeadlessDriver::tree(t);
    EXPECT_EQ(t->getParent(), play) << "the emptied node stays until the scene ends";
    EXPECT_EQ(Tutorial::count, 1);
    EXPECT_EQ(popUps(), 1);
    EXPECT_FALSE(has(run("tree"), "tutorial/button_next.png"));
    // The target pop-up's button starts the run as after any level start.
    frames(30);
    ASSERT_EQ(run("press button/button_ok.png"), HeadlessDriver::ok());
    EXPECT_TRUE(play->isTouchEnabled());
}

// Skip closes the overlay on any page the same way, and the next start of
// level 1 is back on page 1.
TEST_F(TutorialTest, SkipOnAnyPageClosesAndTheNextStartShowsPageOne) {
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("skip on page " + std::to_string(page));
        Tutorial* t = start(1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Tutorial::count, 1);
        EXPECT_EQ(pagesShown(t), std::vector<std::string>{"tutorial/tutorial1.png"});
        for (int i = 1; i < page; ++i) { ASSERT_EQ(run("press tutorial/button_next.png"), HeadlessDriver::ok()); }
        EXPECT_EQ(Tutorial::count, page);
        ASSERT_EQ(run("press tutorial/button_skip.png"), HeadlessDriver::ok());
        EXPECT_FALSE(t->isOpen());
        EXPECT_EQ(Tutorial::count, 1);
        EXPECT_EQ(popUps(), 1);
        EXPECT_EQ(t->numberOfRunningActions(), 0);
    }
}

// Once closed, neither button nor a late call opens a second target pop-up.
TEST_F(TutorialTest, AClosedTutorialDoesNotCloseAgain) {
    Tutorial* t = start(9);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(run("press tutorial/button_skip.png"), HeadlessDriver::ok());
    ASSERT_EQ(popUps(), 1);
    EXPECT_NE(run("press tutorial/button_skip.png"), HeadlessDriver::ok()) << "the buttons went with the overlay";
    t->removeTutor();
    t->openTutor();
    t->tutorial2(4);
    frames(2);
    EXPECT_EQ(popUps(), 1);
    EXPECT_TRUE(t->getChildren().empty());
}

// Which level starts show a tutorial: four can be switched off in the store,
// the others always show, and the rest never do.
TEST_F(TutorialTest, TriggerTableAndItsStoreKeys) {
    struct Case {
        int level;
        const char* setKey;  // set to true first, or null
        bool shows;
    };
    const Case cases[] = {
        {1, nullptr, true},   {1, "tutor1", false},  {9, nullptr, true},   {9, "tutor2", false},
        {9, "tutor1", true},  {17, "tutor3", false}, {33, "tutor4", false}, {33, "tutor3", true},
        {49, "tutor1", true}, {49, "tutor2", true},  {121, "tutor4", true}, {2, nullptr, false},
        {8, nullptr, false},  {50, nullptr, false},  {185, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.setKey ? std::string(" with ") + c.setKey : ""));
        for (const char* key : {"tutor1", "tutor2", "tutor3", "tutor4"}) {
            ASSERT_EQ(run(std::string("set ") + key + " false"), HeadlessDriver::ok());
        }
        if (c.setKey) { ASSERT_EQ(run(std::string("set ") + c.setKey + " true"), HeadlessDriver::ok()); }
        Tutorial* t = start(c.level);
        const std::string tree = run("tree");
        EXPECT_EQ(t != nullptr, c.shows);
        EXPECT_EQ(countOf(tree, "\"type\":\"Tutorial\""), c.shows ? 1 : 0);
        EXPECT_EQ(has(tree, "tutorial/title.png"), c.shows);
        EXPECT_EQ(countOf(tree, "\"type\":\"PopUp\""), c.shows ? 0 : 1) << "the target shows at once without one";
        if (!c.shows) { EXPECT_FALSE(Tutorial::openFor(play, c.level, director().store())); }
    }
}

// Every tutorial level's page: its picture above the caption, the caption's
// words, where the hand stands (or that it is hidden), and that next closes
// a one-page tutorial.
TEST_F(TutorialTest, EachLevelShowsItsPictureAndCaption) {
    struct Case {
        int level;
        const char* picture;
        const char* captionJson;
        bool hand;
    };
    const Case cases[] = {
        {1, "tutorial/tutorial1.png", R"("text":"Swipe to match food")", true},
        {9, "tutorial/tutorial4.png", R"("text":"Match the food to remove ice")", true},
        {17, "tutorial/tutorial5.png", R"("text":"Match the food will \nreduce -2 value of food")", true},
        {33, "tutorial/tutorial6.png", R"("text":"If match the bubble, \nthe foods will be frozen")", true},
        {49, "tutorial/tutorial9.png", R"("text":"Match the gray food \nto get 1 food")", false},
        {57, "tutorial/tutorial10.png", R"("text":"Frozen lv. 2 \nmatch twice to remove")", false},
        {65, "tutorial/tutorial11.png", R"("text":"Bomb move and time \nreduce -1 value move or time")", false},
        {73, "tutorial/tutorial12.png", R"("text":"Frozen lv. 3 \n3x match to remove")", false},
        {113, "gem/poison.png", R"("text":"Big Poison\nmatch this will set\nthe bar food to 0")", false},
        {121, "gem/shuffle.png", R"("text":"Shuffle\nmatch to shuffle the foods")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Tutorial* t = start(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(pagesShown(t), std::vector<std::string>{c.picture});
        const std::string tree = HeadlessDriver::tree(t);
        EXPECT_TRUE(has(tree, std::string(c.captionJson) + ",\"color\"")) << tree;
        EXPECT_TRUE(has(tree, R"("x":360,"y":740,"wx":360,"wy":740,"z":2,)")) << "the picture stands above the caption";
        ASSERT_NE(t->hand, nullptr) << "every page keeps its hand, shown or hidden";
        EXPECT_EQ(t->hand->isVisible(), c.hand);
        if (c.hand && c.level != 1) {
            EXPECT_EQ(t->hand->getPosition(), engine::Vec2(310, 665));
            EXPECT_EQ(t->hand->numberOfRunningActions(), 1);
        }
        if (!c.hand) { EXPECT_EQ(t->hand->numberOfRunningActions(), 0); }
        if (c.level != 1) {
            ASSERT_EQ(run("press tutorial/button_next.png"), HeadlessDriver::ok());
            EXPECT_FALSE(t->isOpen());
            EXPECT_EQ(popUps(), 1);
        }
    }
}

// The overlay's layout: the dimming veil under a panel, the title, the two
// buttons below the panel and the hand and caption on top.
TEST_F(TutorialTest, OverlayLayout) {
    Tutorial* t = start(49);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(play->tutorial, t);
    EXPECT_EQ(t->play, play);
    ASSERT_NE(t->overlay, nullptr);
    EXPECT_EQ(t->overlay->getParent(), t);
    EXPECT_EQ(t->overlay->getZOrder(), 5);
    EXPECT_EQ(t->menu->getParent(), t->overlay);
    EXPECT_EQ(t->menu->getZOrder(), 2);
    EXPECT_EQ(t->menu->getPosition(), engine::Vec2(0, 0));
    const std::string tree = HeadlessDriver::tree(t->overlay);
    const char* parts[] = {
        R"("type":"Sprite","x":360,"y":640,"wx":360,"wy":640,"z":0,)",  // panel
        R"("picture":"PopUp/pop_up.png")",
        R"("type":"Sprite","x":360,"y":915,"wx":360,"wy":915,"z":1,)",  // title
        R"("picture":"tutorial/title.png")",
        R"("type":"MenuItemImage","x":460,"y":440,"wx":460,"wy":440,"z":1,"tag":-1,"scaleX":0.6,"scaleY":0.6,)",
        R"("picture":"tutorial/button_next.png")",
        R"("type":"MenuItemImage","x":610,"y":440,"wx":610,"wy":440,"z":1,"tag":-1,"scaleX":0.6,"scaleY":0.6,)",
        R"("picture":"tutorial/button_skip.png")",
        R"("z":3,"tag":-1,"scaleX":0.7,"scaleY":0.7,)",  // hand
        R"("picture":"tutorial/tangan.png")",
        R"("type":"BitmapLabel","x":360,"y":590,"wx":360,"wy":590,"z":3,"tag":-1,"scaleX":0.6,"scaleY":0.6,)",
        R"("type":"LayerColor","x":0,"y":0,"wx":360,"wy":640,"z":-1,)",  // veil over the whole screen
        R"("color":[0,0,0,200])",
    };
    for (const char* part : parts) EXPECT_TRUE(has(tree, part)) << part << "\n" << tree;
}

// Button presses click only while sound is on; a one-page tutorial's next
// button closes it, and the close clicks too.
TEST_F(TutorialTest, ClickSoundsFollowTheSoundSwitch) {
    struct Case {
        bool sound;
        int level;
        const char* button;
        int clicks;
    };
    const Case cases[] = {
        {true, 1, "tutorial/button_next.png", 1},  {true, 1, "tutorial/button_skip.png", 1},
        {true, 9, "tutorial/button_next.png", 2},  {false, 1, "tutorial/button_next.png", 0},
        {false, 9, "tutorial/button_next.png", 0}, {false, 57, "tutorial/button_skip.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sound ? "sound on, " : "sound off, ") + "level " + std::to_string(c.level) + ", " +
                     c.button);
        Home::SoundSetting = c.sound;
        ASSERT_NE(start(c.level), nullptr);
        run("log");
        ASSERT_EQ(run(std::string("press ") + c.button), HeadlessDriver::ok());
        EXPECT_EQ(clicks(), c.clicks);
    }
}

// Calls outside the table's order: a one-page opener ignores other codes,
// level 1's opener closes on a page past the last, an unknown hand code takes
// the hand away, and without a play screen closing just empties the node.
TEST_F(TutorialTest, CallsOutsideTheTableAndNoPlayScreen) {
    engine::Scene* scene = startScene();
    PopUp::levelDatabase = 57;
    Tutorial* t = Tutorial::create();
    scene->addChild(t, 7);
    t->setpPlay(nullptr);

    t->tutorial6(7);
    t->tutorial2(8);
    EXPECT_TRUE(pagesShown(t).empty()) << "other codes are ignored";
    EXPECT_EQ(t->caption->getString(), "");
    t->tutorial6(8);
    EXPECT_EQ(pagesShown(t), std::vector<std::string>{"tutorial/tutorial10.png"});

    t->swipeHand(13);
    EXPECT_EQ(t->hand, nullptr);
    EXPECT_FALSE(has(HeadlessDriver::tree(t), "tutorial/tangan.png"));
    t->swipeHand(2);  // no hand left to move

    Tutorial::count = 3;
    t->tutorial1(5);
    EXPECT_FALSE(t->isOpen());
    EXPECT_TRUE(t->getChildren().empty());
    EXPECT_EQ(Tutorial::count, 1);
    frames(2);
}

}  // namespace
