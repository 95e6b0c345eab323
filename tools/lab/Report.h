// The per-level table a designer reads: pass rate and its interval, what was
// left at a win, the star rate and how close the lost runs came; the areas'
// means and their shape; the outliers, the levels never and always won; and,
// with a second set of runs, the two side by side.
#pragma once
#include "tools/lab/Stats.h"

#include <ostream>
#include <string>
#include <vector>

namespace lab {

struct AreaStats {
    char letter = '?';
    int first = 0, last = 0;
    double meanPass = 0;      // all levels of the area that were played
    double designedPass = 0;  // its designed levels only (-1: none played)
    std::vector<int> rises;   // designed levels from the second on that are won more often than the one before
};
std::vector<AreaStats> areaStats(const std::map<int, LevelStats>& stats);

// Two pass rates that differ at two-sided 95 %.
bool significantlyDifferent(int kA, int nA, int kB, int nB);

// The whole report. `other` (may be empty) is a second set of runs to set beside.
void printReport(std::ostream& out, const std::vector<RunResult>& runs, const std::vector<RunResult>& other,
                 const std::string& otherName);

// The per-level table as CSV, one line a level:
//   level,area,fixed,limit,allowed,runs,wins,pass,low,high,left,stars,lost_fed,best_lost,stalls
void printLevelCsv(std::ostream& out, const std::vector<RunResult>& runs);

// What the runs were: "player human, items none" (each kind seen, joined).
std::string describeRuns(const std::vector<RunResult>& runs);

}  // namespace lab
