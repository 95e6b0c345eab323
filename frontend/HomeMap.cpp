// The map view of the home screen: hills, level buttons, the status bar,
// scrolling, and the way from a level button to the play screen.
#include "frontend/Home.h"

#include "board/LevelLaunch.h"
#include "board/Play.h"
#include "board/PopUp.h"
#include "levels/Database.h"
#include "frontend/ScreenParts.h"
#include "platform/Action.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "services/SavedProgress.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

using screen::addPicture;

constexpr const char* kFont = "font/geek.fnt";

// Where level buttons stand on their hill: even hills use rows 0 to 7, odd
// hills the mirrored rows 8 to 15, so the path winds from side to side.
constexpr int kLevelButtonOffsets[16][2] = {
    {-232, -155}, {-210, -35}, {-32, 25}, {-150, 120}, {20, 160},  {-30, 268}, {100, 295},  {170, 364},
    {232, -165},  {210, -35},  {32, 25},  {150, 120},  {-20, 160}, {30, 268},  {-100, 295}, {-170, 364},
};

void click() { Home::playEffect("sound/click.ogg"); }

// `format` must take exactly one int; a result longer than 63 characters is cut off.
std::string numbered(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Even letters squash first; odd ones stretch first, half a period later.
ActionInterval* letterBounce(bool odd) {
    // Both variants last 5.45 s, so even and odd letters keep their offset to each other however
    // often they repeat.
    if (!odd)
        return Sequence::create(ScaleTo::create(0.3, 1.1f, 0.9f), ScaleTo::create(0.15, 0.7f, 1.3f),
                                EaseElasticOut::create(ScaleTo::create(1.5, 1.0f, 1.0f)), DelayTime::create(3.5));
    return Sequence::create(DelayTime::create(1.75), ScaleTo::create(0.3, 0.7f, 1.3f), ScaleTo::create(0.15, 1.1f, 0.9f),
                            EaseElasticOut::create(ScaleTo::create(1.5, 1.0f, 1.0f)), DelayTime::create(1.75));
}

}  // namespace

// Needs visibleSize, mapLayer and mapMenu. The hill positions it leaves in `hills` are what
// createButtonLevel builds on, so it must run first.
void Home::createMap() {
    const float W = visibleSize.width, H = visibleSize.height;
    MenuItemImage* back = MenuItemImage::create("button/button_back.png", "button/button_back_clicked.png",
                                                [this] { menuBackCallback(nullptr); });
    back->setPosition(W - 50, 50);
    mapMenu->addChild(back, 1);

    for (int i = 0; i < kHills; ++i) {
        const bool odd = i % 2 == 1;
        // Runs 1, 2, 3, 1 and so on, so three sets of hill, tree and rock pictures serve the whole
        // map.
        const int n = i % 3 + 1;
        Sprite* hill = Sprite::create(numbered("Map/bukit0%d.png", n));
        const Size size = hill->getContentSize();
        const float w = size.width, h = size.height;
        // Each hill overlaps the one below by a third of its height.
        hill->setPosition(odd ? W / 2 + 50 : W / 2, static_cast<float>(i) * (2.0f / 3.0f * h) + 250);
        hill->setFlipX(odd);
        // Falling orders put each hill behind the one below it, so the lower hill covers the
        // overlap.
        mapLayer->addChild(hill, -i);
        hills[i] = hill;

        // The letter is a child of its hill, so its position is measured inside the hill picture
        // and not on the map.
        Sprite* letter = addPicture(hill, numbered("Map/alfabet%d.png", i), {odd ? w / 2 - 200 : w / 2 + 150, h - 300}, i);
        letter->runAction(RepeatForever::create(letterBounce(odd)));
        letters[i] = letter;

        // The top hill gets its letter but no trees or rocks; the finish is built above it
        // instead.
        if (i == kHills - 1) continue;
        // Odd hills are mirrored, and so is their decoration.
        auto at = [&](float evenDx, float oddDx, float dy) { return Vec2{w / 2 + (odd ? oddDx : evenDx), dy}; };
        // Trees take negative orders to stand behind the hill, rocks take orders from 0 up to lie
        // in front of it.
        addPicture(hill, numbered("Map/pohon0%d.png", n), at(-250, 200, h + 20), -(i + 1));
        addPicture(hill, numbered("Map/pohon2_0%d.png", n), at(-150, 100, h + 20), -(i + 1));
        addPicture(hill, numbered("Map/batu0%d.png", n), at(-200, 150, h - 80), i);
        addPicture(hill, numbered("Map/batu2_0%d.png", n), at(-120, 70, h - 80), i);
    }

    // The finish is placed from the last hill, so it follows when the hills move. Its orders, -100
    // to -98, are below the lowest hill's -25, which keeps it behind them all.
    const Vec2 top = hills[kHills - 1]->getPosition();
    const Vec2 finish{top.x - 50, top.y + 400};
    addPicture(mapLayer, "Map/BgFinish.png", finish, -100);
    addPicture(mapLayer, "Map/cloud.png", {finish.x - W / 3.6f, finish.y + H / 2.5f}, -99);
    addPicture(mapLayer, "Map/cloud.png", {finish.x + W / 4.8f, finish.y + H / 3}, -99)->setScale(0.8f);
    addPicture(mapLayer, "Map/cloud.png", {finish.x + W / 4.5f, finish.y + H / 2.2f}, -99)->setScale(0.5f);
    addPicture(mapLayer, "Map/gate.png", {finish.x, finish.y + 150}, -98)->setScaleY(0.8f);
}

void Home::createButtonLevel() {
    SpriteBatchNode* starBatch = SpriteBatchNode::create("bintang.png", 29);
    mapLayer->addChild(starBatch, 60);
    SpriteBatchNode* lockBatch = SpriteBatchNode::create("Map/lock.png", 29);
    lockLayer->addChild(lockBatch, 4);

    const int locker = Database::dbl.locker;
    for (int i = 0; i < kMapLevels; ++i) {
        // locker is the index of the newest open level: with locker 4, buttons 0 to 4 (levels 1 to
        // 5) are open and button 5 is the first locked one.
        const bool locked = i > locker;
        MenuItemImage* button =
            locked ? MenuItemImage::create("Map/buttonLevel.png", "Map/buttonLevel2.png", this, &Home::doNothing)
                   : MenuItemImage::create("Map/buttonLevel.png", "Map/buttonLevel2.png",
                                           [this, i] { menuL1Callback(levelButtons[i]); });
        button->setEnabled(!locked);
        // Button 13 (level 14) stands on hill 13 / 8 = 1 with offset row 13, {30, 268}. Hill 1 is
        // odd and so at W / 2 + 50, which puts the button at x = W / 2 + 80.
        const Vec2 hill = hills[i / 8]->getPosition();
        const int* offset = kLevelButtonOffsets[i % 16];
        const Vec2 at{hill.x + static_cast<float>(offset[0]), hill.y + static_cast<float>(offset[1])};
        button->setPosition(at);
        // The index is also the tag, from which menuL1Callback works out the level.
        levelMenu->addChild(button, i, i);
        levelButtons[i] = button;

        if (starFlags[i]) {
            // Stars share the batch's texture so that they can be drawn together; the locks below
            // do the same with theirs.
            Sprite* star = Sprite::createWithTexture(starBatch->getTexture());
            star->setPosition(at.x, at.y + 20);
            star->setScale(0.25f);
            // The right edge of the star is at the button's centre line, so the star sits on the
            // left half.
            star->setAnchorPoint({1, 0.5f});
            starBatch->addChild(star);
        }
        BitmapLabel* number = BitmapLabel::create(std::to_string(i + 1), kFont);
        number->setPosition(at.x + 5, at.y);
        number->setScale(0.6f);
        // Numbers and locks are on lockLayer, which is above levelMenu; within it the locks, at 4,
        // cover the numbers, at 3.
        lockLayer->addChild(number, 3, i);
        if (locked) {
            Sprite* lock = Sprite::createWithTexture(lockBatch->getTexture());
            lock->setPosition(at);
            lockBatch->addChild(lock);
        }
    }
}

// The labels do not follow the store by themselves: call this again after coins, diamonds or stars
// have changed.
void Home::checkStatus() {
    const int coins = SavedProgress::coins();
    const int diamonds = SavedProgress::diamonds();
    starTotal = SavedProgress::stars();
    statusText = {std::to_string(coins), std::to_string(diamonds), std::to_string(starTotal)};
    coinLabel->setString(statusText[0]);
    diamondLabel->setString(statusText[1]);
    starLabel->setString(statusText[2]);
}

void Home::menuPlayCallback() {
    click();
    mapOpen = true;
    homeMenu->setPosition(-visibleSize.width, 0);
    // settingMenu is a child of the screen and not of homeLayer, so hiding homeLayer does not hide
    // it; it is moved one screen width to the left instead.
    settingMenu->setPosition(-visibleSize.width, 0);
    homeLayer->setVisible(false);
    mapLayer->setVisible(true);
    statusLayer->setVisible(true);
    mapMenu->setVisible(true);
    mapMenu->setTouchEnabled(true);
    setTouchEnabled(true);
    checkStatus();
}

// Undoes menuPlayCallback but leaves mapLayer where it was scrolled to, so the map opens again at
// the same place. The sender is not used, and onKeyBack passes null.
void Home::menuBackCallback(Node*) {
    click();
    mapOpen = false;
    levelMenu->setTouchEnabled(true);
    homeMenu->setPosition(0, 0);
    settingMenu->setPosition(0, 0);
    mapMenu->setVisible(false);
    mapMenu->setTouchEnabled(false);
    homeLayer->setVisible(true);
    mapLayer->setVisible(false);
    setTouchEnabled(false);
    statusLayer->setVisible(false);
}

// A second finger freezes the map until both have lifted; there is no inertia.
void Home::onTouchesBegan(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    if (!firstTouch) firstTouch = true;
    else if (!secondTouch) secondTouch = true;
    touchStart = touches.front().getLocation();
    mapStart = mapLayer->getPosition();
}

void Home::onTouchesMoved(const std::vector<Touch>& touches) {
    if (touches.empty() || !firstTouch || secondTouch) return;
    touchCurrent = touches.front().getLocation();
    // Measured from where the touch began, not from the last move. From -200, a finger that goes
    // up 300 would give 100 and is held at 0; it must come back down by more than that extra 100
    // before the map moves again.
    const float y = std::clamp(mapStart.y + (touchCurrent.y - touchStart.y), kMapLowest, 0.0f);
    mapLayer->setPosition(mapLayer->getPositionX(), y);
}

void Home::onTouchesEnded(const std::vector<Touch>&) {
    // With two fingers down, the first lift clears firstTouch and the second clears secondTouch.
    // onTouchesMoved needs the first set and the second clear, so the map stays still in between.
    if (firstTouch) firstTouch = false;
    else if (secondTouch) secondTouch = false;
}

void Home::menuL1Callback(Node* sender) {
    click();
    // Tags count from 0 and levels from 1.
    if (sender) menuLevelCallback(sender->getTag() + 1);
}

void Home::menuLevelCallback(int level) {
    // Only levels with a record can be launched; the map never offers others.
    if (!Database::dbl.level(level)) return;
    setKeypadEnabled(false);
    popUp = PopUp::create();
    addChild(popUp.get(), 3);
    // Everything under the pop-up is switched off here; setEnableMenu2 is the counterpart that
    // gives it back and clears startPopUpOpen.
    levelMenu->setTouchEnabled(false);
    mapMenu->setVisible(false);
    mapMenu->setTouchEnabled(false);
    setTouchEnabled(false);
    startPopUpOpen = true;
    popUp->popStart(level);
    popUp->SetPointerPop(this);
    // The level's settings are copied as soon as the pop-up opens, which leaves only the board
    // geometry for gotoPlay.
    LevelLaunch::copySettings(level);
}

void Home::CallMenuCallback() {
    // menuLevelCallback sets startPopUpOpen within this same call, so levelChoiceShowing passes
    // from the glide to the pop-up without a gap.
    gliding = false;
    menuLevelCallback(PopUp::levelDatabase + 1);
    // openNextLevel stopped the bobbing for the glide; it starts again around the arrow's new
    // place.
    bobArrow();
}

void Home::reOpenPopUp(int level) {
    statusLayer->setVisible(true);
    menuLevelCallback(level);
}

void Home::gotoPlay() {
    // nextLv outlives this screen. Left at 1, it would make the next home screen jump straight to
    // a level again.
    nextLv = 0;
    LevelLaunch::copyBoardGeometry();
    Director::get()->replaceScene(TransitionFade::create(0.5, Play::scene()));
}

void Home::setEnableMenu() {
    setKeypadEnabled(true);
    levelMenu->setTouchEnabled(true);
    homeMenu->setTouchEnabled(true);
    homeMenu->setVisible(true);
    settingMenu->setTouchEnabled(true);
    settingMenu->setVisible(true);
    // The layer's touches scroll the map: not under the title view.
    setTouchEnabled(mapOpen);
}

void Home::setEnableMenu2() {
    // Cleared on top of what setEnableMenu does, as that one also serves dialogs over the title
    // view and leaves mapMenu alone.
    startPopUpOpen = false;
    setEnableMenu();
    mapMenu->setTouchEnabled(true);
    mapMenu->setVisible(true);
}

void Home::openNextLevel() {
    // Opens the map in the usual way, which also turns input on; the lines after it turn that off
    // again, so no touch can interfere before the pop-up is up.
    menuPlayCallback();
    mapMenu->setVisible(false);
    mapMenu->setTouchEnabled(false);
    levelMenu->setTouchEnabled(false);
    setTouchEnabled(false);
    const int locker = Database::dbl.locker;
    // levelDatabase counts from 1, locker from 0. With locker 5, a replayed level 3 gives 3 < 5
    // and opens level 4; a won level 5 is not below 5, so the arrow glides from button 4 to button
    // 5 and level 6 opens.
    if (PopUp::levelDatabase < locker) {
        // An old level was replayed: the arrow stays where it is.
        menuLevelCallback(PopUp::levelDatabase + 1);
        return;
    }
    // The newest level was won: the arrow glides on from it to the new one.
    const Vec2 from = levelButtons[std::max(locker - 1, 0)]->getPosition();
    const Vec2 to = levelButtons[locker]->getPosition();
    // The endless bobbing would go on moving the arrow during the glide.
    arrow->stopAllActions();
    arrow->setPosition(from.x, from.y + 20);
    gliding = true;
    // The pop-up opens 2 s after this: half a second of rest, one of gliding and another half of
    // rest.
    arrow->runAction(Sequence::create(DelayTime::create(0.5), MoveTo::create(1, {to.x, to.y + 20}),
                                      DelayTime::create(0.5), CallFunc::create(this, &Home::CallMenuCallback)));
}

void Home::bobArrow() {
    // The moves are relative and cancel out (20 up, 20 down in 0.5 s), so the arrow bobs wherever
    // it stands and does not drift.
    arrow->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.3, {0, 20}), MoveBy::create(0.2, {0, -20}))));
}
