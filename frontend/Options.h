// The command line of the game.
#pragma once
#include "platform/RendererChoice.h"

#include <ctime>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;     // empty: the user's data folder
    std::string contentDir;  // empty: beside the executable
    std::optional<std::time_t> clock;
    int level = 0;           // 0: start at the splash, else straight into that level
    bool verbose = false;
    bool stretch = false;    // the design area over the whole window, not kept at its shape
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
};

// Parses argv; on a bad option returns false with a message in `error`.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();
