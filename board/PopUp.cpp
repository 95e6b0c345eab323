/*
 * Builds and runs the dialogs shown before, during and after a level. The constructor makes an
 * empty shell under `content`, and one of the pop functions then fills it with labels, pictures
 * and buttons whose handlers call back into the same object. A null `content` means the dialog has
 * been emptied, and the methods that could still be called afterwards check it first. The host or
 * play screen must be set beforehand, since the handlers reach the outside through `pointerPop`
 * and `pointerPlay`. Picked items travel to the board through the static BlockCreator flags.
 */
#include "board/PopUp.h"

#include "blocks/BlockCreator.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "board/StartPopUpHost.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "levels/Database.h"
#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "services/SavedProgress.h"
#include "services/Screens.h"
#include "services/Sound.h"

#include <cstdio>
#include <memory>

using namespace engine;

bool PopUp::openMarketTemp = false;
// Shared by all pop-ups, not kept per dialog: popStart overwrites these five from the level's
// record before showItemButtons reads them, and validationItem reads the types again at each
// press.
int PopUp::itemDisplay = 4;
int PopUp::itemType1 = 0;
int PopUp::itemType2 = 0;
int PopUp::itemType3 = 0;
int PopUp::itemType4 = 0;

namespace {

constexpr const char* kFont = "font/geek.fnt";
constexpr float kButtonScale = 0.6f;
constexpr float kFoodTextScale = 0.6f;
constexpr float kValueScale = 0.7f;
// Room for "Score: " and the like before any int, sign included.
constexpr size_t kTextRoom = 48;

void playSound(const char* file) { Sound::playEffect(file); }

// Swaps scenes with a half-second fade; a null scene leaves the current one running.
void fadeTo(Scene* scene) {
    if (scene) Director::get()->replaceScene(TransitionFade::create(0.5, scene));
}

}  // namespace

// Hands the pop-up over autoreleased, so the caller has to add it to a layer to keep it.
PopUp* PopUp::create() {
    auto* p = new PopUp();
    p->autorelease();
    return p;
}

// Leaves the dialog animating but without buttons. Nearly everything hangs under `content`, so
// scaling or removing that one layer acts on the whole dialog; the veil is a direct child of the
// pop-up and stays outside both.
PopUp::PopUp() {
    // A new pop-up cancels a pending return from the market; validationItem sets the flag again
    // when it sends the player there.
    openMarketTemp = false;

    content = Layer::create();
    content->setPosition(0, 0);
    content->setScale(0);
    addChild(content, 3);
    winSize = Director::get()->getWinSize();

    // Grows from nothing and overshoots less each time, 1.1, 0.9, 1.05, 0.95 and then 1.0, half a
    // second in all.
    content->runAction(Sequence::create(ScaleTo::create(0.1, 1.1f), ScaleTo::create(0.1, 0.9f),
                                        ScaleTo::create(0.1, 1.05f), ScaleTo::create(0.1, 0.95f),
                                        ScaleTo::create(0.1, 1.0f)));

    // Sits at depth 1, below `content` at 3, so it darkens the screen behind the dialog and not
    // the dialog itself. It stays hidden until a pop function shows it.
    dimLayer = LayerColor::create({0, 0, 0, 200});
    addChild(dimLayer, 1);
    dimLayer->setVisible(false);

    menu = Menu::create();
    menu->setPosition(0, 0);
    content->addChild(menu, 3);

    panel = Sprite::create("PopUp/pop_up.png");
    panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    content->addChild(panel, 2);

    // Read only after the panel has its position, because panelCentre returns the panel's own.
    const Vec2 c = panelCentre();
    title = BitmapLabel::create(" ", kFont);
    title->setPosition(c.x, c.y + 300);
    title->setColor({255, 252, 0});
    content->addChild(title, 3);
}

// The origin for nearly all the layout here. Without a panel it falls back to the middle of the
// window, so it can still be called after the dialog was emptied.
Vec2 PopUp::panelCentre() const { return panel ? panel->getPosition() : Vec2{winSize.width / 2, winSize.height / 2}; }

// The label belongs to `content` and goes with it; the returned pointer is for further styling,
// such as a colour or an anchor.
BitmapLabel* PopUp::addLabel(const std::string& text, Vec2 at, float scale) {
    BitmapLabel* l = BitmapLabel::create(text, kFont);
    l->setPosition(at);
    l->setScale(scale);
    content->addChild(l, 3);
    return l;
}

Sprite* PopUp::addSprite(const std::string& picture, Vec2 at, float scale) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(at);
    s->setScale(scale);
    content->addChild(s, 3);
    return s;
}

MenuItemImage* PopUp::makeButton(const char* picture, const char* pressed, float scale, Vec2 at,
                                 std::function<void(Node*)> handler) {
    // The button lives as long as its target can run, so it can name itself.
    auto self = std::make_shared<MenuItemImage*>(nullptr);
    // The item does not exist until create returns, so the callback captures a shared slot that is
    // filled right after. The slot is read only on a press, by which time it holds the button.
    MenuItemImage* b = MenuItemImage::create(picture, pressed, [self, handler = std::move(handler)] { handler(*self); });
    *self = b;
    b->setScale(scale);
    b->setPosition(at);
    return b;
}

// For buttons that need no tag. Those recognised later by their tag are made with makeButton and
// added to the menu by hand.
void PopUp::addButton(const char* picture, const char* pressed, Vec2 at, std::function<void(Node*)> handler) {
    menu->addChild(makeButton(picture, pressed, kButtonScale, at, std::move(handler)), 3);
}

void PopUp::showTitle(const char* text) {
    dimLayer->setVisible(true);
    title->setString(text);
}

// Draws one column per animal: the food picture and, at textY, the amount. With progress the text
// reads like "3/8", eaten count over the maximum; without it only "8". Nothing is drawn when no
// play screen was set or it has no animals, so setPointerPlay must come before popTarget and
// popFailed.
void PopUp::showAnimalFoods(bool withProgress, float pictureY, float textY) {
    const Animal* group = pointerPlay ? pointerPlay->animals : nullptr;
    if (!group) return;
    const Vec2 c = panelCentre();
    const AnimalSingle* singles[3] = {group->single1, group->single2, group->single3};
    static constexpr float kOne[] = {0}, kTwo[] = {-100, 100}, kThree[] = {-200, 0, 200};
    const float* offsets = nullptr;
    // Picks the horizontal spacing for the count, for example -100 and 100 for two animals. A
    // count outside 1 to 3 draws nothing, which also keeps the loop inside both arrays.
    switch (group->shownCount) {
        case 1: offsets = kOne; break;
        case 2: offsets = kTwo; break;
        case 3: offsets = kThree; break;
        default: return;
    }
    for (int i = 0; i < group->shownCount; ++i) {
        const AnimalSingle* a = singles[i];
        // A missing animal leaves its column empty; the others keep their places.
        if (!a) continue;
        char text[kTextRoom];
        if (withProgress) std::snprintf(text, sizeof text, "%d/%d", a->fruit, a->maxFruit);
        else std::snprintf(text, sizeof text, "%d", a->maxFruit);
        const float x = c.x + offsets[i];
        addSprite(Database::dbf.pictureOfSlot(a->fruitType), {x, pictureY}, 1.0f);
        addLabel(text, {x, textY}, kFoodTextScale);
    }
}

void PopUp::showScoreAndCoins(int score) {
    char scoreText[kTextRoom], coinText[kTextRoom];
    std::snprintf(scoreText, sizeof scoreText, "Score: %d", score);
    // Must be formatted before COIN is reset below, or the dialog would show 100 whatever was
    // earned.
    std::snprintf(coinText, sizeof coinText, "%d", Play::COIN);
    // Every result starts its reward from 100 again.
    Play::COIN = 100;

    const Vec2 c = panelCentre();
    addLabel(scoreText, c, kValueScale);
    Sprite* coin = addSprite("Market/coin.png", {c.x - 80, c.y - 120}, 1.0f);
    // Coin and amount are both anchored at their lower left corner, so the number grows to the
    // right, away from the coin.
    coin->setAnchorPoint({0, 0});
    BitmapLabel* coins = addLabel(coinText, {c.x, c.y - 120}, kValueScale);
    coins->setAnchorPoint({0, 0});
}

// The old scene stays on screen during the fade, so a second press could ask for another scene
// change. The first call sets the flag and disables the menu; the flag is never cleared, so later
// calls on this pop-up return false.
bool PopUp::leaveOnce() {
    if (leaving_) return false;
    leaving_ = true;
    if (menu) menu->setEnabled(false);
    return true;
}

// Target

void PopUp::popTarget() {
    if (!content) return;
    showTitle("Target Mission");
    const Vec2 c = panelCentre();
    showAnimalFoods(false, c.y + 80, c.y + 150);

    char limit[kTextRoom];
    // labelDisplay 0 means the level is limited by moves; other values show the time limit.
    if (Label::labelDisplay == 0) std::snprintf(limit, sizeof limit, "Move: %d", Label::moveVar);
    else std::snprintf(limit, sizeof limit, "Time: %d", Label::timeVar);
    addLabel(limit, {c.x, c.y - 50}, kValueScale);

    addButton("button/button_ok.png", "button/button_ok_clicked.png", {c.x, c.y - 200},
              [this](Node*) { playNow(); });
}

// Takes the target dialog and its veil away, then starts the level. The pop-up node itself stays
// in its parent, so the pointers are cleared to make later calls harmless no-ops.
void PopUp::playNow() {
    // Gone already: a second call must not start the level twice.
    if (!content) return;
    playSound("sound/click.ogg");
    content->removeAllChildren();
    removeChild(content, true);
    content = nullptr;
    menu = nullptr;
    panel = nullptr;
    title = nullptr;
    star = nullptr;
    if (dimLayer) {
        removeChild(dimLayer, true);
        dimLayer = nullptr;
    }
    // Comes last, so the board starts with the dialog and the veil already gone.
    if (pointerPlay) pointerPlay->startGame();
}

// Completion

void PopUp::popComplete(int score) {
    if (!content) return;
    showTitle("Level Completed");
    const Vec2 c = panelCentre();
    showScoreAndCoins(score);
    addSprite("bintang_kosong.png", {c.x, c.y + 150}, 0.6f);

    // The star needs at least five moves or five units of time left: 5 moves earn it, 4 do not.
    // Both tests draw the same line, as moveVar > 4 and >= 5 are equal for whole numbers.
    const bool starred = (Label::labelDisplay == 0 && Label::moveVar > 4) ||
                         (Label::labelDisplay == 1 && Label::timeVar >= 5);
    if (starred) {
        star = addSprite("bintang.png", {c.x, c.y + 150}, 4.0f);
        star->setVisible(false);
        // Waits hidden at scale 4 for half a second, then createStar reveals it and it shrinks to
        // 0.7 over the next half second, landing on the empty star.
        star->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create(this, &PopUp::createStar),
                                         ScaleTo::create(0.5, 0.7f)));
        // Runs on the pop-up, not on the star, and fires after one second, just as the star lands.
        runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create(this, &PopUp::delayButton)));
    } else {
        delayButton();
    }
    playSound("sound/Pop.ogg");
}

void PopUp::createStar() {
    if (star) star->setVisible(true);
}

void PopUp::delayButton() {
    // Placed once, and only while the dialog is there.
    if (!menu || !menu->getChildren().empty()) return;
    const Vec2 c = panelCentre();
    addButton("button/button_home.png", "button/button_home_clicked.png", {c.x - 150, c.y - 200},
              [this](Node*) { gotoHome(); });
    addButton("button/button_continue.png", "button/button_continue_clicked.png", {c.x + 150, c.y - 200},
              [this](Node*) { nextLevel(); });
}

// Failure

void PopUp::popFailed(int score) {
    // Unlike popComplete, the buttons are placed at once, and the foods are shown with how far
    // each animal got.
    if (!content) return;
    showTitle("Level Failed");
    const Vec2 c = panelCentre();
    showScoreAndCoins(score);
    showAnimalFoods(true, c.y + 100, c.y + 180);
    addButton("button/button_home.png", "button/button_home_clicked.png", {c.x - 150, c.y - 200},
              [this](Node*) { gotoHome(); });
    addButton("button/button_retry.png", "button/button_retry_clicked.png", {c.x + 150, c.y - 200},
              [this](Node* sender) { retry(sender); });
    playSound("sound/failed.ogg");
}

// Leaving the play screen

void PopUp::nextLevel() {
    if (!leaveOnce()) return;
    // Set before Screens::home() is called, so the value is in place while the home scene is made.
    Screens::nextLv = 1;
    fadeTo(Screens::home());
    playSound("sound/click.ogg");
}

void PopUp::gotoHome() {
    if (!leaveOnce()) return;
    // Going home drops every picked item; retry leaves these flags alone.
    BlockCreator::USE_TIME = false;
    BlockCreator::USE_MOVE = false;
    BlockCreator::USE_JUICE = false;
    BlockCreator::USE_FIRE = false;
    BlockCreator::USE_POTION = false;
    fadeTo(Screens::home());
    playSound("sound/click.ogg");
}

// The picked items stay: the retried level runs with the same ones.
void PopUp::retry(Node*) {
    if (!leaveOnce()) return;
    Label::scoreVar = 0;
    Label::scoreRatio = 1;
    // The move and time limits start afresh from the level's record. Without a record they keep
    // the values they have.
    if (const LevelRequirement* r = Database::dbl.level(levelDatabase)) {
        Label::moveVar = r->moveVar;
        Label::timeVar = r->timeVar;
        Label::labelDisplay = r->labelDisplay;
    }
    Screens::nextLv = 0;
    fadeTo(Play::scene());
    playSound("sound/click.ogg");
}

// Level start

namespace {

// The close and OK buttons; the only ones whose press the close itself sounds.
constexpr int kCloseTag = 10;
// From here on no level is ready yet.
constexpr int kFirstComingSoonLevel = 185;
constexpr float kAnimalScale = 0.7f;
constexpr float kAnimalNameScale = 0.6f;
constexpr float kItemScale = 0.7f;
constexpr float kChooseScale = 0.6f;
constexpr float kComingSoonScale = 0.8f;
constexpr float kLockTextScale = 0.6f;
constexpr float kLockStarScale = 0.3f;

// Offsets from the panel centre of one, two or three shown things, and of four item buttons.
constexpr float kAnimalOffsets[3][3] = {{0}, {-100, 100}, {-200, 0, 200}};
// The row is the button count minus 2, since showItemButtons accepts two to four: two buttons use
// the first row, -50 and 50.
constexpr float kItemOffsets[3][4] = {{-50, 50}, {-100, 0, 100}, {-150, -50, 50, 150}};

// What opens an area: enough stars open it free of charge, and with too few the price in diamonds
// buys it.
struct Gate {
    int starsNeeded;
    int price;
};
// Indexed by gate number. Gate 2, for instance, guards level 25 and asks for 21 stars or 17
// diamonds.
constexpr Gate kGateTable[PopUp::kGates] = {
    {7, 4},     {14, 10},   {21, 17},   {28, 25},   {35, 33},   {42, 41},   {50, 49},
    {58, 57},   {66, 65},   {74, 73},   {82, 81},   {90, 89},   {98, 97},   {106, 105},
    {114, 113}, {122, 121}, {130, 129}, {138, 137}, {146, 145}, {154, 153}, {162, 161},
    {170, 169}, {178, 177}, {186, 185}, {200, 197},
};

// The picture of an item button; null for a code the button cannot show.
const char* itemPicture(int button, int code) {
    if (button == 1) {
        switch (code) {
            case 0: return "Market/time_item.png";
            case 1: return "Market/move_item.png";
            default: return nullptr;
        }
    }
    switch (code) {
        case 2: return "Market/fire_item.png";
        case 3: return "Market/potion_item.png";
        case 4: return "Market/juice_item.png";
        default: return nullptr;
    }
}

}  // namespace

// Fills the start dialog in one of three ways: the coming-soon note, the full dialog from the
// level's record, or, when there is no record, just the title and the close button.
void PopUp::popStart(int level) {
    if (!content) return;
    const Vec2 c = panelCentre();
    // The panel is stretched by a fifth for the extra rows, which is why the title moves up from
    // 300 to 350 and the lower buttons sit at -250.
    panel->setScaleY(1.2f);
    dimLayer->setVisible(true);

    char text[kTextRoom];
    std::snprintf(text, sizeof text, "Zone %d", level);
    title->setString(text);
    title->setPosition(c.x, c.y + 350);

    // The tag lets removeLayerPopUp recognise the button, and at 10 it stays clear of the item
    // buttons' tags 1 to 4 in the same menu.
    menu->addChild(makeButton("button/button_close.png", "button/button_close.png", 1.0f, {c.x + 300, c.y + 450},
                              [this](Node* sender) { removeLayerPopUp(sender); }),
                   1, kCloseTag);

    const LevelRequirement* record = Database::dbl.level(level);
    // Tested before the record, so a level from 185 on shows the note even if the database has an
    // entry for it.
    if (level >= kFirstComingSoonLevel) {
        showComingSoon();
    } else if (record) {
        itemDisplay = record->itemDisplay;
        itemType1 = record->itemType1;
        itemType2 = record->itemType2;
        itemType3 = record->itemType3;
        itemType4 = record->itemType4;
        showStartAnimals(*record);
        // validationItem uses these saved levels to decide whether an item can be picked. The
        // juice level is stored under "data_fruit".
        itemLevelTime = SavedProgress::itemLevel("data_time");
        itemLevelMove = SavedProgress::itemLevel("data_move");
        itemLevelJuice = SavedProgress::itemLevel("data_fruit");
        itemLevelFire = SavedProgress::itemLevel("data_fire");
        itemLevelPotion = SavedProgress::itemLevel("data_potion");
        showItemButtons();
        validationStar(level);
    }
    playSound("sound/Pop.ogg");
}

void PopUp::showStartAnimals(const LevelRequirement& record) {
    const int count = record.hewanDisplay;
    // The count selects a row of kAnimalOffsets as count - 1, so anything outside 1 to 3 has to
    // stop here.
    if (count < 1 || count > 3) return;
    const Vec2 c = panelCentre();
    const int animals[3] = {record.hewan1NameId, record.hewan2NameId, record.hewan3NameId};
    for (int i = 0; i < count; ++i) {
        const float x = c.x + kAnimalOffsets[count - 1][i];
        addSprite(Animal::pictureOf(animals[i]), {x, c.y + 180}, kAnimalScale);
        addLabel(Animal::nameOf(animals[i]), {x, c.y + 80}, kAnimalNameScale);
    }
}

// Places the item buttons with a hidden tick on each. Tags run from 1 in the order of the item
// types, and validationItem finds the item and its tick by that tag.
void PopUp::showItemButtons() {
    const int count = itemDisplay;
    if (count < 2 || count > 4) return;
    const Vec2 c = panelCentre();
    addLabel("Choose Item:", {c.x, c.y - 40}, kChooseScale)->setColor({252, 255, 0});

    const int codes[4] = {itemType1, itemType2, itemType3, itemType4};
    MenuItemImage** buttons[4] = {&itemButton1, &itemButton2, &itemButton3, &itemButton4};
    Sprite** ticks[4] = {&chooseMark1, &chooseMark2, &chooseMark3, &chooseMark4};
    for (int i = 0; i < count; ++i) {
        const int number = i + 1;
        const char* picture = itemPicture(number, codes[i]);
        // An item the button cannot show leaves a gap: the later buttons keep their own position,
        // tag and tick.
        if (!picture) continue;
        const Vec2 at{c.x + kItemOffsets[count - 2][i], c.y - 120};
        MenuItemImage* b =
            makeButton(picture, picture, kItemScale, at, [this](Node* sender) { validationItem(sender); });
        menu->addChild(b, 3, number);
        *buttons[i] = b;

        Sprite* tick = Sprite::create("choose.png");
        tick->setPosition(at.x + 25, at.y + 25);
        tick->setVisible(false);
        content->addChild(tick, 4);
        *ticks[i] = tick;
    }
}

void PopUp::showComingSoon() {
    const Vec2 c = panelCentre();
    BitmapLabel* soon = addLabel("Coming Soon!!\nStay Tuned \nfor the next update", {c.x, c.y + 100}, kComingSoonScale);
    soon->setAlignment(TextAlignment::Center);
    menu->addChild(makeButton("button/button_ok.png", "button/button_ok_clicked.png", kButtonScale, {c.x, c.y - 250},
                              [this](Node* sender) { removeLayerPopUp(sender); }),
                   3, kCloseTag);
}

// Resolves the pressed button to a BlockCreator flag, the item's saved level and its tick, then
// acts on them. Button 3 with itemType3 equal to 4, for example, toggles USE_JUICE and checks
// itemLevelJuice.
void PopUp::validationItem(Node* sender) {
    playSound("sound/click.ogg");
    if (!sender || !content) return;
    bool* flag = nullptr;
    int level = 0;
    Sprite* tick = nullptr;
    const int number = sender->getTag();
    if (number == 1) {
        tick = chooseMark1;
        if (itemType1 == 0) {
            flag = &BlockCreator::USE_TIME;
            level = itemLevelTime;
        } else if (itemType1 == 1) {
            flag = &BlockCreator::USE_MOVE;
            level = itemLevelMove;
        }
    } else if (number >= 2 && number <= 4) {
        const int codes[3] = {itemType2, itemType3, itemType4};
        Sprite* marks[3] = {chooseMark2, chooseMark3, chooseMark4};
        // Tags 2 to 4 map to indexes 0 to 2.
        tick = marks[number - 2];
        switch (codes[number - 2]) {
            case 4:
                flag = &BlockCreator::USE_JUICE;
                level = itemLevelJuice;
                break;
            case 2:
                flag = &BlockCreator::USE_FIRE;
                level = itemLevelFire;
                break;
            case 3:
                flag = &BlockCreator::USE_POTION;
                level = itemLevelPotion;
                break;
            default: break;
        }
    }
    // A code without an item leaves the flag null, and the press does nothing beyond its click.
    if (!flag) return;

    // Dropping a picked item needs no level check; only picking does. A level above 0 picks it,
    // exactly 0 leads to the market, and a negative one does nothing.
    if (*flag) {
        if (tick) tick->setVisible(false);
        *flag = false;
    } else if (level > 0) {
        if (tick) tick->setVisible(true);
        *flag = true;
    } else if (level == 0) {
        // Closes first, which also drops the other picks. pointerPop is not part of what gets
        // cleared, so the market can still be opened through it afterwards.
        removeLayerPopUp(this);
        openMarketTemp = true;
        if (pointerPop) pointerPop->openMarket();
    }
}

void PopUp::startGame() {
    playSound("sound/click.ogg");
    // The host is tested first, so without one the single permitted departure is not used up.
    if (pointerPop && leaveOnce()) pointerPop->gotoPlay();
}

// Empties the dialog but keeps the pop-up node. The order matters at the start: the sender's tag
// is read while its button still exists, as removing `content` takes the button along.
void PopUp::removeLayerPopUp(Node* sender) {
    // Emptied already: the home screen got its input back then.
    if (!content) return;
    // Coming from validationItem, the click has already sounded, and the sender is the pop-up
    // itself.
    if (sender && sender->getTag() == kCloseTag) playSound("sound/click.ogg");
    removeChild(content, true);
    forgetContent();
    if (pointerPop) pointerPop->setEnableMenu2();
    // The veil is not under `content`, so it outlives the removal and has to be hidden separately.
    if (dimLayer) dimLayer->setVisible(false);
    BlockCreator::USE_TIME = false;
    BlockCreator::USE_MOVE = false;
    BlockCreator::USE_JUICE = false;
    BlockCreator::USE_FIRE = false;
    BlockCreator::USE_POTION = false;
}

// Has to follow the removal of `content`, as these pointers would otherwise refer to nodes that
// went with it. A new member that lives under `content` needs clearing here too; dimLayer is left
// out because it does not.
void PopUp::forgetContent() {
    content = nullptr;
    menu = nullptr;
    panel = nullptr;
    title = nullptr;
    itemButton1 = itemButton2 = itemButton3 = itemButton4 = nullptr;
    playButton = nullptr;
    chooseMark1 = chooseMark2 = chooseMark3 = chooseMark4 = nullptr;
    forgetGate();
    star = nullptr;
}

// Shared by the closing of the dialog and the purchase of a gate. The null lockLayer is what makes
// validationPlayNextArea ignore a second press.
void PopUp::forgetGate() {
    lockLayer = nullptr;
    lockMenu = nullptr;
    bigLock = nullptr;
    unlockLabel = nullptr;
    needLabel = nullptr;
    diamondButton = nullptr;
}

// Area gates

int PopUp::gateOfLevel(int level) {
    // Only every eighth level from 9 on has a gate: 9 gives 0, 17 gives 1, 10 gives -1. Level 201
    // gives 24, the last one; 209 would give 25 and is turned into -1.
    if (level < 9 || (level - 9) % 8 != 0) return -1;
    const int gate = (level - 9) / 8;
    return gate < kGates ? gate : -1;
}

// A gate out of range needs 0 stars and costs 0, so the -1 from gateOfLevel can be passed in
// without reading outside the table.
int PopUp::starsNeeded(int gate) { return gate >= 0 && gate < kGates ? kGateTable[gate].starsNeeded : 0; }
int PopUp::gatePrice(int gate) { return gate >= 0 && gate < kGates ? kGateTable[gate].price : 0; }

// Reads the saved stars, diamonds and purchases, makes the play button, and then either puts it in
// the menu or leaves that to wrapValidation.
void PopUp::validationStar(int level) {
    if (!content) return;
    const Vec2 c = panelCentre();
    lockLayer = Layer::create();
    lockLayer->setPosition(0, 0);
    content->addChild(lockLayer, 3);

    const int stars = SavedProgress::stars();
    diamonds = SavedProgress::diamonds();
    // The loop counter is a member and ends at kGates, so it does not name a valid area
    // afterwards.
    for (areaIndex = 0; areaIndex < kGates; ++areaIndex) areaBought[areaIndex] = SavedProgress::areaBought(areaIndex);

    playButton = makeButton("button/button_play.png", "button/button_play_clicked.png", kButtonScale,
                            {c.x, c.y - 250}, [this](Node*) { startGame(); });

    const int gate = gateOfLevel(level);
    // Locked only when all three hold: the level opens an area, the stars fall short and the gate
    // was not bought. Level 9 with 6 stars is locked; with 7 it opens without a purchase.
    if (gate >= 0 && stars < starsNeeded(gate) && !areaBought[gate]) wrapValidation(level);
    else menu->addChild(playButton, 3);
}

// Builds the lock on its own layer above a disabled play button. Needs validationStar to have made
// both the layer and the button first.
void PopUp::wrapValidation(int level) {
    if (!content || !lockLayer || !playButton) return;
    const Vec2 c = panelCentre();
    auto lockLabel = [this](const char* text, Vec2 at) {
        BitmapLabel* l = BitmapLabel::create(text, kFont);
        l->setPosition(at);
        l->setScale(kLockTextScale);
        lockLayer->addChild(l, 4);
        return l;
    };

    lockMenu = Menu::create();
    lockMenu->setPosition(0, 0);
    lockLayer->addChild(lockMenu, 1);

    // The play button goes into the main menu, not onto the lock layer, so it survives when the
    // lock is removed. The parent check keeps it from being added twice.
    if (!playButton->getParent()) menu->addChild(playButton, 3);
    playButton->setEnabled(false);

    bigLock = Sprite::create("Map/bigLock.png");
    bigLock->setPosition(playButton->getPosition());
    bigLock->setScale(kButtonScale);
    lockLayer->addChild(bigLock, 4);

    // The diamond button's place; the unlock text, the price and the height of the "Need" row are
    // all measured from it.
    const Vec2 d{c.x + 210, c.y - 250};
    diamondButton = makeButton("button/btnDiamond.png", "button/btnDiamond2.png", 1.0f, d,
                               [this](Node* sender) { validationPlayNextArea(sender); });

    unlockLabel = lockLabel("Unlock:", {d.x, d.y + 70});
    BitmapLabel* priceLabel = lockLabel(" ", {d.x - 50, d.y});
    lockLabel("Need: ", {c.x - 200, d.y + 70});
    needLabel = lockLabel(" ", {c.x - 180, d.y - 30});
    needLabel->setAnchorPoint({0, 0});

    Sprite* needStar = Sprite::create("bintang.png");
    needStar->setAnchorPoint({0, 0});
    needStar->setPosition(needLabel->getPositionX() - 80, needLabel->getPositionY() - 10);
    needStar->setScale(kLockStarScale);
    lockLayer->addChild(needStar, 4);

    const int gate = gateOfLevel(level);
    if (gate < 0) {
        // Nothing to buy: the button is never added and goes at the end of the frame.
        diamondButton = nullptr;
        return;
    }
    char text[kTextRoom];
    std::snprintf(text, sizeof text, "%d", starsNeeded(gate));
    needLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", gatePrice(gate));
    priceLabel->setString(text);
    // The tag carries the gate to validationPlayNextArea, shifted by one: gate 0 gets tag 1.
    lockMenu->addChild(diamondButton, 3, gate + 1);
}

// Pays for the gate in the button's tag and opens it on the spot. With 10 diamonds, gate 0 at
// price 4 leaves 6, which is saved together with the purchase.
void PopUp::validationPlayNextArea(Node* sender) {
    playSound("sound/click.ogg");
    // Bought already: the lock and its button are gone, and a gate is paid once.
    if (!sender || !lockLayer) return;
    // Taken before the lock layer is removed, because the sending button sits on that layer.
    const int gate = sender->getTag() - 1;
    if (gate < 0 || gate >= kGates) return;
    const int price = gatePrice(gate);
    // Compares with the balance read when the dialog was filled. Too few diamonds change nothing
    // and leave the lock in place.
    if (diamonds < price) {
        NV_LOG_DEBUG("Not Enough Diamond, Please Buy at Market");
        return;
    }
    diamonds -= price;
    // The button was already in the menu under the lock, so enabling it is enough to make the
    // level playable.
    if (playButton) playButton->setEnabled(true);
    content->removeChild(lockLayer, true);
    forgetGate();
    areaBought[gate] = true;
    SavedProgress::writeGateBought(gate, diamonds);
    // Follows the save, so the status bar is refreshed once the new balance has been written.
    if (pointerPop) pointerPop->checkStatus();
    NV_LOG_DEBUG("SUCCESS");
}
