// The command line: every option and its forms, a missing value, a bad value, an unknown option.
#include "frontend/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to parseOptions and checks three results together: the return value, the
// filled Options and the error text. Each test or table row starts with a fresh Options and an
// empty error string, so nothing carries over from one command line to the next. The parse helper
// turns a plain list of strings into the argc and argv form, which lets the tables hold just what
// a user would type. One table covers accepted lines, another covers refused lines with their
// exact messages.
bool parse(std::vector<std::string> args, Options& out, std::string& error) {
    // The program name takes argv[0]. It must go in before the pointers are collected, because
    // inserting can move the strings and leave earlier pointers dangling.
    args.insert(args.begin(), "nomvale");
    std::vector<char*> argv;
    // The pointers refer to this function's own copy of the list, so they stay valid through the
    // call and the case tables cannot be changed by it. No null pointer ends the array; the count
    // is the only bound.
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(Options, NoArgumentsMeanTheWindowFromTheSplash) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
    EXPECT_FALSE(o.verbose);
    EXPECT_FALSE(o.stretch);
    // Zero lies outside the accepted range of 1 to 185, so it can stand for no level chosen.
    EXPECT_EQ(o.level, 0);
    // The clock is optional rather than zero by default because "--clock 0" is a valid request.
    EXPECT_FALSE(o.clock.has_value());
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.contentDir.empty());
    EXPECT_EQ(o.renderer, engine::RendererChoice::Auto);
}

TEST(Options, EachOptionSetsItsField) {
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const Options&)> holds;
    };
    // The rows include both ends of the level range, 1 and 185. A repeated option keeps its last
    // value, so 3 then 9 gives 9, and only the first equals sign splits, so "--data-dir=/a=b"
    // gives "/a=b". An empty optional never equals 0, so the "--clock 0" row also proves that the
    // clock was set.
    const Case cases[] = {
        {{"--headless"}, [](const Options& o) { return o.headless; }},
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"-h"}, [](const Options& o) { return o.help; }},
        {{"--version"}, [](const Options& o) { return o.version; }},
        // Help and version win over whatever else is there, even a wrong option.
        {{"--level", "7", "--help"}, [](const Options& o) { return o.help; }},
        {{"--level", "0", "--help"}, [](const Options& o) { return o.help; }},
        {{"--renderer", "vulkan", "--version"}, [](const Options& o) { return o.version; }},
        {{"--bogus", "--version"}, [](const Options& o) { return o.version; }},
        {{"--stretch"}, [](const Options& o) { return o.stretch && !o.headless; }},
        {{"--verbose"}, [](const Options& o) { return o.verbose; }},
        {{"--data-dir", "/some/where"}, [](const Options& o) { return o.dataDir == "/some/where"; }},
        {{"--content", "c d"}, [](const Options& o) { return o.contentDir == "c d"; }},
        {{"--level", "1"}, [](const Options& o) { return o.level == 1; }},
        {{"--level", "185"}, [](const Options& o) { return o.level == 185; }},
        {{"--level=12"}, [](const Options& o) { return o.level == 12; }},
        {{"--level", "3", "--level", "9"}, [](const Options& o) { return o.level == 9; }},
        {{"--data-dir=/a=b"}, [](const Options& o) { return o.dataDir == "/a=b"; }},
        {{"--clock", "0"}, [](const Options& o) { return o.clock == 0; }},
        {{"--clock", "1700000000"}, [](const Options& o) { return o.clock == 1700000000; }},
        {{"--renderer", "auto"}, [](const Options& o) { return o.renderer == engine::RendererChoice::Auto; }},
        {{"--renderer", "gl"}, [](const Options& o) { return o.renderer == engine::RendererChoice::Gl; }},
        {{"--renderer", "software"}, [](const Options& o) { return o.renderer == engine::RendererChoice::Software; }},
        {{"--headless", "--level", "7", "--verbose"},
         [](const Options& o) { return o.headless && o.level == 7 && o.verbose; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Options o;
        std::string error;
        // A refused row ends the whole test here, since its fields would mean nothing.
        ASSERT_TRUE(parse(c.args, o, error)) << error;
        EXPECT_TRUE(c.holds(o));
        // This also covers the help and version rows that contain a wrong option: no message may
        // be left behind.
        EXPECT_TRUE(error.empty());
    }
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Levels 0 and 186 sit just outside the range, "12x" has trailing text, and the twenty-digit
    // number is too big for 64 bits; all four get the same message. "--head" shows that a
    // shortened option name is not accepted.
    const Case cases[] = {
        {{"--data-dir"}, "--data-dir: 1 required DIR missing"},
        {{"--content"}, "--content: 1 required DIR missing"},
        {{"--level"}, "--level: 1 required N missing"},
        {{"--clock"}, "--clock: 1 required EPOCH missing"},
        {{"--renderer"}, "--renderer: 1 required auto|gl|software missing"},
        {{"--level", "0"}, "--level needs a level number from 1 to 185"},
        {{"--level", "186"}, "--level needs a level number from 1 to 185"},
        {{"--level", "12x"}, "--level needs a level number from 1 to 185"},
        {{"--level", "99999999999999999999"}, "--level needs a level number from 1 to 185"},
        {{"--clock", "-1"}, "--clock needs a whole number of seconds since 1970"},
        {{"--clock", "soon"}, "--clock needs a whole number of seconds since 1970"},
        {{"--renderer", "vulkan"}, "--renderer needs auto, gl or software"},
        {{"--fullscreen"}, "The following argument was not expected: --fullscreen"},
        {{"level"}, "The following argument was not expected: level"},
        {{"--headless", "--bogus"}, "The following argument was not expected: --bogus"},
        {{"--head"}, "The following argument was not expected: --head"},
    };
    for (const Case& c : cases) {
        // The last argument is the one at fault, as in "--headless --bogus".
        SCOPED_TRACE(c.args.back());
        Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Options, TheUsageNamesEveryOption) {
    const std::string usage = usageText();
    // This list is kept by hand, so a new option must be added here before the test can notice it
    // missing from the usage text.
    for (const char* option : {"--headless", "--data-dir", "--content", "--clock", "--level", "--renderer", "--stretch",
                               "--verbose", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
