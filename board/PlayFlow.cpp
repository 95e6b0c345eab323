// The level run of the play screen: the target pop-up, the timer, the two
// level ends and the pause panel.
#include "blocks/BlockCreator.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "board/PopUp.h"
#include "levels/Animal.h"
#include "levels/Database.h"
#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "services/PhoneAds.h"
#include "services/SavedProgress.h"
#include "services/Screens.h"
#include "services/Sound.h"

#include <algorithm>

using namespace engine;

namespace {

void click() { Sound::playEffect("sound/click.ogg"); }

// The flags are static and so outlive the screen. A win and the pause panel's exit clear them;
// gameOver and retryLevel leave them set.
void clearItems() {
    BlockCreator::USE_TIME = false;
    BlockCreator::USE_MOVE = false;
    BlockCreator::USE_JUICE = false;
    BlockCreator::USE_FIRE = false;
    BlockCreator::USE_POTION = false;
}

constexpr int kTimeLimited = 1;
constexpr int kMoveLimited = 0;

}  // namespace

// Bonuses are added before the divisor and the caps, so these scale them too. Level 10 with 8
// left, score 500, coin 0, a new star and locker 10: 80 + 50 = 130, plus 100 for the locker level
// = 230, doubled to 460, halved by the first tier to 230.
int Play::coinReward(int level, int left, int score, int coin, bool starNew, bool starBefore, int locker, int starsAfter) {
    coin = left * level + score / 10 + coin;
    if (left > 4) {
        if (level == locker) coin += score / 5;
        if (starNew) coin *= 2;
    }
    // Bounds must stay in ascending order, since the first one that holds wins: level 104 divides
    // by 3, level 105 by 4. Past 208 nothing is divided.
    static constexpr std::pair<int, int> tiers[] = {{80, 2}, {104, 3}, {112, 4}, {136, 5}, {168, 6}, {192, 7}, {208, 8}};
    for (const auto& [upTo, divisor] : tiers) {
        if (level <= upTo) {
            coin /= divisor;
            break;
        }
    }
    // Only a level whose star was already won is capped, after the division: 2700 at level 100
    // becomes 900, then 800.
    if (!starNew && starBefore && coin > 800) coin = level <= 112 ? 800 : 500;
    // Averaging with 250 raises small rewards and lowers large ones: 50 becomes 150, 800 becomes
    // 525.
    if (starsAfter > 110) coin = (coin + 250) / 2;
    return coin;
}

void Play::callPopUp() {
    popUp = PopUp::create();
    addChild(popUp, 6);
    popUp->setPointerPlay(this);
    popUp->popTarget();
    // win and gameOver each add one to the count, so this holds after every fifth finished level;
    // the second test keeps out a count of 0, which also divides by 5.
    if (PhoneAds::interstitialAdsCount % 5 == 0 && PhoneAds::interstitialAdsCount >= 5) PhoneAds::showInterstitialAds();
}

void Play::startGame() {
    setTouchEnabled(true);
    if (pauseMenu) pauseMenu->setTouchEnabled(true);
    // The creep looks only at marked cells, so all are marked before its first frame.
    unsettleAll();
    schedule(&Play::mainloop, 0.01f);
    schedule(&Play::timeloop, 0.2f);
}

// Unscheduling the timer keeps the end from running twice, which would pay the coins again.
// Clearing active also stops a rainbow food from adding to the score.
void Play::endLevel(bool won) {
    animals->active = false;
    setTouchEnabled(false);
    unschedule(&Play::timeloop);
    if (won) win();
    else gameOver();
}

void Play::timeloop(float) {
    if (Label::timeVar <= 5) Sound::playEffect("sound/Timer.ogg", 0.8f);
    // boardReady holds back every level end until a running clear is done, so foods eaten by the
    // last move still count.
    if (boardReady && animals->isAllAnimalSatisfied()) {
        endLevel(true);
        return;
    }
    if (Label::labelDisplay == kTimeLimited) {
        // One unit of time takes tickLimit + 2 calls: with a limit of 3, four calls raise
        // tickCount from 0 to 4 and the fifth resets it and takes the unit off.
        if (tickCount <= tickLimit) {
            tickCount += 1;
        } else {
            tickCount = 0;
            if (Label::timeVar > 0) {
                Label::timeVar -= 1;
                label->setTime(Label::timeVar);
                // From 5 down the sound at the top of the function takes over, so the two do not
                // play for the same value.
                if (Label::timeVar > 5) Sound::playEffect("sound/Clock.ogg", 0.8f);
            }
        }
    }
    if (boardReady && Label::labelDisplay == kTimeLimited && Label::timeVar < 1) {
        Label::timeVar = 0;
        endLevel(animals->isAllAnimalSatisfied());
        return;
    }
    if (boardReady && Label::labelDisplay == kMoveLimited && Label::moveVar <= 0) {
        Label::moveVar = 0;
        endLevel(animals->isAllAnimalSatisfied());
        return;
    }
    // No reshuffle could give the board a move: the run ends as if it had run out.
    if (boardReady && noMoveLeft_) endLevel(animals->isAllAnimalSatisfied());
}

void Play::win() {
    if (pauseMenu) pauseMenu->setTouchEnabled(false);
    const int level = PopUp::levelDatabase;
    // Read before writeNewStar below, so that a star won in this run still counts as new.
    const bool starBefore = SavedProgress::starWon(level);
    const int coins = SavedProgress::coins();
    const int diamonds = SavedProgress::diamonds();
    int stars = SavedProgress::stars();

    if (Label::labelDisplay == kTimeLimited || Label::labelDisplay == kMoveLimited) {
        // A reference, so the clamp to 0 also corrects the shared label value.
        int& leftVar = Label::labelDisplay == kTimeLimited ? Label::timeVar : Label::moveVar;
        if (leftVar < 0) leftVar = 0;
        const bool starNew = leftVar > 4 && !starBefore;
        if (starNew) {
            SavedProgress::writeNewStar(level, stars, diamonds);
            // The local count must include the new star, because coinReward tests the total after
            // the win: going from 110 to 111 already brings in the averaging.
            stars = SavedProgress::clampedSum(stars, 1);
        }
        COIN = coinReward(level, leftVar, Label::scoreVar, COIN, starNew, starBefore, Database::dbl.locker, stars);
    }
    // Poison can drive the score, and with it the reward, below zero: a win pays nothing then, never a debt.
    COIN = std::max(0, COIN);
    SavedProgress::setCoins(SavedProgress::clampedSum(coins, COIN));

    popUp = PopUp::create();
    addChild(popUp, 6);
    popUp->setPointerPlay(this);
    popUp->popComplete(Label::scoreVar);

    // Moves up by one only for a level above the locker, so replaying an earlier level unlocks
    // nothing. It comes after the reward, which compares the level with the old value.
    if (Database::dbl.locker < level) SavedProgress::setLocker(Database::dbl.locker + 1);
    clearItems();
    PhoneAds::interstitialAdsCount += 1;
}

void Play::gameOver() {
    if (pauseMenu) pauseMenu->setTouchEnabled(false);
    const int coins = SavedProgress::coins();
    // Replaces whatever COIN held: a loss pays a flat 50, whatever the score or the moves left.
    COIN = 50;
    SavedProgress::setCoins(SavedProgress::clampedSum(coins, 50));
    popUp = PopUp::create();
    addChild(popUp, 6);
    popUp->setPointerPlay(this);
    popUp->popFailed(Label::scoreVar);
    PhoneAds::interstitialAdsCount += 1;
}

// Pause panel

void Play::pauseGame() {
    click();
    // Halts mainloop and timeloop, so neither the board nor the clock advances while the panel is
    // open.
    pauseSchedulerAndActions();
    setTouchEnabled(false);
    // The set of paused targets is kept because resumeGame must wake exactly these.
    pausedTargets = Director::get()->actionManager().pauseAllRunningActions();
    Director::get()->audio().pauseBackgroundMusic();
    // Left enabled, the pause button could open a second panel and overwrite pauseLayer and
    // pausedTargets.
    if (pauseMenu) pauseMenu->setTouchEnabled(false);
    dimLayer->setVisible(true);
    PauseGamePlay = true;

    pauseLayer = Layer::create();
    pauseLayer->setPosition(0, 0);
    addChild(pauseLayer, 10);
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    pauseLayer->addChild(menu, 1);
    const float px = visibleSize.width / 2, py = visibleSize.height / 2 - 100;
    Sprite* panel = Sprite::create("PopUp/pop_up.png");
    panel->setPosition(px, py);
    pauseLayer->addChild(panel, 0);

    struct Button {
        const char* normal;
        const char* pressed;
        void (Play::*handler)();
        float dy;
    };
    // The retry button shows its pressed picture at rest, as it always has.
    static constexpr Button buttons[] = {
        {"button/resume1.png", "button/resume2.png", &Play::resumeGame, 200},
        {"button/button_retry_clicked.png", "button/button_retry.png", &Play::retryLevel, 50},
        {"button/exit1.png", "button/exit2.png", &Play::menuCloseCallback, -100},
    };
    for (const Button& b : buttons) {
        MenuItemImage* item = MenuItemImage::create(b.normal, b.pressed, this, b.handler);
        item->setScale(0.7f);
        item->setPosition(px, py + b.dy);
        menu->addChild(item);
    }
}

void Play::resumeGame() {
    click();
    if (pauseMenu) pauseMenu->setTouchEnabled(true);
    // A refused swap still bouncing reopens the board itself when it ends.
    setTouchEnabled(!bouncePending_);
    // Wakes the actions stopped by pauseGame, then empties the set so that no node pointers linger
    // in it.
    Director::get()->actionManager().resumeTargets(pausedTargets);
    pausedTargets.clear();
    PauseGamePlay = false;
    dimLayer->setVisible(false);
    if (pauseLayer) {
        pauseLayer->removeAllChildrenWithCleanup(true);
        removeChild(pauseLayer, true);
        // The layer is gone after the removal; the null keeps a later call from removing it again.
        pauseLayer = nullptr;
    }
    resumeSchedulerAndActions();
    Director::get()->audio().resumeBackgroundMusic();
}

void Play::retryLevel() {
    // Score and limits are static and survive the scene change, so they are reset before the new
    // scene is built. If the level is not found, the limits keep their current values.
    Label::scoreVar = 0;
    Label::scoreRatio = 1;
    if (const LevelRequirement* r = Database::dbl.level(PopUp::levelDatabase)) {
        Label::moveVar = r->moveVar;
        Label::timeVar = r->timeVar;
        Label::labelDisplay = r->labelDisplay;
    }
    Screens::nextLv = 0;
    Director::get()->replaceScene(TransitionFade::create(0.5, Play::scene()));
    click();
}

void Play::menuCloseCallback() {
    click();
    // Leaves without touching the stored coins or the ad count; PauseGamePlay stays true.
    Director::get()->replaceScene(Screens::home());
    clearItems();
}
