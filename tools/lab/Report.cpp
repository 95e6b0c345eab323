/*
 * Turns runs into text: a table by level for reading, the same figures as CSV, and summaries by
 * area. Both printers pass the runs through summarize and walk the resulting map, so rows come out
 * in level order. printReport then derives its later sections from that same map, and uses a
 * second set of runs only for the columns beside the first.
 */
#include "tools/lab/Report.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

namespace lab {

namespace {

// Declared apart from its definition to carry the attribute, which lets the compiler check
// arguments against the format. Output beyond 511 characters is cut.
std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* f, ...) {
    char text[512];
    va_list args;
    va_start(args, f);
    std::vsnprintf(text, sizeof text, f, args);
    va_end(args);
    return text;
}

// Expects ascending levels without repeats. Three or more in a row become a range, while a pair
// stays a list: 1, 2, 3, 5, 6, 9 gives "1-3, 5, 6, 9".
std::string levelList(const std::vector<int>& levels) {
    if (levels.empty()) return "none";
    std::string out;
    for (size_t i = 0; i < levels.size();) {
        size_t j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(levels[i]);
        if (j > i) out += (j == i + 1 ? ", " : "-") + std::to_string(levels[j]);
        i = j + 1;
    }
    return out;
}

}  // namespace

// A two-proportion z-test: the gap between the rates, measured in standard errors of a common
// rate. 30 of 100 against 45 of 100 gives about 2.19 and counts as different; 30 against 40 gives
// about 1.48 and does not. An empty side never differs.
bool significantlyDifferent(int kA, int nA, int kB, int nB) {
    if (nA <= 0 || nB <= 0) return false;
    const double pa = static_cast<double>(kA) / nA, pb = static_cast<double>(kB) / nB;
    // The added win and loss keep the common rate strictly between 0 and 1. Without them, two
    // sides that both won nothing, or both won everything, would divide by a zero error.
    const double pooled = (kA + kB + 1.0) / (nA + nB + 2.0);
    const double se = std::sqrt(pooled * (1 - pooled) * (1.0 / nA + 1.0 / nB));
    return std::fabs(pa - pb) / se > 1.959963984540054;
}

std::vector<AreaStats> areaStats(const std::map<int, LevelStats>& stats) {
    std::vector<AreaStats> out;
    for (int area = 0; area * 8 + 1 <= 184; ++area) {
        AreaStats a;
        a.letter = static_cast<char>('A' + area);
        a.first = area * 8 + 1;
        a.last = area * 8 + 8;
        int all = 0, designed = 0;
        double sumAll = 0, sumDesigned = 0;
        // The level just before, or null after a gap, so that a rise is only noted between direct
        // neighbours. The first pair an area can compare is its third level with its second, such
        // as 3 with 2 in area A.
        const LevelStats* previous = nullptr;
        for (int n = a.first; n <= a.last; ++n) {
            auto it = stats.find(n);
            if (it == stats.end()) {
                previous = nullptr;
                continue;
            }
            const LevelStats& s = it->second;
            ++all;
            sumAll += s.passRate();
            if (!isFixedLevel(n)) {
                ++designed;
                sumDesigned += s.passRate();
            }
            // From the second level on, each should be won no more often than the one before.
            if (previous && n > a.first + 1 && s.passRate() > previous->passRate()) a.rises.push_back(n);
            previous = &s;
        }
        // An area with no level played gets no entry, which also keeps the mean from dividing by
        // zero.
        if (all == 0) continue;
        a.meanPass = sumAll / all;
        // Pass rates are not negative, so -1 can stand for no designed level played; printReport
        // shows it as a dash.
        a.designedPass = designed ? sumDesigned / designed : -1;
        out.push_back(a);
    }
    return out;
}

// The sets drop repeats and sort the names, so the text does not depend on the order of the runs.
// No runs at all gives "-" for both.
std::string describeRuns(const std::vector<RunResult>& runs) {
    std::set<std::string> players, items;
    for (const RunResult& r : runs) {
        players.insert(nameOf(r.player));
        items.insert(r.items.text());
    }
    auto join = [](const std::set<std::string>& s) {
        std::string out;
        for (const std::string& v : s) out += (out.empty() ? "" : "/") + v;
        return out.empty() ? std::string("-") : out;
    };
    return "player " + join(players) + ", items " + join(items);
}

// The values must keep the order of the header line; nothing but the two strings ties them
// together.
void printLevelCsv(std::ostream& out, const std::vector<RunResult>& runs) {
    out << "level,area,fixed,limit,allowed,runs,wins,pass,low,high,left,stars,lost_fed,best_lost,stalls\n";
    for (const auto& [level, s] : summarize(runs)) {
        const Interval ci = s.interval();
        out << format("%d,%c,%d,%s,%d,%d,%d,%.4f,%.4f,%.4f,%.2f,%.4f,%.4f,%.4f,%d\n", level, areaLetter(level),
                      isFixedLevel(level) ? 1 : 0, s.timed ? "time" : "moves", s.allowed, s.runs, s.wins, s.passRate(),
                      ci.low, ci.high, s.leftAtWin, s.runs ? static_cast<double>(s.stars) / s.runs : 0.0, s.loserFed,
                      s.bestLoser, s.stalls);
    }
}

// An empty other leaves out the comparison columns. Rows follow the levels of runs, so a level
// found only in other is not listed.
void printReport(std::ostream& out, const std::vector<RunResult>& runs, const std::vector<RunResult>& other,
                 const std::string& otherName) {
    const std::map<int, LevelStats> stats = summarize(runs);
    const std::map<int, LevelStats> otherStats = summarize(other);
    const bool comparing = !other.empty();
    int stalls = 0;
    for (const auto& [level, s] : stats) stalls += s.stalls;

    out << "# " << describeRuns(runs) << ", " << runs.size() << " runs\n";
    if (comparing) out << "# beside: " << otherName << " (" << describeRuns(other) << ", " << other.size() << " runs)\n";
    out << "# pass: share of runs won, with its Wilson 95 % interval; left: mean moves (M) or time units (T)\n"
           "# left at a win; stars: share of runs won with 5 or more left; lost fed: mean share of the wanted\n"
           "# food the lost runs fed, and the best of them; * marks the levels the table fixes\n";
    out << "level area limit  runs  wins   pass  interval     left  stars  lost fed  best  stalls";
    if (comparing) out << "  beside   diff";
    out << "\n";
    for (const auto& [level, s] : stats) {
        const Interval ci = s.interval();
        out << format("%5d  %c%c   %c%-3d   %5d %5d  %5.3f  %5.3f-%5.3f %5.1f  %5.3f     %5.3f %5.3f  %6d", level,
                      areaLetter(level), isFixedLevel(level) ? '*' : ' ', s.timed ? 'T' : 'M', s.allowed, s.runs, s.wins,
                      s.passRate(), ci.low, ci.high, s.leftAtWin, s.runs ? static_cast<double>(s.stars) / s.runs : 0.0,
                      s.loserFed, s.bestLoser, s.stalls);
        if (comparing) {
            auto it = otherStats.find(level);
            // The dashes take 15 characters, as the two numbers do, so the rows stay aligned.
            if (it == otherStats.end()) {
                out << "       -      -";
            } else {
                const LevelStats& o = it->second;
                // A difference beyond chance at the 95 % level gets a "!" after it.
                const bool differs = significantlyDifferent(s.wins, s.runs, o.wins, o.runs);
                out << format("  %6.3f %+6.3f%s", o.passRate(), s.passRate() - o.passRate(), differs ? " !" : "");
            }
        }
        out << "\n";
    }

    out << "\n# areas: mean pass of the levels played, of the designed ones, and the designed levels from the\n"
           "# second on that are won more often than the level before (one is a breather)\n";
    out << "area levels   mean  designed  rises\n";
    // Both forms of the designed column are eight characters wide, with or without a value.
    for (const AreaStats& a : areaStats(stats)) {
        out << format("%c    %3d-%-3d %5.3f  ", a.letter, a.first, a.last, a.meanPass)
            << (a.designedPass < 0 ? std::string("    -   ") : format("  %5.3f ", a.designedPass)) << "  "
            << (a.rises.empty() ? std::string("-") : levelList(a.rises)) << "\n";
    }

    out << "\n# outliers: twice as hard (half the pass rate) or twice as easy as both neighbours, one-sided 95 %\n";
    const std::vector<Outlier> odd = outliers(stats);
    if (odd.empty()) out << "none\n";
    // Looks up both neighbours with at(), which throws when a level is absent, so outliers must
    // only name levels whose neighbours are in stats too.
    for (const Outlier& o : odd) {
        const LevelStats& s = stats.at(o.level);
        out << format("level %d: %s, %.3f against %.3f and %.3f\n", o.level, o.harder ? "harder" : "easier",
                      s.passRate(), stats.at(o.level - 1).passRate(), stats.at(o.level + 1).passRate());
    }
    // Filled in map order, which gives levelList the ascending input it needs.
    std::vector<int> never, always;
    for (const auto& [level, s] : stats) {
        if (s.wins == 0) never.push_back(level);
        if (s.wins == s.runs) always.push_back(level);
    }
    out << "\n# never won: " << levelList(never) << "\n";
    out << "# always won: " << levelList(always) << "\n";
    out << "# runs that stopped getting anywhere: " << stalls << "\n";
}

}  // namespace lab
