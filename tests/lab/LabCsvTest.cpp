// The lab's CSV: every run comes back from its line as it went in, shards'
// files read one after the other, and bad lines are named.
#include "tools/lab/Csv.h"
#include "tools/lab/Random.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace lab;

// Draws the fields from rng in a fixed order, so one seed gives the same runs each time. Adding,
// removing or moving a draw changes the runs that come after it in the tests below.
RunResult randomRun(Rng& rng) {
    RunResult r;
    r.level = 1 + rng.below(184);
    r.run = rng.below(1000);
    r.seed = static_cast<uint32_t>(rng.next());
    r.player = static_cast<PlayerKind>(rng.below(4));
    for (int& l : r.items.level) l = rng.below(2) ? 0 : 1 + rng.below(5);
    for (int& l : r.picked.level) l = rng.below(2) ? 0 : 1 + rng.below(5);
    r.timed = rng.below(2);
    r.allowed = rng.below(70);
    r.end = static_cast<RunEnd>(rng.below(6));
    // Taken from end, not drawn, because a line whose won and end disagree is refused, as the
    // bad-line test checks.
    r.won = r.end == RunEnd::Won;
    r.left = rng.below(60);
    r.swaps = rng.below(80);
    r.rainbows = rng.below(5);
    r.frames = rng.below(100000);
    r.wanted = 1 + rng.below(400);
    // The + 1 lets fed reach wanted: with wanted at 1 the draw is 0 or 1.
    r.fed = rng.below(r.wanted + 1);
    // Half of the runs keep the default variant, so lines with and without a varied field are both
    // tried.
    if (rng.below(2)) r.variant = {static_cast<Variant::Field>(1 + rng.below(5)), 1 + rng.below(400)};
    r.deal = static_cast<uint32_t>(rng.next());
    return r;
}

TEST(LabCsv, EveryRunComesBackFromItsLine) {
    Rng rng(7);
    for (int i = 0; i < 500; ++i) {
        const RunResult r = randomRun(rng);
        const std::string line = csvLine(r);
        RunResult back;
        std::string message;
        ASSERT_TRUE(parseCsvLine(line, back, message)) << line << ": " << message;
        EXPECT_EQ(back, r) << line;
        // Writing the parsed run again must give the same text, which also shows a difference that
        // the run's == might not look at.
        EXPECT_EQ(csvLine(back), line);
    }
}

TEST(LabCsv, FilesOfShardsReadOneAfterTheOther) {
    Rng rng(3);
    std::vector<RunResult> runs;
    std::string text;
    for (int shard = 0; shard < 3; ++shard) {
        // Each shard brings its own header, so the reader meets headers in the middle of the
        // stream too. They end in \r\n while the runs end in \n, so both line endings are read.
        text += std::string(kCsvHeader) + "\r\n";
        for (int i = 0; i < 4; ++i) {
            runs.push_back(randomRun(rng));
            text += csvLine(runs.back()) + "\n";
        }
    }
    std::istringstream in(text);
    std::vector<RunResult> back;
    std::string message;
    ASSERT_TRUE(readCsv(in, back, message)) << message;
    EXPECT_EQ(back, runs);
}

TEST(LabCsv, ABadLineIsNamedWithItsNumber) {
    Rng rng(5);
    RunResult good = randomRun(rng);
    // Fixed as lost so that a 1 in field 7 contradicts the end. A run drawn as won would already
    // have it, and that bad line would be a good one.
    good.end = RunEnd::Lost;
    good.won = false;
    const std::string line = csvLine(good);
    // Splits the good line at its commas, changes one field and joins it again. Fields count from
    // 0, and the index is not checked, so it must be below the number of columns.
    auto replaceField = [&](int field, const std::string& value) {
        std::vector<std::string> f;
        std::stringstream in(line);
        for (std::string part; std::getline(in, part, ',');) f.push_back(part);
        f[static_cast<size_t>(field)] = value;
        std::string out;
        for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
        return out;
    };
    const std::string bad[] = {
        "1,2,3",                       // too few fields
        replaceField(0, "186"),        // no such level
        replaceField(3, "robot"),      // no such player
        replaceField(4, "gold=2"),     // no such item
        replaceField(5, "turns"),      // neither moves nor time
        replaceField(7, "1"),          // won, but the end says lost
        replaceField(8, "exploded"),   // no such end
        replaceField(12, "-4"),        // frames below zero
        replaceField(15, "speed=3"),   // no such field to vary
        replaceField(17, "xyz"),       // not a hash
    };
    for (const std::string& b : bad) {
        std::istringstream in(std::string(kCsvHeader) + "\n" + line + "\n" + b + "\n");
        std::vector<RunResult> runs;
        std::string message;
        EXPECT_FALSE(readCsv(in, runs, message)) << b;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the message begins with the line number.
        EXPECT_EQ(message.rfind("line 3: ", 0), 0u) << b << ": " << message;
    }
}

}  // namespace
