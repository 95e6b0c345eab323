/*
 * Declares the command line in one place and uses it both to print the help and to parse. describe
 * ties options to the fields of an Options, directly for plain flags and folders, through a
 * checking callback for the clock, level and renderer. usageText runs it on a throwaway Options,
 * while parseOptions fills a local one and hands it over only when parsing succeeded.
 */
#include "frontend/Options.h"

#include "frontend/CommandLine.h"

#include <CLI/CLI.hpp>

namespace {

// The game's options, each writing into `out` as it is read.
void describe(CLI::App& app, Options& out) {
    // The callbacks below keep a reference to `out`, so it must stay alive until the parse is
    // over.
    app.description("Nomvale, a match-three puzzle game: feed the hungry animals.");
    app.set_help_flag("-h,--help", "print this help and exit");
    // The version text is printed by the program; here the flag only stops the parse.
    app.set_version_flag("--version", std::string(), "print the version and exit");
    // A repeated option means its last value, as in most programs.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--headless", out.headless, "no window and no sound: read driver commands on standard input");
    app.add_option("--data-dir", out.dataDir, "keep saved progress in DIR")->type_name("DIR");
    app.add_option("--content", out.contentDir, "load pictures, sounds and the font from DIR")->type_name("DIR");
    app.add_option_function<std::string>(
           "--clock",
           [&out](const std::string& v) {
               // Read into a local first, so that `out.clock` stays empty unless a valid time was
               // given; 0 is a valid time and differs from no clock at all.
               std::time_t epoch = 0;
               if (!readEpoch(v, epoch)) throw CLI::ValidationError("--clock needs a whole number of seconds since 1970");
               out.clock = epoch;
           },
           "start the virtual wall clock at EPOCH, in seconds since 1970 (headless)")
        ->type_name("EPOCH");
    app.add_option_function<std::string>(
           "--level",
           [&out](const std::string& v) {
               // Text such as "12x", "0" or "186" is refused here, and `out.level` is then left as
               // it was.
               if (!readLevelNumber(v, out.level))
                   throw CLI::ValidationError("--level needs a level number from 1 to 185");
           },
           "go straight into level N (a developer's entry)")
        ->type_name("N");
    app.add_option_function<std::string>(
           "--renderer",
           [&out](const std::string& v) {
               if (!engine::parseRendererChoice(v, out.renderer))
                   throw CLI::ValidationError("--renderer needs auto, gl or software");
           },
           "gl, software, or auto (the default): software where GL would not use a GPU")
        ->type_name("auto|gl|software");
    app.add_flag("--stretch", out.stretch, "fill the window exactly, whatever its shape");
    app.add_flag("--verbose", out.verbose, "log debug lines to standard error");
}

}  // namespace

std::string usageText() {
    CLI::App app{"", "nomvale"};
    // Nothing is parsed here; describe just needs fields to bind to.
    Options ignored;
    describe(app, ignored);
    return app.help();
}

// On failure `out` keeps its old contents, because the options are collected in `parsed` and
// copied at the end.
bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    CLI::App app{"", "nomvale"};
    Options parsed;
    describe(app, parsed);
    CommandLineAsk ask;
    if (!readCommandLine(app, [&] { app.parse(argc, argv); }, ask, error)) return false;
    // The help and version flags are bound to no field in describe; what was asked for comes back
    // through `ask`.
    parsed.help = ask == CommandLineAsk::Help;
    parsed.version = ask == CommandLineAsk::Version;
    out = parsed;
    return true;
}
