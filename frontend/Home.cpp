/*
 * Builds the home screen as one layer that holds both the title view and the map, and sets which
 * input is live when it opens. init reads the saved progress into starFlags and
 * Database::dbl.locker and then lays out the level buttons from them, so its steps depend on their
 * order. Both views and the status bar are created up front and later only shown or hidden.
 * inputState captures the touch and key switches and restore gives them back, so that a dialog can
 * return exactly what was live before it.
 */
#include "frontend/Home.h"

#include "frontend/Tutorial.h"
#include "levels/Database.h"
#include "frontend/ScreenParts.h"
#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Menu.h"
#include "platform/Social.h"
#include "platform/Sprite.h"
#include "services/SavedProgress.h"

using namespace engine;

namespace {

using screen::addPicture;
constexpr const char* kFont = "font/geek.fnt";
constexpr float kMusicVolume = 1.3f;

// The squash-and-stretch of the title.
ActionInterval* titleBounce() {
    // One round lasts 5.95 s (0.5 + 0.3 + 0.15 + 1.5 + 3.5) and ends at scale 1.0 on both axes, so
    // RepeatForever starts the next one without a jump.
    return Sequence::create(DelayTime::create(0.5), ScaleTo::create(0.3, 1.1f, 0.9f), ScaleTo::create(0.15, 0.7f, 1.3f),
                            EaseElasticOut::create(ScaleTo::create(1.5, 1.0f, 1.0f)), DelayTime::create(3.5));
}
}  // namespace

// The play screen and its pop-ups reach the home screen and the tutorials
// through Screens: named here, as this file is loaded with every program
// that shows the home screen.
const bool kScreensNamed = (Screens::name(&Home::scene, &Tutorial::openFor), true);

// The forwards from here to openURL are static and touch no member, so they can be called while no
// home screen exists.
void Home::playEffect(const char* file) { Sound::playEffect(file); }
void Home::playEffect(const char* file, float volume) { Sound::playEffect(file, volume); }

void Home::hideAds(int flag) { PhoneAds::hideAds(flag); }
void Home::loadInterstitialAds() { PhoneAds::loadInterstitialAds(); }
void Home::showInterstitialAds() { PhoneAds::showInterstitialAds(); }
void Home::openURL(const std::string& text) { PhoneAds::openURL(text); }

// When the layer cannot be set up, the caller still gets a scene, only an empty one.
Scene* Home::scene() {
    Scene* s = Scene::create();
    if (Home* layer = Home::create()) s->addChild(layer);
    return s;
}

// Returns null when init fails, with the layer already deleted. On success the layer is
// autoreleased: the caller adds it to a parent, as scene does, and must not delete it.
Home* Home::create() {
    auto* h = new Home();
    if (!h->init()) {
        delete h;
        return nullptr;
    }
    h->autorelease();
    return h;
}

bool Home::init() {
    Director* d = Director::get();
    hideAds(0);
    loadInterstitialAds();
    // Both listeners are static functions, so an answer that arrives after this layer is gone
    // carries no pointer to it.
    d->social().setLoginListener(&Home::loginResult);
    d->social().setPostListener(&Home::postResult);

    bonusPaid = SavedProgress::bonusPaid();
    setKeypadEnabled(false);
    mapOpen = firstTouch = secondTouch = settingOpen = false;

    if (SoundSetting) {
        d->audio().playBackgroundMusic("sound/home.ogg", true);
        d->audio().setBackgroundMusicVolume(kMusicVolume);
    }

    // The title view, the status bar and the map are all placed by visibleSize, so it has to be
    // set before any of them is created.
    visibleSize = d->getVisibleSize();
    homeLayer = Layer::create();
    homeLayer->setPosition(0, 0);
    addChild(homeLayer, 0);
    createTitleView();
    createStatusBar();

    mapLayer = Layer::create();
    mapLayer->setPosition(0, 0);
    addChild(mapLayer, 1);
    // mapMenu hangs on the screen and not on mapLayer, so the back button stays put while the map
    // scrolls. It must exist before createMap, which adds that button.
    mapMenu = Menu::create();
    mapMenu->setPosition(0, 0);
    addChild(mapMenu, 101);
    mapMenu->setVisible(false);
    mapMenu->setTouchEnabled(false);
    createMap();
    mapLayer->setVisible(false);

    homeMenu = Menu::create();
    homeMenu->setPosition(0, 0);
    homeMenu->setTouchEnabled(false);
    homeLayer->addChild(homeMenu, 4);
    settingMenu = Menu::create();
    settingMenu->setPosition(0, 0);
    settingMenu->setTouchEnabled(false);
    addChild(settingMenu, 2);
    // The home buttons are made 0.3 s later, not here; code that runs sooner cannot count on them.
    runAction(Sequence::create(DelayTime::create(0.3), CallFunc::create(this, &Home::createButtonHome)));

    levelMenu = Menu::create();
    levelMenu->setPosition(0, 0);
    mapLayer->addChild(levelMenu, 27);
    lockLayer = Layer::create();
    lockLayer->setPosition(0, 0);
    mapLayer->addChild(lockLayer, 28);

    // createButtonLevel reads locker, starFlags, levelMenu and lockLayer, so all four must be
    // ready before it runs. starFlags counts from 0 and starWon from 1: flag 0 is asked for as 1.
    Database::dbl.locker = SavedProgress::locker();
    for (int i = 0; i < kStarFlags; ++i) starFlags[i] = SavedProgress::starWon(i + 1);
    createButtonLevel();

    // The arrow marks the next level to play; the map opens with it mid-screen.
    const Vec2 next = levelButtons[Database::dbl.locker]->getPosition();
    arrow = Sprite::create("Map/panah.png");
    arrow->setPosition(next.x, next.y + 10);
    arrow->setScale(0.5f);
    arrow->setAnchorPoint({0.5f, 0});
    mapLayer->addChild(arrow, 50);
    bobArrow();
    // Level 1 stands at y 95 (hill 0 at 250, offset -155) and its arrow at 105, so in a view 1280
    // high the map stays at 0. A button at y 2000 would move the map to 640 - 2000 = -1360.
    if (arrow->getPositionY() > visibleSize.height / 2)
        mapLayer->setPosition(mapLayer->getPositionX(), visibleSize.height / 2 - next.y);

    // Has to come after the buttons and the arrow, since it may send the arrow from one button to
    // another.
    if (nextLv) openNextLevel();

    setTouchEnabled(false);
    // The second test keeps a count of 0 from passing: 5, 10 and 15 show an ad, 0 and 7 do not.
    if (interstitialAdsCount % 5 == 0 && interstitialAdsCount > 4) showInterstitialAds();
    return true;
}

void Home::createTitleView() {
    const float W = visibleSize.width, H = visibleSize.height;
    addPicture(homeLayer, "Home/BG.jpg", {W / 2, H / 2}, 0);
    Sprite* title = addPicture(homeLayer, "Home/title.png", {W / 2, H - 350}, 3);
    title->runAction(RepeatForever::create(titleBounce()));
    addPicture(homeLayer, "Home/penguin.png", {W, H - 525}, 4);
    addPicture(homeLayer, "Home/bear.png", {-50, H - 600}, 2);
    addPicture(homeLayer, "Home/zebra.png", {0, H - 850}, 3);
    addPicture(homeLayer, "Home/flamingo.png", {50, 0}, 4);
    Sprite* dragonfly = addPicture(homeLayer, "Home/capung.png", {W - 140, H / 2 - 350}, 4);
    dragonfly->setFlipX(true);
    Sprite* eyes = addPicture(homeLayer, "Home/eyes.png", {W - 138, H / 2 - 248}, 4);
    eyes->runAction(RepeatForever::create(
        Sequence::create(Blink::create(0.3, 1), Blink::create(0.3, 1), DelayTime::create(2.5))));
}

void Home::createStatusBar() {
    const float W = visibleSize.width, H = visibleSize.height;
    statusLayer = Layer::create();
    statusLayer->setPosition(0, 0);
    addChild(statusLayer, 101);
    // The bar starts hidden and its labels empty; menuPlayCallback shows it and has checkStatus
    // fill in the numbers.
    statusLayer->setVisible(false);

    addPicture(statusLayer, "barStatus.png", {W / 2, H - 50}, 0);
    // Each count: a box, its icon left of it and the number over the box.
    struct Counter {
        Sprite* box;
        Sprite* icon;
        BitmapLabel* label;
    };
    auto counter = [&](float boxX, float iconDx, const char* icon, float labelDx) {
        Counter c{addPicture(statusLayer, "Market/bgMoney.png", {boxX, H - 50}, 1),
                  addPicture(statusLayer, icon, {boxX + iconDx, H - 50}, 1), BitmapLabel::create("", kFont)};
        // Anchored at its lower left corner, a number grows to the right from a fixed edge. For
        // the diamonds the box is centred at W - 550, the icon at W - 680, and the number starts
        // at W - 620.
        c.label->setAnchorPoint({0, 0});
        c.label->setScale(0.5f);
        c.label->setPosition(c.box->getPositionX() + labelDx, c.box->getPositionY() - 25);
        statusLayer->addChild(c.label, 2);
        return c;
    };
    const Counter stars = counter(W - 60, -80, "bintang.png", -40);
    stars.box->setScaleX(0.5f);
    stars.icon->setScale(0.3f);
    starLabel = stars.label;
    coinLabel = counter(W - 280, -130, "Market/coin.png", -70).label;
    diamondLabel = counter(W - 550, -130, "Market/diamond.png", -70).label;
}

void Home::onKeyBack() {
    if (mapOpen) menuBackCallback(nullptr);
    else confirmExit();
}

// The values are matched to InputState by position. All are bools, so a changed order in either
// place would still compile and switch the wrong menu.
Home::InputState Home::inputState() const {
    return {isKeypadEnabled(),          levelMenu->isTouchEnabled(), homeMenu->isTouchEnabled(),
            settingMenu->isTouchEnabled(), mapMenu->isTouchEnabled(),   isTouchEnabled()};
}

// Sets every switch, including back to off, so `state` must have been taken before the dialog
// changed anything.
void Home::restore(const InputState& state) {
    setKeypadEnabled(state.keypad);
    levelMenu->setTouchEnabled(state.levelMenu);
    homeMenu->setTouchEnabled(state.homeMenu);
    settingMenu->setTouchEnabled(state.settingMenu);
    mapMenu->setTouchEnabled(state.mapMenu);
    setTouchEnabled(state.layer);
}
