// The game binary fed a fixed corpus of bad lines: every line gets exactly one
// answer, each answer is valid JSON, and the game is still there afterwards.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "support/PlatformTestSupport.h"
#include "support/Json.h"
#include "tools/soak/JsonCheck.h"

namespace {

// Mixes lines that are wrong with some that are valid, so the test asks for an answer and not for
// an error. One process gets them all in turn, so order matters: the later cell commands follow
// "level 1", the earlier ones do not.
std::vector<std::string> corpus() {
    // The strings built with a length contain NUL bytes, at which a plain literal would be cut.
    // The length 9 also takes in the literal's own closing NUL.
    std::vector<std::string> lines = {
        "", "   ", "\t\t", std::string("\x00", 1), std::string("tap\x00 1 2", 9), "\x01\x02\x7f\xff\xfe",
        "\x1b[31mred\x1b[0m", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "\xe2\x82", "caf\xc3\xa9",
        "tap", "tap 1", "tap 1 2 3", "tap nan nan", "tap NaN 0", "tap inf 0", "tap -inf 0", "tap 1e999 1",
        "tap 0x10 0x10", "tap 100001 0", "tap 1e5 -1e5", "down 9e18 0", "move -0 -0", "up 1 2",
        "drag 100 100 2147483647 100", "drag 0 0 0 0", "drag nan 0 0 0", "drag 1 2 3",
        "step", "step -1", "step 1e308", "step nan", "step 99999999999999999999", "step 0.0000001", "step 0.5",
        "level", "level 99999999999999999999", "level -5", "level 0", "level 186", "level 1.5",
        "cell 0 0 0 0 1 0", "cell a b c d e f", "board",
        "set", "set a", "set k 99999999999999999999", "set k -2147483649", "set k nan", "set k 2147483647",
        "set \xff\xfe\x01 1", "set \"quoted\\key true", "store",
        "press", "press \xc3\x28", "press button/none.png", "back", "background", "foreground", "tree", "log",
        "map 999", "map -1", "map x",
        "level 1", "board", "cell 0 0 99 0 1 0", "cell 0 0 0 3 4 0", "cell 0 0 1 0 1 0", "cell 99 99 0 0 1 0",
        "cell -1 0 0 0 1 0", "cell 0 0 0 13 1 9", "step 0.5", "tree", "store", "log",
    };
    lines.push_back("press " + std::string(1 << 20, 'a'));
    std::string noise;
    for (int i = 0; i < (1 << 20); ++i) {
        // The unsigned product wraps at 32 bits and its top byte is taken, so the noise is the
        // same in each run: 0x00 for i = 0, 0x9e for i = 1.
        const char c = static_cast<char>((i * 2654435761u) >> 24);
        // A newline would split the noise into several lines and upset the count of one answer per
        // line.
        noise += c == '\n' ? ' ' : c;
    }
    lines.push_back(noise);
    lines.push_back(std::string(1 << 20, ' ') + "step 0.1");
    return lines;
}

TEST(DriverFuzz, EveryBadLineGetsOneValidJsonAnswerAndTheGameLives) {
    // If the game dies, writing to its pipe must fail as a plain error, not kill the test before
    // it can report the line.
    signal(SIGPIPE, SIG_IGN);
    nvtest::TempDir dir;
    nvtest::GameProcess game({"--headless", "--data-dir", dir.path(), "--clock", "1000000"});
    int answered = 0;
    for (const std::string& line : corpus()) {
        const std::string answer = game.askRaw(line + "\n");
        ASSERT_FALSE(answer.empty()) << "no answer to line " << answered << " (the game is gone?)";
        EXPECT_TRUE(soak::JsonCheck::valid(answer)) << "line " << answered << ": " << answer.substr(0, 300);
        // Under 65536 bytes, so a line of 1 MiB cannot be echoed whole.
        EXPECT_LT(answer.size(), 1u << 16) << "line " << answered;
        ++answered;
    }
    const std::string alive = game.askRaw("step 0.25\n");
    EXPECT_TRUE(nvtest::parseJson(alive).contains("t")) << alive;
    // A last line without its newline is still a line.
    game.send("store");
    // Closing the input is what ends the unfinished "store" line.
    game.closeInput();
    const std::string last = game.readLine();
    EXPECT_TRUE(soak::JsonCheck::valid(last)) << last;
    EXPECT_EQ(game.readLine(), "") << "one answer for it, then the end";
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
