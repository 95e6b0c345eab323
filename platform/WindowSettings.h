// What the game window remembers between runs, in a small file of its own: the
// progress store opens only after the first frame, too late for the window.
#pragma once
#include <string>

namespace engine {

struct WindowSettings {
    bool fullscreen = false;

    // A missing file gives the defaults; a damaged one too, and says so in the log.
    static WindowSettings load(const std::string& path);
    // Written whole or not at all (a new file renamed over the old); the folder
    // is made when missing. False, logged, when it cannot be written.
    bool save(const std::string& path) const;
};

}  // namespace engine
