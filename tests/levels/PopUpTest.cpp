// The dialogs of the play screen: the empty pop-up and its pop-in, the target,
// completion and failure pop-ups, and where their buttons lead. Each case opens
// a real level headless and puts its own dialog on the play layer, as the play
// screen does.
#include "board/PopUp.h"

#include "blocks/BlockCreator.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "frontend/Home.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/NodeQueries.h"
#include "support/PlayFixture.h"
#include "support/Json.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The panel centre: the middle of the design screen.
constexpr float kPx = 360, kPy = 640;

using nvtest::childrenOf;
using nvtest::pictureOf;

// Searches the direct children of the content node and gives the first match, or null. Where a
// text occurs twice, as with the two "15" of level 4's target, the position has to be checked as
// well.
BitmapLabel* labelWithText(const PopUp* p, const std::string& text) {
    for (BitmapLabel* l : childrenOf<BitmapLabel>(p->content)) {
        if (l->getString() == text) return l;
    }
    return nullptr;
}

// Sprites of the dialog itself, the panel aside.
std::vector<Sprite*> spritesOf(const PopUp* p, const std::string& picture) {
    // The panel is a sprite on the same node, so it is told apart by its pointer.
    std::vector<Sprite*> out;
    for (Sprite* s : childrenOf<Sprite>(p->content)) {
        if (s != p->panel && pictureOf(s) == picture) out.push_back(s);
    }
    return out;
}

// Buttons are known by the path of their normal picture, the same name that the "press" command
// takes. Null when the menu has no such button.
MenuItemImage* button(const PopUp* p, const std::string& picture) {
    for (MenuItemImage* b : childrenOf<MenuItemImage>(p->menu)) {
        if (b->normalPicture() == picture) return b;
    }
    return nullptr;
}

// Looks at direct children only. A null parent counts as having none, so a caller can pass the
// running scene unchecked.
bool hasChild(const Node* parent, const char* type) {
    if (!parent) return false;
    for (const Node* n : parent->getChildren()) {
        if (std::string(n->typeName()) == type) return true;
    }
    return false;
}

// The dialogs and their buttons write static settings of the game. The fixture keeps the coins,
// the next-level flag, the sound switch, the market flag and the five item flags, and puts them
// back after each test.
class PopUpTest : public nvtest::PlayFixture {
protected:
    void SetUp() override {
        // The values are matched to the members of Saved by position: coin, nextLv, sound,
        // marketTemp.
        saved = {Play::COIN, Home::nextLv, Home::SoundSetting, PopUp::openMarketTemp};
        savedItems = {BlockCreator::USE_TIME, BlockCreator::USE_MOVE, BlockCreator::USE_JUICE, BlockCreator::USE_FIRE,
                      BlockCreator::USE_POTION};
        // The counts of played sounds expect 1 in most cases, and with the sound off they would be
        // 0.
        Home::SoundSetting = true;
    }
    void TearDown() override {
        Play::COIN = saved.coin;
        Home::nextLv = saved.nextLv;
        Home::SoundSetting = saved.sound;
        PopUp::openMarketTemp = saved.marketTemp;
        setItems(savedItems);
    }

    // The five item flags as one value, so that they can be saved, set and compared together. The
    // order time, move, juice, fire, potion is the one used wherever it is filled from a list.
    struct Items {
        bool time, move, juice, fire, potion;
        bool operator==(const Items&) const = default;
    };
    static Items items() {
        return {BlockCreator::USE_TIME, BlockCreator::USE_MOVE, BlockCreator::USE_JUICE, BlockCreator::USE_FIRE,
                BlockCreator::USE_POTION};
    }
    static void setItems(const Items& i) {
        BlockCreator::USE_TIME = i.time;
        BlockCreator::USE_MOVE = i.move;
        BlockCreator::USE_JUICE = i.juice;
        BlockCreator::USE_FIRE = i.fire;
        BlockCreator::USE_POTION = i.potion;
    }

    // The play screen of `level` as it stands before play starts (no input, no
    // loops), with a fresh, empty dialog on it as the play screen adds one.
    void openDialog(int level) {
        open(level);
        // A failed ASSERT inside open() leaves only that function, so the failure has to be asked
        // for here before play is used. Callers do the same after openDialog.
        if (HasFatalFailure()) return;
        // The screen may have opened its own target pop-up: each case looks at its own dialog only.
        for (PopUp* own : childrenOf<PopUp>(play)) play->removeChild(own, true);
        // With touch off, a later "touch enabled" can only mean that the dialog started play.
        play->setTouchEnabled(false);
        // Stops the play screen's own timed calls, so that it does not act while a test runs
        // frames for the dialog.
        play->unscheduleAllSelectors();
        pop = PopUp::create();
        play->addChild(pop, 6);
        // Replaces the pointer to the screen's own pop-up, which was removed above.
        play->popUp = pop;
        // The dialog reaches the animals and the start of play through this pointer. Without it no
        // food is shown and nothing starts, as
        // WithoutAPlayScreenTheDialogsShowNoFoodAndStartNothing checks.
        pop->setPointerPlay(play);
        // Throws away the events of opening the level, so that the first played() counts the
        // sounds of the dialog alone.
        director().events().take();
    }

    // How often a sound effect played since the last look.
    int played(const std::string& file) { return nvtest::soundsPlayed(director().events().take(), file); }

    // Runs frames until no scene transition runs any more; false if one still does after `limit`.
    bool finishTransition(int limit = 60) {
        // Asks before each frame and once more after the last, so a transition that ends exactly
        // on the final frame still counts as finished. A limit of 40 leaves ten frames over for a
        // fade of 0.5 s, which is 30 frames.
        for (int i = 0; i < limit; ++i) {
            if (!director().inTransition()) return true;
            frames(1);
        }
        return !director().inTransition();
    }

    PopUp* pop = nullptr;

private:
    struct Saved {
        int coin, nextLv;
        bool sound, marketTemp;
    } saved{};
    Items savedItems{};
};

// ---------------------------------------------------------------- the empty dialog

TEST_F(PopUpTest, StartsEmptyWithHiddenVeilPanelAndBlankTitle) {
    Scene* scene = startScene();
    // Set to true first, so that the false below shows that creating a dialog clears it.
    PopUp::openMarketTemp = true;
    PopUp* p = PopUp::create();
    scene->addChild(p);

    EXPECT_FALSE(PopUp::openMarketTemp);
    EXPECT_EQ(p->winSize, Size(720, 1280));
    ASSERT_NE(p->content, nullptr);
    EXPECT_EQ(p->content->getParent(), p);
    EXPECT_EQ(p->content->getZOrder(), 3);
    EXPECT_AT(p->content, 0, 0);
    ASSERT_NE(p->dimLayer, nullptr);
    EXPECT_EQ(p->dimLayer->getParent(), p);
    EXPECT_EQ(p->dimLayer->getZOrder(), 1);
    // The veil exists from the start but stays hidden until one of the pop functions shows it.
    EXPECT_FALSE(p->dimLayer->isVisible());
    EXPECT_EQ(p->dimLayer->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(p->dimLayer->getOpacity(), 200);
    ASSERT_NE(p->menu, nullptr);
    EXPECT_EQ(p->menu->getParent(), p->content);
    EXPECT_EQ(p->menu->getZOrder(), 3);
    EXPECT_AT(p->menu, 0, 0);
    EXPECT_TRUE(p->menu->getChildren().empty());
    ASSERT_NE(p->panel, nullptr);
    EXPECT_EQ(p->panel->getParent(), p->content);
    EXPECT_EQ(p->panel->getZOrder(), 2);
    EXPECT_EQ(pictureOf(p->panel), "PopUp/pop_up.png");
    EXPECT_AT(p->panel, kPx, kPy);
    ASSERT_NE(p->title, nullptr);
    EXPECT_EQ(p->title->getParent(), p->content);
    EXPECT_EQ(p->title->getZOrder(), 3);
    // A single space and not an empty text; the pop functions replace it with their heading.
    EXPECT_EQ(p->title->getString(), " ");
    EXPECT_EQ(p->title->getColor(), (Color3B{255, 252, 0}));
    EXPECT_AT(p->title, kPx, kPy + 300);
    EXPECT_EQ(p->pointerPlay, nullptr);
    EXPECT_EQ(p->pointerPop, nullptr);
    EXPECT_EQ(p->star, nullptr);
}

TEST_F(PopUpTest, PopsInOverHalfASecondAndRestsAtFullSize) {
    Scene* scene = startScene();
    PopUp* p = PopUp::create();
    scene->addChild(p);
    // The scale at the end of each 0.1 s step, and after the last.
    const struct {
        // Frames to run since the step before, not a total. Six frames are 0.1 s, so the scales
        // are read after 0, 6, 12, 18, 24, 30 and 90 frames.
        long frames;
        float scale;
    } steps[] = {{0, 0.0f}, {6, 1.1f}, {6, 0.9f}, {6, 1.05f}, {6, 0.95f}, {6, 1.0f}, {60, 1.0f}};
    long at = 0;
    for (const auto& s : steps) {
        frames(s.frames);
        at += s.frames;
        EXPECT_FLOAT_EQ(p->content->getScale(), s.scale) << "after " << at << " frames";
    }
    // The action has ended and been removed, so nothing changes the scale any more.
    EXPECT_EQ(p->content->numberOfRunningActions(), 0);
}

// ---------------------------------------------------------------- target

TEST_F(PopUpTest, TargetShowsEachAnimalsFoodAndTheLimit) {
    struct Food {
        const char* amount;
        const char* picture;  // through the level's food picture map
        // The column depends on the number of animals: one stands at 360, two at 260 and 460,
        // three at 160, 360 and 560.
        float x;
    };
    const struct Case {
        int level;
        // The word comes from the level's kind of limit, so each case shows only the limit that
        // counts in that level.
        const char* limit;
        std::vector<Food> foods;
    } cases[] = {
        {2, "Time: 30", {{"20", "gem/gem0.png", kPx}}},
        {4, "Move: 20", {{"15", "gem/gem5.png", kPx - 100}, {"15", "gem/gem4.png", kPx + 100}}},
        {5,
         "Time: 50",
         {{"25", "gem/gem0.png", kPx - 200}, {"30", "gem/gem2.png", kPx}, {"25", "gem/gem5.png", kPx + 200}}},
        {7,
         "Move: 35",
         {{"40", "gem/gem2.png", kPx - 200}, {"50", "gem/gem0.png", kPx}, {"40", "gem/gem5.png", kPx + 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        openDialog(c.level);
        ASSERT_FALSE(HasFatalFailure());
        pop->popTarget();

        EXPECT_TRUE(pop->dimLayer->isVisible());
        EXPECT_EQ(pop->title->getString(), "Target Mission");
        int amounts = 0, pictures = 0;
        // The amounts are counted by their height of 790. The title at 940 and the limit at 590
        // fall outside, so an amount too many is noticed.
        for (BitmapLabel* l : childrenOf<BitmapLabel>(pop->content)) amounts += l->getPositionY() == kPy + 150;
        // Counts every sprite but the panel, so an extra picture fails even if it is none of those
        // expected.
        for (Sprite* s : childrenOf<Sprite>(pop->content)) pictures += s != pop->panel;
        EXPECT_EQ(amounts, static_cast<int>(c.foods.size()));
        EXPECT_EQ(pictures, static_cast<int>(c.foods.size()));
        for (const Food& f : c.foods) {
            bool amountFound = false, pictureFound = false;
            for (BitmapLabel* l : childrenOf<BitmapLabel>(pop->content)) {
                // Text and column are matched together, because amounts repeat: level 5 shows "25"
                // at both 160 and 560.
                if (l->getString() == f.amount && l->getPositionX() == f.x && l->getPositionY() == kPy + 150) {
                    amountFound = true;
                    EXPECT_FLOAT_EQ(l->getScale(), 0.6f);
                    EXPECT_EQ(l->getZOrder(), 3);
                }
            }
            for (Sprite* s : spritesOf(pop, f.picture)) {
                // The picture belongs in the same column as its amount, 70 units below it.
                if (s->getPositionX() == f.x && s->getPositionY() == kPy + 80) {
                    pictureFound = true;
                    EXPECT_EQ(s->getZOrder(), 3);
                }
            }
            EXPECT_TRUE(amountFound) << f.amount << " at x " << f.x;
            EXPECT_TRUE(pictureFound) << f.picture << " at x " << f.x;
        }
        BitmapLabel* limit = labelWithText(pop, c.limit);
        ASSERT_NE(limit, nullptr) << c.limit;
        EXPECT_AT(limit, kPx, kPy - 50);
        EXPECT_FLOAT_EQ(limit->getScale(), 0.7f);

        // The target dialog offers nothing but OK, and has it at once, without any frames being
        // run.
        ASSERT_EQ(pop->menu->getChildren().size(), 1u);
        MenuItemImage* ok = button(pop, "button/button_ok.png");
        ASSERT_NE(ok, nullptr);
        EXPECT_AT(ok, kPx, kPy - 200);
        EXPECT_FLOAT_EQ(ok->getScale(), 0.6f);
        EXPECT_EQ(ok->getZOrder(), 3);
    }
}

TEST_F(PopUpTest, TargetOkEmptiesTheDialogAndStartsPlay) {
    openDialog(4);
    ASSERT_FALSE(HasFatalFailure());
    pop->popTarget();
    // Thirty frames are the half second of the pop-in, so the button is pressed on a dialog at
    // rest.
    frames(30);
    // Makes sure that the touch seen after the press was switched on by the press, and not by the
    // frames before it.
    ASSERT_FALSE(play->isTouchEnabled());

    EXPECT_EQ(run("press button/button_ok.png"), "{\"ok\":true}");
    EXPECT_TRUE(play->isTouchEnabled());
    EXPECT_EQ(played("sound/click.ogg"), 1);
    // An empty node stays on the play layer.
    EXPECT_EQ(pop->getParent(), play);
    EXPECT_TRUE(pop->getChildren().empty());
    // The pointers are cleared together with the children, so none of them is left pointing at a
    // removed node.
    EXPECT_EQ(pop->content, nullptr);
    EXPECT_EQ(pop->dimLayer, nullptr);
    EXPECT_EQ(pop->menu, nullptr);
    // The play screen runs: frames go by without the dialog coming back.
    frames(30);
    EXPECT_TRUE(pop->getChildren().empty());
    // The button is gone with the dialog, so the command has nothing to press and answers with an
    // error.
    EXPECT_TRUE(nvtest::parseJson(run("press button/button_ok.png")).contains("error"));

    // A second call, as from a stray call-back, starts nothing twice and sounds nothing.
    play->setTouchEnabled(false);
    // Touch was switched off just before, so a second start would show as touch being on again.
    pop->playNow();
    EXPECT_FALSE(play->isTouchEnabled());
    EXPECT_EQ(played("sound/click.ogg"), 0);
}

// ---------------------------------------------------------------- completion

TEST_F(PopUpTest, CompletionShowsTheStarFromFiveMovesOrTimeUnitsLeft) {
    // limitKind picks the number that counts: 0 the moves, 1 the time. The other is 99 where no
    // star is expected, which shows that it is not looked at; exactly five is enough.
    const struct Case {
        const char* name;
        int limitKind;
        int moves, time;
        bool star;
    } cases[] = {
        {"five moves", 0, 5, 0, true},
        {"four moves", 0, 4, 99, false},
        {"no moves", 0, 0, 99, false},
        {"five time units", 1, 0, 5, true},
        {"four time units", 1, 99, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openDialog(4);
        ASSERT_FALSE(HasFatalFailure());
        // Set after openDialog, because launching the level writes these same settings, and before
        // popComplete, which decides about the star from them.
        Label::labelDisplay = c.limitKind;
        Label::moveVar = c.moves;
        Label::timeVar = c.time;
        Play::COIN = 218;
        pop->popComplete(30);

        EXPECT_TRUE(pop->dimLayer->isVisible());
        EXPECT_EQ(pop->title->getString(), "Level Completed");
        // The dialog sets the coins to 100, yet the label checked below still shows 218: it shows
        // the number from before the change.
        EXPECT_EQ(Play::COIN, 100);
        EXPECT_EQ(played("sound/Pop.ogg"), 1);
        // The empty star is there in every case; the filled one is a second sprite at the same
        // place.
        const std::vector<Sprite*> empty = spritesOf(pop, "bintang_kosong.png");
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_AT(empty[0], kPx, kPy + 150);
        EXPECT_FLOAT_EQ(empty[0]->getScale(), 0.6f);

        BitmapLabel* score = labelWithText(pop, "Score: 30");
        ASSERT_NE(score, nullptr);
        EXPECT_AT(score, kPx, kPy);
        EXPECT_FLOAT_EQ(score->getScale(), 0.7f);
        BitmapLabel* coins = labelWithText(pop, "218");
        ASSERT_NE(coins, nullptr);
        EXPECT_AT(coins, kPx, kPy - 120);
        // Anchored at its lower left corner, so a longer number grows to the right, away from the
        // coin picture at 280.
        EXPECT_EQ(coins->getAnchorPoint(), Vec2(0, 0));
        EXPECT_FLOAT_EQ(coins->getScale(), 0.7f);
        const std::vector<Sprite*> coin = spritesOf(pop, "Market/coin.png");
        ASSERT_EQ(coin.size(), 1u);
        EXPECT_AT(coin[0], kPx - 80, kPy - 120);
        EXPECT_EQ(coin[0]->getAnchorPoint(), Vec2(0, 0));

        // The star waits hidden at four times its size, appears after 30 frames and has shrunk to
        // 0.7 after 60, when the buttons come. The steps of 29 and 1 frames check both sides of
        // each moment.
        if (c.star) {
            ASSERT_NE(pop->star, nullptr);
            EXPECT_EQ(spritesOf(pop, "bintang.png"), std::vector<Sprite*>{pop->star});
            EXPECT_AT(pop->star, kPx, kPy + 150);
            EXPECT_FALSE(pop->star->isVisible());
            EXPECT_FLOAT_EQ(pop->star->getScale(), 4.0f);
            EXPECT_TRUE(pop->menu->getChildren().empty());
            frames(29);
            EXPECT_FALSE(pop->star->isVisible()) << "before 0.5 s";
            frames(1);
            EXPECT_TRUE(pop->star->isVisible()) << "at 0.5 s";
            frames(29);
            EXPECT_TRUE(pop->menu->getChildren().empty()) << "the buttons wait for the star";
            frames(1);
            EXPECT_FLOAT_EQ(pop->star->getScale(), 0.7f);
        } else {
            EXPECT_EQ(pop->star, nullptr);
            EXPECT_TRUE(spritesOf(pop, "bintang.png").empty());
        }
        // With the star after 1 s, without it at once.
        ASSERT_EQ(pop->menu->getChildren().size(), 2u);
        MenuItemImage* home = button(pop, "button/button_home.png");
        MenuItemImage* next = button(pop, "button/button_continue.png");
        ASSERT_NE(home, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_AT(home, kPx - 150, kPy - 200);
        EXPECT_AT(next, kPx + 150, kPy - 200);
        EXPECT_FLOAT_EQ(home->getScale(), 0.6f);
        EXPECT_FLOAT_EQ(next->getScale(), 0.6f);
        // The buttons are placed once, whatever calls come later.
        pop->delayButton();
        // Gives any delayed call a full second to add a second pair of buttons before they are
        // counted again.
        frames(60);
        EXPECT_EQ(pop->menu->getChildren().size(), 2u);
    }
}

// ---------------------------------------------------------------- failure

TEST_F(PopUpTest, FailureShowsWhatEachAnimalAte) {
    // What an animal has eaten, what it wants, and the text made from both, such as "7/20".
    struct Food {
        int fruit, maxFruit;
        const char* text;
        const char* picture;
        float x;
    };
    const struct Case {
        int level;
        std::vector<Food> foods;
    } cases[] = {
        {2, {{7, 20, "7/20", "gem/gem0.png", kPx}}},
        {4, {{12, 15, "12/15", "gem/gem5.png", kPx - 100}, {3, 20, "3/20", "gem/gem4.png", kPx + 100}}},
        {5,
         {{0, 25, "0/25", "gem/gem0.png", kPx - 200},
          {30, 30, "30/30", "gem/gem2.png", kPx},
          {24, 25, "24/25", "gem/gem5.png", kPx + 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        openDialog(c.level);
        ASSERT_FALSE(HasFatalFailure());
        AnimalSingle* singles[3] = {play->animals->single1, play->animals->single2, play->animals->single3};
        for (size_t i = 0; i < c.foods.size(); ++i) {
            // setMaxFruit counts the animals from 1, while the array counts from 0. The second
            // animal of level 4 gets 20 here although its target is 15, so "3/20" shows that the
            // dialog reads the animals and not the level's record.
            play->animals->setMaxFruit(static_cast<int>(i) + 1, c.foods[i].maxFruit);
            singles[i]->setFruit(c.foods[i].fruit);
        }
        Play::COIN = 50;
        pop->popFailed(120);

        EXPECT_TRUE(pop->dimLayer->isVisible());
        EXPECT_EQ(pop->title->getString(), "Level Failed");
        // The coins are set and not added to: 50 becomes 100 here, just as 218 does on completion,
        // and the label below keeps the old 50.
        EXPECT_EQ(Play::COIN, 100);
        EXPECT_EQ(played("sound/failed.ogg"), 1);
        EXPECT_EQ(played("sound/Pop.ogg"), 0);
        int texts = 0;
        // The counts stand in a row of their own at 820, which the title, score and coins do not
        // share.
        for (BitmapLabel* l : childrenOf<BitmapLabel>(pop->content)) texts += l->getPositionY() == kPy + 180;
        EXPECT_EQ(texts, static_cast<int>(c.foods.size()));
        for (const Food& f : c.foods) {
            BitmapLabel* l = labelWithText(pop, f.text);
            ASSERT_NE(l, nullptr) << f.text;
            EXPECT_AT(l, f.x, kPy + 180);
            EXPECT_FLOAT_EQ(l->getScale(), 0.6f);
            bool pictureFound = false;
            // Checks the column too, since a picture under the wrong animal would otherwise pass.
            for (Sprite* s : spritesOf(pop, f.picture)) pictureFound |= s->getPositionX() == f.x && s->getPositionY() == kPy + 100;
            EXPECT_TRUE(pictureFound) << f.picture << " at x " << f.x;
        }
        BitmapLabel* score = labelWithText(pop, "Score: 120");
        ASSERT_NE(score, nullptr);
        EXPECT_AT(score, kPx, kPy);
        BitmapLabel* coins = labelWithText(pop, "50");
        ASSERT_NE(coins, nullptr);
        EXPECT_AT(coins, kPx, kPy - 120);
        EXPECT_EQ(coins->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(spritesOf(pop, "Market/coin.png").size(), 1u);

        // Both buttons are there without any frames being run; failure has no star to wait for.
        ASSERT_EQ(pop->menu->getChildren().size(), 2u);
        MenuItemImage* home = button(pop, "button/button_home.png");
        MenuItemImage* again = button(pop, "button/button_retry.png");
        ASSERT_NE(home, nullptr);
        ASSERT_NE(again, nullptr);
        EXPECT_AT(home, kPx - 150, kPy - 200);
        EXPECT_AT(again, kPx + 150, kPy - 200);
        EXPECT_FLOAT_EQ(again->getScale(), 0.6f);
    }
}

TEST_F(PopUpTest, ResultNumbersOfAnySizeAreShownWhole) {
    openDialog(4);
    ASSERT_FALSE(HasFatalFailure());
    // The widest numbers an int can hold: the food text becomes 21 characters long and must not be
    // cut.
    play->animals->setMaxFruit(1, 2147483647);
    play->animals->single1->setFruit(2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be written as one negated int literal.
    Play::COIN = -2147483647 - 1;
    pop->popFailed(-2147483647 - 1);
    EXPECT_NE(labelWithText(pop, "Score: -2147483648"), nullptr);
    EXPECT_NE(labelWithText(pop, "-2147483648"), nullptr);
    EXPECT_NE(labelWithText(pop, "2147483647/2147483647"), nullptr);
}

// The play screen's own level end puts the right dialog on its layer.
TEST_F(PopUpTest, TheLevelEndOpensItsResultDialogOnThePlayLayer) {
    const struct Case {
        const char* name;
        bool fed;
        const char* title;
        // The text of the first animal in the failure dialog: none of the 15 it wants. Null for
        // the win, where no such text is looked for.
        const char* firstFood;
    } cases[] = {
        {"won", true, "Level Completed", nullptr},
        {"lost", false, "Level Failed", "0/15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses open and not openDialog: the play screen must keep its timed calls running here, as
        // it has to notice the end and open the dialog itself.
        open(4);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(settle());
        if (c.fed) {
            // Both animals of level 4 are filled up to what they want, which wins the level;
            // without that, no moves left loses it.
            play->animals->single1->setFruit(play->animals->single1->maxFruit);
            play->animals->single2->setFruit(play->animals->single2->maxFruit);
        } else {
            Label::moveVar = 0;
        }
        frames(30);
        PopUp* result = play->popUp;
        // Stops here if there is no dialog. The title is checked next because it is null in a
        // dialog that has been emptied by OK.
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result->title, nullptr);
        EXPECT_EQ(result->title->getString(), c.title);
        EXPECT_EQ(result->getParent(), play);
        EXPECT_EQ(result->getZOrder(), 6);
        EXPECT_EQ(result->pointerPlay, play);
        if (c.firstFood) {
            EXPECT_NE(labelWithText(result, c.firstFood), nullptr);
        }
        EXPECT_EQ(Play::COIN, 100);
    }
}

// ---------------------------------------------------------------- sound

TEST_F(PopUpTest, DialogsSoundOnlyWithSoundOn) {
    const struct Case {
        const char* name;
        std::function<void(PopUp*)> show;
        const char* sound;
    } cases[] = {
        {"completion", [](PopUp* p) { p->popComplete(0); }, "sound/Pop.ogg"},
        {"failure", [](PopUp* p) { p->popFailed(0); }, "sound/failed.ogg"},
        {"target's OK",
         [](PopUp* p) {
             // playNow is called directly, so this case is about its own sound and not about the
             // menu.
             p->popTarget();
             p->playNow();
         },
         "sound/click.ogg"},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (on ? ", sound on" : ", sound off"));
            openDialog(4);
            ASSERT_FALSE(HasFatalFailure());
            // Changed only after the level is open, so the switch is in place for the dialog's own
            // sound. TearDown restores it.
            Home::SoundSetting = on;
            c.show(pop);
            EXPECT_EQ(played(c.sound), on ? 1 : 0);
        }
    }
}

// ---------------------------------------------------------------- without a play screen

TEST_F(PopUpTest, WithoutAPlayScreenTheDialogsShowNoFoodAndStartNothing) {
    Scene* scene = startScene();
    // No level is launched in this test, so the limit that the dialog shows has to be put into the
    // settings by hand.
    Label::labelDisplay = 0;
    Label::moveVar = 12;
    PopUp* target = PopUp::create();
    scene->addChild(target);
    target->popTarget();
    frames(30);
    EXPECT_EQ(target->title->getString(), "Target Mission");
    EXPECT_NE(labelWithText(target, "Move: 12"), nullptr);
    // With no play screen there are no animals to ask, so the amounts are simply left out.
    EXPECT_EQ(childrenOf<BitmapLabel>(target->content).size(), 2u) << "title and limit only";
    // OK still empties the dialog, although there is no play to start.
    EXPECT_EQ(run("press button/button_ok.png"), "{\"ok\":true}");
    EXPECT_TRUE(target->getChildren().empty());

    PopUp* failed = PopUp::create();
    scene->addChild(failed);
    failed->popFailed(10);
    EXPECT_EQ(childrenOf<BitmapLabel>(failed->content).size(), 3u) << "title, score and coins only";
    EXPECT_EQ(failed->menu->getChildren().size(), 2u);
}

// ---------------------------------------------------------------- leaving

TEST_F(PopUpTest, ResultButtonsLeaveOnceWithTheirItemsAndNextLevelFlag) {
    const Items all{true, true, true, true, true};
    const Items none{false, false, false, false, false};
    // Where a button writes nextLv, the value before differs from the one after: continue turns 0
    // into 1, retry turns 1 into 0. Going home clears the items, while continue and retry keep
    // them.
    const struct Case {
        const char* name;
        bool won;
        const char* picture;
        std::function<void(PopUp*)> callAgain;
        int nextLvBefore, nextLvAfter;
        Items itemsAfter;
        const char* screen;  // the layer of the scene reached after the fade
        int clicks;          // continue also hears the home screen opening its map
    } cases[] = {
        {"continue", true, "button/button_continue.png", [](PopUp* p) { p->nextLevel(); }, 0, 1, all, "Home", 2},
        {"home after a win", true, "button/button_home.png", [](PopUp* p) { p->gotoHome(); }, 0, 0, none, "Home", 1},
        {"home after a loss", false, "button/button_home.png", [](PopUp* p) { p->gotoHome(); }, 0, 0, none, "Home", 1},
        {"retry", false, "button/button_retry.png", [](PopUp* p) { p->retry(p); }, 1, 0, all, "Play", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openDialog(4);
        ASSERT_FALSE(HasFatalFailure());
        Label::labelDisplay = 0;
        // Four moves are one short of the star, so after a win the buttons are there at once and
        // need no second of waiting.
        Label::moveVar = 4;
        if (c.won) pop->popComplete(0);
        else pop->popFailed(0);
        frames(30);
        // Drops the sound of the result dialog, so that the clicks are counted from the press on.
        director().events().take();
        setItems(all);
        Home::nextLv = c.nextLvBefore;

        EXPECT_EQ(run("press " + std::string(c.picture)), "{\"ok\":true}");
        EXPECT_EQ(played("sound/click.ogg"), c.clicks);
        EXPECT_EQ(Home::nextLv, c.nextLvAfter);
        EXPECT_EQ(items(), c.itemsAfter);
        EXPECT_TRUE(director().inTransition());
        // Nothing asks for a second scene change: not the menu, not a stray call.
        EXPECT_FALSE(pop->menu->isEnabled());
        // All on again, so that a second gotoHome taking effect would show as cleared items.
        setItems(all);
        c.callAgain(pop);
        EXPECT_EQ(items(), all);
        EXPECT_EQ(played("sound/click.ogg"), 0);

        ASSERT_TRUE(finishTransition(40)) << "the fade takes 0.5 s";
        // Looked at only after the fade, when the running scene is the new one; its layer is known
        // by type name.
        EXPECT_TRUE(hasChild(director().getRunningScene(), c.screen));
        setItems(none);
    }
}

TEST_F(PopUpTest, RetryStartsTheLevelAgainFromItsRecord) {
    const struct Case {
        int level;
        // The limit that the level does not use still has a value: level 4 keeps the record's
        // default time of 60, and level 5 the default of 40 moves.
        int moves, time, limitKind;
    } cases[] = {
        {4, 20, 60, 0},
        {5, 40, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        openDialog(c.level);
        ASSERT_FALSE(HasFatalFailure());
        pop->popFailed(0);
        // Held, so that the new screen cannot take its address.
        const RefPtr<Play> old(play);
        // Wrong values everywhere, including the other kind of limit, so that the right ones below
        // must have been copied from the record again.
        Label::scoreVar = 777;
        Label::scoreRatio = 6;
        Label::moveVar = -1;
        Label::timeVar = -1;
        Label::labelDisplay = 1 - c.limitKind;
        pop->retry(pop);

        // The chain multiplier is not looked at: the new screen's set-up pass moves
        // it on, and every swap starts it from 1 again.
        EXPECT_EQ(Label::scoreVar, 0);
        // Checked before any frame has run, so the settings are copied within retry itself and not
        // when the fade ends.
        EXPECT_EQ(Label::moveVar, c.moves);
        EXPECT_EQ(Label::timeVar, c.time);
        EXPECT_EQ(Label::labelDisplay, c.limitKind);
        EXPECT_EQ(PopUp::levelDatabase, c.level);
        ASSERT_TRUE(finishTransition(40));
        EXPECT_NE(runningPlay(), nullptr);
        // Two live objects cannot share an address, so a different pointer proves that a new play
        // screen was made.
        EXPECT_NE(runningPlay(), old.get());
    }
}

}  // namespace
