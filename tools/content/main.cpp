// nomvale-content OUTDIR: writes every picture, sound and the font the game loads.
#include "Generators.h"

#include <cstdio>
#include <future>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nomvale-content OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    // The three parts write disjoint files, so they run side by side.
    auto pictures = std::async(std::launch::async, generatePictures, out);
    auto sounds = std::async(std::launch::async, generateSounds, out);
    auto font = std::async(std::launch::async, generateFont, out);
    const bool ok = pictures.get() & sounds.get() & font.get();
    return ok ? 0 : 1;
}
