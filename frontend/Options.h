// The command line of the game.
#pragma once
#include "platform/RendererChoice.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool help = false;       // print the usage and stop
    bool version = false;    // print the version and stop
    std::string dataDir;     // empty: the user's data folder
    std::string contentDir;  // empty: beside the executable, else where it was installed
    std::optional<std::time_t> clock;
    int level = 0;           // 0: start at the splash, else straight into that level
    bool verbose = false;
    bool stretch = false;    // fill the window exactly, whatever its shape
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
};

// The values the game's options take; the web page reads its address with them too.
// A level number, 1 to 185.
inline bool readLevelNumber(const std::string& text, int& out) {
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || n < 1 || n > 185) return false;
    out = static_cast<int>(n);
    return true;
}
// A whole number of seconds since 1970, 0 or more.
inline bool readEpoch(const std::string& text, std::time_t& out) {
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || n < 0) return false;
    out = static_cast<std::time_t>(n);
    return true;
}

// Parses argv (the desktop's command line); on a bad command line returns false with a message in `error`.
// --help and --version parse (and set their fields) whatever else is there.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
std::string usageText();
