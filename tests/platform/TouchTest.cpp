// Touches through menus and layers, the back key and scene transitions.
#include "platform/Action.h"
#include "platform/Menu.h"
#include "support/HeadlessFixture.h"
#include "support/Json.h"

using namespace engine;

namespace {

// Writes down each call as text, such as "began 360,640", so a test can compare kind, place and
// order in one list.
struct RecordingLayer : Layer {
    void onTouchesBegan(const std::vector<Touch>& t) override { events.push_back("began " + where(t)); }
    void onTouchesMoved(const std::vector<Touch>& t) override { events.push_back("moved " + where(t)); }
    void onTouchesEnded(const std::vector<Touch>& t) override { events.push_back("ended " + where(t)); }
    void onKeyBack() override { events.push_back("back"); }
    // Uses the first touch only and cuts its coordinates to whole numbers. The list must not be
    // empty, since at(0) throws then.
    static std::string where(const std::vector<Touch>& t) {
        return std::to_string(static_cast<int>(t.at(0).location.x)) + "," +
               std::to_string(static_cast<int>(t.at(0).location.y));
    }
    std::vector<std::string> events;
};

// The members are public because the lambdas in the case tables reach them through a TouchTest
// reference, which protected access from a derived test class would not allow.
class TouchTest : public nvtest::HeadlessFixture {
public:
    void SetUp() override {
        scene = startScene();
        build();
    }
    // Also called between cases: it empties the scene and sets the count back to 0, so changes
    // made by one case do not reach the next. The layer, menu and button pointers refer to new
    // objects afterwards.
    void build() {
        scene->removeAllChildren();
        presses = 0;
        layer = new RecordingLayer();
        layer->autorelease();
        layer->setTouchEnabled(true);
        scene->addChild(layer, 0);
        menu = Menu::create();
        // With the menu at the origin, the button's position and the coordinates of the touch
        // commands are the same numbers.
        menu->setPosition(0, 0);
        button = MenuItemImage::create("button/button_ok.png", "button/button_ok_clicked.png", [this] { ++presses; });
        button->setPosition(360, 640);
        menu->addChild(button);
        scene->addChild(menu, 1);
        // Guards the tests that move 2 units off the centre: a width above 20 leaves more than 10
        // on either side. A picture without a size would make them fail for the wrong reason.
        ASSERT_GT(button->getContentSize().width, 20);
    }

    Scene* scene = nullptr;
    RecordingLayer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* button = nullptr;
    int presses = 0;
};

TEST_F(TouchTest, AButtonFiresOnReleaseOverItAndShowsPressedWhileHeld) {
    // The press and its effect are checked after a frame has run. Holding the button marks it as
    // selected but does not count as a press.
    run("down 360 640");
    frames(1);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(presses, 0);
    run("move 360 300");  // off the button: not pressed, but still its touch
    frames(1);
    EXPECT_FALSE(button->isSelected());
    run("move 362 642");
    frames(1);
    EXPECT_TRUE(button->isSelected());
    run("up 362 642");
    frames(1);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(layer->events.empty()) << "a touch the menu took does not reach the layer";

    run("down 360 640");
    run("up 360 100");  // released elsewhere: nothing
    frames(1);
    EXPECT_EQ(presses, 1);
    // The press command finds the button by its picture's name, needs no coordinates, and has
    // taken effect when it returns.
    EXPECT_EQ(run("press button/button_ok.png"), "{\"ok\":true}");
    EXPECT_EQ(presses, 2);
}

TEST_F(TouchTest, TouchesNoMenuTakesReachEveryLayerThatTakesTouches) {
    struct Case {
        const char* name;
        std::function<void(TouchTest&)> setup;
        bool layerGetsIt;
    };
    // In the first five rows the menu lets the touch pass and the layer gets it. In the last the
    // button is moved away as well, so the layer's own switch is the only reason for silence.
    const Case cases[] = {
        {"off the button", [](TouchTest& t) { t.button->setPosition(100, 100); }, true},
        {"disabled button", [](TouchTest& t) { t.button->setEnabled(false); }, true},
        {"menu takes no touches", [](TouchTest& t) { t.menu->setTouchEnabled(false); }, true},
        {"menu disabled", [](TouchTest& t) { t.menu->setEnabled(false); }, true},
        {"hidden menu", [](TouchTest& t) { t.menu->setVisible(false); }, true},
        {"layer takes no touches",
         [](TouchTest& t) {
             t.button->setPosition(100, 100);
             t.layer->setTouchEnabled(false);
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh scene for each row, since setup leaves a button moved or a menu switched off.
        build();
        c.setup(*this);
        run("tap 360 640");
        EXPECT_EQ(presses, 0) << c.name;
        // When the layer gets the touch, a tap is exactly one began and one ended at the same
        // point, with no move between.
        const std::vector<std::string> expected =
            c.layerGetsIt ? std::vector<std::string>{"began 360,640", "ended 360,640"} : std::vector<std::string>{};
        EXPECT_EQ(layer->events, expected) << c.name;
    }
}

TEST_F(TouchTest, TheTopmostMenuTakesTheTouch) {
    int lowerPresses = 0;
    Menu* lower = Menu::create();
    lower->setPosition(0, 0);
    // Same picture and same place as the upper button, so only the order of the menus decides
    // which counter goes up.
    MenuItemImage* under = MenuItemImage::create("button/button_ok.png", "button/button_ok_clicked.png", [&] { ++lowerPresses; });
    under->setPosition(360, 640);
    lower->addChild(under);
    scene->addChild(lower, 0);  // below `menu` (z 1)
    run("tap 360 640");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(lowerPresses, 0);
    menu->setTouchEnabled(false);  // a pop-up blocking the menu below
    run("tap 360 640");
    EXPECT_EQ(lowerPresses, 1);
    // An unknown picture gives an error reply that names it, and no button is pressed.
    EXPECT_EQ(run("press button/none.png"), "{\"error\":\"no button to press with the picture button/none.png\"}");
}

TEST_F(TouchTest, DragMovesInSmallStepsAndFrenzyIsHarmless) {
    // Moves the button out of the drag's way, so that the layer receives the touch.
    button->setPosition(100, 100);
    run("drag 100 640 140 640");
    // 40 units in steps of 10: one began at 100, moves to 110, 120, 130 and 140, and one ended at
    // 140, which makes 6.
    ASSERT_EQ(layer->events.size(), 6u);
    EXPECT_EQ(layer->events.front(), "began 100,640");
    EXPECT_EQ(layer->events[1], "moved 110,640");
    EXPECT_EQ(layer->events.back(), "ended 140,640");
    layer->events.clear();
    // A second press without a release ends the first; moves and releases without a press do nothing.
    run("up 5 5");
    run("move 5 5");
    run("down 10 10");
    run("down 20 20");
    run("up 20 20");
    frames(1);
    // The first touch ends at 10,10, where it was last, not at 20,20 where the second press came
    // down. The stray "up" and "move" left no entry.
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 10,10", "ended 10,10", "began 20,20", "ended 20,20"}));
}

// The key reaches a layer only after setKeypadEnabled(true). Taking touches, which this layer does
// from the start, is not enough.
TEST_F(TouchTest, BackKeyReachesLayersThatAskForIt) {
    run("back");
    frames(1);
    EXPECT_TRUE(layer->events.empty());
    layer->setKeypadEnabled(true);
    run("back");
    frames(1);
    EXPECT_EQ(layer->events, std::vector<std::string>{"back"});
}

TEST_F(TouchTest, FadeTransitionSwapsScenesAndDropsTouchesMeanwhile) {
    Scene* next = Scene::create();
    // Keeps the old scene alive past the fade, so that its state and reference count can still be
    // asked.
    RefPtr<Scene> old(scene);  // the director lets it go at the end of the fade
    director().replaceScene(TransitionFade::create(0.5, next));
    frames(1);
    // While the fade runs, the director's running scene is not yet the new one, although that
    // scene has already been entered.
    EXPECT_NE(director().getRunningScene(), next);
    EXPECT_TRUE(next->isRunning()) << "the new scene enters when the fade begins";
    // Aimed at the old scene's button, which would count a press if touches still got through.
    run("tap 360 640");
    EXPECT_EQ(presses, 0);
    frames(13);
    // Half-way the screen is black.
    const std::string tree = run("tree");
    EXPECT_TRUE(nvtest::anywhere(nvtest::parseJson(tree), {{"color", {0, 0, 0, 255}}})) << tree;
    frames(17);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    // The count of 1 is the reference held by old. A higher one would mean that the director or
    // the transition kept the scene.
    EXPECT_EQ(old->referenceCount(), 1) << "nothing but this test holds the old scene";
    EXPECT_FALSE(director().inTransition());
}

TEST_F(TouchTest, ATouchAfterAButtonStartsAFadeIsDroppedEvenInTheSameFrame) {
    Scene* next = Scene::create();
    auto* nextLayer = new RecordingLayer();
    nextLayer->autorelease();
    nextLayer->setTouchEnabled(true);
    next->addChild(nextLayer);
    RefPtr<Scene> old(scene);
    int fades = 0;
    MenuItemImage* go = MenuItemImage::create("button/button_ok.png", "button/button_ok_clicked.png", [&] {
        ++fades;
        director().replaceScene(TransitionFade::create(0.5, next));
    });
    go->setPosition(360, 300);
    menu->addChild(go);
    // A frantic player: two presses of the button and a touch beside it, all in one frame.
    for (const char* command : {"down 360 300", "up 360 300", "down 360 300", "up 360 300", "down 100 100",
                                "up 100 100"}) {
        run(command);
    }
    frames(1);
    EXPECT_EQ(fades, 1) << "the button fired again while its fade was starting";
    EXPECT_TRUE(layer->events.empty()) << "the leaving screen took a touch";
    run("tap 100 100");
    frames(10);
    EXPECT_TRUE(nextLayer->events.empty()) << "a touch reached the screen still fading in";
    frames(30);
    ASSERT_EQ(director().getRunningScene(), next);
    // The same tap that was dropped during the fade now arrives, which shows that the fade was the
    // reason for the silence and not the layer's set-up.
    run("tap 100 100");
    EXPECT_EQ(nextLayer->events, (std::vector<std::string>{"began 100,100", "ended 100,100"}));
    EXPECT_EQ(fades, 1);
}

}  // namespace
