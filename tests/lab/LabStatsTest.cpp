// The lab's arithmetic: the Wilson interval, the tests behind "twice as hard",
// the outliers and the shape of an area.
#include "tools/lab/Report.h"
#include "tools/lab/Stats.h"

#include <gtest/gtest.h>

namespace {

using namespace lab;

// The interval is the 95% one. With no wins in 10 runs its upper end is z²/(n + z²) =
// 3.8415/13.8415 = 0.277533, where z is about 1.96.
TEST(LabStats, WilsonIntervalMatchesKnownValues) {
    struct Case {
        int k, n;
        double low, high;
    };
    // The cases for 0 and 10 wins of 10 mirror each other: 1 - 0.277533 = 0.722467. At these ends
    // the outer bound must be 0 or 1 and not pass it.
    const Case cases[] = {
        {0, 10, 0.0, 0.277533}, {5, 10, 0.236593, 0.763407}, {10, 10, 0.722467, 1.0},
        {81, 263, 0.255289, 0.366210}, {30, 100, 0.218949, 0.395849}, {0, 1, 0.0, 0.793451},
    };
    for (const Case& c : cases) {
        const Interval i = wilson(c.k, c.n);
        EXPECT_NEAR(i.low, c.low, 1e-6) << c.k << "/" << c.n;
        EXPECT_NEAR(i.high, c.high, 1e-6) << c.k << "/" << c.n;
    }
    // No runs: nothing is known.
    EXPECT_EQ(wilson(0, 0).low, 0);
    // With n = 0 there is no rate to divide out, so the widest interval, 0 to 1, is the answer.
    EXPECT_EQ(wilson(0, 0).high, 1);
}

TEST(LabStats, TwiceAsHardOrEasyNeedsTheRunsToShowIt) {
    struct Case {
        int kA, nA, kB, nB;
        bool harder, easier;
    };
    // Side A is judged against side B. In the second case half of B's 60% is 30%, and A's 25% is
    // too close to it for 100 runs to settle. In the sixth, 90% is only 1.8 times 50%.
    const Case cases[] = {
        {10, 100, 60, 100, true, false},   // a tenth against three fifths
        {25, 100, 60, 100, false, false},  // below half of it, but not clearly
        {1, 10, 6, 10, false, false},      // the same rates, too few runs
        {0, 40, 40, 40, true, false},
        {60, 100, 10, 100, false, true},
        {90, 100, 50, 100, false, false},  // more often won, but not twice as often
        {30, 100, 30, 100, false, false},
    };
    for (const Case& c : cases) {
        // Both questions are put to each case, so a pair that is clearly harder must also not
        // count as easier.
        EXPECT_EQ(significantlyHarder(c.kA, c.nA, c.kB, c.nB), c.harder) << c.kA << "/" << c.nA << " vs " << c.kB << "/" << c.nB;
        EXPECT_EQ(significantlyEasier(c.kA, c.nA, c.kB, c.nB), c.easier) << c.kA << "/" << c.nA << " vs " << c.kB << "/" << c.nB;
    }
}

// The wins come first and the losses last. Tests rely on this to change a known winner through the
// first element and a known loser through the last. A loser has fed 4 of 10, a share of 0.4.
std::vector<RunResult> runsOf(int level, int wins, int runs) {
    std::vector<RunResult> out;
    for (int i = 0; i < runs; ++i) {
        RunResult r;
        r.level = level;
        r.run = i;
        r.won = i < wins;
        r.end = r.won ? RunEnd::Won : RunEnd::Lost;
        r.left = r.won ? 6 : 0;
        r.fed = r.won ? 10 : 4;
        r.wanted = 10;
        out.push_back(r);
    }
    return out;
}

// Each level gets the same number of runs, so with 100 runs the win counts read as percentages.
std::map<int, LevelStats> statsOf(const std::vector<std::pair<int, int>>& levelWins, int runs) {
    std::vector<RunResult> all;
    for (const auto& [level, wins] : levelWins) {
        const auto r = runsOf(level, wins, runs);
        all.insert(all.end(), r.begin(), r.end());
    }
    return summarize(all);
}

TEST(LabStats, SummaryCountsWinsStarsAndHowCloseTheLosersCame) {
    std::vector<RunResult> runs = runsOf(12, 3, 5);
    runs[0].left = 2;  // a win without a star
    // The last of the 5 runs is a loss. Ending it without a move makes it the one stall, yet it
    // still counts among the losers below with its share of 9/10.
    runs.back().end = RunEnd::NoMove;
    runs.back().fed = 9;
    const LevelStats s = summarize(runs).at(12);
    EXPECT_EQ(s.runs, 5);
    EXPECT_EQ(s.wins, 3);
    EXPECT_EQ(s.stars, 2);
    EXPECT_EQ(s.stalls, 1);
    // Only winners enter this mean, and only losers the two values after it: (0.4 + 0.9) / 2 =
    // 0.65.
    EXPECT_DOUBLE_EQ(s.leftAtWin, (2 + 6 + 6) / 3.0);
    EXPECT_DOUBLE_EQ(s.loserFed, (0.4 + 0.9) / 2);
    EXPECT_DOUBLE_EQ(s.bestLoser, 0.9);
}

TEST(LabStats, OutliersStandOutFromBothNeighbours) {
    // 11 is far harder than 10 and 12; 14 is harder than 13 only; 16 has no level 17 beside it.
    const auto stats = statsOf({{10, 70}, {11, 5}, {12, 60}, {13, 60}, {14, 10}, {15, 12}, {16, 0}}, 100);
    // Level 11 wins 5% against 70% and 60% beside it. Level 14 wins 10% against 60% before it but
    // 12% after it, so it does not stand out on both sides.
    const std::vector<Outlier> odd = outliers(stats);
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].level, 11);
    EXPECT_TRUE(odd[0].harder);

    const auto easy = statsOf({{20, 10}, {21, 80}, {22, 20}}, 100);
    // Levels 20 and 22 have a neighbour on one side only, so just 21 can be reported.
    ASSERT_EQ(outliers(easy).size(), 1u);
    EXPECT_FALSE(outliers(easy)[0].harder);
}

TEST(LabStats, AnAreaCountsTheRisesFromItsSecondLevelOn) {
    // Area C: 17 is fixed; 18 to 24 should fall. 19 and 23 rise above the level before.
    const auto stats = statsOf({{17, 95}, {18, 90}, {19, 92}, {20, 80}, {21, 70}, {22, 60}, {23, 65}, {24, 40}}, 100);
    const std::vector<AreaStats> areas = areaStats(stats);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].letter, 'C');
    // A rise is a plain comparison with the level before, with no test of significance: 92 after
    // 90 counts, although 100 runs could not prove it.
    EXPECT_EQ(areas[0].rises, (std::vector<int>{19, 23}));
    // All eight levels give 592/800 = 0.74; the designed mean leaves out the fixed level 17 and
    // gives 497/700 = 0.71.
    EXPECT_NEAR(areas[0].meanPass, (95 + 90 + 92 + 80 + 70 + 60 + 65 + 40) / 800.0, 1e-12);
    EXPECT_NEAR(areas[0].designedPass, (90 + 92 + 80 + 70 + 60 + 65 + 40) / 700.0, 1e-12);
}

TEST(LabStats, FixedLevelsAreAreaAThe1stOfEveryAreaAnd66) {
    int fixed = 0;
    for (int n = 1; n <= 185; ++n) fixed += isFixedLevel(n);
    // Areas are 8 levels long. Area A gives 8 fixed levels, the firsts 9, 17, ... 185 give 23, and
    // level 66 one more: 8 + 23 + 1 = 32.
    EXPECT_EQ(fixed, 32);
    for (int n : {1, 8, 9, 66, 177, 185}) EXPECT_TRUE(isFixedLevel(n)) << n;
    for (int n : {10, 16, 65 + 2, 184}) EXPECT_FALSE(isFixedLevel(n)) << n;
    EXPECT_EQ(areaLetter(1), 'A');
    EXPECT_EQ(areaLetter(184), 'W');
}

TEST(LabStats, TwoPassRatesDifferOnlyWhenTheRunsShowIt) {
    EXPECT_TRUE(significantlyDifferent(80, 100, 50, 100));
    EXPECT_FALSE(significantlyDifferent(55, 100, 50, 100));
    // 75% against 25% is a wider gap than the 80% against 50% above, but four runs a side are too
    // few to show it.
    EXPECT_FALSE(significantlyDifferent(3, 4, 1, 4));
}

}  // namespace
