// What the runs of each level add up to, and the tests a designer reads off
// them: the pass rate with its Wilson 95 % interval, and levels that stand
// out from their neighbours. Hardness is the number of tries a win takes
// (1 / pass rate): "twice as hard" means half the pass rate.
#pragma once
#include "tools/lab/LevelRun.h"

#include <map>
#include <vector>

namespace lab {

struct Interval {
    double low = 0, high = 0;
};
// The Wilson score interval of k successes in n tries at z (1.96: 95 %).
Interval wilson(int k, int n, double z = 1.959963984540054);

// One-sided tests at 95 %: a pass rate below half of another's, or above twice it.
bool significantlyHarder(int kA, int nA, int kB, int nB);  // A at most half as often won as B
bool significantlyEasier(int kA, int nA, int kB, int nB);  // A at least twice as often won as B

struct LevelStats {
    int level = 0;
    bool timed = false;
    int allowed = 0;      // the limit the level gave (of the last run seen)
    int runs = 0;
    int wins = 0;
    int stars = 0;        // wins with five or more moves or time units left
    int stalls = 0;       // runs stopped for not getting anywhere, or failed
    double leftAtWin = 0; // mean moves or time left at a win
    double loserFed = 0;  // mean share of the wanted food the lost runs fed
    double bestLoser = 0; // the closest a lost run came
    double passRate() const { return runs ? static_cast<double>(wins) / runs : 0; }
    Interval interval() const { return wilson(wins, runs); }
};

// By level, in level order.
std::map<int, LevelStats> summarize(const std::vector<RunResult>& runs);

struct Outlier {
    int level = 0;
    bool harder = false;  // else easier
};
// Levels twice as hard (or easy) as both their neighbours (the levels one
// below and one above, when both were played), significantly at the runs played.
std::vector<Outlier> outliers(const std::map<int, LevelStats>& stats);

// The 32 levels the table fixes: all of area A, the first of every other area, and 66.
bool isFixedLevel(int level);
char areaLetter(int level);

}  // namespace lab
