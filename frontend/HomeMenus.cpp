// The title view's buttons and their dialogs: the settings fan with the sound
// switch, credits and more games, the help pages, the exit confirmation, and
// the way into the market.
#include "frontend/Home.h"

#include "board/PopUp.h"
#include "frontend/HomeLinks.h"
#include "frontend/Market.h"

#include "frontend/ScreenParts.h"
#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"

#include <cstdio>

using namespace engine;

namespace {

using screen::addButton;
using screen::dialogLayer;
using screen::layerIn;
using screen::menuIn;

constexpr const char* kFont = "font/geek.fnt";

void click() { Home::playEffect("sound/click.ogg"); }

// The squash, stretch and settle of a home button appearing.
ActionInterval* entrance(double delay) {
    // A zero delay adds no step, so that button starts at once. The two quick scalings take 0.1 s
    // each and the elastic one 1.2 s: entrance(0.4) comes to rest after 1.8 s. The caller sets the
    // scale to 0 beforehand, or the button would stand at full size during its delay.
    std::vector<FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    steps.push_back(ScaleTo::create(0.1, 1.2f, 0.8f));
    steps.push_back(ScaleTo::create(0.1, 0.8f, 1.2f));
    steps.push_back(EaseElasticOut::create(ScaleTo::create(1.2, 1.0f, 1.0f)));
    return Sequence::create(steps);
}

// One page of the help: the caption under the picture and what swipeHand does with the hand when
// the page comes up.
struct HelpPage {
    const char* caption;
    // All pages share one hand sprite, so its state carries over from page to page. Hidden only
    // makes it invisible and a later Up shows it again, while Removed takes it away until the help
    // is opened anew.
    enum class Hand { Down, Up, Hidden, Removed, Kept } hand;
};

// Read with the page number less one: page 1 is kHelp[0]. The order has to follow the numbers of
// the tutorial pictures, because nextHelp picks both the picture and the caption by the same
// counter. The captions carry their own line breaks.
const HelpPage kHelp[Home::kHelpPages] = {
    {"Swipe to match the food", HelpPage::Hand::Down},
    {"Swipe to match & get \n+3 values of food", HelpPage::Hand::Up},
    {"Touch the rainbow food \nto choose 1 color of food", HelpPage::Hand::Hidden},
    {"Match the food to remove the ice", HelpPage::Hand::Up},
    {"Match the food will \nreduce -2 values of food", HelpPage::Hand::Up},
    {"If match the bubble, \nthe foods will be frozen", HelpPage::Hand::Up},
    {"Remaining 5 or more amount \nof time or move \n to get a star and diamond", HelpPage::Hand::Removed},
    {"Upgrade your items level \nto +1 value of items", HelpPage::Hand::Kept},
};

}  // namespace

// Builds the title view's buttons and turns the input on as the last step, unless something that
// lies over the view still holds it.
void Home::createButtonHome() {
    const float W = visibleSize.width, H = visibleSize.height;
    MenuItemImage* start = addButton(homeMenu, "button/button_start.png", "button/button_start_clicked.png",
                                     {W / 2, H / 2 - 100}, 1, [this] { menuPlayCallback(); });
    MenuItemImage* marketButton = addButton(homeMenu, "button/button_market.png", "button/button_market_clicked.png",
                                            {W / 2, H / 2 - 300}, 1, [this] { openMarket(); });
    MenuItemImage* help = addButton(homeMenu, "button/button_help.png", "button/button_help_clicked.png",
                                    {W / 2, H / 2 - 500}, 1, [this] { openHelp(); });
    // At scale 0 the buttons can't be seen until their entrance begins. The delays of 0, 0.2 and
    // 0.4 s let them pop up one after the other from top to bottom.
    start->setScale(0);
    marketButton->setScale(0);
    help->setScale(0);
    start->runAction(entrance(0));
    marketButton->runAction(entrance(0.2));
    help->runAction(entrance(0.4));

    // This button has a menu of its own, so that it can be given back alone to close the fan while
    // homeMenu and levelMenu stay blocked.
    settingButton = addButton(settingMenu, "button/buttonSetting.png", "button/buttonSetting_clicked.png",
                              {W - 100, H - 1180}, 1, [this] { openSetting(); });

    socialButton = addButton(homeMenu, "button/button_fb.png", "button/button_fb.png", {100, 100}, 1,
                             [this] { popGetMoney(); });
    // The mark blinks only while the bonus is unpaid: 0.3 s out, 0.3 s in and 0.7 s at rest, a
    // cycle of 1.3 s. The pointer is kept because postResult takes the mark away when the bonus is
    // paid.
    if (!bonusPaid) {
        notifIcon = Sprite::create("notif.png");
        notifIcon->setPosition(socialButton->getPosition());
        homeLayer->addChild(notifIcon, 5);
        notifIcon->runAction(RepeatForever::create(
            Sequence::create(FadeTo::create(0.3, 0), FadeTo::create(0.3, 255), DelayTime::create(0.7))));
    }

    // A start pop-up that opened first (the next-level flow), or the market it
    // led to, gives the input back when it closes.
    if (levelChoiceShowing() || market) return;
    setKeypadEnabled(true);
    homeMenu->setTouchEnabled(true);
    settingMenu->setTouchEnabled(true);
}

// One button both opens and closes the fan, and settingOpen tells which press this is. The buttons
// slide by relative moves, so closing must undo exactly the distances of opening; change an offset
// or a duration in both halves.
void Home::openSetting() {
    if (!settingOpen) {
        settingOpen = true;
        setKeypadEnabled(false);
        levelMenu->setTouchEnabled(false);
        homeMenu->setTouchEnabled(false);
        // Off until the fan stands still. A press during the slide would start the closing moves
        // from a half-way position, and the buttons would not end where they began.
        settingMenu->setTouchEnabled(false);
        click();
        settingLayer = Layer::create();
        settingLayer->setPosition(0, 0);
        addChild(settingLayer, 1);
        settingFanMenu = menuIn(settingLayer, 1);
        settingFanMenu->setTouchEnabled(false);

        // All four buttons start on top of the settings button and slide up by 150, 275 and 400,
        // which leaves 125 between neighbours. The two sound buttons share one place.
        const Vec2 at = settingButton->getPosition();
        soundOnButton = addButton(settingFanMenu, "button/button_sound_on.png", "button/button_sound_on.png", at, 1,
                                  [this] { changeSound(); });
        soundOffButton = addButton(settingFanMenu, "button/button_soundoff.png", "button/button_soundoff.png", at, 1,
                                   [this] { changeSound(); });
        creditsButton = addButton(settingFanMenu, "button/credits.png", "button/credits_clicked.png", at, 0,
                                  [this] { openCredits(); });
        moreButton = addButton(settingFanMenu, "button/moreGames.png", "button/moreGames_clicked.png", at, -1,
                               [this] { openMore(); });
        // Both start disabled, and the branches below enable what the current setting needs. From
        // the first press on, changeSound keeps exactly one of the two visible and enabled.
        soundOnButton->setEnabled(false);
        soundOffButton->setEnabled(false);
        if (SoundSetting) {
            soundOffButton->setVisible(false);
            soundOnButton->setEnabled(true);
        } else {
            // Both show; the off picture, added later, is drawn over the on one.
            soundOnButton->setEnabled(true);
            soundOffButton->setEnabled(true);
        }
        soundOnButton->runAction(MoveBy::create(0.2, {0, 150}));
        soundOffButton->runAction(MoveBy::create(0.2, {0, 150}));
        creditsButton->runAction(Sequence::create(DelayTime::create(0.15), MoveBy::create(0.2, {0, 275})));
        // The last button to arrive: 0.2 s of delay and 0.2 s of movement end at 0.4 s, after the
        // sound buttons at 0.2 s and the credits at 0.35 s. That is why the menus are turned on
        // from this sequence.
        moreButton->runAction(Sequence::create(DelayTime::create(0.1), DelayTime::create(0.1),
                                               MoveBy::create(0.2, {0, 400}),
                                               CallFunc::create(this, &Home::enabledMenuSetting)));
        return;
    }
    click();
    // The flag flips before the slide has ended. No press can reopen the fan meanwhile, since
    // settingMenu stays off until removeSetting turns it on.
    settingOpen = false;
    settingMenu->setTouchEnabled(false);
    // The added 0.2 s of waiting brings this sequence to 0.4 s, the length of the longest slide,
    // so the layer isn't taken away while the other buttons still move.
    soundOnButton->runAction(Sequence::create(MoveBy::create(0.2, {0, -150}), DelayTime::create(0.2),
                                              CallFunc::create(this, &Home::removeSetting)));
    soundOffButton->runAction(MoveBy::create(0.2, {0, -150}));
    creditsButton->runAction(Sequence::create(DelayTime::create(0.15), MoveBy::create(0.2, {0, -275})));
    moreButton->runAction(Sequence::create(DelayTime::create(0.1), DelayTime::create(0.1),
                                           MoveBy::create(0.2, {0, -400}),
                                           CallFunc::create(this, &Home::removeSetting)));
}

// Runs at the end of the opening slide. Only the settings button and the fan become active; the
// keypad, homeMenu and levelMenu wait for removeSetting.
void Home::enabledMenuSetting() {
    settingMenu->setTouchEnabled(true);
    if (settingFanMenu) settingFanMenu->setTouchEnabled(true);
}

void Home::changeSound() {
    // The buttons exist only while the fan is there; removeSetting sets both pointers to null.
    if (!soundOnButton || !soundOffButton) return;
    Audio& audio = Director::get()->audio();
    if (SoundSetting) {
        soundOffButton->setVisible(true);
        soundOffButton->setEnabled(true);
        soundOnButton->setVisible(false);
        soundOnButton->setEnabled(false);
        SoundSetting = false;
        audio.stopBackgroundMusic();
    } else {
        soundOnButton->setVisible(true);
        soundOnButton->setEnabled(true);
        soundOffButton->setVisible(false);
        soundOffButton->setEnabled(false);
        SoundSetting = true;
        // The music was stopped, not paused, so turning the sound on starts the home tune again as
        // a loop.
        audio.playBackgroundMusic("sound/home.ogg", true);
    }
}

// Both closing sequences end here on the same frame; the first takes the fan away.
void Home::removeSetting() {
    if (!settingLayer) return;
    settingLayer->removeAllChildren();
    settingLayer->removeFromParent();
    settingLayer = nullptr;
    settingFanMenu = nullptr;
    // The buttons went with the layer. Null pointers make a late changeSound return early and let
    // the next openSetting begin afresh.
    soundOnButton = soundOffButton = creditsButton = moreButton = nullptr;
    setKeypadEnabled(true);
    levelMenu->setTouchEnabled(true);
    homeMenu->setTouchEnabled(true);
    settingMenu->setTouchEnabled(true);
}

// Builds the frame that stays for all pages: panel, heading, buttons, hand and caption. The page
// itself comes from nextHelp, which raises helps from 0 to 1 and also makes the click for this
// press.
void Home::openHelp() {
    if (helpLayer) return;
    const float W = visibleSize.width, H = visibleSize.height;
    setKeypadEnabled(false);
    helps = 0;
    levelMenu->setTouchEnabled(false);
    homeMenu->setTouchEnabled(false);
    settingMenu->setTouchEnabled(false);
    helpLayer = dialogLayer(this, 2);
    Menu* menu = menuIn(helpLayer, 1);
    Sprite* panel = Sprite::create("PopUp/pop_up.png");
    panel->setPosition(W / 2, H / 2);
    helpLayer->addChild(panel, 0);
    const Vec2 p = panel->getPosition();
    Sprite* heading = Sprite::create("tutorial/help.png");
    heading->setPosition(p.x, p.y + 275);
    helpLayer->addChild(heading, 1);
    addButton(menu, "tutorial/button_next.png", "tutorial/button_next.png", {p.x + 200, p.y - 200}, 0,
              [this] { nextHelp(); })
        ->setScale(0.6f);
    addButton(menu, "button/button_close.png", "button/button_close.png", {p.x + 300, p.y + 400}, 0,
              [this] { removeHelp(); });
    helpHand = Sprite::create("tutorial/tangan.png");
    helpHand->setPosition(W / 2, H / 2);
    helpHand->setScale(0.7f);
    helpLayer->addChild(helpHand, 3);
    helpCaption = BitmapLabel::create("", kFont);
    helpCaption->setPosition(W / 2, H / 2 - 50);
    helpCaption->setScale(0.6f);
    helpLayer->addChild(helpCaption, 3);
    nextHelp();
}

// Moves on by one page. Stepping past the last page closes the help, and returns before the click
// because removeHelp makes its own.
void Home::nextHelp() {
    if (!helpLayer) return;
    helps += 1;
    if (helps > kHelpPages) {
        removeHelp();
        return;
    }
    click();
    // Pages are stored under their own number, counted from 1, so the page being left is at helps
    // - 1. On the first page that is slot 0, which is never filled, and nothing is removed.
    if (Sprite* previous = helpPages[helps - 1]) {
        previous->removeFromParent();
        helpPages[helps - 1] = nullptr;
    }
    char picture[40];
    std::snprintf(picture, sizeof picture, "tutorial/tutorial%d.png", helps);
    Sprite* page = Sprite::create(picture);
    page->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 100);
    helpLayer->addChild(page, 2);
    helpPages[helps] = page;
    helpCaption->setString(kHelp[helps - 1].caption);
    // Comes after the page is stored, because swipeHand places the hand relative to that picture.
    swipeHand(helps);
}

void Home::swipeHand(int page) {
    // Once a page has removed the hand, the null test ends the call for the pages that follow.
    if (page < 1 || page > kHelpPages || !helpHand) return;
    const Sprite* picture = helpPages[page];
    const Vec2 p = picture ? picture->getPosition() : Vec2{visibleSize.width / 2, visibleSize.height / 2 + 100};
    // Ends the endless swipe of the page before; otherwise the old and the new movement would both
    // pull at the hand.
    helpHand->stopAllActions();
    ActionInterval* down = MoveBy::create(0.4, {0, -75});
    ActionInterval* up = MoveBy::create(0.4, {0, 75});
    switch (kHelp[page - 1].hand) {
        case HelpPage::Hand::Down:
            // Starts 25 above the picture's centre, swipes to 50 below it and returns. The two
            // moves cancel out, so the hand doesn't drift however long the page stays open.
            helpHand->setPosition(p.x + 100, p.y + 25);
            helpHand->runAction(RepeatForever::create(Sequence::create(down, up)));
            break;
        case HelpPage::Hand::Up:
            // The page before may have hidden the hand, as page 3 does before page 4. Here the
            // stroke goes up first, from 75 below the centre to the centre and back.
            helpHand->setVisible(true);
            helpHand->setPosition(p.x - 50, p.y - 75);
            helpHand->runAction(RepeatForever::create(Sequence::create(up, down)));
            break;
        case HelpPage::Hand::Hidden:
            helpHand->setVisible(false);
            break;
        case HelpPage::Hand::Removed:
            helpHand->removeFromParent();
            helpHand = nullptr;
            break;
        case HelpPage::Hand::Kept:
            break;
    }
}

void Home::removeHelp() {
    if (!helpLayer) return;
    click();
    setKeypadEnabled(true);
    helpLayer->removeAllChildren();
    helpLayer->removeFromParent();
    helpLayer = nullptr;
    // The pages, hand and caption were children of the layer. These pointers are cleared with it,
    // so that reopening the help finds no page of the last visit in the slots.
    helpPages.fill(nullptr);
    helpHand = nullptr;
    helpCaption = nullptr;
    levelMenu->setTouchEnabled(true);
    homeMenu->setTouchEnabled(true);
    settingMenu->setTouchEnabled(true);
    helps = 0;
}

// The credits open on top of the fan and block nothing, so their button can
// be pressed again beside them: one credits layer is enough.
void Home::openCredits() {
    if (creditsLayer) return;
    click();
    creditsLayer = dialogLayer(this, 3);
    Menu* menu = menuIn(creditsLayer, 4);
    addButton(menu, "button/button_close.png", "button/button_close.png",
              {visibleSize.width - 50, visibleSize.height - 150}, 0, [this] { removeCredits(); });
    // Draws the pictures; the close button already stands in its own menu at a higher order.
    AnimCredits();
}

void Home::AnimCredits() {
    if (!creditsLayer) return;
    // The sprite has no picture of its own; the animation below supplies it. Three pictures of
    // 0.25 s each make a loop of 0.75 s.
    Sprite* show = Sprite::createWithTexture(nullptr);
    show->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 50);
    creditsLayer->addChild(show, 2);
    Animation* frames =
        Animation::create({"credits/credits01.jpg", "credits/credits02.jpg", "credits/credits03.jpg"}, 0.25);
    frames->setRestoreOriginalFrame(true);
    show->runAction(RepeatForever::create(Animate::create(frames)));
}

// Touches no menu and no keypad, since openCredits blocked none; the fan underneath is still open
// and active.
void Home::removeCredits() {
    if (!creditsLayer) return;
    click();
    creditsLayer->removeAllChildren();
    creditsLayer->removeFromParent();
    creditsLayer = nullptr;
}

void Home::confirmExit() {
    if (exitLayer) return;
    const float W = visibleSize.width, H = visibleSize.height;
    click();
    // The state has to be read before the next line turns all six inputs off. The other way round,
    // removeConfirmExit would restore a screen that takes no input.
    beforeExit = inputState();
    restore({false, false, false, false, false, false});
    // Order 10 puts the question above the fan (1), the help (2), and the credits and the market
    // (3).
    exitLayer = layerIn(this, 10);
    Menu* menu = menuIn(exitLayer, 1);
    Sprite* panel = Sprite::create("PopUp/pop_up2.png");
    panel->setScale(1.15f);
    panel->setPosition(W / 2, H / 2);
    exitLayer->addChild(panel, 0);
    const Vec2 p = panel->getPosition();
    BitmapLabel* question = BitmapLabel::create("Do you want to exit?", kFont);
    question->setPosition(p.x, p.y + 70);
    question->setScale(0.7f);
    exitLayer->addChild(question, 1);
    addButton(menu, "button/button_yes.png", "button/button_yes_clicked.png", {p.x - 150, p.y - 80}, 0,
              [this] { menuCloseCallback(nullptr); })
        ->setScale(0.5f);
    addButton(menu, "button/button_no.png", "button/button_no_clicked.png", {p.x + 150, p.y - 80}, 0,
              [this] { removeConfirmExit(); })
        ->setScale(0.5f);
}

// Gives back exactly what the confirmation took: on the title view the map's
// menu and scrolling stay off.
void Home::removeConfirmExit() {
    // Without an open confirmation beforeExit may be out of date, so nothing is restored.
    if (!exitLayer) return;
    click();
    restore(beforeExit);
    exitLayer->removeAllChildren();
    exitLayer->removeFromParent();
    exitLayer = nullptr;
}

void Home::menuCloseCallback(Node*) {
    click();
    Director::get()->end();
}

void Home::openMore() {
    openURL(HomeLinks::kMoreGamesPage);
    click();
}

void Home::openMarket() {
    // One market at a time. The pointer is cleared by Market::removeMarket, which needs the link
    // set through SetPointer to do so.
    if (market) return;
    setKeypadEnabled(false);
    // On the way from a start pop-up the item press has clicked already.
    if (!PopUp::openMarketTemp) click();
    market = Market::create();
    market->setPosition(0, 0);
    market->SetPointer(this);
    addChild(market, 3);
    // The home view is hidden as well as blocked. Nothing here undoes that: removeMarket calls
    // setEnableMenu, or reopens the start pop-up if the market was opened from there.
    levelMenu->setTouchEnabled(false);
    homeMenu->setVisible(false);
    homeMenu->setTouchEnabled(false);
    settingMenu->setTouchEnabled(false);
    settingMenu->setVisible(false);
    mapMenu->setTouchEnabled(false);
    mapMenu->setVisible(false);
    setTouchEnabled(false);
    statusLayer->setVisible(false);
}
