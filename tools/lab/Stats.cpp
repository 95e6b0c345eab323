/*
 * Adds up runs into one record per level and picks out the levels that differ from their
 * neighbours. summarize builds the map that outliers reads, looking up the level below and the
 * level above each one. Both significance tests go through above, which compares two scaled pass
 * rates by a normal approximation.
 */
#include "tools/lab/Stats.h"

#include <algorithm>
#include <cmath>

namespace lab {

namespace {

constexpr double kOneSided95 = 1.6448536269514722;

// Pass rates pulled a little towards one half, so that a level won in every
// run (or none) still has a spread to test against.
double smoothed(int k, int n) { return (k + 0.5) / (n + 1.0); }

// Whether a - factor * b > 0 at one-sided 95 %.
bool above(int kA, int nA, double factorA, int kB, int nB, double factorB) {
    if (nA <= 0 || nB <= 0) return false;
    const double pa = static_cast<double>(kA) / nA, pb = static_cast<double>(kB) / nB;
    const double d = factorA * pa - factorB * pb;
    if (d <= 0) return false;
    const double sa = smoothed(kA, nA), sb = smoothed(kB, nB);
    // Scaling a rate by a factor scales its variance by the square of that factor.
    const double var = factorA * factorA * sa * (1 - sa) / nA + factorB * factorB * sb * (1 - sb) / nB;
    return d / std::sqrt(var) > kOneSided95;
}

}  // namespace

// No tries give the whole range 0 to 1; 0 wins in 10 give about 0 to 0.28.
Interval wilson(int k, int n, double z) {
    if (n <= 0) return {0, 1};
    const double p = static_cast<double>(k) / n, z2 = z * z, nn = n;
    const double centre = (p + z2 / (2 * nn)) / (1 + z2 / nn);
    const double half = z * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / (1 + z2 / nn);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// With 4 wins in 40 for A against 24 in 40 for B, the difference is 0.5 * 0.6 - 0.1 = 0.2 and its
// deviation about 0.063; the ratio of 3.2 exceeds 1.64, so A counts as harder.
bool significantlyHarder(int kA, int nA, int kB, int nB) { return above(kB, nB, 0.5, kA, nA, 1.0); }
bool significantlyEasier(int kA, int nA, int kB, int nB) { return above(kA, nA, 1.0, kB, nB, 2.0); }

std::map<int, LevelStats> summarize(const std::vector<RunResult>& runs) {
    std::map<int, LevelStats> out;
    std::map<int, int> losers;
    for (const RunResult& r : runs) {
        LevelStats& s = out[r.level];
        s.level = r.level;
        s.timed = r.timed;
        s.allowed = r.allowed;
        ++s.runs;
        if (r.end != RunEnd::Won && r.end != RunEnd::Lost) ++s.stalls;
        if (r.won) {
            ++s.wins;
            s.leftAtWin += r.left;
            if (r.left > 4) ++s.stars;
        } else {
            const double fed = r.wanted > 0 ? static_cast<double>(r.fed) / r.wanted : 0;
            s.loserFed += fed;
            s.bestLoser = std::max(s.bestLoser, fed);
            ++losers[r.level];
        }
    }
    // Until here leftAtWin and loserFed hold sums; a level without wins or without losses keeps 0
    // there.
    for (auto& [level, s] : out) {
        if (s.wins) s.leftAtWin /= s.wins;
        if (losers[level]) s.loserFed /= losers[level];
    }
    return out;
}

std::vector<Outlier> outliers(const std::map<int, LevelStats>& stats) {
    std::vector<Outlier> out;
    for (const auto& [level, a] : stats) {
        const auto before = stats.find(level - 1), after = stats.find(level + 1);
        // The lowest and the highest level in the map lack a neighbour and are never reported.
        if (before == stats.end() || after == stats.end()) continue;
        const LevelStats& b = before->second;
        const LevelStats& c = after->second;
        if (significantlyHarder(a.wins, a.runs, b.wins, b.runs) && significantlyHarder(a.wins, a.runs, c.wins, c.runs))
            out.push_back({level, true});
        else if (significantlyEasier(a.wins, a.runs, b.wins, b.runs) &&
                 significantlyEasier(a.wins, a.runs, c.wins, c.runs))
            out.push_back({level, false});
    }
    return out;
}

bool isFixedLevel(int level) { return (level >= 1 && level <= 8) || level == 66 || (level > 8 && (level - 1) % 8 == 0); }

// Level 8 gives 7 / 8 = 0 and so A, level 9 gives B.
char areaLetter(int level) { return level >= 1 ? static_cast<char>('A' + (level - 1) / 8) : '?'; }

}  // namespace lab
