/*
 * Builds the dialog that lies over a level and leads from it into play or on to another screen.
 * The constructor makes the common frame, a content layer that pops in with panel, title and menu,
 * and one of the pop methods then fills it with labels, pictures and buttons. The buttons call
 * back into this object: playNow takes the dialog apart and starts the game beneath it, while
 * nextLevel, gotoHome and retry first pass leaveOnce and then replace the scene. What the next
 * screen needs travels in static fields of Home, Label and BlockCreator, so these are set before
 * the new scene is made.
 */
#include "levels/PopUp.h"

#include "blocks/BlockCreator.h"
#include "board/Label.h"
#include "board/Play.h"
#include "frontend/Home.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "levels/Database.h"
#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"

#include <cstdio>
#include <memory>

using namespace engine;

int PopUp::levelDatabase = 0;
bool PopUp::openMarketTemp = false;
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

void playSound(const char* file) { Home::playEffect(file); }

// Callers pass leaveOnce first, so one dialog starts at most one of these half-second fades.
void fadeTo(Scene* scene) { Director::get()->replaceScene(TransitionFade::create(0.5, scene)); }

}  // namespace

// The dialog comes back autoreleased: add it to a parent or retain it, or it goes with the pool.
PopUp* PopUp::create() {
    auto* p = new PopUp();
    p->autorelease();
    return p;
}

PopUp::PopUp() {
    openMarketTemp = false;

    content = Layer::create();
    content->setPosition(0, 0);
    content->setScale(0);
    addChild(content, 3);
    winSize = Director::get()->getWinSize();

    // Five steps of 0.1 s swing round full size by less and less and end at exactly 1.0, half a
    // second after creation.
    content->runAction(Sequence::create(ScaleTo::create(0.1, 1.1f), ScaleTo::create(0.1, 0.9f),
                                        ScaleTo::create(0.1, 1.05f), ScaleTo::create(0.1, 0.95f),
                                        ScaleTo::create(0.1, 1.0f)));

    // The dim layer hangs on the dialog itself, below the content, so it does not scale with the
    // pop-in, and playNow has to remove it separately.
    dimLayer = LayerColor::create({0, 0, 0, 200});
    addChild(dimLayer, 1);
    dimLayer->setVisible(false);

    // With the menu at the content's origin, buttons take the same coordinates as labels and
    // sprites.
    menu = Menu::create();
    menu->setPosition(0, 0);
    content->addChild(menu, 3);

    panel = Sprite::create("PopUp/pop_up.png");
    panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    content->addChild(panel, 2);

    // The panel must have its position by now, because panelCentre reads it.
    const Vec2 c = panelCentre();
    title = BitmapLabel::create(" ", kFont);
    title->setPosition(c.x, c.y + 300);
    title->setColor({255, 252, 0});
    content->addChild(title, 3);
}

// Once playNow has cleared the panel this falls back to the middle of the window, the point where
// the panel stood.
Vec2 PopUp::panelCentre() const { return panel ? panel->getPosition() : Vec2{winSize.width / 2, winSize.height / 2}; }

// The content layer owns the label; the returned pointer is for adjusting it and is valid only
// while the content is there.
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

void PopUp::addButton(const char* picture, const char* pressed, Vec2 at, std::function<void(Node*)> handler) {
    // The button lives as long as its target can run, so it can name itself.
    auto self = std::make_shared<MenuItemImage*>(nullptr);
    // The handler has to exist before its button does, so it captures an empty holder that the
    // next line fills. A press reads the holder later and passes the button on as sender.
    MenuItemImage* b = MenuItemImage::create(picture, pressed, [self, handler = std::move(handler)] { handler(*self); });
    *self = b;
    b->setScale(kButtonScale);
    b->setPosition(at);
    menu->addChild(b, 3);
}

// Dimming starts here and not in the constructor, so a dialog that no pop method has filled leaves
// the scene bright.
void PopUp::showTitle(const char* text) {
    dimLayer->setVisible(true);
    title->setString(text);
}

// Draws one picture and one number for each animal of the running level, or nothing when there is
// no play screen or no group of animals.
void PopUp::showAnimalFoods(bool withProgress, float pictureY, float textY) {
    const Animal* group = pointerPlay ? pointerPlay->animals : nullptr;
    if (!group) return;
    const Vec2 c = panelCentre();
    const AnimalSingle* singles[3] = {group->single1, group->single2, group->single3};
    // The offsets keep the row centred on the panel: two animals stand at -100 and 100, three at
    // -200, 0 and 200.
    static constexpr float kOne[] = {0}, kTwo[] = {-100, 100}, kThree[] = {-200, 0, 200};
    const float* offsets = nullptr;
    switch (group->shownCount) {
        case 1: offsets = kOne; break;
        case 2: offsets = kTwo; break;
        case 3: offsets = kThree; break;
        // Another count has no offsets, and going on would read through a null pointer.
        default: return;
    }
    for (int i = 0; i < group->shownCount; ++i) {
        const AnimalSingle* a = singles[i];
        // A missing animal leaves a gap; the others keep their places.
        if (!a) continue;
        char text[kTextRoom];
        // With 7 of 15 foods eaten the failure dialog shows 7/15, while the target dialog shows
        // just 15.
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
    // The coins are written out before the reset below; the other way round the dialog would show
    // 100 every time.
    std::snprintf(coinText, sizeof coinText, "%d", Play::COIN);
    // Every result starts its reward from 100 again.
    Play::COIN = 100;

    const Vec2 c = panelCentre();
    addLabel(scoreText, c, kValueScale);
    Sprite* coin = addSprite("Market/coin.png", {c.x - 80, c.y - 120}, 1.0f);
    coin->setAnchorPoint({0, 0});
    BitmapLabel* coins = addLabel(coinText, {c.x, c.y - 120}, kValueScale);
    coins->setAnchorPoint({0, 0});
}

// True for the first call only. The flag also covers calls that do not come through the disabled
// menu.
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
    // A labelDisplay of 0 means the level is limited by moves; other values show the time.
    if (Label::labelDisplay == 0) std::snprintf(limit, sizeof limit, "Move: %d", Label::moveVar);
    else std::snprintf(limit, sizeof limit, "Time: %d", Label::timeVar);
    addLabel(limit, {c.x, c.y - 50}, kValueScale);

    addButton("button/button_ok.png", "button/button_ok_clicked.png", {c.x, c.y - 200},
              [this](Node*) { playNow(); });
}

void PopUp::playNow() {
    // Gone already: a second call must not start the level twice.
    if (!content) return;
    playSound("sound/click.ogg");
    // Removing the content can free the menu, panel, title and star inside it, so all pointers
    // into it are cleared below. Other methods test them for null.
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
    if (pointerPlay) pointerPlay->startGame();
}

// Completion

void PopUp::popComplete(int score) {
    if (!content) return;
    showTitle("Level Completed");
    const Vec2 c = panelCentre();
    showScoreAndCoins(score);
    addSprite("bintang_kosong.png", {c.x, c.y + 150}, 0.6f);

    // Five is enough for the star under either limit: moveVar 5 passes and 4 does not, and the
    // same goes for timeVar.
    const bool starred = (Label::labelDisplay == 0 && Label::moveVar > 4) ||
                         (Label::labelDisplay == 1 && Label::timeVar >= 5);
    if (starred) {
        star = addSprite("bintang.png", {c.x, c.y + 150}, 4.0f);
        star->setVisible(false);
        // The star waits hidden for 0.5 s at four times its size, then appears and shrinks to 0.7
        // by 1.0 s.
        star->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create(this, &PopUp::createStar),
                                         ScaleTo::create(0.5, 0.7f)));
        // The buttons follow at 1.0 s, as the star lands.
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
    Home::nextLv = 1;
    fadeTo(Home::scene());
    playSound("sound/click.ogg");
}

void PopUp::gotoHome() {
    if (!leaveOnce()) return;
    // Going home drops the picked items, so they do not carry over into a level chosen there.
    BlockCreator::USE_TIME = false;
    BlockCreator::USE_MOVE = false;
    BlockCreator::USE_JUICE = false;
    BlockCreator::USE_FIRE = false;
    BlockCreator::USE_POTION = false;
    fadeTo(Home::scene());
    playSound("sound/click.ogg");
}

// The picked items stay: the retried level runs with the same ones.
void PopUp::retry(Node*) {
    if (!leaveOnce()) return;
    Label::scoreVar = 0;
    Label::scoreRatio = 1;
    // The failed run has used up the counters, so the limits come afresh from the level's record;
    // without a record they stay as they are.
    if (const LevelRequirement* r = Database::dbl.level(levelDatabase)) {
        Label::moveVar = r->moveVar;
        Label::timeVar = r->timeVar;
        Label::labelDisplay = r->labelDisplay;
    }
    Home::nextLv = 0;
    fadeTo(Play::scene());
    playSound("sound/click.ogg");
}
