/*
 * Shows the tutorial overlay on top of a level and steps through its pages. openFor looks the
 * level up in a table, adds a Tutorial to the Play and calls the method for that page code, which
 * ends in showPage to set picture, caption and the moving hand. The next button goes to openTutor
 * and the skip button to removeTutor, which takes the overlay down and lets the Play open its
 * pop-up. A null overlay marks a closed tutorial, and the methods that touch it check for that
 * first.
 */
#include "frontend/Tutorial.h"

#include "board/Play.h"
#include "board/PopUp.h"
#include "frontend/Home.h"
#include "frontend/ScreenParts.h"
#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/Store.h"

using namespace engine;

// The page level 1's tutorial is on, shared by all tutorials. It starts at 1 because openFor shows
// page 1 itself; openTutor raises it and removeTutor sets it back.
int Tutorial::count = 1;

namespace {

struct Page {
    const char* picture;
    const char* caption;
};

// By page code: 1 to 3 are level 1's pages, 4 to 12 the one-page tutorials.
constexpr Page kPageTable[Tutorial::kPages + 1] = {
    {"", ""},
    {"tutorial/tutorial1.png", "Swipe to match food"},
    {"tutorial/tutorial2.png", "Swipe to match & get \n+3 value of food"},
    {"tutorial/tutorial3.png", "Touch the rainbow food \nto choose 1 color of food"},
    {"tutorial/tutorial4.png", "Match the food to remove ice"},
    {"tutorial/tutorial5.png", "Match the food will \nreduce -2 value of food"},
    {"tutorial/tutorial6.png", "If match the bubble, \nthe foods will be frozen"},
    {"tutorial/tutorial9.png", "Match the gray food \nto get 1 food"},
    {"tutorial/tutorial10.png", "Frozen lv. 2 \nmatch twice to remove"},
    {"tutorial/tutorial11.png", "Bomb move and time \nreduce -1 value move or time"},
    {"tutorial/tutorial12.png", "Frozen lv. 3 \n3x match to remove"},
    {"gem/poison.png", "Big Poison\nmatch this will set\nthe bar food to 0"},
    {"gem/shuffle.png", "Shuffle\nmatch to shuffle the foods"},
};

// Which levels open a tutorial, the key that turns it off (none: always
// shown) and the page code of the opening call.
struct Trigger {
    int level;
    const char* key;
    int code;
};
// The code is also the index into kPageTable. A new row needs a case in openFor's switch, or the
// panel opens without a page, and its level in openTutor's switch, or the next button does nothing
// but click.
constexpr Trigger kTriggers[] = {
    {1, "tutor1", 1},  {9, "tutor2", 4},     {17, "tutor3", 5},    {33, "tutor4", 6},
    {49, nullptr, 7},  {57, nullptr, 8},     {65, nullptr, 9},     {73, nullptr, 10},
    {113, nullptr, 11}, {121, nullptr, 12},
};

// Each stroke moves the hand this far and the opposite stroke brings it back, so a full loop takes
// 0.8 s and ends where it began.
constexpr float kHandTravel = 75;
constexpr double kHandStroke = 0.4;

}  // namespace

Tutorial* Tutorial::create() {
    auto* t = new Tutorial();
    t->autorelease();
    return t;
}

// Builds the frame that stays the same for every page; picture and caption text come later from
// showPage. Depth on the overlay goes from the veil at -1 through the panel at 0, the title at 1,
// and the buttons and page picture at 2 to the hand and caption at 3.
Tutorial::Tutorial() {
    visibleSize = Director::get()->getVisibleSize();
    const float w = visibleSize.width, h = visibleSize.height;

    overlay = screen::layerIn(this, 5);
    menu = screen::menuIn(overlay, 2);

    Sprite* panel = screen::addPicture(overlay, "PopUp/pop_up.png", {w / 2, h / 2}, 0);
    const Vec2 p = panel->getPosition();

    Sprite* title = Sprite::create("tutorial/title.png");
    title->setPosition(w / 2, h / 2 + 275);
    overlay->addChild(title, 1);

    MenuItemImage* next =
        MenuItemImage::create("tutorial/button_next.png", "tutorial/button_next.png", this, &Tutorial::openTutor);
    next->setPosition(p.x + 100, p.y - 200);
    next->setScale(0.6f);
    menu->addChild(next, 1);
    MenuItemImage* skip =
        MenuItemImage::create("tutorial/button_skip.png", "tutorial/button_skip.png", this, &Tutorial::removeTutor);
    skip->setPosition(p.x + 250, p.y - 200);
    skip->setScale(0.6f);
    menu->addChild(skip, 1);

    hand = Sprite::create("tutorial/tangan.png");
    hand->setPosition(w / 2, h / 2);
    hand->setScale(0.7f);
    overlay->addChild(hand, 3);

    caption = BitmapLabel::create("", "font/geek.fnt", TextAlignment::Center);
    caption->setPosition(w / 2, h / 2 - 50);
    caption->setScale(0.6f);
    overlay->addChild(caption, 3);

    LayerColor* veil = LayerColor::create({0, 0, 0, 200});
    veil->setPosition(0, 0);
    overlay->addChild(veil, -1);
}

// Returns true only when a tutorial was opened. A null play, a level without a row, or a key
// already stored as true gives false. The store is only read here.
bool Tutorial::openFor(Play* play, int level, KeyValueStore& store) {
    if (!play) return false;
    for (const Trigger& t : kTriggers) {
        if (t.level != level) continue;
        if (t.key && store.getBoolForKey(t.key, false)) return false;
        Tutorial* tutorial = create();
        play->addChild(tutorial, 7);
        play->tutorial = tutorial;
        tutorial->setpPlay(play);
        // Each method shows its page only when given its own code, so the number in the name and
        // the code must be paired as here: tutorial2 takes 4, tutorial10 takes 12.
        switch (t.code) {
            case 1: tutorial->tutorial1(1); break;
            case 4: tutorial->tutorial2(4); break;
            case 5: tutorial->tutorial3(5); break;
            case 6: tutorial->tutorial4(6); break;
            case 7: tutorial->tutorial5(7); break;
            case 8: tutorial->tutorial6(8); break;
            case 9: tutorial->tutorial7(9); break;
            case 10: tutorial->tutorial8(10); break;
            case 11: tutorial->tutorial9(11); break;
            case 12: tutorial->tutorial10(12); break;
            default: break;
        }
        return true;
    }
    return false;
}

// Pages

void Tutorial::tutorial1(int page) {
    // showPage clears only the picture of the page it is about to show, so the previous page has
    // to be removed here. Any number outside 1 to 3 closes the tutorial, which is how pressing
    // next on page 3 ends it.
    switch (page) {
        case 1: break;
        case 2: removePage(1); break;
        case 3: removePage(2); break;
        default: removeTutor(); return;
    }
    showPage(page);
}

void Tutorial::tutorial2(int code) { showOnly(4, code); }
void Tutorial::tutorial3(int code) { showOnly(5, code); }
void Tutorial::tutorial4(int code) { showOnly(6, code); }
void Tutorial::tutorial5(int code) { showOnly(7, code); }
void Tutorial::tutorial6(int code) { showOnly(8, code); }
void Tutorial::tutorial7(int code) { showOnly(9, code); }
void Tutorial::tutorial8(int code) { showOnly(10, code); }
void Tutorial::tutorial9(int code) { showOnly(11, code); }
void Tutorial::tutorial10(int code) { showOnly(12, code); }

// Any code but the method's own is ignored and leaves the overlay as it is.
void Tutorial::showOnly(int own, int code) {
    if (code == own) showPage(code);
}

void Tutorial::showPage(int code) {
    // A closed overlay has nothing left to show a page on.
    if (!overlay) return;
    // Showing the same page twice would otherwise leave the first picture on the overlay with no
    // pointer to it. The code must be 1 to kPages, as it indexes both tables unchecked.
    removePage(code);
    Sprite* picture = Sprite::create(kPageTable[code].picture);
    picture->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 100);
    overlay->addChild(picture, 2);
    pagePictures[code] = picture;
    caption->setString(kPageTable[code].caption);
    // Has to come after pagePictures is set, because the hand is placed relative to the page's
    // picture.
    swipeHand(code);
}

// Does nothing for a page that is not showing; clearing the entry makes a second call harmless.
void Tutorial::removePage(int code) {
    if (!overlay || !pagePictures[code]) return;
    overlay->removeChild(pagePictures[code], true);
    pagePictures[code] = nullptr;
}

// The hand

void Tutorial::swipeHand(int code) {
    if (!hand) return;
    // These build new actions on each call, so that every sequence gets its own.
    const auto down = [] { return MoveBy::create(kHandStroke, {0, -kHandTravel}); };
    const auto up = [] { return MoveBy::create(kHandStroke, {0, kHandTravel}); };
    // Without its page picture the hand stands where that picture would.
    const auto pictureAt = [this](int page) {
        Sprite* picture = page >= 1 && page <= kPages ? pagePictures[page] : nullptr;
        return picture ? picture->getPosition() : Vec2(visibleSize.width / 2, visibleSize.height / 2 + 100);
    };
    switch (code) {
        case 1: {
            // A running stroke would add to the new one and make the hand drift.
            hand->stopAllActions();
            // With the picture at (w/2, h/2 + 100) the hand starts at (w/2 + 100, h/2 + 125),
            // strokes down to h/2 + 50 and returns.
            const Vec2 at = pictureAt(1);
            hand->setPosition(at.x + 100, at.y + 25);
            hand->runAction(RepeatForever::create(Sequence::create(down(), up())));
            break;
        }
        case 2:
        case 4:
        case 5:
        case 6: {
            hand->stopAllActions();
            if (code == 2 || code == 4) hand->setVisible(true);
            // Here the stroke goes upwards first: from (w/2 - 50, h/2 + 25) to h/2 + 100 and back.
            const Vec2 at = pictureAt(code);
            hand->setPosition(at.x - 50, at.y - 75);
            hand->runAction(RepeatForever::create(Sequence::create(up(), down())));
            break;
        }
        case 3:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
            // These pages show no swipe. The hand is only hidden, not removed, so a later page can
            // bring it back.
            hand->setVisible(false);
            hand->stopAllActions();
            break;
        default:
            // An unknown code takes the hand away for good. The pointer must be cleared, since the
            // removed sprite may be gone and later calls test it.
            hand->stopAllActions();
            if (overlay) overlay->removeChild(hand, true);
            hand = nullptr;
            break;
    }
}

// Buttons

void Tutorial::clickSound() const { Home::playEffect("sound/click.ogg"); }

// The next button. The level is read from PopUp::levelDatabase, not from the one openFor was
// given. Level 1 moves on a page: count goes 1, 2, 3, and at 4 tutorial1 closes the overlay. The
// other levels have one page, so next closes them just as skip does.
void Tutorial::openTutor() {
    if (!overlay) return;
    clickSound();
    switch (PopUp::levelDatabase) {
        case 1:
            count += 1;
            tutorial1(count);
            break;
        case 9:
        case 17:
        case 33:
        case 49:
        case 57:
        case 65:
        case 73:
        case 113:
        case 121:
            removeTutor();
            break;
        default:
            break;
    }
}

void Tutorial::removeTutor() {
    // Only the first close opens the target pop-up.
    if (!overlay) return;
    clickSound();
    if (hand) hand->stopAllActions();
    // The members are cleared before the nodes go, so nothing can reach a removed node through
    // them; the local pointer is what the removal works on.
    Layer* closing = overlay;
    overlay = nullptr;
    menu = nullptr;
    hand = nullptr;
    caption = nullptr;
    pagePictures.fill(nullptr);
    closing->removeAllChildrenWithCleanup(true);
    closing->removeFromParentAndCleanup(true);
    // Comes after the overlay is gone, so the pop-up does not open beneath it.
    if (play) play->callPopUp();
    count = 1;
}
