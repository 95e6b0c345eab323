// The level start pop-up on a bare running scene: its layout for each kind of
// level, the item buttons and what their presses switch, closing, the
// coming-soon dialog, and the area lock with its diamond purchase.
#include "board/PopUp.h"

#include "blocks/BlockCreator.h"
#include "blocks/BlockBatch.h"
#include "board/Play.h"
#include "frontend/Home.h"
#include "frontend/Market.h"
#include "levels/Animal.h"
#include "levels/Database.h"
#include "board/LevelLaunch.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Store.h"
#include "platform/Texture.h"
#include "support/NodeQueries.h"
#include "support/RecordingStore.h"
#include "support/HeadlessFixture.h"
#include "support/Json.h"

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The panel centre: the middle of the design screen.
constexpr float kPx = 360, kPy = 640;
// The reply of `run` to a command that was carried out. Tests compare with the whole string, so a
// refused press is recognised by any other reply, as with the disabled play button.
const std::string kOk = "{\"ok\":true}";

using nvtest::childrenOf;
using nvtest::pictureOf;

// The text must match in full, so looking for the price "4" does not stop at a label such as "41".
// Returns the first match, or null, which tests also use to prove that a label is absent.
BitmapLabel* labelIn(const Node* parent, const std::string& text) {
    for (BitmapLabel* l : childrenOf<BitmapLabel>(parent)) {
        if (l->getString() == text) return l;
    }
    return nullptr;
}

// Finds a button by its normal picture rather than through the pop-up's own pointers, so a test
// can check that the button really hangs on the menu. Returns the first match or null.
MenuItemImage* buttonIn(const Node* menu, const std::string& picture) {
    for (MenuItemImage* b : childrenOf<MenuItemImage>(menu)) {
        if (b->normalPicture() == picture) return b;
    }
    return nullptr;
}

// Sprites of the dialog itself, the panel aside.
std::vector<Sprite*> spritesOf(const PopUp* p) {
    std::vector<Sprite*> out;
    for (Sprite* s : childrenOf<Sprite>(p->content)) {
        // The panel is a sprite of the same content node. Leaving it out makes index 0 the first
        // animal, and the child order is kept because tests index into the result.
        if (s != p->panel) out.push_back(s);
    }
    return out;
}

using WriteLog = nvtest::RecordingStore;

// A snapshot of the five item flags. Comparing whole snapshots proves not only that the expected
// flag changed but also that the other four did not.
struct Items {
    bool time = false, move = false, juice = false, fire = false, potion = false;
    bool operator==(const Items&) const = default;
};
Items items() {
    // The values are matched to the fields by position: time, move, juice, fire, potion. All are
    // bool, so a swapped pair would still compile and silently mix up two items.
    return {BlockCreator::USE_TIME, BlockCreator::USE_MOVE, BlockCreator::USE_JUICE, BlockCreator::USE_FIRE,
            BlockCreator::USE_POTION};
}
void setItems(const Items& i) {
    BlockCreator::USE_TIME = i.time;
    BlockCreator::USE_MOVE = i.move;
    BlockCreator::USE_JUICE = i.juice;
    BlockCreator::USE_FIRE = i.fire;
    BlockCreator::USE_POTION = i.potion;
}
// Every field keeps its default of false, so this stands for nothing picked, both as a starting
// state and as an expected result.
constexpr Items kNoItems{};

// Base for the pop-up tests. Much of what the pop-up reads and changes is static and outlives a
// test, so the fixture saves those values, starts with sound on and no items picked, and puts
// everything back afterwards.
class StartPopUpTest : public nvtest::HeadlessFixture {
protected:
    void SetUp() override {
        // Saving comes before the resets further down; in the other order TearDown would restore
        // the test's own starting values.
        savedItems = items();
        savedSound = Home::SoundSetting;
        savedMarketTemp = PopUp::openMarketTemp;
        savedLevel = PopUp::levelDatabase;
        savedDisplay = PopUp::itemDisplay;
        savedTypes = {PopUp::itemType1, PopUp::itemType2, PopUp::itemType3, PopUp::itemType4};
        Home::SoundSetting = true;
        setItems(kNoItems);
        scene = startScene();
    }
    void TearDown() override {
        // A test may end with an item still picked or the market flag on. Without these restores
        // that state would leak into whichever test runs next in the process.
        setItems(savedItems);
        Home::SoundSetting = savedSound;
        PopUp::openMarketTemp = savedMarketTemp;
        PopUp::levelDatabase = savedLevel;
        PopUp::itemDisplay = savedDisplay;
        PopUp::itemType1 = savedTypes[0];
        PopUp::itemType2 = savedTypes[1];
        PopUp::itemType3 = savedTypes[2];
        PopUp::itemType4 = savedTypes[3];
    }

    // A start pop-up of `level` on the running scene, popped in and at rest.
    PopUp* open(int level) {
        // Each call overwrites `pop` without removing the pop-up before it. Tests that open
        // several therefore call `removeChild` first, or the old one would stay in the tree and be
        // found by `treeHas` and the press commands.
        pop = PopUp::create();
        scene->addChild(pop, 3);
        pop->popStart(level);
        // Thirty frames let the pop-in finish, so scales and positions can be compared as resting
        // values. A test that needs the animation still running must build the pop-up itself.
        frames(30);
        return pop;
    }

    // How often a sound effect played since the last look.
    int played(const std::string& file) { return nvtest::soundsPlayed(director().events().take(), file); }
    // Searches the dump of the whole tree for a piece of text, so a fragment such as "_item.png"
    // covers every item picture at once, and a miss means the text is nowhere on the scene.
    bool treeHas(const std::string& text) { return run("tree").find(text) != std::string::npos; }
    int storedInt(const char* key, int fallback) { return director().store().getIntegerForKey(key, fallback); }
    bool storedBool(const char* key) { return director().store().getBoolForKey(key, false); }
    // A failed ASSERT here returns from this helper only. The failure is recorded, but the calling
    // test goes on.
    void set(const std::string& key, const std::string& value) { ASSERT_EQ(run("set " + key + " " + value), kOk); }

    MenuItemImage* playButtonShown() const {
        // The menu is null once the dialog has been emptied, so the guard turns a closed dialog
        // into "no play button" instead of a null access.
        return pop && pop->menu ? buttonIn(pop->menu, "button/button_play.png") : nullptr;
    }
    // The big lock exists only while the area is locked; buying the gate sets the pointer back to
    // null, so the pointer alone tells the state.
    bool locked() const { return pop->bigLock != nullptr; }

    // The parent that `open` adds to. The home map fixture points it at the home scene instead.
    Scene* scene = nullptr;
    PopUp* pop = nullptr;

private:
    Items savedItems{};
    bool savedSound = true, savedMarketTemp = false;
    int savedLevel = 0, savedDisplay = 0;
    std::vector<int> savedTypes;
};

// ---------------------------------------------------------------- layout

TEST_F(StartPopUpTest, LevelOneShowsItsZoneOneAnimalAndThePlayButtonOnly) {
    open(1);
    // Counting takes the events out of the log, including those of other sounds. Each check thus
    // covers only what happened since the previous one.
    EXPECT_EQ(played("sound/Pop.ogg"), 1);
    EXPECT_TRUE(pop->dimLayer->isVisible());
    EXPECT_FLOAT_EQ(pop->panel->getScaleY(), 1.2f);
    EXPECT_EQ(pop->title->getString(), "Zone 1");
    EXPECT_AT(pop->title, kPx, kPy + 350);

    MenuItemImage* close = buttonIn(pop->menu, "button/button_close.png");
    ASSERT_NE(close, nullptr);
    EXPECT_AT(close, kPx + 300, kPy + 450);
    EXPECT_EQ(close->getTag(), 10);
    EXPECT_EQ(close->getZOrder(), 1);

    // Level 1 feeds animal 0 alone.
    const std::vector<Sprite*> sprites = spritesOf(pop);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(pictureOf(sprites[0]), Animal::pictureOf(0));
    EXPECT_AT(sprites[0], kPx, kPy + 180);
    EXPECT_FLOAT_EQ(sprites[0]->getScale(), 0.7f);
    BitmapLabel* name = labelIn(pop->content, Animal::nameOf(0));
    ASSERT_NE(name, nullptr);
    EXPECT_AT(name, kPx, kPy + 80);
    EXPECT_FLOAT_EQ(name->getScale(), 0.6f);

    EXPECT_EQ(labelIn(pop->content, "Choose Item:"), nullptr);
    EXPECT_EQ(pop->itemButton1, nullptr);
    EXPECT_EQ(pop->chooseMark1, nullptr);
    MenuItemImage* play = playButtonShown();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play, pop->playButton);
    EXPECT_TRUE(play->isEnabled());
    EXPECT_AT(play, kPx, kPy - 250);
    EXPECT_FLOAT_EQ(play->getScale(), 0.6f);
    // The close button and the play button. The count catches an item button that was added
    // without its pointer being set.
    EXPECT_EQ(childrenOf<MenuItemImage>(pop->menu).size(), 2u);
}

TEST_F(StartPopUpTest, AnimalsStandSideBySideByHowManyTheLevelShows) {
    // Two animals stand 100 either side of the centre; three stand 200 apart with the middle one
    // on it. Levels 5 and 21 both cover the row of three.
    const struct Case {
        int level;
        std::vector<float> xs;
    } cases[] = {{4, {kPx - 100, kPx + 100}}, {5, {kPx - 200, kPx, kPx + 200}}, {21, {kPx - 200, kPx, kPx + 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        open(c.level);
        const LevelRequirement* r = Database::dbl.level(c.level);
        ASSERT_NE(r, nullptr);
        // The level has three animal slots, but the loop below reads only as many as the case
        // lists positions, so an unused slot's id is not looked at.
        const int animals[3] = {r->hewan1NameId, r->hewan2NameId, r->hewan3NameId};
        const std::vector<Sprite*> sprites = spritesOf(pop);
        // Item ticks are sprites too; the animals come first.
        ASSERT_GE(sprites.size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(pictureOf(sprites[i]), Animal::pictureOf(animals[i]));
            EXPECT_AT(sprites[i], c.xs[i], kPy + 180);
            BitmapLabel* name = labelIn(pop->content, Animal::nameOf(animals[i]));
            ASSERT_NE(name, nullptr);
            EXPECT_AT(name, c.xs[i], kPy + 80);
        }
        scene->removeChild(pop, true);
    }
}

TEST_F(StartPopUpTest, ItemButtonsShowTheirItemsInARowWithHiddenTicks) {
    set("DBStars", "200");
    // Level 9 is guarded by a gate that needs 7 stars, so 200 stars keep the lock out of this
    // layout test. Buttons are 100 apart and centred as a row: four of them start at 360 - 150 =
    // 210 and end at 510.
    const struct Case {
        int level;
        std::vector<std::string> pictures;
        std::vector<float> xs;
    } cases[] = {
        {9, {"Market/move_item.png", "Market/fire_item.png"}, {kPx - 50, kPx + 50}},
        {26, {"Market/time_item.png", "Market/fire_item.png", "Market/potion_item.png"}, {kPx - 100, kPx, kPx + 100}},
        {28,
         {"Market/move_item.png", "Market/fire_item.png", "Market/potion_item.png", "Market/juice_item.png"},
         {kPx - 150, kPx - 50, kPx + 50, kPx + 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        open(c.level);
        EXPECT_EQ(PopUp::itemDisplay, static_cast<int>(c.pictures.size()));
        BitmapLabel* choose = labelIn(pop->content, "Choose Item:");
        ASSERT_NE(choose, nullptr);
        EXPECT_AT(choose, kPx, kPy - 40);
        EXPECT_EQ(choose->getColor(), (Color3B{252, 255, 0}));
        EXPECT_FLOAT_EQ(choose->getScale(), 0.6f);

        MenuItemImage* buttons[4] = {pop->itemButton1, pop->itemButton2, pop->itemButton3, pop->itemButton4};
        Sprite* ticks[4] = {pop->chooseMark1, pop->chooseMark2, pop->chooseMark3, pop->chooseMark4};
        // The loop covers all four slots, not just the filled ones, because the pointers of unused
        // buttons and ticks have to be null. For level 9 that means slots 3 and 4.
        for (size_t i = 0; i < 4; ++i) {
            if (i >= c.pictures.size()) {
                EXPECT_EQ(buttons[i], nullptr) << "button " << i + 1;
                EXPECT_EQ(ticks[i], nullptr) << "tick " << i + 1;
                continue;
            }
            ASSERT_NE(buttons[i], nullptr) << "button " << i + 1;
            EXPECT_EQ(buttons[i]->getParent(), pop->menu);
            EXPECT_EQ(buttons[i]->normalPicture(), c.pictures[i]);
            EXPECT_EQ(buttons[i]->getTag(), static_cast<int>(i + 1));
            EXPECT_FLOAT_EQ(buttons[i]->getScale(), 0.7f);
            EXPECT_AT(buttons[i], c.xs[i], kPy - 120);
            ASSERT_NE(ticks[i], nullptr);
            EXPECT_EQ(pictureOf(ticks[i]), "choose.png");
            EXPECT_EQ(ticks[i]->getZOrder(), 4);
            EXPECT_FALSE(ticks[i]->isVisible());
            // The tick sits 25 to the right of its button's centre and 25 above it: -120 + 25
            // gives -95.
            EXPECT_AT(ticks[i], c.xs[i] + 25, kPy - 95);
        }
        scene->removeChild(pop, true);
    }
}

// ---------------------------------------------------------------- picking items

TEST_F(StartPopUpTest, AnUpgradedItemIsPickedByOnePressAndDroppedByTheNext) {
    // `button` counts from 1, like the button tags, and `picked` is the complete expected state.
    // The stored key of the juice item is "data_fruit", unlike the others, whose keys match their
    // flag names.
    const struct Case {
        const char* name;
        int level;
        const char* key;
        const char* picture;
        int button;
        Items picked;
    } cases[] = {
        {"time", 26, "data_time", "Market/time_item.png", 1, {.time = true}},
        {"move", 28, "data_move", "Market/move_item.png", 1, {.move = true}},
        {"fire", 26, "data_fire", "Market/fire_item.png", 2, {.fire = true}},
        {"potion", 28, "data_potion", "Market/potion_item.png", 3, {.potion = true}},
        {"juice", 28, "data_fruit", "Market/juice_item.png", 4, {.juice = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.key, "2");
        open(c.level);
        Sprite* ticks[4] = {pop->chooseMark1, pop->chooseMark2, pop->chooseMark3, pop->chooseMark4};
        Sprite* tick = ticks[c.button - 1];
        ASSERT_NE(tick, nullptr);
        // The count is thrown away. This call only empties the event log, so that the two clicks
        // counted later come from the two presses.
        played("sound/click.ogg");

        ASSERT_EQ(run(std::string("press ") + c.picture), kOk);
        EXPECT_EQ(items(), c.picked);
        EXPECT_TRUE(tick->isVisible());
        ASSERT_EQ(run(std::string("press ") + c.picture), kOk);
        EXPECT_EQ(items(), kNoItems);
        EXPECT_FALSE(tick->isVisible());
        EXPECT_EQ(played("sound/click.ogg"), 2);
        // Picking is free and leaves the dialog as it was.
        EXPECT_NE(pop->content, nullptr);
        EXPECT_FALSE(PopUp::openMarketTemp);
        // The stored level goes back to 0 after this, so each case runs with only its own item
        // upgraded.
        scene->removeChild(pop, true);
        set(c.key, "0");
    }
}

TEST_F(StartPopUpTest, PickedItemsAddUpAndClosingDropsThemAll) {
    set("data_time", "1");
    set("data_fire", "3");
    set("data_potion", "5");
    open(26);
    ASSERT_EQ(run("press Market/time_item.png"), kOk);
    ASSERT_EQ(run("press Market/fire_item.png"), kOk);
    ASSERT_EQ(run("press Market/potion_item.png"), kOk);
    // Stored levels 1, 3 and 5 all allow a pick, and a later pick leaves the earlier ones on.
    // Comparing the whole state also shows that move and juice stayed off.
    EXPECT_EQ(items(), (Items{.time = true, .fire = true, .potion = true}));
    ASSERT_EQ(run("press button/button_close.png"), kOk);
    EXPECT_EQ(items(), kNoItems);
}

TEST_F(StartPopUpTest, AnItemNeverUpgradedClosesThePopUpForTheMarket) {
    // Level 26 is time-limited: its first button is the time item.
    open(26);
    EXPECT_EQ(pop->itemButton1->normalPicture(), "Market/time_item.png");
    // A flag the launch set is dropped with the rest.
    BlockCreator::USE_JUICE = true;
    played("sound/click.ogg");
    // Nothing was stored under "data_time", so the item counts as level 0. The press then leads to
    // the market instead of setting USE_TIME.
    ASSERT_EQ(run("press Market/time_item.png"), kOk);
    // One click, the item press; the close on the way plays none.
    EXPECT_EQ(played("sound/click.ogg"), 1);
    // The flag only asks for the market. No home screen is attached in this test, so it stays set
    // and no market opens; the home map tests cover what follows from it.
    EXPECT_TRUE(PopUp::openMarketTemp);
    // Every pointer into the dialog has to be null after it is emptied, since the pop-up object
    // itself lives on and would otherwise hold pointers to removed nodes.
    EXPECT_EQ(pop->content, nullptr);
    EXPECT_EQ(pop->menu, nullptr);
    EXPECT_EQ(pop->itemButton1, nullptr);
    EXPECT_EQ(pop->chooseMark1, nullptr);
    EXPECT_EQ(pop->playButton, nullptr);
    EXPECT_FALSE(pop->dimLayer->isVisible());
    EXPECT_EQ(items(), kNoItems);
    // The emptied pop-up stays where it was.
    EXPECT_EQ(pop->getParent(), scene);
    EXPECT_FALSE(treeHas("Market/time_item.png"));
}

TEST_F(StartPopUpTest, StoredItemLevelsAreClampedBeforeTheyDecide) {
    // The level is held within 0 to 5 before it is used. So -3 becomes 0 and leads to the market
    // like a plain 0, while 99 becomes 5 and allows the pick like 1.
    const struct Case {
        const char* stored;
        bool picked;  // else it goes to the market
    } cases[] = {{"-3", false}, {"0", false}, {"1", true}, {"99", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("data_fire ") + c.stored);
        set("data_fire", c.stored);
        open(26);
        EXPECT_GE(pop->itemLevelFire, 0);
        EXPECT_LE(pop->itemLevelFire, 5);
        ASSERT_EQ(run("press Market/fire_item.png"), kOk);
        EXPECT_EQ(BlockCreator::USE_FIRE, c.picked);
        EXPECT_EQ(PopUp::openMarketTemp, !c.picked);
        EXPECT_EQ(pop->content == nullptr, !c.picked);
        scene->removeChild(pop, true);
        // Both outcomes are kept in statics that the next case would inherit: a flag left on would
        // turn its press into a drop, and a market flag left on would hide whether that case set
        // it.
        setItems(kNoItems);
        PopUp::openMarketTemp = false;
    }
}

// ---------------------------------------------------------------- closing

TEST_F(StartPopUpTest, TheCloseButtonClicksOnceAndEmptiesTheDialog) {
    set("data_move", "1");
    // No stars are stored, so level 9 opens locked. The close therefore has a lock layer and a
    // diamond button to clear as well, and the item buttons still work behind the lock.
    open(9);
    ASSERT_EQ(run("press Market/move_item.png"), kOk);
    ASSERT_TRUE(BlockCreator::USE_MOVE);
    played("sound/click.ogg");
    ASSERT_EQ(run("press button/button_close.png"), kOk);
    EXPECT_EQ(played("sound/click.ogg"), 1);
    EXPECT_EQ(pop->content, nullptr);
    EXPECT_EQ(pop->lockLayer, nullptr);
    EXPECT_EQ(pop->diamondButton, nullptr);
    EXPECT_FALSE(pop->dimLayer->isVisible());
    EXPECT_EQ(items(), kNoItems);
    EXPECT_FALSE(PopUp::openMarketTemp);
    EXPECT_EQ(pop->getParent(), scene);
    // A second close of an emptied dialog does nothing at all.
    pop->removeLayerPopUp(pop);
    EXPECT_EQ(played("sound/click.ogg"), 0);
    // Running on for 60 frames shows that nothing still scheduled touches the removed nodes.
    frames(60);
}

TEST_F(StartPopUpTest, ClosingDuringThePopInStopsIt) {
    pop = PopUp::create();
    scene->addChild(pop, 3);
    pop->popStart(1);
    // Three frames are too few for the pop-in to end, which the check for one running action
    // confirms. `open` cannot be used here, as it waits until the animation is over.
    frames(3);
    // Holds a reference of its own, so the content node survives its removal and its parent,
    // actions and scale can still be read after the pop-up has let go of it.
    RefPtr<Layer> content(pop->content);
    ASSERT_EQ(content->numberOfRunningActions(), 1);
    pop->removeLayerPopUp(pop);
    EXPECT_EQ(pop->content, nullptr);
    EXPECT_EQ(content->getParent(), nullptr);
    EXPECT_EQ(director().actionManager().count(content.get()), 0);
    // The scale is caught in mid-animation. If the action were still being stepped, 60 more frames
    // would move it on to its resting value.
    const float scale = content->getScale();
    frames(60);
    EXPECT_FLOAT_EQ(content->getScale(), scale);
    EXPECT_FALSE(treeHas("PopUp/pop_up.png"));
}

// ---------------------------------------------------------------- coming soon

TEST_F(StartPopUpTest, LevelsFrom185OnShowOnlyTheComingSoonMessage) {
    // Level 185 is also the level of gate 22, and no stars are stored here. The null lock layer
    // checked below shows that the coming-soon message takes precedence over the gate.
    for (int level : {185, 186, 200}) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        EXPECT_EQ(played("sound/Pop.ogg"), 1);
        EXPECT_EQ(pop->title->getString(), "Zone " + std::to_string(level));
        BitmapLabel* soon = labelIn(pop->content, "Coming Soon!!\nStay Tuned \nfor the next update");
        ASSERT_NE(soon, nullptr);
        EXPECT_AT(soon, kPx, kPy + 100);
        EXPECT_FLOAT_EQ(soon->getScale(), 0.8f);
        MenuItemImage* ok = buttonIn(pop->menu, "button/button_ok.png");
        ASSERT_NE(ok, nullptr);
        EXPECT_AT(ok, kPx, kPy - 250);
        EXPECT_FLOAT_EQ(ok->getScale(), 0.6f);
        // The same tag as the close button, and pressing it closes the dialog in the same way,
        // with one click sound.
        EXPECT_EQ(ok->getTag(), 10);
        // The close button and the OK button, nothing else.
        EXPECT_EQ(childrenOf<MenuItemImage>(pop->menu).size(), 2u);
        EXPECT_TRUE(spritesOf(pop).empty());
        EXPECT_EQ(pop->playButton, nullptr);
        EXPECT_EQ(pop->lockLayer, nullptr);
        EXPECT_EQ(labelIn(pop->content, "Choose Item:"), nullptr);

        ASSERT_EQ(run("press button/button_ok.png"), kOk);
        EXPECT_EQ(played("sound/click.ogg"), 1);
        EXPECT_EQ(pop->content, nullptr);
        scene->removeChild(pop, true);
    }
}

TEST_F(StartPopUpTest, LevelsOfTheJuiceAreaShowNoItemsWhileJuiceIsOn) {
    // The level's settings are copied before the pop-up opens, as the choice of items depends on
    // USE_JUICE already being on when the dialog is laid out.
    ASSERT_TRUE(LevelLaunch::copySettings(161));
    ASSERT_TRUE(BlockCreator::USE_JUICE);
    set("DBStars", "154");
    open(161);
    EXPECT_EQ(PopUp::itemDisplay, 0);
    EXPECT_EQ(labelIn(pop->content, "Choose Item:"), nullptr);
    EXPECT_EQ(pop->itemButton1, nullptr);
    EXPECT_FALSE(treeHas("_item.png"));
    // The flag here comes from the level and not from a pick, so opening the pop-up must leave it
    // on.
    EXPECT_TRUE(BlockCreator::USE_JUICE);
    ASSERT_NE(playButtonShown(), nullptr);
    EXPECT_TRUE(playButtonShown()->isEnabled());
}

TEST_F(StartPopUpTest, ThePlayButtonWithoutAHomeScreenOnlyClicks) {
    open(1);
    played("sound/click.ogg");
    ASSERT_EQ(run("press button/button_play.png"), kOk);
    EXPECT_EQ(played("sound/click.ogg"), 1);
    frames(60);
    // The press is accepted, but with no home screen attached there is nothing to start the level:
    // the scene stays the same and the dialog remains open.
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_NE(pop->content, nullptr);
}

// ---------------------------------------------------------------- area gates

// Stars needed and diamond price of every gate, and the level each one guards.
struct GateRow {
    int gate, level, stars, price;
};
// The guarded level is always 8 * gate + 9, for example 49 for gate 5. Stars and prices follow no
// single step, so they are listed: the last gate needs 200 stars, not the 194 that adding 8 to
// gate 23 would give, and costs 197, not 193.
constexpr GateRow kGateRows[] = {
    {0, 9, 7, 4},        {1, 17, 14, 10},     {2, 25, 21, 17},     {3, 33, 28, 25},     {4, 41, 35, 33},
    {5, 49, 42, 41},     {6, 57, 50, 49},     {7, 65, 58, 57},     {8, 73, 66, 65},     {9, 81, 74, 73},
    {10, 89, 82, 81},    {11, 97, 90, 89},    {12, 105, 98, 97},   {13, 113, 106, 105}, {14, 121, 114, 113},
    {15, 129, 122, 121}, {16, 137, 130, 129}, {17, 145, 138, 137}, {18, 153, 146, 145}, {19, 161, 154, 153},
    {20, 169, 162, 161}, {21, 177, 170, 169}, {22, 185, 178, 177}, {23, 193, 186, 185}, {24, 201, 200, 197},
};

TEST_F(StartPopUpTest, EveryGateKnowsItsLevelStarsAndPrice) {
    for (const GateRow& g : kGateRows) {
        EXPECT_EQ(PopUp::gateOfLevel(g.level), g.gate);
        EXPECT_EQ(PopUp::starsNeeded(g.gate), g.stars) << "gate " << g.gate;
        EXPECT_EQ(PopUp::gatePrice(g.gate), g.price) << "gate " << g.gate;
    }
    // A level without a gate gives -1. The list has the direct neighbours of gates 0 and 1, and
    // levels that fit the step of 8 but lie outside the table: -7 and 1 below it, 209 and 217
    // above it.
    for (int level : {-7, 0, 1, 8, 10, 16, 18, 184, 209, 217}) EXPECT_EQ(PopUp::gateOfLevel(level), -1) << level;
}

// The need is inclusive. For gate 0, 6 stars lock and 7 open; each gate is tried on both sides of
// its limit.
TEST_F(StartPopUpTest, EachShownGateLocksOneStarShortAndOpensAtItsNeed) {
    for (const GateRow& g : kGateRows) {
        if (g.level >= 185) continue;  // those pop-ups say coming soon
        SCOPED_TRACE("gate " + std::to_string(g.gate));
        set("DBStars", std::to_string(g.stars - 1));
        open(g.level);
        ASSERT_TRUE(locked());
        ASSERT_NE(pop->needLabel, nullptr);
        EXPECT_EQ(pop->needLabel->getString(), std::to_string(g.stars));
        EXPECT_NE(labelIn(pop->lockLayer, std::to_string(g.price)), nullptr);
        ASSERT_NE(pop->diamondButton, nullptr);
        // The button's tag is the gate number plus one, and the purchase reads the gate back from
        // it. This keeps tag 0 from meaning gate 0.
        EXPECT_EQ(pop->diamondButton->getTag(), g.gate + 1);
        scene->removeChild(pop, true);

        set("DBStars", std::to_string(g.stars));
        open(g.level);
        EXPECT_FALSE(locked());
        ASSERT_NE(playButtonShown(), nullptr);
        EXPECT_TRUE(playButtonShown()->isEnabled());
        EXPECT_FALSE(treeHas("button/btnDiamond.png"));
        scene->removeChild(pop, true);
    }
}

TEST_F(StartPopUpTest, TheLockShowsNeedPriceAndADisabledPlayButton) {
    set("DBStars", "6");
    open(9);
    ASSERT_NE(pop->lockLayer, nullptr);
    // The lock layer belongs to the content, so it moves with the pop-in and goes away when the
    // dialog is emptied.
    EXPECT_EQ(pop->lockLayer->getParent(), pop->content);
    EXPECT_EQ(pop->lockLayer->getZOrder(), 3);
    ASSERT_NE(pop->lockMenu, nullptr);
    EXPECT_EQ(pop->lockMenu->getParent(), pop->lockLayer);

    MenuItemImage* play = playButtonShown();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->isEnabled());
    // The play button is still on the menu while locked, so being disabled is what makes the press
    // fail.
    EXPECT_NE(run("press button/button_play.png"), kOk);

    ASSERT_NE(pop->bigLock, nullptr);
    EXPECT_EQ(pictureOf(pop->bigLock), "Map/bigLock.png");
    // The same position and scale as the play button, so the lock is drawn over the button it
    // disables.
    EXPECT_AT(pop->bigLock, kPx, kPy - 250);
    EXPECT_FLOAT_EQ(pop->bigLock->getScale(), 0.6f);

    ASSERT_NE(pop->diamondButton, nullptr);
    EXPECT_EQ(pop->diamondButton->getParent(), pop->lockMenu);
    EXPECT_EQ(pop->diamondButton->normalPicture(), "button/btnDiamond.png");
    EXPECT_EQ(pop->diamondButton->getTag(), 1);
    EXPECT_AT(pop->diamondButton, kPx + 210, kPy - 250);

    ASSERT_NE(pop->unlockLabel, nullptr);
    EXPECT_EQ(pop->unlockLabel->getString(), "Unlock:");
    EXPECT_AT(pop->unlockLabel, kPx + 210, kPy - 180);
    BitmapLabel* price = labelIn(pop->lockLayer, "4");
    ASSERT_NE(price, nullptr);
    EXPECT_AT(price, kPx + 160, kPy - 250);
    BitmapLabel* need = labelIn(pop->lockLayer, "Need: ");
    ASSERT_NE(need, nullptr);
    EXPECT_AT(need, kPx - 200, kPy - 180);
    ASSERT_NE(pop->needLabel, nullptr);
    EXPECT_EQ(pop->needLabel->getString(), "7");
    EXPECT_AT(pop->needLabel, kPx - 180, kPy - 280);
    // This label is placed by its corner, not its middle, so a longer number grows away from the
    // star instead of over it.
    EXPECT_EQ(pop->needLabel->getAnchorPoint(), (Vec2{0, 0}));
    const std::vector<Sprite*> stars = childrenOf<Sprite>(pop->lockLayer);
    ASSERT_EQ(stars.size(), 2u);  // the lock and the star
    EXPECT_EQ(pictureOf(stars[1]), "bintang.png");
    EXPECT_AT(stars[1], kPx - 260, kPy - 290);
    EXPECT_FLOAT_EQ(stars[1]->getScale(), 0.3f);
    for (BitmapLabel* l : childrenOf<BitmapLabel>(pop->lockLayer)) EXPECT_FLOAT_EQ(l->getScale(), 0.6f);
}

TEST_F(StartPopUpTest, WhatOpensAGateAndWhatDoesNot) {
    // Enough stars or a bought gate each open the area on their own, and a purchase counts only
    // for its own gate. Levels between gates, such as 10 and 16, open with no stars at all.
    const struct Case {
        const char* name;
        int level;
        std::vector<std::pair<std::string, std::string>> stored;
        bool locked;
    } cases[] = {
        {"fresh install, level 9", 9, {}, true},
        {"six stars", 9, {{"DBStars", "6"}}, true},
        {"seven stars", 9, {{"DBStars", "7"}}, false},
        {"bought with no stars", 9, {{"area_0", "true"}}, false},
        {"another gate bought", 9, {{"area_1", "true"}}, true},
        {"a negative star count", 9, {{"DBStars", "-50"}}, true},
        {"level 10 with no stars", 10, {}, false},
        {"level 16 with no stars", 16, {}, false},
        {"gate 6 with 49 stars", 57, {{"DBStars", "49"}}, true},
        {"gate 6 with 50 stars", 57, {{"DBStars", "50"}}, false},
        {"gate 21 bought", 177, {{"area_21", "true"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh install.
        set("DBStars", "0");
        // Values stored by one case would otherwise still be there in the next. The case's own
        // entries are written after this reset, so they win.
        for (int g = 0; g < PopUp::kGates; ++g) set("area_" + std::to_string(g), "false");
        for (const auto& [key, value] : c.stored) set(key, value);
        open(c.level);
        EXPECT_EQ(locked(), c.locked);
        ASSERT_NE(playButtonShown(), nullptr);
        EXPECT_EQ(playButtonShown()->isEnabled(), !c.locked);
        EXPECT_EQ(treeHas("button/btnDiamond.png"), c.locked);
        scene->removeChild(pop, true);
    }
}

TEST_F(StartPopUpTest, BuyingAGateTakesItsPriceWritesInOrderAndOpensPlay) {
    // The balance left is the stored diamonds minus the price: 4 - 4 = 0, 11 - 10 = 1 and 57 - 57
    // = 0. Two cases thus pay with their last diamond, which shows that an exact balance is
    // enough.
    const struct Case {
        int level;
        int diamonds;
        const char* picture;
        std::vector<std::string> writes;
    } cases[] = {
        {9, 4, "button/btnDiamond.png", {"myDiamond=0", "area_0=true", "flush"}},
        {17, 11, "button/btnDiamond.png", {"myDiamond=1", "area_1=true", "flush"}},
        {65, 57, "button/btnDiamond.png", {"myDiamond=0", "area_7=true", "flush"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        set("myDiamond", std::to_string(c.diamonds));
        open(c.level);
        ASSERT_TRUE(locked());
        EXPECT_EQ(pop->diamonds, c.diamonds);
        // The log wraps the real store and is attached after the pop-up is open, so the list holds
        // only what the press writes, while reads and writes still reach the stored data.
        WriteLog log(director().store());
        director().attach(&director().audio(), &log, &director().phone(), &director().social());
        played("sound/click.ogg");
        ASSERT_EQ(run(std::string("press ") + c.picture), kOk);
        // The real store goes back before `log` is destroyed at the end of this pass; otherwise
        // the director would be left with a pointer to a dead object.
        director().attach(&director().audio(), &log.inner(), &director().phone(), &director().social());

        // The order is part of the check: the new balance first, then the gate, and one flush
        // after both.
        EXPECT_EQ(log.writes, c.writes);
        EXPECT_EQ(played("sound/click.ogg"), 1);
        EXPECT_EQ(pop->lockLayer, nullptr);
        EXPECT_EQ(pop->bigLock, nullptr);
        EXPECT_EQ(pop->diamondButton, nullptr);
        EXPECT_FALSE(treeHas("Map/bigLock.png"));
        EXPECT_FALSE(treeHas("button/btnDiamond.png"));
        EXPECT_FALSE(treeHas("\"text\":\"Need: \""));
        ASSERT_NE(playButtonShown(), nullptr);
        EXPECT_TRUE(playButtonShown()->isEnabled());
        EXPECT_EQ(run("press button/button_play.png"), kOk);
        scene->removeChild(pop, true);
    }
}

TEST_F(StartPopUpTest, TooFewDiamondsChangeNothingHoweverOftenPressed) {
    // Gate 0 costs 4, so 3 is one diamond short. A negative stored balance is shown as 0.
    const struct Case {
        const char* stored;
        int shown;
    } cases[] = {{"3", 3}, {"0", 0}, {"-10", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("myDiamond ") + c.stored);
        set("myDiamond", c.stored);
        set("DBStars", "0");
        open(9);
        ASSERT_TRUE(locked());
        EXPECT_EQ(pop->diamonds, c.shown);
        WriteLog log(director().store());
        director().attach(&director().audio(), &log, &director().phone(), &director().social());
        // A dump of the whole tree, compared after the presses, also catches small changes that no
        // single check names, such as a moved or recoloured label.
        const std::string before = run("tree");
        // The button stays enabled, so each press is accepted and gives the normal reply. The
        // refusal happens inside the purchase.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(run("press button/btnDiamond.png"), kOk);
        frames(60);
        director().attach(&director().audio(), &log.inner(), &director().phone(), &director().social());

        EXPECT_TRUE(log.writes.empty());
        EXPECT_EQ(run("tree"), before);
        EXPECT_EQ(pop->diamonds, c.shown);
        EXPECT_TRUE(locked());
        EXPECT_FALSE(playButtonShown()->isEnabled());
        EXPECT_FALSE(storedBool("area_0"));
        scene->removeChild(pop, true);
    }
}

TEST_F(StartPopUpTest, ABoughtGateStaysOpenForLaterPopUps) {
    set("myDiamond", "10");
    open(9);
    ASSERT_EQ(run("press button/btnDiamond.png"), kOk);
    ASSERT_EQ(run("press button/button_close.png"), kOk);
    scene->removeChild(pop, true);
    EXPECT_TRUE(storedBool("area_0"));
    // The price of 4 leaves 10 - 4 = 6. The fallback of -1 would show a missing key, which 0 could
    // not.
    EXPECT_EQ(storedInt("myDiamond", -1), 6);

    open(9);
    EXPECT_FALSE(locked());
    // A new pop-up learns of the purchase from the store: "area_0" sets the first entry only, and
    // the diamonds are read again too.
    EXPECT_TRUE(pop->areaBought[0]);
    EXPECT_FALSE(pop->areaBought[1]);
    EXPECT_TRUE(playButtonShown()->isEnabled());
    EXPECT_EQ(pop->diamonds, 6);
}

TEST_F(StartPopUpTest, ADiamondPressNamesOnlyItsOwnGate) {
    set("myDiamond", "500");
    open(9);
    WriteLog log(director().store());
    director().attach(&director().audio(), &log, &director().phone(), &director().social());
    // The gate is the tag minus one, so these give -1, 25 and -2, all outside gates 0 to 24. No
    // button carries such tags, hence the direct calls. The 500 diamonds rule out a refusal over
    // the price.
    for (int tag : {0, 26, -1}) {
        Node* stray = Node::create();
        stray->setTag(tag);
        pop->validationPlayNextArea(stray);
    }
    EXPECT_TRUE(log.writes.empty());
    EXPECT_TRUE(locked());
    // Once bought, the gate is not paid again.
    ASSERT_EQ(run("press button/btnDiamond.png"), kOk);
    Node* again = Node::create();
    again->setTag(1);
    pop->validationPlayNextArea(again);
    director().attach(&director().audio(), &log.inner(), &director().phone(), &director().social());
    // One set of writes for two purchase attempts: 500 - 4 = 496 is paid once, and the second call
    // with tag 1 writes nothing.
    EXPECT_EQ(log.writes, (std::vector<std::string>{"myDiamond=496", "area_0=true", "flush"}));
    EXPECT_EQ(pop->diamonds, 496);
}

// ---------------------------------------------------------------- on the home map

// The pop-up as the map opens it: launched by a level button of a real home
// screen, which owns it and takes back its input when it closes.
class StartPopUpHomeTest : public StartPopUpTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so its saved values are in place before the home screen is
        // built and can change any statics. Its bare scene is then replaced by the home scene.
        StartPopUpTest::SetUp();
        savedNextLv = Home::nextLv;
        Home::nextLv = 0;
        Scene* s = Home::scene();
        director().replaceSceneAtOnce(s);
        scene = s;
        home = childrenOf<Home>(s).empty() ? nullptr : childrenOf<Home>(s).front();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null `home`.
        ASSERT_NE(home, nullptr);
        frames(30);
        home->menuPlayCallback();
    }
    void TearDown() override {
        Home::nextLv = savedNextLv;
        StartPopUpTest::TearDown();
    }
    // The counterpart of `open`: the home screen creates the pop-up and `pop` only borrows it. The
    // event log is emptied at the end, so tests see neither the launch sounds nor the pop-in
    // sound.
    PopUp* launch(int level) {
        home->menuLevelCallback(level);
        pop = home->popUp.get();
        frames(30);
        director().events().take();
        return pop;
    }
    bool mapTakesInput() const {
        // True only when every part of the map is on. A false result therefore proves just that at
        // least one of them is off, not that all are.
        return home->mapMenu->isVisible() && home->mapMenu->isTouchEnabled() && home->levelMenu->isTouchEnabled() &&
               home->isTouchEnabled() && home->isKeypadEnabled();
    }

    Home* home = nullptr;

private:
    int savedNextLv = 0;
};

TEST_F(StartPopUpHomeTest, PlayFadesToThePlayScreenOfTheLevelOnce) {
    launch(26);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->pointerPop, home);
    // Set to something other than 0 so that the later check proves the play press resets it.
    Home::nextLv = 1;
    const LevelRequirement* r = Database::dbl.level(26);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(run("press button/button_play.png"), kOk);
    EXPECT_EQ(played("sound/click.ogg"), 1);
    // The press that started the change was the only one.
    EXPECT_NE(run("press button/button_play.png"), kOk);
    EXPECT_EQ(Home::nextLv, 0);
    // The board size is already set when the press returns, before any frame has run, so the play
    // screen finds the right values when it is built.
    EXPECT_EQ(Play::BLOCKCOL, r->blockCol);
    EXPECT_EQ(Play::BLOCKROW, r->blockRow);
    EXPECT_EQ(BlockBatch::BLOCKSIZE, r->blockSize);
    // Enough frames for the fade to end. Until then the old scene may still be in the tree, so the
    // checks for Play and Home wait for it.
    frames(60);
    ASSERT_FALSE(director().inTransition());
    EXPECT_TRUE(treeHas("\"type\":\"Play\""));
    EXPECT_FALSE(treeHas("\"type\":\"Home\""));
}

TEST_F(StartPopUpHomeTest, ClosingGivesTheMapItsInputBack) {
    launch(1);
    EXPECT_FALSE(mapTakesInput());
    EXPECT_TRUE(home->levelChoiceShowing());
    ASSERT_EQ(run("press button/button_close.png"), kOk);
    EXPECT_TRUE(mapTakesInput());
    EXPECT_FALSE(home->levelChoiceShowing());
    // The emptied pop-up stays on the home layer.
    EXPECT_EQ(pop->getParent(), home);
}

TEST_F(StartPopUpHomeTest, TheMarketDetourComesBackToTheSameLevelWithNothingPicked) {
    set("data_fire", "2");
    launch(26);
    ASSERT_EQ(run("press Market/fire_item.png"), kOk);
    ASSERT_TRUE(BlockCreator::USE_FIRE);
    played("sound/click.ogg");
    // "data_time" is not stored, so this item is at level 0 and leads to the market, while the
    // fire item picked just before has to be dropped on the way.
    ASSERT_EQ(run("press Market/time_item.png"), kOk);
    EXPECT_TRUE(PopUp::openMarketTemp);
    EXPECT_EQ(pop->content, nullptr);
    EXPECT_EQ(items(), kNoItems);
    // The market is open over the map, and nothing else takes input.
    ASSERT_NE(home->market, nullptr);
    EXPECT_EQ(home->market->getParent(), home);
    EXPECT_FALSE(mapTakesInput());
    EXPECT_FALSE(home->statusLayer->isVisible());
    EXPECT_EQ(played("sound/click.ogg"), 1) << "the item press alone clicks";

    // The pop-up's own close button went with its content, so this press reaches the market's
    // button, which has the same picture.
    ASSERT_EQ(run("press button/button_close.png"), kOk);
    EXPECT_EQ(home->market, nullptr);
    EXPECT_TRUE(home->statusLayer->isVisible());
    PopUp* again = home->popUp.get();
    // Coming back builds a new pop-up instead of refilling the emptied one, so `pop` has to be
    // pointed at it before the checks below.
    ASSERT_NE(again, pop);
    pop = again;
    frames(30);
    EXPECT_FALSE(PopUp::openMarketTemp);
    EXPECT_EQ(pop->title->getString(), "Zone 26");
    // On level 26 the second button is the fire item, the one picked before the detour, so its
    // tick must be hidden again.
    EXPECT_FALSE(pop->chooseMark2->isVisible());
    EXPECT_EQ(items(), kNoItems);
    EXPECT_FALSE(mapTakesInput());
}

TEST_F(StartPopUpHomeTest, BuyingAGateRefreshesTheStatusBar) {
    set("myDiamond", "12");
    launch(17);
    ASSERT_TRUE(locked());
    ASSERT_EQ(run("press button/btnDiamond.png"), kOk);
    // Level 17 is behind gate 1, which costs 10, leaving 12 - 10 = 2. The label on the home screen
    // shows this straight after the press, with the pop-up still open.
    EXPECT_EQ(home->diamondLabel->getString(), "2");
    EXPECT_EQ(storedInt("myDiamond", -1), 2);
}

}  // namespace
