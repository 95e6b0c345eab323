// Every program's command line as a shell sees it: --help and --version answer
// on standard output and exit 0, a wrong command line says why with the usage
// on standard error and exits 2, and a right one runs.
#include "platform/PlatformTestSupport.h"
#include "support/Process.h"

#include <string>
#include <vector>

namespace {

// Selects which checks the loop makes on the two captured streams. Usage and Version need an empty
// standard error, Refusal needs an empty standard output, and Nothing only rules out a usage text
// on standard error.
enum class Says { Usage, Version, Refusal, Nothing };

struct Case {
    // Has to hold with any working folder: runProgram changes into the scratch folder before
    // execv, so a relative path would be looked up there. An empty string makes the loop skip the
    // case.
    const char* binary;
    std::vector<std::string> args;
    int status;
    Says says;
    // Compared whole for Version, so the newline at the end counts; searched for as a part of the
    // stream for Usage and Refusal; not read for Nothing.
    std::string text;  // the version line; or what the refusal names
};

TEST(CommandLines, HelpVersionAndWrongOptionsOfEveryProgram) {
    const std::string version = NOMVALE_VERSION;
    const Case cases[] = {
        {NOMVALE_BINARY, {"--help"}, 0, Says::Usage, "Usage: nomvale"},
        {NOMVALE_BINARY, {"-h"}, 0, Says::Usage, "Usage: nomvale"},
        {NOMVALE_BINARY, {"--version"}, 0, Says::Version, "nomvale " + version + "\n"},
        {NOMVALE_BINARY, {"--bogus"}, 2, Says::Refusal, "not expected: --bogus"},
        {NOMVALE_BINARY, {"--level", "999"}, 2, Says::Refusal, "--level needs a level number from 1 to 185"},
        {NOMVALE_BINARY, {"--headless", "--data-dir", "data", "--stretch"}, 0, Says::Nothing, ""},

        {NOMVALE_LAB_BINARY, {"--help"}, 0, Says::Usage, "Usage: nomvale-lab"},
        {NOMVALE_LAB_BINARY, {"--version"}, 0, Says::Version, "nomvale-lab " + version + "\n"},
        {NOMVALE_LAB_BINARY, {"--bogus"}, 2, Says::Refusal, "not expected: --bogus"},
        {NOMVALE_LAB_BINARY, {"--runs", "0"}, 2, Says::Refusal, "bad --runs \"0\""},

        {NOMVALE_SOAK_BINARY, {"--help"}, 0, Says::Usage, "Usage: nomvale-soak"},
        {NOMVALE_SOAK_BINARY, {"play", "--help"}, 0, Says::Usage, "Usage: nomvale-soak play"},
        {NOMVALE_SOAK_BINARY, {"--version"}, 0, Says::Version, "nomvale-soak " + version + "\n"},
        {NOMVALE_SOAK_BINARY, {}, 2, Says::Refusal, "A subcommand is required"},
        {NOMVALE_SOAK_BINARY, {"fly"}, 2, Says::Refusal, "A subcommand is required"},
        {NOMVALE_SOAK_BINARY, {"play", "--runs", "0"}, 2, Says::Refusal, "--runs"},
        {NOMVALE_SOAK_BINARY, {"play", "--jobs", "four"}, 2, Says::Refusal, "--jobs"},
        {NOMVALE_SOAK_BINARY, {"durability", "--runs", "5"}, 2, Says::Refusal, "--runs"},
        {NOMVALE_SOAK_BINARY, {"durability", "--kills", "0", "--seed", "3"}, 0, Says::Nothing, ""},

        {NOMVALE_CONTENT_BINARY, {"--help"}, 0, Says::Usage, "Usage: nomvale-content"},
        {NOMVALE_CONTENT_BINARY, {"--version"}, 0, Says::Version, "nomvale-content " + version + "\n"},
        {NOMVALE_CONTENT_BINARY, {}, 2, Says::Refusal, "OUTDIR is required"},
        {NOMVALE_CONTENT_BINARY, {"a", "b"}, 2, Says::Refusal, "not expected: b"},
        {NOMVALE_CONTENT_BINARY, {"--bogus", "out"}, 2, Says::Refusal, "not expected: --bogus"},
    };
    for (const Case& c : cases) {
        // A build that borrows another's content has no generator of its own.
        if (std::string(c.binary).empty()) continue;
        // This joined line only labels failures. The program gets c.args as separate strings with
        // no shell between, so nothing here needs quoting.
        std::string line = c.binary;
        for (const std::string& a : c.args) line += " " + a;
        SCOPED_TRACE(line);
        // A new folder for each case, removed at the end of the pass: a relative path such as
        // "data" after --data-dir lands in it, and no case sees files left by an earlier one.
        nvtest::TempDir dir;
        const nvtest::ProgramOutcome o = nvtest::runProgram(dir.path(), c.binary, c.args);
        // A program that cannot be started fails here too: runProgram's child exits 127 when execv
        // fails and 126 when chdir does, and a death by signal reads -1. The table expects only 0
        // or 2.
        EXPECT_EQ(o.status, c.status) << o.err;
        switch (c.says) {
            case Says::Usage:
                EXPECT_NE(o.out.find(c.text), std::string::npos) << o.out;
                EXPECT_NE(o.out.find("--help"), std::string::npos) << o.out;
                EXPECT_EQ(o.err, "");
                break;
            case Says::Version:
                EXPECT_EQ(o.out, c.text);
                EXPECT_EQ(o.err, "");
                break;
            case Says::Refusal:
                EXPECT_NE(o.err.find(c.text), std::string::npos) << o.err;
                EXPECT_NE(o.err.find("Usage: "), std::string::npos) << o.err;
                EXPECT_EQ(o.out, "");
                break;
            case Says::Nothing:
                // Standard error may hold other text, and standard output is not looked at; a run
                // that was accepted must only not end in the usage.
                EXPECT_EQ(o.err.find("Usage: "), std::string::npos) << o.err;
                break;
        }
    }
}

}  // namespace
