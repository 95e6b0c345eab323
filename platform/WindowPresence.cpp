#include "platform/WindowPresence.h"

#include "platform/Director.h"

namespace engine {

WindowPresence::Change WindowPresence::onWindowEvent(Uint8 event, Uint32 flags) {
    const bool wasAway = away();
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Some window managers say "shown" while the window is still iconified.
            if (!(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            // Focus comes only to a window on the screen, whatever was said before.
            if (!(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) hidden_ = false;
            break;
        default: break;
    }
    if (away() == wasAway) return Change::Unchanged;
    if (away()) {
        director_.enterBackground();
        return Change::Away;
    }
    director_.enterForeground();
    return Change::Back;
}

}  // namespace engine
