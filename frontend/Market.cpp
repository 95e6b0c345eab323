// The market's frame (veil, header with the balances, tabs, close button),
// the items tab with its upgrade rows and confirmation, the short messages,
// and the way back to the home screen.
#include "frontend/Market.h"

#include "blocks/FireBlock.h"
#include "blocks/JuiceBlock.h"
#include "blocks/MoveBonusBlock.h"
#include "blocks/PotionBlock.h"
#include "blocks/TimeBonusBlock.h"
#include "board/PopUp.h"
#include "frontend/Home.h"
#include "frontend/ScreenParts.h"
#include "platform/Action.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "services/SavedProgress.h"

#include <cstdio>
#include <memory>

using namespace engine;

namespace {

using screen::addPicture;
using screen::addLabel;
using screen::menuIn;

// Shared by the batch for bought segments and by the single sprites of statusUpgradeCheck, so old
// and new segments look alike.
constexpr const char* kFilledSegment = "Market/bar_isi.png";
constexpr Color3B kPriceGreen{0, 255, 24};

// What a row shows, and the key under which the store keeps the item's level.
struct ItemRow {
    const char* name;
    const char* description;
    const char* icon;
    const char* key;
};
// The row number ties everything together: this table, kPrices, bonusOf, levelRef and the tags of
// the buy buttons all use 0 Time, 1 Move, 2 Juice, 3 Fire, 4 Potion. A new or moved row has to
// change in all of them.
const ItemRow kRows[Market::kItems] = {
    {"Time", " (Increase time)", "Market/timeIcon.png", "data_time"},
    {"Move", " (Increase move)", "Market/moveIcon.png", "data_move"},
    {"Juice", " (Get +3 fruit)", "Market/juiceIcon.png", "data_fruit"},
    {"Fire", " (Destroy the Ice)", "Market/fireIcon.png", "data_fire"},
    {"Potion", " (Remove -2 fruit)", "Market/potionIcon.png", "data_potion"},
};

// The number is what gets charged and the text is what the player reads, so the two must be edited
// together.
struct Price {
    int coins;
    const char* text;
};
// By row, then by the level the item has before the upgrade.
const Price kPrices[Market::kItems][Market::kTopLevel] = {
    {{1500, "1,500"}, {7500, "7,500"}, {25000, "25,000"}, {50000, "50,000"}, {100000, "100,000"}},
    {{1500, "1,500"}, {7500, "7,500"}, {25000, "25,000"}, {50000, "50,000"}, {100000, "100,000"}},
    {{1000, "1,000"}, {2500, "2,500"}, {10000, "10,000"}, {25000, "25,000"}, {40000, "40,000"}},
    {{1500, "1,500"}, {5000, "5,000"}, {15000, "15,000"}, {35000, "35,000"}, {80000, "80,000"}},
    {{1500, "1,500"}, {5000, "5,000"}, {15000, "15,000"}, {35000, "35,000"}, {80000, "80,000"}},
};

// What play reads of an item's level.
int& bonusOf(int row) {
    // Any other number ends up at the potion, so the row must have passed isRow before.
    switch (row) {
        case 0: return TimeBonusBlock::BONUS_TIME;
        case 1: return MoveBonusBlock::BONUS_MOVE;
        case 2: return JuiceBlock::BONUS_FRUIT;
        case 3: return FireBlock::BONUS_FIRE;
        default: return PotionBlock::BONUS_POTION;
    }
}

bool isRow(int row) { return row >= 0 && row < Market::kItems; }

void click() { Home::playEffect("sound/click.ogg"); }

}  // namespace

// A menu item's target takes no argument, but the handlers here want to know which button was
// pressed, mostly to read its tag. The target is made before the button exists, so it captures a
// shared slot that is filled right after creation.
MenuItemImage* Market::button(const char* normal, const char* pressed, Vec2 at, std::function<void(Node*)> handler) {
    // The button outlives every run of its target, so the target may name it.
    auto pressedButton = std::make_shared<MenuItemImage*>(nullptr);
    MenuItemImage* b = MenuItemImage::create(normal, pressed, [pressedButton, handler = std::move(handler)] {
        handler(*pressedButton);
    });
    *pressedButton = b;
    b->setPosition(at);
    return b;
}

Market* Market::create() {
    auto* m = new Market();
    m->autorelease();
    return m;
}

// Reads the balances and levels first, then makes the layers and menus, and only then calls the
// build methods, which add their nodes to them. home stays null until SetPointer is called.
Market::Market() {
    visibleSize = Director::get()->getVisibleSize();
    home = nullptr;
    coins = SavedProgress::coins();
    diamonds = SavedProgress::diamonds();
    timeLevel = SavedProgress::itemLevel("data_time");
    moveLevel = SavedProgress::itemLevel("data_move");
    juiceLevel = SavedProgress::itemLevel("data_fruit");
    potionLevel = SavedProgress::itemLevel("data_potion");
    fireLevel = SavedProgress::itemLevel("data_fire");

    LayerColor* veil = LayerColor::create({0, 0, 0, 200});
    veil->setPosition(0, 0);
    addChild(veil, 0);

    panel = Layer::create();
    addChild(panel, 3);
    itemsLayer = Layer::create();
    itemsLayer->setPosition(0, 0);
    panel->addChild(itemsLayer, 4);
    // Three separate menus let a confirmation block all of them, while a message on its own blocks
    // only the close button.
    closeMenu = menuIn(panel, 4);
    buyMenu = menuIn(itemsLayer, 2);
    tabMenu = menuIn(panel, 2);

    buildHeader();
    // Belongs to the market itself and not to the panel, and its order of 20 keeps the text above
    // the message box at 19.
    messageLabel = addLabel(this, " ", {visibleSize.width / 2, visibleSize.height / 2}, 0.9f, 20);
    messageLabel->setVisible(false);
    buildTabs();
    const Vec2 b = headerCentre();
    closeMenu->addChild(button("button/button_close.png", "button/button_close.png", {b.x + 300, b.y + 100},
                                     [this](Node*) { removeMarket(); }),
                        0);
    buildRows();
    wrapPurchase();
}

Vec2 Market::headerCentre() const { return {visibleSize.width / 2, visibleSize.height / 2 + 400}; }

void Market::buildHeader() {
    const Vec2 b = headerCentre();
    addPicture(panel, "Market/market_top_border.png", b, 3);
    addPicture(panel, "Market/market_top_bg.png", b, 1);
    // A balance: its icon, its box, and the number over the box.
    auto balance = [&](const char* icon, float dy, int value, std::string& text) {
        addPicture(panel, icon, {b.x - 290, b.y + dy}, 2);
        const Sprite* box = addPicture(panel, "Market/bgMoney.png", {b.x - 150, b.y + dy}, 2);
        // Text goes to the member passed in, coinText or diamondText, and from there to the label.
        text = std::to_string(value);
        BitmapLabel* l = addLabel(panel, text, {box->getPositionX() - 70, box->getPositionY() - 25}, 0.5f, 3);
        // Anchored at its lower left corner, so a longer number grows to the right and the first
        // digit stays in place.
        l->setAnchorPoint({0, 0});
        return l;
    };
    coinLabel = balance("Market/coin.png", -40, coins, coinText);
    diamondLabel = balance("Market/diamond.png", 30, diamonds, diamondText);
}

// Each tab is a pair of pictures on the same spot, plain and selected, of which one is visible at
// a time.
void Market::buildTabs() {
    const Vec2 b = headerCentre();
    // The tag is what marketTab goes by: 2 and 3 are the plain pictures that switch tabs, 1 and 4
    // the selected ones that don't.
    auto tab = [&](const char* picture, int tag, float dx) {
        MenuItemImage* t = button(picture, picture, {b.x + dx, b.y - 45}, [this](Node* s) { marketTab(s); });
        tabMenu->addChild(t, 1, tag);
        return t;
    };
    itemsTab = tab("Market/market_tab_items.png", 2, 230);
    itemsTabSelected = tab("Market/market_tab_items_selected.png", 1, 230);
    purchaseTab = tab("Market/market_tab_purchase.png", 3, 70);
    purchaseTabSelected = tab("Market/market_tab_purchase_selected.png", 4, 70);
    // The items tab shows as selected.
    for (MenuItemImage* t : {itemsTab, purchaseTabSelected}) {
        t->setVisible(false);
        t->setEnabled(false);
    }
}

void Market::buildRows() {
    const float W = visibleSize.width, H = visibleSize.height;
    // Ropes and boards hang on the panel, not on itemsLayer, so they stay when marketTab hides the
    // items.
    SpriteBatchNode* ropes = SpriteBatchNode::create("Market/rope.png", 29);
    panel->addChild(ropes, 0);
    SpriteBatchNode* boards = SpriteBatchNode::create("Market/BGItem.png", 29);
    panel->addChild(boards, 1);
    emptyBarBatch = SpriteBatchNode::create("Market/bar_kosong.png", 29);
    itemsLayer->addChild(emptyBarBatch, 2);
    fullBarBatch = SpriteBatchNode::create(kFilledSegment, 29);
    itemsLayer->addChild(fullBarBatch, 3);

    statusUpgradeCheck();

    for (int r = 0; r < kItems; ++r) {
        MenuItemImage* buyButton =
            button("Market/buy.png", "Market/buy2.png", {}, [this](Node* s) { confirmUpgrade(s); });
        // Rows stand 1.7 buy buttons apart.
        const float s = 1.7f * buyButton->getContentSize().height;
        // The rows go down from a quarter of the height above the middle. With a height of 1280
        // and a button 100 high, s is 170 and row 2 gets d = 320 - 340 = -20, which puts its board
        // at y = 640 - 20 - 120 = 500.
        const float d = H / 4 - static_cast<float>(r) * s;
        buyButton->setPosition(W / 1.15f, H / 2 + d - 120);
        // The tag carries the row to confirmUpgrade.
        buyMenu->addChild(buyButton, 3, r);
        buyButtons[r] = buyButton;

        itemNames[r] = addLabel(itemsLayer, kRows[r].name, {W / 2 - 150, H / 2 + d - 125}, 0.6f, 3);
        itemNames[r]->setAnchorPoint({0, 0});
        BitmapLabel* description = addLabel(itemsLayer, kRows[r].description, {W / 2 - 40, H / 2 + d - 125}, 0.45f, 3);
        description->setAnchorPoint({0, 0});
        description->setColor({255, 255, 0});

        for (int k = 0; k < kTopLevel; ++k) {
            // A batch node draws from a single texture, so its children have to be made from that
            // same texture.
            Sprite* slot = Sprite::createWithTexture(emptyBarBatch->getTexture());
            slot->setPosition(W / 2 - 100 + 50.0f * static_cast<float>(k), H / 2 + d - 150);
            emptyBarBatch->addChild(slot, 2, r);
            // Kept so that buy can put a new segment exactly on its slot.
            barSlots[r][k] = slot;
        }
        Sprite* board = Sprite::createWithTexture(boards->getTexture());
        board->setPosition(W / 2, H / 2 + d - 120);
        boards->addChild(board, 1, r);
        for (float x : {W / 2 + 250, W / 2 - 250}) {
            Sprite* rope = Sprite::createWithTexture(ropes->getTexture());
            rope->setPosition(x, H / 2 + d - 25);
            rope->setScaleX(1.5f);
            ropes->addChild(rope, 1, r);
        }
        addPicture(itemsLayer, kRows[r].icon, {W / 2 - 275, H / 2 + d - 120}, 3)->setTag(r);
    }
}

// Draws the levels already owned when the market opens: level 3 fills segments 0, 1 and 2. Later
// purchases are added by buy.
void Market::statusUpgradeCheck() {
    const float W = visibleSize.width, H = visibleSize.height;
    for (int r = 0; r < kItems; ++r) {
        for (int k = 0; k < levelOf(r); ++k) {
            Sprite* filled = Sprite::create(kFilledSegment);
            // Has to land on the slots made in buildRows, though it is worked out differently. On
            // a view of 720 by 1280, W / 14.4 is 50, which gives x = W / 2 - 100 + 50k as there,
            // and with buttons 100 high the first row is at H / 2 + 320 - 150 = H / 2 + 170 in
            // both.
            filled->setPosition(W / 2 - 150 + W / 14.4f + 50.0f * static_cast<float>(k),
                                H / 2 + 170 - 170.0f * static_cast<float>(r));
            itemsLayer->addChild(filled, 5, k);
        }
    }
}

// The level is the one owned before the upgrade: priceOf(2, 1) is 2500, the cost of bringing Juice
// from 1 to 2. Outside the table the answer is 0, so a caller has to rule out a full item before
// it treats that as a price.
int Market::priceOf(int row, int level) {
    return isRow(row) && level >= 0 && level < kTopLevel ? kPrices[row][level].coins : 0;
}

const char* Market::priceText(int row, int level) {
    return isRow(row) && level >= 0 && level < kTopLevel ? kPrices[row][level].text : "full upgrade";
}

// Hands out the member itself, so buy can raise the level through it. Rows must be checked
// beforehand, because any unknown number leads to potionLevel.
int& Market::levelRef(int row) {
    switch (row) {
        case 0: return timeLevel;
        case 1: return moveLevel;
        case 2: return juiceLevel;
        case 3: return fireLevel;
        default: return potionLevel;
    }
}

// The cast only allows levelRef to be reused; the value is read and not changed. An invalid row
// counts as level 0.
int Market::levelOf(int row) const { return isRow(row) ? const_cast<Market*>(this)->levelRef(row) : 0; }

void Market::marketTab(Node* sender) {
    click();
    if (!sender || !panel) return;
    auto show = [](MenuItemImage* tab, bool on) {
        tab->setVisible(on);
        tab->setEnabled(on);
    };
    const bool items = sender->getTag() == 2;
    if (!items && sender->getTag() != 3) return;  // the selected tab
    itemsLayer->setVisible(items);
    purchaseLayer->setVisible(!items);
    // The tab now open hides its plain picture and shows the selected one, and the other tab does
    // the opposite.
    show(itemsTab, !items);
    show(itemsTabSelected, items);
    show(purchaseTab, items);
    show(purchaseTabSelected, !items);
}

void Market::confirmUpgrade(Node* sender) {
    // One confirmation at a time, even from two presses in one frame.
    if (!sender || !panel || confirmLayer || !isRow(sender->getTag())) return;
    const int r = sender->getTag();
    const float W = visibleSize.width, H = visibleSize.height;
    click();
    // The menus behind the dialog stay blocked until removeConfirm, so the tab and the row can't
    // change under an open question.
    closeMenu->setTouchEnabled(false);
    buyMenu->setTouchEnabled(false);
    tabMenu->setTouchEnabled(false);

    confirmLayer = Layer::create();
    confirmLayer->setPosition(0, 0);
    addChild(confirmLayer, 10);
    Menu* menu = menuIn(confirmLayer, 2);
    const Vec2 p = addPicture(confirmLayer, "PopUp/pop_up.png", {W / 2, H / 2}, 1)->getPosition();
    BitmapLabel* question = addLabel(confirmLayer, "", {p.x, p.y + 175}, 0.7f, 2);

    // The level owned now, which is also the column in the price table. For Juice at level 2 the
    // dialog asks about level 3 and shows 10,000.
    const int level = levelOf(r);
    if (level >= kTopLevel) {
        // Nothing left to buy: the question and one OK button.
        question->setString("full upgrade");
        menu->addChild(button("button/button_ok.png", "button/button_ok_clicked.png", p,
                                    [this](Node*) { removeConfirm(); }),
                       1);
        return;
    }
    char text[96];
    std::snprintf(text, sizeof text, "Do you want to upgrade \n\"%s\" to level %d ?", kRows[r].name, level + 1);
    question->setString(text);
    addLabel(confirmLayer, "Cost:", {p.x, p.y + 25}, 0.6f, 2)->setColor(kPriceGreen);
    BitmapLabel* price = addLabel(confirmLayer, priceText(r, level), {p.x - 25, p.y - 75}, 0.6f, 2);
    price->setAnchorPoint({0, 0});
    price->setColor(kPriceGreen);
    addPicture(confirmLayer, "Market/coin.png", {p.x - 75, p.y - 50}, 2);
    MenuItemImage* yes = button("button/button_yes.png", "button/button_yes_clicked.png", {p.x - 100, p.y - 200},
                                      [this](Node* s) { buy(s); });
    yes->setScale(0.6f);
    // The row travels on as the tag of the yes button, where buy reads it.
    menu->addChild(yes, 0, r);
    MenuItemImage* no = button("button/button_no.png", "button/button_no_clicked.png", {p.x + 100, p.y - 200},
                                     [this](Node*) { removeConfirm(); });
    no->setScale(0.6f);
    menu->addChild(no, 0);
}

void Market::removeConfirm() {
    if (!confirmLayer) return;
    click();
    confirmLayer->removeAllChildren();
    confirmLayer->removeFromParent();
    confirmLayer = nullptr;
    // A message still showing keeps the close button blocked until it ends.
    closeMenu->setTouchEnabled(!messageBox);
    buyMenu->setTouchEnabled(true);
    tabMenu->setTouchEnabled(true);
}

// Carries out a confirmed purchase. Either everything changes together (level, coins, bar, store
// and the value play reads) or, at full level or with too few coins, none of the item's data does.
void Market::buy(Node* sender) {
    if (!sender || !confirmLayer || !isRow(sender->getTag())) return;
    // Read before removeConfirm, which takes the dialog and this button away. As that also clears
    // confirmLayer, a second press on yes ends at the test above and pays nothing.
    const int r = sender->getTag();
    removeConfirm();
    Home::playEffect("sound/coin.wav");
    const int level = levelOf(r);
    if (level >= kTopLevel) return;
    // Coins paid into the store while the market is open (the social bonus)
    // belong to the player: the price is taken from what is stored now.
    coins = SavedProgress::coins();
    const int price = priceOf(r, level);
    // Having exactly the price is enough: 1500 coins buy the first Time upgrade and leave 0.
    if (coins < price) {
        // The stored balance may differ from the one on screen, so the label is brought up to date
        // even though nothing is bought.
        coinText = std::to_string(coins);
        coinLabel->setString(coinText);
        messageNotEnough();
        return;
    }
    levelRef(r) = level + 1;
    coins -= price;
    checkMoney();
    Sprite* segment = Sprite::createWithTexture(fullBarBatch->getTexture());
    // The old level is the index of the first empty slot: going from 2 to 3 fills slot 2, the
    // third one.
    segment->setPosition(barSlots[r][level]->getPosition());
    segment->setScale(1);
    fullBarBatch->addChild(segment, 1);
    SavedProgress::setItemLevel(kRows[r].key, level + 1);
    // Play reads this value and not the store, so the upgrade counts in the next level without
    // loading the progress again.
    bonusOf(r) = level + 1;
}

// Writes the coins member over the stored balance. It must have been read from the store just
// before the change, as buy does, or coins paid in meanwhile would be lost.
void Market::checkMoney() {
    coinText = std::to_string(coins);
    if (coinLabel) coinLabel->setString(coinText);
    SavedProgress::setCoins(coins);
}

void Market::messageNotEnough() {
    if (!panel) return;
    showMessage("Not Enough Coins");
    // Set after the confirmation has closed, since removeConfirm turns this menu on again.
    // remove_message gives it back.
    closeMenu->setTouchEnabled(false);
}

void Market::showMessage(const char* text) {
    messageLabel->setString(text);
    messageLabel->setVisible(true);
    // A message that comes while another still shows reuses the box and only changes the text.
    if (!messageBox) {
        messageBox = Sprite::create("PopUp/pop_up2.png");
        messageBox->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(messageBox, 19);
    }
    // The timer runs on the label, so it goes with the market.
    messageLabel->stopAllActions();
    messageLabel->runAction(Sequence::create(DelayTime::create(kMessageSeconds),
                                             CallFunc::create(this, &Market::remove_message)));
}

void Market::remove_message() {
    if (!messageLabel) return;
    messageLabel->stopAllActions();
    if (messageBox) {
        messageBox->removeFromParent();
        messageBox = nullptr;
    }
    messageLabel->setVisible(false);
    // An open confirmation keeps the close button blocked until it closes.
    closeMenu->setTouchEnabled(!confirmLayer);
    purchaseMenu->setTouchEnabled(true);
}

void Market::removeMarket() {
    // A null panel marks a market that is already closed, so a second call does nothing.
    if (!panel) return;
    click();
    // The market goes from its parent at the end: keep it until this returns.
    RefPtr<Market> keep(this);
    panel->removeFromParent();
    removeAllChildren();
    stopAllActions();
    // From here on the nodes are gone. The pointers are cleared because the handlers test them,
    // such as panel and confirmLayer, to find out whether there is still something to work on.
    panel = itemsLayer = purchaseLayer = confirmLayer = nullptr;
    emptyBarBatch = fullBarBatch = nullptr;
    barSlots = {};
    itemNames = {};
    buyButtons = {};
    messageBox = nullptr;
    closeMenu = buyMenu = tabMenu = purchaseMenu = nullptr;
    itemsTab = itemsTabSelected = purchaseTab = purchaseTabSelected = nullptr;
    messageLabel = coinLabel = diamondLabel = nullptr;
    packIcons = {};
    packLabels = {};
    priceLabels = {};
    packButtons = {};

    if (Home* h = home) {
        // The links in both directions are cut before the home screen is called, so it already
        // sees that no market is open when it turns its input on or reopens the pop-up.
        home = nullptr;
        if (h->market == this) h->market = nullptr;
        // Opened from a start pop-up, the market leads back to the pop-up of that level; otherwise
        // the home view gets its menus back.
        if (PopUp::openMarketTemp) {
            h->checkStatus();
            h->reOpenPopUp(PopUp::levelDatabase);
        } else {
            h->setEnableMenu();
        }
    }
    removeFromParent();
}
