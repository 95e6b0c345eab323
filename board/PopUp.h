// The dialogs of a level: start, target, completion, failure and the area lock.
// One class behind all of them: a pop-up is made empty (a hidden veil, the
// panel and a blank title, popping in), then one of the pop* functions fills
// it. Whoever shows it adds it to its own layer; it goes with that layer.
#pragma once
#include "levels/Database.h"
#include "platform/Geometry.h"
#include "platform/Node.h"

#include <functional>
#include <string>

class StartPopUpHost;
class LevelRequirement;
class Play;
namespace engine {
class BitmapLabel;
class Layer;
class LayerColor;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

class PopUp : public engine::Node {
public:
    // The current level number, set by the level launch and read everywhere;
    // the pieces below the board read it as Database::levelDatabase.
    static inline int& levelDatabase = Database::levelDatabase;
    // The market was opened from a start pop-up and reopens it when it closes.
    static bool openMarketTemp;
    // Item buttons of the current start pop-up and the item of each.
    static int itemDisplay;
    static int itemType1, itemType2, itemType3, itemType4;

    static PopUp* create();
    PopUp();

    void SetPointerPop(StartPopUpHost* home) { pointerPop = home; }
    void setPointerPlay(Play* play) { pointerPlay = play; }

    // The level start pop-up of `level`, read from its record: the animals, the
    // item buttons and the play button, or the area lock in its place.
    void popStart(int level);
    // An item button (tag 1 to 4): picks or drops its item; an item never
    // upgraded closes the pop-up on the way to the market.
    void validationItem(engine::Node* sender);
    void startGame();
    // The close and OK buttons (tag 10), and the way out before the market:
    // empties the dialog, gives the home screen its input back and drops every picked item.
    void removeLayerPopUp(engine::Node* sender);

    // Area gates: gate N guards level 8N + 9, the first level of area N + 1.
    static constexpr int kGates = 25;
    // The gate of an area's first level, or -1 for any other level.
    static int gateOfLevel(int level);
    static int starsNeeded(int gate);
    static int gatePrice(int gate);
    // The play button, or the lock of the level's gate when it is still closed.
    void validationStar(int level);
    void wrapValidation(int level);
    // The diamond button (tag gate + 1): buys the gate when the diamonds suffice.
    void validationPlayNextArea(engine::Node* sender);

    // The play screen's dialogs.
    void popTarget();
    void playNow();
    void popComplete(int score);
    void createStar();
    void delayButton();
    void popFailed(int score);
    void nextLevel();
    void gotoHome();
    void retry(engine::Node* sender);

    const char* typeName() const override { return "PopUp"; }

    engine::Size winSize;
    engine::Layer* content = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    engine::Menu* menu = nullptr;
    engine::Sprite* panel = nullptr;
    engine::BitmapLabel* title = nullptr;
    StartPopUpHost* pointerPop = nullptr;
    Play* pointerPlay = nullptr;
    int itemLevelTime = 0;
    int itemLevelMove = 0;
    int itemLevelJuice = 0;
    int itemLevelFire = 0;
    int itemLevelPotion = 0;
    bool areaBought[25] = {};
    int areaIndex = 0;
    engine::MenuItemImage* itemButton1 = nullptr;
    engine::MenuItemImage* itemButton2 = nullptr;
    engine::MenuItemImage* itemButton3 = nullptr;
    engine::MenuItemImage* itemButton4 = nullptr;
    engine::MenuItemImage* playButton = nullptr;
    engine::Sprite* chooseMark1 = nullptr;
    engine::Sprite* chooseMark2 = nullptr;
    engine::Sprite* chooseMark3 = nullptr;
    engine::Sprite* chooseMark4 = nullptr;
    engine::Menu* lockMenu = nullptr;
    engine::Layer* lockLayer = nullptr;
    engine::Sprite* bigLock = nullptr;
    engine::BitmapLabel* unlockLabel = nullptr;
    engine::BitmapLabel* needLabel = nullptr;
    engine::MenuItemImage* diamondButton = nullptr;
    int diamonds = 0;
    engine::Sprite* star = nullptr;

private:
    engine::Vec2 panelCentre() const;
    engine::BitmapLabel* addLabel(const std::string& text, engine::Vec2 at, float scale);
    engine::Sprite* addSprite(const std::string& picture, engine::Vec2 at, float scale);
    // Buttons report themselves to their handler, as the retry button needs.
    void addButton(const char* picture, const char* pressed, engine::Vec2 at,
                   std::function<void(engine::Node* sender)> handler);
    // A button that reports itself to its handler, not yet in any menu.
    engine::MenuItemImage* makeButton(const char* picture, const char* pressed, float scale, engine::Vec2 at,
                                      std::function<void(engine::Node* sender)> handler);
    void showTitle(const char* text);
    void showStartAnimals(const LevelRequirement& record);
    void showItemButtons();
    void showComingSoon();
    // Everything that lived in `content` went with it.
    void forgetContent();
    // The area gate's lock layer and everything on it went.
    void forgetGate();
    // The food of each shown animal, its text one line above its picture.
    void showAnimalFoods(bool withProgress, float pictureY, float textY);
    void showScoreAndCoins(int score);
    // Asks for the scene change once: the first press wins, later ones do nothing.
    bool leaveOnce();

    bool leaving_ = false;
};
