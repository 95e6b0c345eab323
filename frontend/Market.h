// The market: a full-screen overlay over the home screen with two tabs. The
// items tab sells upgrade levels (0 to 5) of the five items for coins, each
// row with a bar of five segments and a buy button that asks first; the
// purchase tab lists coin and diamond packs that cannot be bought yet.
// A new market is built for each showing; closing it goes back to the title
// view, or to the start pop-up of the level it was opened from.
#pragma once
#include "platform/Geometry.h"
#include "platform/Node.h"

#include <array>
#include <functional>
#include <string>

class Home;
namespace engine {
class BitmapLabel;
class Layer;
class Menu;
class MenuItemImage;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class Market : public engine::Node {
public:
    static constexpr int kItems = 5;     // rows: time, move, juice, fire, potion
    static constexpr int kTopLevel = 5;  // each item has levels 0 to 5
    static constexpr int kPacks = 5;
    static constexpr double kMessageSeconds = 1.0;

    static Market* create();
    Market();

    void SetPointer(Home* pointer) { home = pointer; }
    // A tab button (tags 1 to 4).
    void marketTab(engine::Node* sender);
    // A buy button of the items tab (tag = row): asks whether to upgrade.
    void confirmUpgrade(engine::Node* sender);
    // The confirmation's yes button (tag = row).
    void buy(engine::Node* sender);
    void removeConfirm();
    // Shows `coins` and stores it.
    void checkMoney();
    void messageNotEnough();
    void remove_message();
    void statusUpgradeCheck();
    void removeMarket();
    // The purchase tab.
    void wrapPurchase();
    void inAppPurchase(engine::Node* sender);

    // Price in coins of upgrading item `row` from `level` (0 to 4), and its text.
    static int priceOf(int row, int level);
    static const char* priceText(int row, int level);
    // The market's copy of the level of item `row`.
    int levelOf(int row) const;

    const char* typeName() const override { return "Market"; }

    engine::Size visibleSize;
    engine::Layer* panel = nullptr;
    engine::Layer* itemsLayer = nullptr;
    engine::Layer* purchaseLayer = nullptr;
    engine::SpriteBatchNode* emptyBarBatch = nullptr;
    engine::SpriteBatchNode* fullBarBatch = nullptr;
    std::array<std::array<engine::Sprite*, kTopLevel>, kItems> barSlots{};  // [row][segment]
    std::array<engine::BitmapLabel*, kItems> itemNames{};
    std::array<engine::MenuItemImage*, kItems> buyButtons{};
    engine::Sprite* messageBox = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Menu* buyMenu = nullptr;
    engine::Menu* tabMenu = nullptr;
    engine::MenuItemImage* itemsTab = nullptr;
    engine::MenuItemImage* itemsTabSelected = nullptr;
    engine::MenuItemImage* purchaseTab = nullptr;
    engine::MenuItemImage* purchaseTabSelected = nullptr;
    engine::Layer* confirmLayer = nullptr;
    engine::BitmapLabel* messageLabel = nullptr;
    Home* home = nullptr;
    int coins = 0;
    int diamonds = 0;
    std::string coinText;
    std::string diamondText;
    engine::BitmapLabel* coinLabel = nullptr;
    engine::BitmapLabel* diamondLabel = nullptr;
    int timeLevel = 0;
    int moveLevel = 0;
    int juiceLevel = 0;
    int potionLevel = 0;
    int fireLevel = 0;

    // The purchase tab
    engine::Menu* purchaseMenu = nullptr;
    std::array<engine::Sprite*, kPacks> packIcons{};
    std::array<engine::BitmapLabel*, kPacks> packLabels{};
    std::array<engine::BitmapLabel*, kPacks> priceLabels{};
    std::array<engine::MenuItemImage*, kPacks> packButtons{};

private:
    // An image button whose handler is told which button was pressed: the handlers read its tag.
    static engine::MenuItemImage* button(const char* normal, const char* pressed, engine::Vec2 at,
                                         std::function<void(engine::Node* sender)> handler);
    int& levelRef(int row);
    // One message at a time: a second replaces the first and shows its full second.
    void showMessage(const char* text);
    void buildHeader();
    void buildTabs();
    void buildRows();
    engine::Vec2 headerCentre() const;
};
