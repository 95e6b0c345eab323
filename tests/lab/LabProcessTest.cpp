// nomvale-lab as a designer runs it: the same arguments print the same table
// and CSV however many runs go at once, shards put together are the whole,
// a written run replays to the same board, and runs of every player, item
// plan and sweep value meet the same deals.
#include "platform/PlatformTestSupport.h"
#include "support/Process.h"
#include "tools/lab/Csv.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

using Outcome = nvtest::ProgramOutcome;

// Runs the lab in `dir` with its standard output and error caught.
Outcome lab(const nvtest::TempDir& dir, std::vector<std::string> args) {
    // Relative names in the arguments, such as "one.csv", land in the test's own folder, which is
    // why the tests read them back through `dir /`.
    return nvtest::runProgram(dir.path(), NOMVALE_LAB_BINARY, std::move(args));
}

// A CSV that cannot be read fails the test but does not stop it, so callers check the size of the
// result before they index into it.
std::vector<lab::RunResult> readRuns(const std::string& path) {
    std::istringstream in(nvtest::readFile(path));
    std::vector<lab::RunResult> runs;
    std::string message;
    EXPECT_TRUE(lab::readCsv(in, runs, message)) << message;
    return runs;
}

// Four levels of three runs each, so one player gives 12 rows.
const std::vector<std::string> kSmall = {"--levels", "1,16,57,161", "--runs", "3", "--quiet"};

// Takes the first list by value, so a shared base such as kSmall stays as it was and can be
// extended again for the next command.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LabProcess, HelpVersionAndABadOption) {
    nvtest::TempDir dir;
    const Outcome help = lab(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: nomvale-lab"), std::string::npos);
    EXPECT_NE(help.out.find("--shard K/N"), std::string::npos);
    const Outcome version = lab(dir, {"--version"});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, line end included, so any extra text on standard output fails
    // here.
    EXPECT_EQ(version.out, "nomvale-lab " NOMVALE_VERSION "\n");
    const Outcome bad = lab(dir, {"--levels", "200"});
    // A bad option ends with status 2, and its message goes to standard error with the refused
    // value quoted.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("bad --levels \"200\""), std::string::npos) << bad.err;
}

TEST(LabProcess, TheSameArgumentsGiveTheSameOutputWhateverTheJobs) {
    nvtest::TempDir dir;
    for (const char* player : {"greedy", "human", "random"}) {
        SCOPED_TRACE(player);
        const auto args = with(kSmall, {"--player", player});
        const Outcome one = lab(dir, with(args, {"--jobs", "1", "--csv", "one.csv"}));
        const std::string oneCsv = nvtest::readFile(dir / "one.csv");
        // The same job count as the first run: a difference here means the lab does not repeat
        // itself at all, apart from any effect of running in parallel.
        const Outcome again = lab(dir, with(args, {"--jobs", "1", "--csv", "again.csv"}));
        // Five jobs share 12 runs and may finish them in any order; neither the table nor the CSV
        // may show that order.
        const Outcome many = lab(dir, with(args, {"--jobs", "5", "--csv", "many.csv"}));
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_NE(one.out.find("player " + std::string(player)), std::string::npos);
        EXPECT_EQ(again.out, one.out);
        EXPECT_EQ(many.out, one.out);
        EXPECT_EQ(nvtest::readFile(dir / "again.csv"), oneCsv);
        EXPECT_EQ(nvtest::readFile(dir / "many.csv"), oneCsv);
        // 4 levels x 3 runs = 12 rows. Without this count, CSVs that were equal but held too few
        // runs would pass the comparisons above.
        EXPECT_EQ(readRuns(dir / "one.csv").size(), 12u);
    }
}

TEST(LabProcess, ShardsPutOneAfterTheOtherAreTheWholeRun) {
    nvtest::TempDir dir;
    const auto args = with(kSmall, {"--player", "greedy", "--jobs", "2"});
    ASSERT_EQ(lab(dir, with(args, {"--csv", "all.csv"})).status, 0);
    std::string joined;
    // Shards are numbered from 1, so three of them are 1/3, 2/3 and 3/3.
    for (int k = 1; k <= 3; ++k) {
        const std::string file = "part" + std::to_string(k) + ".csv";
        ASSERT_EQ(lab(dir, with(args, {"--shard", std::to_string(k) + "/3", "--csv", file})).status, 0);
        // The texts are joined as they are, with nothing skipped or sorted. They equal the whole
        // only if the shards hold consecutive runs and repeat no line that the whole has once.
        joined += nvtest::readFile(dir / file);
    }
    EXPECT_EQ(joined, nvtest::readFile(dir / "all.csv"));

    // The table read back from the CSV is the table of the runs.
    const Outcome played = lab(dir, args);
    // No levels, runs or player are given here: what the table says about them has to come from
    // the CSV alone.
    const Outcome read = lab(dir, {"--from-csv", "all.csv", "--quiet"});
    EXPECT_EQ(read.out, played.out);
}

TEST(LabProcess, EveryPlayerItemPlanAndSweepValueMeetsTheSameDeals) {
    nvtest::TempDir dir;
    const std::vector<std::string> levels = {"--levels", "57", "--runs", "4", "--quiet"};
    ASSERT_EQ(lab(dir, with(levels, {"--player", "greedy", "--csv", "greedy.csv"})).status, 0);
    ASSERT_EQ(lab(dir, with(levels, {"--player", "human", "--csv", "human.csv"})).status, 0);
    // The same level, run count and player as greedy.csv, so the item plan is the only thing that
    // differs between the two.
    ASSERT_EQ(lab(dir, with(levels, {"--player", "greedy", "--items", "time=3,fire=2", "--csv", "items.csv"})).status, 0);
    // limit=8..12:2 steps from 8 to 12 by 2, giving 8, 10 and 12. Each value plays the 4 runs,
    // which makes the 12 rows expected below.
    const Outcome sweep = lab(dir, with(levels, {"--player", "greedy", "--sweep", "limit=8..12:2", "--csv", "sweep.csv"}));
    ASSERT_EQ(sweep.status, 0);
    const auto greedy = readRuns(dir / "greedy.csv"), human = readRuns(dir / "human.csv"),
               items = readRuns(dir / "items.csv"), swept = readRuns(dir / "sweep.csv");
    // The loop below indexes all three lists up to 3, so a short file has to stop the test here.
    ASSERT_EQ(greedy.size(), 4u);
    ASSERT_EQ(human.size(), 4u);
    ASSERT_EQ(items.size(), 4u);
    ASSERT_EQ(swept.size(), 12u);
    for (size_t i = 0; i < 4; ++i) {
        // Rows are matched by position: row i of each file is run i of level 57, and must have the
        // same seed and deal whoever plays it.
        EXPECT_EQ(human[i].deal, greedy[i].deal) << i;
        EXPECT_EQ(human[i].seed, greedy[i].seed) << i;
        EXPECT_EQ(items[i].deal, greedy[i].deal) << i;
        // Level 57 offers time, fire and juice: the plan's two are picked.
        EXPECT_EQ(items[i].picked.text(), "time=3+fire=2");
        EXPECT_EQ(greedy[i].picked.text(), "none");
    }
    std::map<int, std::vector<uint32_t>> dealsByValue;
    for (const auto& r : swept) {
        // The swept value must be what the run was really allowed, not just a label on its row.
        EXPECT_EQ(r.allowed, r.variant.value);
        // Rows are added in file order, so each value's deals stay in run order and the lists can
        // be compared directly.
        dealsByValue[r.variant.value].push_back(r.deal);
    }
    // Indexing the map below would quietly add an empty list for a missing value, so the number of
    // values is checked first.
    ASSERT_EQ(dealsByValue.size(), 3u);
    EXPECT_EQ(dealsByValue[8], dealsByValue[10]);
    EXPECT_EQ(dealsByValue[8], dealsByValue[12]);
    // The space after the number ends it, so "limit=8 " cannot match a row for 80.
    for (const char* row : {"limit=8 ", "limit=10 ", "limit=12 "}) EXPECT_NE(sweep.out.find(row), std::string::npos) << row;
    // Level 57 is fixed at 10 time units: the sweep says which values break its row.
    EXPECT_NE(sweep.out.find("fixed row: limit 8 t"), std::string::npos) << sweep.out;
    EXPECT_NE(sweep.out.find("limit=10 "), std::string::npos);
    EXPECT_EQ(sweep.out.find("fixed row: limit 10 t"), std::string::npos);
}

TEST(LabProcess, AWrittenRunReplaysThroughTheDriverToTheSameBoard) {
    nvtest::TempDir dir;
    // --stalls names the folder, inside the temporary one, that the run is written to. The file
    // name is made of the level, the run and the player.
    ASSERT_EQ(lab(dir, {"--levels", "9", "--runs", "1", "--player", "human", "--dump-all", "--stalls", "runs", "--quiet"})
                  .status,
              0);
    const std::string file = dir / "runs/level-9-run-0-human.txt";
    const std::string script = nvtest::readFile(file);
    ASSERT_FALSE(script.empty());
    const std::string marker = "# board at the stop: ";
    const size_t at = script.find(marker);
    ASSERT_NE(at, std::string::npos);
    // Cuts out what lies between the marker and the end of its line. With the 21-character marker
    // at 100 and the line end at 150, that is 150 - 100 - 21 = 29 characters from 121 on.
    const std::string board = script.substr(at + marker.size(), script.find('\n', at) - at - marker.size());
    // The line break in front makes this match a line that begins with "down", not the word
    // somewhere inside a comment.
    EXPECT_NE(script.find("\ndown "), std::string::npos) << "the moves are in the script";
    const Outcome replay = lab(dir, {"--replay", "runs/level-9-run-0-human.txt"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    // The replay must print the board line and nothing else.
    EXPECT_EQ(replay.out, board + "\n");
}

TEST(LabProcess, PlotsAndTheLevelTableAreWritten) {
    nvtest::TempDir dir;
    ASSERT_EQ(lab(dir, {"--levels", "1-3", "--runs", "2", "--player", "greedy", "--quiet", "--csv", "a.csv", "--plot",
                        "a.svg"})
                  .status,
              0);
    // Plays nothing: the plot, the comparison and the level table are all made from the saved
    // runs. The file is compared with itself, which is enough to show the second source named in
    // the output.
    const Outcome png = lab(dir, {"--from-csv", "a.csv", "--compare", "a.csv", "--plot", "a.png", "--table-csv", "t.csv"});
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_NE(png.out.find("beside: a.csv"), std::string::npos);
    // The per-level table: a header and one line a level.
    const std::string table = nvtest::readFile(dir / "t.csv");
    // rfind with position 0 looks only at the start of the text, so this is a prefix test.
    EXPECT_EQ(table.rfind("level,area,fixed,limit,allowed,runs,wins,pass,low,high,", 0), 0u);
    // Level 1 is in area A, fixed, limited by moves to 10, and was run twice. The wins that follow
    // are left open, as they depend on play.
    EXPECT_NE(table.find("\n1,A,1,moves,10,2,"), std::string::npos) << table;
    // One header and levels 1 to 3 make 4 line ends, so the last line must be ended too.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4);
    const std::string svg = nvtest::readFile(dir / "a.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(nvtest::readFile(dir / "a.png").substr(1, 3), "PNG");
}

}  // namespace
