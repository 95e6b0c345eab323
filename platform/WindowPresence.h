// Whether the player has the game in front of them: its window shown, not
// minimised, and holding the focus. Going away calls the application's
// background hook and coming back its foreground hook, once each way, so that
// nothing timed runs on while the player is in another window.
#pragma once
#include <SDL.h>

namespace engine {

class Director;

class WindowPresence {
public:
    enum class Change { Unchanged, Away, Back };

    explicit WindowPresence(Director& director) : director_(director) {}
    // A window event of the game's window; `flags` are the window's flags now.
    Change onWindowEvent(Uint8 event, Uint32 flags);
    bool away() const { return hidden_ || unfocused_; }
    // Away in another window, but its pixels are on the screen.
    bool seen() const { return !hidden_; }

private:
    Director& director_;
    bool hidden_ = false;
    bool unfocused_ = false;
};

}  // namespace engine
