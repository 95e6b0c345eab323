// The in-level tutorial: a dimmed overlay with a panel, a page picture, a
// caption and sometimes a pointing hand, shown before a level's target pop-up.
// Level 1 has three pages turned with the next button; the other levels with a
// tutorial have one. Closing it opens the target pop-up of the play screen.
#pragma once
#include "platform/Geometry.h"
#include "platform/Node.h"

#include <array>

class Play;
namespace engine {
class BitmapLabel;
class KeyValueStore;
class Layer;
class Menu;
class Sprite;
}  // namespace engine

class Tutorial : public engine::Node {
public:
    // The page of the level-1 tutorial; back to 1 whenever an overlay closes.
    static int count;

    static Tutorial* create();
    Tutorial();

    // Opens the tutorial of `level` on the play screen if that level has one
    // to show (levels 1, 9, 17 and 33 only while "tutor1" to "tutor4" are
    // false): adds it to the play layer at z 7, stores it in `play->tutorial`
    // and shows its first page. False when there is none to show; the play
    // screen then opens the target pop-up itself.
    static bool openFor(Play* play, int level, engine::KeyValueStore& store);

    void setpPlay(Play* p) { play = p; }

    // Level 1's pages 1 to 3; any other page closes the overlay.
    void tutorial1(int page);
    // The one-page tutorials; each shows its page only for its own code
    // (4 to 12 in order) and ignores any other.
    void tutorial2(int code);
    void tutorial3(int code);
    void tutorial4(int code);
    void tutorial5(int code);
    void tutorial6(int code);
    void tutorial7(int code);
    void tutorial8(int code);
    void tutorial9(int code);
    void tutorial10(int code);
    // Places and animates the hand for a page code.
    void swipeHand(int code);
    // The next button.
    void openTutor();
    // The skip button, and the end of the pages.
    void removeTutor();

    // False once the overlay has closed: the node then shows nothing.
    bool isOpen() const { return overlay != nullptr; }

    const char* typeName() const override { return "Tutorial"; }

    static constexpr int kPages = 12;

    engine::Size visibleSize;
    // Indexed by page code (1 to 12); slot 0 is unused.
    std::array<engine::Sprite*, kPages + 1> pagePictures{};
    engine::Sprite* hand = nullptr;
    engine::BitmapLabel* caption = nullptr;
    engine::Layer* overlay = nullptr;
    engine::Menu* menu = nullptr;
    Play* play = nullptr;

private:
    // Shows the picture and caption of a page code, then its hand.
    void showPage(int code);
    void removePage(int code);
    // A one-page tutorial acts only on its own code.
    void showOnly(int own, int code);
    void clickSound() const;
};
