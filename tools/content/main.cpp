// nomvale-content OUTDIR: writes every picture, sound and the font the game loads.
#include "Generators.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <future>

int main(int argc, char** argv) {
    CLI::App app{"Writes every picture, sound and the font the game loads into OUTDIR.", "nomvale-content"};
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", "nomvale-content " NOMVALE_VERSION, "print the version and exit");
    std::string out;
    app.add_option("OUTDIR", out, "the content folder to write (created if missing)")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "nomvale-content: %s\n%s", e.what(), app.help().c_str());
        return 2;
    }
    // The three parts write disjoint files, so they run side by side.
    auto pictures = std::async(std::launch::async, generatePictures, out);
    auto sounds = std::async(std::launch::async, generateSounds, out);
    auto font = std::async(std::launch::async, generateFont, out);
    const bool ok = pictures.get() & sounds.get() & font.get();
    return ok ? 0 : 1;
}
