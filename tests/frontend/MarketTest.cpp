// The market over the home screen: its layout, the two tabs, the confirmation,
// buying with what it stores and in which order, the short messages, closing
// back to the title view or to a level's start pop-up, and an upgrade reaching
// the item's food in play.
#include "frontend/Market.h"

#include "levels/Database.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/HomeFixture.h"
#include "support/Json.h"

#include <array>
#include <string>
#include <vector>

using namespace engine;
using namespace nvtest;

namespace {

// The expected layout positions are worked out from this 720 by 1280 screen, so the header's
// centre comes to (360, 1040). Most offsets below are taken from that centre or from the middle of
// the screen, (360, 640).
constexpr float W = 720, H = 1280;
// The header's centre, and row r's offset from the middle of the screen.
constexpr float kBx = W / 2, kBy = H / 2 + 400;
// Rows stand 170 apart, with row 0 on top: its offset is 320 and row 4's is 320 - 680 = -360. Each
// part of a row adds its own shift, so the board of row 0, at H / 2 + d - 120, is expected at 840
// and that of row 4 at 160.
float rowOffset(int r) { return H / 4 - 170.0f * static_cast<float>(r); }

// The index is the row, which is also the tag of the row's buy button. kKeys, itemBonus and the
// description and icon tables of the layout test follow the same order, so a change of order has
// to be made in all of them.
const char* const kNames[Market::kItems] = {"Time", "Move", "Juice", "Fire", "Potion"};
// A key can't be built from the name shown: row 2 reads "Juice" but is stored under data_fruit.
const char* const kKeys[Market::kItems] = {"data_time", "data_move", "data_fruit", "data_fire", "data_potion"};

// The do/while makes the two checks one statement, so the macro also works as the body of an
// unbraced if or loop. Being a macro, it reports a failure at the line that uses it. The node
// expression is evaluated twice, so it must have no side effects.
#define EXPECT_AT(node, X, Y)                         \
    do {                                              \
        EXPECT_FLOAT_EQ((node)->getPositionX(), (X)); \
        EXPECT_FLOAT_EQ((node)->getPositionY(), (Y)); \
    } while (0)

// Drives the market through the buttons of a running home screen, then compares what the market
// shows with what is in the store. Values a test needs have to be set before openMarket, because
// the market reads coins and levels as it opens. Tests that set no coins start with 1000, which is
// too little for the first Time upgrade at 1500; several of them use that to bring up the "Not
// Enough Coins" message.
class MarketTest : public HomeFixture {
protected:
    // The market as the title view's market button opens it.
    void openMarket() {
        openHome();
        ASSERT_EQ(press("button/button_market.png"), kOk);
        // Taken afresh at each opening, since closing destroys the market and sets the home's
        // pointer back to null.
        market = home->market;
        ASSERT_NE(market, nullptr);
        events();
    }
    // The press is refused while a message or a confirmation is up, because both block the close
    // button. A test that has just caused a message must step past its one second before calling
    // this.
    void closeMarket() { ASSERT_EQ(press("button/button_close.png"), kOk); }
    // The confirmation of row r, then its yes.
    void upgrade(int r) {
        // Passes whether or not the purchase goes through: the yes button answers in both cases.
        // Callers check coins, level or message themselves, and may use this on purpose with too
        // few coins.
        ASSERT_EQ(tapOn(market->buyButtons[r]), kOk);
        ASSERT_NE(market->confirmLayer, nullptr);
        ASSERT_EQ(press("button/button_yes.png"), kOk);
    }
    // Searches the whole items layer, so it finds the segments drawn from the store as well as
    // those added by a purchase while the market is open.
    std::vector<Sprite*> filledSegments() const {
        std::vector<Sprite*> out = spritesShowing(market->itemsLayer, "Market/bar_isi.png");
        return out;
    }
    // The filled segments standing on row r, counted by the slots they cover.
    int filledOn(int r) const {
        // A segment belongs to the row if its position equals that of one of the row's slots
        // exactly. Two segments stacked on one slot count twice, so a level drawn double shows up
        // as a number too high. A segment beside the slots counts for no row.
        int n = 0;
        for (const Sprite* s : filledSegments()) {
            for (const Sprite* slot : market->barSlots[r]) n += s->getPosition() == slot->getPosition() ? 1 : 0;
        }
        return n;
    }
    // Label and box are both asked for because they live differently: the label exists all the
    // time and is only hidden, while the box is there only during a message and its pointer is
    // null afterwards.
    bool messageShows(const std::string& text) const {
        return market->messageLabel && market->messageLabel->isVisible() && market->messageLabel->getString() == text &&
               market->messageBox != nullptr;
    }
    // The bonuses are static members of the block classes, so they outlive any one market and keep
    // their value between the cases of a test. The array is filled anew on each call and so holds
    // the current values; r must be 0 to 4.
    int itemBonus(int r) const {
        const int bonuses[] = {TimeBonusBlock::BONUS_TIME, MoveBonusBlock::BONUS_MOVE, JuiceBlock::BONUS_FRUIT,
                               FireBlock::BONUS_FIRE, PotionBlock::BONUS_POTION};
        return bonuses[r];
    }

    // Not owned: the home screen holds the market. After a close this still points at the
    // destroyed one until a test or openMarket assigns it again.
    Market* market = nullptr;
};

// ---------------------------------------------------------------- layout

TEST_F(MarketTest, OpeningHidesTheHomeMenusAndShowsTheHeaderWithTheStoredBalances) {
    set("myCoin", "4321");
    set("myDiamond", "17");
    openMarket();
    EXPECT_EQ(market->getZOrder(), 3);
    EXPECT_EQ(market->home, home);
    EXPECT_FALSE(home->isKeypadEnabled());
    // Denying an "or" demands that both parts are false: the menu must be hidden and must also
    // ignore touches.
    EXPECT_FALSE(home->homeMenu->isVisible() || home->homeMenu->isTouchEnabled());
    EXPECT_FALSE(home->settingMenu->isVisible() || home->settingMenu->isTouchEnabled());
    EXPECT_FALSE(home->mapMenu->isVisible() || home->mapMenu->isTouchEnabled());
    // The home layer's own touches matter as well as its menus', since a drag on it could
    // otherwise scroll the map behind the market.
    EXPECT_FALSE(home->levelMenu->isTouchEnabled() || home->isTouchEnabled());
    EXPECT_FALSE(home->statusLayer->isVisible());

    EXPECT_EQ(market->panel->getZOrder(), 3);
    EXPECT_EQ(market->itemsLayer->getZOrder(), 4);
    EXPECT_EQ(market->coins, 4321);
    EXPECT_EQ(market->diamonds, 17);
    EXPECT_EQ(market->coinLabel->getString(), "4321");
    EXPECT_EQ(market->diamondLabel->getString(), "17");
    EXPECT_AT(market->coinLabel, kBx - 220, kBy - 65);
    EXPECT_AT(market->diamondLabel, kBx - 220, kBy + 5);
    EXPECT_FLOAT_EQ(market->coinLabel->getScale(), 0.5f);
    // Anchored at its left edge, the number starts at x = 140 however many digits it has and grows
    // to the right.
    EXPECT_FLOAT_EQ(market->coinLabel->getAnchorPoint().x, 0);

    const struct Picture {
        const char* name;
        size_t count;
        float x, y;
    } pictures[] = {
        {"Market/market_top_border.png", 1, kBx, kBy},
        {"Market/market_top_bg.png", 1, kBx, kBy},
        {"Market/coin.png", 1, kBx - 290, kBy - 40},
        {"Market/diamond.png", 1, kBx - 290, kBy + 30},
    };
    // Each picture here occurs once and can be found by its name alone. The count is asserted
    // first, because found[0] on an empty result would be out of range.
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const std::vector<Sprite*> found = spritesShowing(market->panel, p.name);
        ASSERT_EQ(found.size(), p.count);
        EXPECT_AT(found[0], p.x, p.y);
    }
    // Coins and diamonds use the same box picture, so only the order tells them apart: the coin
    // box, lower at kBy - 40, must come before the diamond box.
    const std::vector<Sprite*> boxes = spritesShowing(market->panel, "Market/bgMoney.png");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_AT(boxes[0], kBx - 150, kBy - 40);
    EXPECT_AT(boxes[1], kBx - 150, kBy + 30);

    MenuItemImage* close = dynamic_cast<MenuItemImage*>(market->closeMenu->getChildren().at(0));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->normalPicture(), "button/button_close.png");
    EXPECT_AT(close, kBx + 300, kBy + 100);
    EXPECT_FALSE(market->messageLabel->isVisible());
    // One above the 19 of the message's box, which keeps the text in front of it.
    EXPECT_EQ(market->messageLabel->getZOrder(), 20);
    EXPECT_FLOAT_EQ(market->messageLabel->getScale(), 0.9f);
}

TEST_F(MarketTest, EachItemRowHasItsNameDescriptionIconBoardRopesBarAndBuyButton) {
    const char* const descriptions[] = {" (Increase time)", " (Increase move)", " (Get +3 fruit)", " (Destroy the Ice)",
                                        " (Remove -2 fruit)"};
    const char* const icons[] = {"Market/timeIcon.png", "Market/moveIcon.png", "Market/juiceIcon.png",
                                 "Market/fireIcon.png", "Market/potionIcon.png"};
    openMarket();
    const std::vector<Sprite*> boards = spritesShowing(market->panel, "Market/BGItem.png");
    const std::vector<Sprite*> ropes = spritesShowing(market->panel, "Market/rope.png");
    ASSERT_EQ(boards.size(), 5u);
    ASSERT_EQ(ropes.size(), 10u);
    // Boards and ropes have no names of their own and are matched by the order they are found in:
    // board r belongs to row r, rope 2r is its right one and rope 2r + 1 its left one. For row 0,
    // with d = 320, the board is expected at y 840, the ropes at 935 and the bar at 810.
    for (int r = 0; r < Market::kItems; ++r) {
        SCOPED_TRACE(kNames[r]);
        const float d = rowOffset(r);
        MenuItemImage* buy = market->buyButtons[r];
        EXPECT_EQ(buy->getParent(), market->buyMenu);
        EXPECT_EQ(buy->normalPicture(), "Market/buy.png");
        EXPECT_EQ(buy->getTag(), r);
        EXPECT_EQ(buy->getZOrder(), 3);
        EXPECT_AT(buy, W / 1.15f, H / 2 + d - 120);

        EXPECT_EQ(market->itemNames[r]->getString(), kNames[r]);
        EXPECT_AT(market->itemNames[r], W / 2 - 150, H / 2 + d - 125);
        EXPECT_FLOAT_EQ(market->itemNames[r]->getScale(), 0.6f);
        BitmapLabel* description = labelWithText(market->itemsLayer, descriptions[r]);
        ASSERT_NE(description, nullptr);
        EXPECT_AT(description, W / 2 - 40, H / 2 + d - 125);
        EXPECT_FLOAT_EQ(description->getScale(), 0.45f);
        EXPECT_EQ(description->getColor(), (Color3B{255, 255, 0}));

        const std::vector<Sprite*> icon = spritesShowing(market->itemsLayer, icons[r]);
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_AT(icon[0], W / 2 - 275, H / 2 + d - 120);
        EXPECT_AT(boards[r], W / 2, H / 2 + d - 120);
        EXPECT_AT(ropes[2 * r], W / 2 + 250, H / 2 + d - 25);
        EXPECT_AT(ropes[2 * r + 1], W / 2 - 250, H / 2 + d - 25);
        EXPECT_FLOAT_EQ(ropes[2 * r]->getScaleX(), 1.5f);
        // Five slots, 50 apart, run from x 260 to x 460. filledOn compares filled segments with
        // these same positions, so a shift of the slots alone would break the level counts too.
        for (int k = 0; k < Market::kTopLevel; ++k) {
            EXPECT_AT(market->barSlots[r][k], W / 2 - 100 + 50.0f * k, H / 2 + d - 150);
            EXPECT_EQ(market->barSlots[r][k]->getParent(), market->emptyBarBatch);
        }
    }
    EXPECT_TRUE(filledSegments().empty()) << "a fresh install has no upgrades";
}

TEST_F(MarketTest, TheStoredLevelsShowAsFilledSegmentsOnTheirRows) {
    const struct Case {
        const char* stored[Market::kItems];
        int shown[Market::kItems];
    } cases[] = {
        {{"1", "0", "0", "0", "0"}, {1, 0, 0, 0, 0}},
        {{"5", "4", "3", "2", "1"}, {5, 4, 3, 2, 1}},
        {{"0", "2", "5", "1", "3"}, {0, 2, 5, 1, 3}},
        // A damaged store cannot draw past the bar or below it.
        {{"-4", "99", "0", "7", "-1"}, {0, 5, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored[0]) + " " + c.stored[1] + " " + c.stored[2]);
        // All five keys are written for every case, zeros included, because the store keeps its
        // values from one case to the next.
        for (int r = 0; r < Market::kItems; ++r) set(kKeys[r], c.stored[r]);
        openMarket();
        int total = 0;
        for (int r = 0; r < Market::kItems; ++r) {
            EXPECT_EQ(market->levelOf(r), c.shown[r]) << kNames[r];
            EXPECT_EQ(filledOn(r), c.shown[r]) << kNames[r];
            total += c.shown[r];
        }
        // The row counts see only segments that stand on a slot. Comparing their sum with the
        // number of all segments also catches one drawn beside or past a bar: for levels 5 4 3 2 1
        // both must be 15.
        EXPECT_EQ(static_cast<int>(filledSegments().size()), total) << "every filled segment stands on a slot";
        closeMarket();
    }
}

// ---------------------------------------------------------------- tabs

TEST_F(MarketTest, TheTabsSwitchBetweenItemsAndPacks) {
    openMarket();
    // A tab must be visible and enabled together, since a hidden one that still answered could
    // take the press meant for its twin.
    auto shown = [](const MenuItemImage* t) { return t->isVisible() && t->isEnabled(); };
    EXPECT_TRUE(market->itemsLayer->isVisible());
    EXPECT_FALSE(market->purchaseLayer->isVisible());
    // Each tab is a pair of buttons, a selected and a plain one, of which one shows at a time.
    // With the items open these are the selected items button and the plain purchase button.
    EXPECT_TRUE(shown(market->itemsTabSelected) && shown(market->purchaseTab));
    EXPECT_FALSE(shown(market->itemsTab) || shown(market->purchaseTabSelected));
    EXPECT_AT(market->itemsTab, kBx + 230, kBy - 45);
    EXPECT_AT(market->purchaseTab, kBx + 70, kBy - 45);
    const int tags[] = {market->itemsTab->getTag(), market->itemsTabSelected->getTag(), market->purchaseTab->getTag(),
                        market->purchaseTabSelected->getTag()};
    // Compared as whole vectors, so that a failure prints all four tags at once.
    EXPECT_EQ(std::vector<int>(std::begin(tags), std::end(tags)), (std::vector<int>{2, 1, 3, 4}));

    const struct Step {
        const char* press;
        bool itemsShown;
    } steps[] = {
        {"Market/market_tab_items_selected.png", true},  // the selected tab: only its click
        {"Market/market_tab_purchase.png", false},
        {"Market/market_tab_purchase_selected.png", false},
        {"Market/market_tab_items.png", true},
    };
    // The steps form a chain, each starting from the tab the one before left open, so they can't
    // be reordered freely. Steps one and three press the tab that is already selected, which must
    // click and change nothing.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        ASSERT_EQ(press(s.press), kOk);
        EXPECT_EQ(nvtest::soundsPlayed(events(), "sound/click.ogg"), 1);
        EXPECT_EQ(market->itemsLayer->isVisible(), s.itemsShown);
        EXPECT_EQ(market->purchaseLayer->isVisible(), !s.itemsShown);
        EXPECT_EQ(shown(market->itemsTabSelected), s.itemsShown);
        EXPECT_EQ(shown(market->purchaseTab), s.itemsShown);
        EXPECT_EQ(shown(market->itemsTab), !s.itemsShown);
        EXPECT_EQ(shown(market->purchaseTabSelected), !s.itemsShown);
    }
}

// ---------------------------------------------------------------- the confirmation

TEST_F(MarketTest, TheConfirmationAsksForTheNextLevelAtItsPrice) {
    // The level is the one in the store, while the question names the next: Time at 4 asks for
    // level 5. Prices depend on row and level, as level 1 shows, where Move costs 7,500 and Juice
    // 2,500.
    const struct Case {
        int row, level;
        const char* question;
        const char* price;
    } cases[] = {
        {0, 0, "Do you want to upgrade \n\"Time\" to level 1 ?", "1,500"},
        {1, 1, "Do you want to upgrade \n\"Move\" to level 2 ?", "7,500"},
        {2, 1, "Do you want to upgrade \n\"Juice\" to level 2 ?", "2,500"},
        {3, 3, "Do you want to upgrade \n\"Fire\" to level 4 ?", "35,000"},
        {4, 4, "Do you want to upgrade \n\"Potion\" to level 5 ?", "80,000"},
        {0, 4, "Do you want to upgrade \n\"Time\" to level 5 ?", "100,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        set(kKeys[c.row], std::to_string(c.level));
        openMarket();
        ASSERT_EQ(tapOn(market->buyButtons[c.row]), kOk);
        Layer* confirm = market->confirmLayer;
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getZOrder(), 10);
        EXPECT_EQ(nvtest::soundsPlayed(events(), "sound/click.ogg"), 1);
        const Vec2 p{W / 2, H / 2};
        BitmapLabel* question = labelWithText(confirm, c.question);
        ASSERT_NE(question, nullptr);
        EXPECT_AT(question, p.x, p.y + 175);
        EXPECT_FLOAT_EQ(question->getScale(), 0.7f);
        BitmapLabel* cost = labelWithText(confirm, "Cost:");
        ASSERT_NE(cost, nullptr);
        EXPECT_AT(cost, p.x, p.y + 25);
        EXPECT_EQ(cost->getColor(), (Color3B{0, 255, 24}));
        BitmapLabel* price = labelWithText(confirm, c.price);
        ASSERT_NE(price, nullptr);
        EXPECT_AT(price, p.x - 25, p.y - 75);
        EXPECT_FLOAT_EQ(price->getAnchorPoint().x, 0);
        ASSERT_EQ(spritesShowing(confirm, "Market/coin.png").size(), 1u);
        EXPECT_AT(spritesShowing(confirm, "Market/coin.png")[0], p.x - 75, p.y - 50);

        // While it is open, nothing behind it answers.
        EXPECT_FALSE(market->closeMenu->isTouchEnabled() || market->buyMenu->isTouchEnabled() ||
                     market->tabMenu->isTouchEnabled());
        // Taps the buy button of the next row, with row 4 wrapping round to row 0. The answer is
        // not checked; what counts is that the same confirmation, with the same question label, is
        // still there afterwards.
        tapOn(market->buyButtons[(c.row + 1) % 5]);
        EXPECT_EQ(market->confirmLayer, confirm);
        EXPECT_EQ(labelWithText(confirm, c.question), question);
        ASSERT_EQ(press("button/button_no.png"), kOk);
        EXPECT_EQ(market->confirmLayer, nullptr);
        EXPECT_TRUE(market->closeMenu->isTouchEnabled() && market->buyMenu->isTouchEnabled() &&
                    market->tabMenu->isTouchEnabled());
        // The log was last emptied before the blocked tap, so a single click here must be that of
        // the no button, and it also shows that the blocked tap made no sound.
        EXPECT_EQ(nvtest::soundsPlayed(events(), "sound/click.ogg"), 1);
        // The fallback of -1 can't be mistaken for a level, so a missing key would fail here
        // instead of passing as level 0.
        EXPECT_EQ(storedInt(kKeys[c.row], -1), c.level) << "no buys nothing";
        closeMarket();
    }
}

TEST_F(MarketTest, AtLevelFiveTheConfirmationSaysFullUpgradeWithOnlyAnOkButton) {
    set("data_potion", "5");
    openMarket();
    ASSERT_EQ(tapOn(market->buyButtons[4]), kOk);
    Layer* confirm = market->confirmLayer;
    ASSERT_NE(confirm, nullptr);
    BitmapLabel* question = labelWithText(confirm, "full upgrade");
    ASSERT_NE(question, nullptr);
    EXPECT_AT(question, W / 2, H / 2 + 175);
    EXPECT_EQ(labelWithText(confirm, "Cost:"), nullptr);
    EXPECT_TRUE(spritesShowing(confirm, "Market/coin.png").empty());
    std::vector<std::string> buttons;
    // The buttons sit two steps down, inside a menu that is a child of the confirmation.
    // Collecting them all proves that there is no button besides ok, which looking for the ok
    // button alone would not.
    for (Node* menu : confirm->getChildren()) {
        for (Node* b : menu->getChildren()) {
            if (auto* item = dynamic_cast<MenuItemImage*>(b)) buttons.push_back(item->normalPicture());
        }
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"button/button_ok.png"}));
    EXPECT_NE(press("button/button_yes.png"), kOk);

    // Started only now, after the test's own store of level 5, so that the list holds just what
    // the ok button causes.
    Writes writes(director());
    ASSERT_EQ(press("button/button_ok.png"), kOk);
    EXPECT_EQ(market->confirmLayer, nullptr);
    EXPECT_TRUE(writes.list().empty());
    EXPECT_EQ(market->coins, 1000);
    EXPECT_TRUE(market->buyMenu->isTouchEnabled());
}

// ---------------------------------------------------------------- buying

TEST_F(MarketTest, BuyingTakesThePriceStoresCoinsThenTheLevelAndSetsTheItemsBonus) {
    // The cases sit on the edge of the price: 1500 coins buy the first Time level and leave 0,
    // while 1499 buy nothing and write nothing. The list also fixes the order of a purchase, with
    // the coins written and flushed before the level is written and flushed.
    const struct Case {
        int row, level, coins;
        bool bought;
        std::vector<std::string> writes;
    } cases[] = {
        {0, 0, 1500, true, {"myCoin=0", "flush", "data_time=1", "flush"}},
        {0, 0, 1499, false, {}},
        {2, 1, 2500, true, {"myCoin=0", "flush", "data_fruit=2", "flush"}},
        {2, 1, 9999, true, {"myCoin=7499", "flush", "data_fruit=2", "flush"}},
        {1, 4, 100000, true, {"myCoin=0", "flush", "data_move=5", "flush"}},
        {3, 2, 14999, false, {}},
        {4, 0, 1000, false, {}},
        {4, 3, 35000, true, {"myCoin=0", "flush", "data_potion=4", "flush"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kNames[c.row]) + " from " + std::to_string(c.level) + " with " + std::to_string(c.coins));
        set("myCoin", std::to_string(c.coins));
        set(kKeys[c.row], std::to_string(c.level));
        openMarket();
        // A refused purchase must leave the bonus alone, and what it holds then may stem from an
        // earlier case, so it is compared with this value and not with the stored level.
        const int bonusBefore = itemBonus(c.row);
        const int price = Market::priceOf(c.row, c.level);
        ASSERT_EQ(tapOn(market->buyButtons[c.row]), kOk);
        // Drops the click of the buy button, so that the first entry read below is the click of
        // yes.
        events();
        {
            // Lives only for this block, so the stores made by the test itself stay out of the
            // list.
            Writes writes(director());
            ASSERT_EQ(press("button/button_yes.png"), kOk);
            EXPECT_EQ(writes.list(), c.writes);
        }
        // The closing click, then the coin sound, bought or not.
        const std::vector<std::string> log = events();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(nvtest::soundsPlayed({log[0]}, "sound/click.ogg"), 1) << log[0];
        EXPECT_EQ(nvtest::soundsPlayed({log[1]}, "sound/coin.wav"), 1) << log[1];
        EXPECT_EQ(market->confirmLayer, nullptr);

        // Juice at level 1 with 9999 coins, for example, costs 2500 and must end with 7499 coins,
        // level 2, two filled segments and a bonus of 2. Label, store, member and bar are checked
        // separately because each is updated on its own.
        const int coinsAfter = c.bought ? c.coins - price : c.coins;
        const int levelAfter = c.bought ? c.level + 1 : c.level;
        EXPECT_EQ(market->coins, coinsAfter);
        EXPECT_EQ(market->coinLabel->getString(), std::to_string(coinsAfter));
        EXPECT_EQ(storedInt("myCoin", -1), coinsAfter);
        EXPECT_EQ(storedInt(kKeys[c.row], -1), levelAfter);
        EXPECT_EQ(market->levelOf(c.row), levelAfter);
        EXPECT_EQ(filledOn(c.row), levelAfter) << "the new segment shows at once";
        EXPECT_EQ(itemBonus(c.row), c.bought ? levelAfter : bonusBefore);
        EXPECT_EQ(messageShows("Not Enough Coins"), !c.bought);
        // Lets the message of a refused purchase run out, as the close button does not answer
        // before that.
        run("step 1.1");
        closeMarket();
    }
}

TEST_F(MarketTest, AnUpgradeShowsAgainWhenTheMarketIsOpenedAgain) {
    set("myCoin", "3500");
    set("data_fruit", "1");
    openMarket();
    // From level 1 to 2 at 2500, which leaves the 1000 coins expected after reopening.
    upgrade(2);
    ASSERT_EQ(filledOn(2), 2);
    // The bought segment stands in the upgrade batch, the stored one in the items layer.
    EXPECT_EQ(market->fullBarBatch->getChildren().size(), 1u);
    closeMarket();
    ASSERT_EQ(press("button/button_market.png"), kOk);
    market = home->market;
    ASSERT_NE(market, nullptr);
    // The count is still 2, but now both segments are drawn from the stored level, which is why
    // the batch for purchases starts out empty in the new market.
    EXPECT_EQ(filledOn(2), 2);
    EXPECT_TRUE(market->fullBarBatch->getChildren().empty());
    EXPECT_EQ(market->coinLabel->getString(), "1000");
    EXPECT_EQ(market->levelOf(2), 2);
}

TEST_F(MarketTest, UpgradesFollowOneAnotherUpToTheTopOfTheBar) {
    set("myCoin", "300000");
    openMarket();
    int spent = 0;
    for (int level = 0; level < Market::kTopLevel; ++level) {
        upgrade(0);
        spent += Market::priceOf(0, level);
        EXPECT_EQ(storedInt("data_time", -1), level + 1);
    }
    // Written out as numbers so that the price table is checked against something other than
    // itself. The sum is 184000, which leaves 116000 of the 300000 coins.
    EXPECT_EQ(spent, 1500 + 7500 + 25000 + 50000 + 100000);
    EXPECT_EQ(storedInt("myCoin", -1), 300000 - spent);
    EXPECT_EQ(filledOn(0), 5);
    // With coins still left, a sixth tap must offer no further level: there is no price beyond the
    // last segment.
    ASSERT_EQ(tapOn(market->buyButtons[0]), kOk);
    EXPECT_NE(labelWithText(market->confirmLayer, "full upgrade"), nullptr);
}

// Coins can reach the store while the market is open: the social bonus pays
// into it when its post result arrives. A buy must not write back the copy of
// the coins the market read when it opened.
TEST_F(MarketTest, ABuyKeepsTheCoinsPaidIntoTheStoreWhileTheMarketWasOpen) {
    openMarket();
    ASSERT_EQ(market->coins, 1000);
    // The bonus arrives: 1000 + 2500 in the store.
    Home::postResult(302, "Published");
    // The store is now ahead of the market's copy of 1000. The upgrade below must count from the
    // store, 3500 - 1000 = 2500; counted from the copy it would leave 0 and lose the bonus.
    ASSERT_EQ(storedInt("myCoin", -1), 3500);
    upgrade(2);  // Juice, 1000
    EXPECT_EQ(storedInt("myCoin", -1), 2500);
    EXPECT_EQ(market->coinLabel->getString(), "2500");
    EXPECT_EQ(storedInt("data_fruit", -1), 1);

    // And coins that went away meanwhile cannot be spent twice.
    set("myCoin", "100");
    // The market last showed 2500 coins while the store holds 100. The refusal has to follow the
    // store, and the label must drop to the stored amount even though nothing was bought.
    upgrade(1);
    EXPECT_EQ(storedInt("myCoin", -1), 100);
    EXPECT_EQ(storedInt("data_move", 0), 0);
    EXPECT_TRUE(messageShows("Not Enough Coins"));
    EXPECT_EQ(market->coinLabel->getString(), "100");
}

// ---------------------------------------------------------------- messages

TEST_F(MarketTest, NotEnoughCoinsShowsForASecondAndBlocksOnlyTheCloseButton) {
    openMarket();
    upgrade(0);  // 1500 with 1000
    ASSERT_TRUE(messageShows("Not Enough Coins"));
    EXPECT_EQ(market->messageBox->getZOrder(), 19);
    EXPECT_AT(market->messageBox, W / 2, H / 2);
    EXPECT_AT(market->messageLabel, W / 2, H / 2);
    EXPECT_FALSE(market->closeMenu->isTouchEnabled());
    EXPECT_NE(press("button/button_close.png"), kOk);
    EXPECT_TRUE(market->buyMenu->isTouchEnabled()) << "the buy buttons still answer";
    EXPECT_TRUE(market->tabMenu->isTouchEnabled());

    // The two steps, 0.9 and 0.2 seconds, lie on either side of the message's one second: it must
    // still show after the first and be gone after the second.
    run("step 0.9");
    EXPECT_TRUE(messageShows("Not Enough Coins"));
    run("step 0.2");
    EXPECT_FALSE(market->messageLabel->isVisible());
    EXPECT_EQ(market->messageBox, nullptr);
    EXPECT_TRUE(spritesShowing(market, "PopUp/pop_up2.png").empty());
    EXPECT_TRUE(market->closeMenu->isTouchEnabled());
    // The 1000 coins on show are only a default here. Neither key was ever set, so getting the
    // fallback back proves that the refused purchase wrote neither.
    EXPECT_EQ(storedInt("myCoin", -1), -1) << "nothing stored";
    EXPECT_EQ(storedInt("data_time", -1), -1);
    closeMarket();
    EXPECT_EQ(home->market, nullptr);
}

// The buy buttons answer during a message, so a second "Not Enough Coins" can
// come while the first shows.
TEST_F(MarketTest, ASecondMessageReplacesTheFirstAndShowsItsOwnFullSecond) {
    openMarket();
    upgrade(0);
    run("step 0.6");
    upgrade(1);
    ASSERT_TRUE(messageShows("Not Enough Coins"));
    EXPECT_EQ(spritesShowing(market, "PopUp/pop_up2.png").size(), 1u) << "one box, not two";
    // The second message began at about 0.6 s, so this step reaches 1.2 s: past the end of the
    // first message's second, but short of the second's end at 1.6 s. The next step goes to 1.7 s,
    // past both.
    run("step 0.6");
    EXPECT_TRUE(messageShows("Not Enough Coins")) << "the first timer no longer ends the message";
    run("step 0.5");
    EXPECT_FALSE(market->messageLabel->isVisible());
    EXPECT_TRUE(spritesShowing(market, "PopUp/pop_up2.png").empty()) << "no box is left behind";
    EXPECT_TRUE(market->closeMenu->isTouchEnabled());

    // The same from the purchase tab over a running "Not Enough Coins".
    upgrade(0);
    ASSERT_EQ(press("Market/market_tab_purchase.png"), kOk);
    ASSERT_EQ(press("Market/moneyBuy1.png"), kOk);
    // A message with another text must also take over the label and the single box of the one
    // still running.
    EXPECT_TRUE(messageShows("Still not available"));
    EXPECT_EQ(spritesShowing(market, "PopUp/pop_up2.png").size(), 1u);
    run("step 1.1");
    EXPECT_TRUE(spritesShowing(market, "PopUp/pop_up2.png").empty());
    // Both messages blocked the close button, but only the second blocked the packs. Once it ends,
    // both menus must answer again.
    EXPECT_TRUE(market->closeMenu->isTouchEnabled() && market->purchaseMenu->isTouchEnabled());
}

TEST_F(MarketTest, AMessageEndingUnderAConfirmationLeavesItsMenusBlocked) {
    openMarket();
    upgrade(0);
    ASSERT_TRUE(messageShows("Not Enough Coins"));
    ASSERT_EQ(tapOn(market->buyButtons[3]), kOk);
    ASSERT_NE(market->confirmLayer, nullptr);
    // Runs past the message's end while the confirmation is open. The close button has two
    // separate reasons to be blocked and may answer only when neither holds, so the end of the
    // message must not release it. The buy buttons are held by the confirmation alone.
    run("step 1.1");
    EXPECT_FALSE(market->messageLabel->isVisible());
    EXPECT_FALSE(market->closeMenu->isTouchEnabled()) << "the confirmation is still open";
    EXPECT_FALSE(market->buyMenu->isTouchEnabled());

    // And the other way round: a confirmation closed during a message.
    ASSERT_EQ(press("button/button_no.png"), kOk);
    upgrade(0);
    // Possible because the buy buttons answer during a message. Closing this confirmation must
    // release the buy buttons but leave the close button to the message, which still shows.
    ASSERT_EQ(tapOn(market->buyButtons[3]), kOk);
    ASSERT_EQ(press("button/button_no.png"), kOk);
    EXPECT_TRUE(messageShows("Not Enough Coins"));
    EXPECT_FALSE(market->closeMenu->isTouchEnabled()) << "the message still shows";
    EXPECT_TRUE(market->buyMenu->isTouchEnabled());
}

// The message's timer must not outlive the market: here the whole home
// screen goes while "Not Enough Coins" shows (the sanitizer build sees any
// call into the freed market).
TEST_F(MarketTest, AMessagesTimerGoesWithTheMarket) {
    openMarket();
    upgrade(0);
    ASSERT_TRUE(messageShows("Not Enough Coins"));
    startScene();
    frames(1);
    ASSERT_EQ(runningHome(), nullptr);
    events();
    // Two seconds outlast the message's one second, so a timer left behind would fire in this
    // step. The log was emptied just before, after the change of scene.
    run("step 2");
    EXPECT_TRUE(events().empty());
}

TEST_F(MarketTest, EveryPackSaysStillNotAvailableAndBuysNothing) {
    const struct Pack {
        const char* icon;
        const char* label;
        const char* price;
    } packs[] = {
        {"Market/coin1.png", "10,000 Coins", "$0.99"},    {"Market/coin2.png", "25,000 Coins", "$1.99"},
        {"Market/coin3.png", "75,000 Coins", "$4.99"},    {"Market/diamond2.png", "50 Diamonds", "$1.99"},
        {"Market/diamond3.png", "100 Diamonds", "$2.99"},
    };
    set("myDiamond", "3");
    openMarket();
    ASSERT_EQ(press("Market/market_tab_purchase.png"), kOk);
    // Works through the packs in one open market, so every pass has to end with the message gone
    // and the pack buttons answering again.
    for (int r = 0; r < Market::kPacks; ++r) {
        SCOPED_TRACE(packs[r].label);
        const float d = rowOffset(r);
        MenuItemImage* b = market->packButtons[r];
        EXPECT_EQ(b->normalPicture(), "Market/moneyBuy1.png");
        EXPECT_EQ(b->getTag(), r);
        EXPECT_AT(b, W / 1.15f, H / 2 + d - 120);
        EXPECT_EQ(market->packLabels[r]->getString(), packs[r].label);
        EXPECT_AT(market->packLabels[r], W / 2 - 150, H / 2 + d - 150);
        EXPECT_FLOAT_EQ(market->packLabels[r]->getScale(), 0.6f);
        EXPECT_EQ(market->priceLabels[r]->getString(), packs[r].price);
        EXPECT_AT(market->priceLabels[r], W / 2 + 130, H / 2 + d - 150);
        EXPECT_EQ(market->priceLabels[r]->getColor(), (Color3B{0, 255, 24}));
        EXPECT_EQ(nvtest::spritesShowing(market->purchaseLayer, packs[r].icon).size(), 1u);
        EXPECT_AT(market->packIcons[r], W / 2 - 275, H / 2 + d - 120);

        events();
        // Covers the tap and the whole life of the message, so a write made only when the message
        // ends would be caught too.
        Writes writes(director());
        ASSERT_EQ(tapOn(b), kOk);
        EXPECT_EQ(nvtest::soundsPlayed(events(), "sound/click.ogg"), 1);
        EXPECT_TRUE(messageShows("Still not available"));
        // Neither the close button nor any pack answers; the tabs do.
        EXPECT_FALSE(market->closeMenu->isTouchEnabled() || market->purchaseMenu->isTouchEnabled());
        EXPECT_NE(press("button/button_close.png"), kOk);
        EXPECT_NE(press("Market/moneyBuy1.png"), kOk);
        EXPECT_TRUE(market->tabMenu->isTouchEnabled());
        // Just past the one second. Without this wait the next pack's tap would be refused,
        // because the message blocks the pack buttons.
        run("step 1.05");
        EXPECT_FALSE(market->messageLabel->isVisible());
        EXPECT_TRUE(market->closeMenu->isTouchEnabled() && market->purchaseMenu->isTouchEnabled());
        EXPECT_TRUE(writes.list().empty());
        EXPECT_EQ(market->coinLabel->getString(), "1000");
        EXPECT_EQ(market->diamondLabel->getString(), "3");
    }
    // Brings the message up once more, since the loop let the last one run out, so that the change
    // of tab happens while it shows.
    ASSERT_EQ(press("Market/moneyBuy1.png"), kOk);
    ASSERT_EQ(press("Market/market_tab_items.png"), kOk) << "the tabs answer during the message";
    EXPECT_TRUE(market->itemsLayer->isVisible());
}

// ---------------------------------------------------------------- closing

TEST_F(MarketTest, ClosingOverTheTitleViewGivesItsButtonsBackAndKeepsTheMapStill) {
    openMarket();
    closeMarket();
    EXPECT_EQ(nvtest::soundsPlayed(events(), "sound/click.ogg"), 1);
    EXPECT_EQ(home->market, nullptr);
    for (Node* n : home->getChildren()) EXPECT_EQ(dynamic_cast<Market*>(n), nullptr) << "the market is gone";
    EXPECT_TRUE(home->isKeypadEnabled());
    EXPECT_TRUE(home->homeMenu->isVisible() && home->homeMenu->isTouchEnabled());
    EXPECT_TRUE(home->settingMenu->isVisible() && home->settingMenu->isTouchEnabled());
    EXPECT_FALSE(home->mapMenu->isVisible());
    EXPECT_FALSE(home->statusLayer->isVisible());
    // The title view does not scroll the hidden map.
    EXPECT_FALSE(home->isTouchEnabled());
    // Checks the effect besides the flag: a real drag of 400 must leave the map layer at 0.
    run("drag 710 900 710 300");
    EXPECT_FLOAT_EQ(home->mapLayer->getPositionY(), 0);
    EXPECT_EQ(press("button/button_start.png"), kOk);
}

TEST_F(MarketTest, FromAStartPopUpTheMarketReturnsToThatLevelWithTheNewCoinsAndTheItemPickable) {
    // Level 26: time, fire and potion items.
    set("Locker", "30");
    set("DBStars", "100");
    set("myCoin", "2000");
    openHome();
    ASSERT_EQ(press("button/button_start.png"), kOk);
    home->menuLevelCallback(26);
    run("step 0.6");
    PopUp* first = home->popUp.get();
    ASSERT_NE(first, nullptr);
    events();
    // With Fire still at level 0, pressing the item can't pick it and opens the market instead.
    ASSERT_EQ(press("Market/fire_item.png"), kOk);
    market = home->market;
    ASSERT_NE(market, nullptr);
    // This flag marks a market that was opened from a start pop-up. The close then leads back to
    // that level's pop-up instead of the title view, and the flag must be false again afterwards.
    EXPECT_TRUE(PopUp::openMarketTemp);
    EXPECT_EQ(nvtest::soundsPlayed(events(), "sound/click.ogg"), 1) << "the item press alone clicks";
    EXPECT_FALSE(home->statusLayer->isVisible());

    // Costs 1500 of the 2000 coins, which gives the 500 expected in the status bar after closing.
    upgrade(3);
    EXPECT_EQ(FireBlock::BONUS_FIRE, 1);
    closeMarket();
    EXPECT_EQ(home->market, nullptr);
    PopUp* again = home->popUp.get();
    ASSERT_NE(again, first);
    EXPECT_EQ(PopUp::levelDatabase, 26);
    EXPECT_EQ(again->title->getString(), "Zone 26");
    EXPECT_FALSE(PopUp::openMarketTemp);
    EXPECT_TRUE(home->statusLayer->isVisible());
    EXPECT_EQ(home->coinLabel->getString(), "500") << "the status bar shows the coins after the upgrade";
    // Unlike a close over the title view, this one leaves the keys and the map's levels blocked,
    // because a pop-up stands over them again.
    EXPECT_FALSE(home->isKeypadEnabled());
    EXPECT_FALSE(home->levelMenu->isTouchEnabled());
    run("step 0.6");

    // The same button as before the purchase, now with the other outcome: at level 1 the press
    // picks the fire and shows its mark.
    ASSERT_EQ(press("Market/fire_item.png"), kOk);
    EXPECT_TRUE(BlockCreator::USE_FIRE) << "the fire can now be picked";
    EXPECT_TRUE(again->chooseMark2->isVisible());
    EXPECT_EQ(home->market, nullptr) << "and no market opens for it";
    EXPECT_EQ(FireBlock::BONUS_FIRE, 1);
}

TEST_F(MarketTest, TheHomeButtonsAppearingLateDoNotOpenTheMenusUnderTheMarket) {
    // An old level replayed: its successor's pop-up opens at once, before the
    // home buttons are made; an item of level 0 leads to the market at once.
    set("Locker", "30");
    set("DBStars", "100");
    // Both values are static and must be set before the scene is created, as the home screen reads
    // them while it starts. Level 25 with nextLv at 1 leads to the pop-up of level 26, asserted
    // below.
    PopUp::levelDatabase = 25;
    Home::nextLv = 1;
    director().replaceSceneAtOnce(Home::scene());
    home = runningHome();
    ASSERT_NE(home, nullptr);
    // The wait has to be long enough for the pop-up's buttons to answer, yet end before 0.3 s;
    // otherwise the home buttons would already be there and the late case would not be tested.
    frames(12);  // the pop-up has popped in; the home buttons come at 0.3 s
    ASSERT_EQ(PopUp::levelDatabase, 26);
    ASSERT_EQ(press("Market/time_item.png"), kOk);
    ASSERT_NE(home->market, nullptr);
    // Carries the clock past 0.3 s with the market open. The home buttons made in that time must
    // not switch the keys or their menus back on underneath it.
    run("step 0.5");
    EXPECT_FALSE(home->isKeypadEnabled());
    EXPECT_FALSE(home->homeMenu->isTouchEnabled() || home->settingMenu->isTouchEnabled());
}

}  // namespace
