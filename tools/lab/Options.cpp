#include "tools/lab/Options.h"

#include "tools/lab/Numbers.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>

namespace lab {

const char* const kVersion = "nomvale-lab 1.0";

namespace {

constexpr int kLastPlayable = 184;

bool toInt(const std::string& s, int low, int high, int& out) {
    long long v = 0;
    if (!readNumber(s, low, high, v)) return false;
    out = static_cast<int>(v);
    return true;
}

bool toDouble(const std::string& s, double low, double high, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && out >= low && out <= high;
}

}  // namespace

std::string usage() {
    return R"(usage: nomvale-lab [options]

Plays levels headless through the game's own play screen, in virtual time, and
reports how often each is won. Every run is a process of its own; the same
arguments print the same table, whatever --jobs says.

Runs
  --levels LIST      levels to play: 1-184 (the default), or e.g. 9-16,57,105
  --runs N           runs of each level (default 100)
  --player NAME      random, greedy, human (the default) or montecarlo
  --items PLAN       the market levels bought, e.g. time=2,fire=1: the start
                     pop-up's items of the plan are picked, and forced item
                     foods get their strength (default: none)
  --seed S           base of the deals (default 1); run r of level n meets the
                     same deal for every player, plan and version of the table
  --jobs N           runs at once (default: the number of cores)
  --shard K/N        play only the K-th of N equal parts of the runs; the CSV
                     files of shards 1 to N, one after the other, are the CSV
                     of all runs (only shard 1 writes the header)
Players
  --delay S          human: mean reaction time in seconds (default 1)
  --spread S         human: spread (sigma) of the log-normal delay (default 0.4)
  --width N          montecarlo: moves tried, best first (default 8)
  --rollouts N       montecarlo: rollouts of each move tried (default 4)
  --depth N          montecarlo: greedy moves after the tried one (default 3)
Output
  --csv FILE         one line a run
  --table-csv FILE   the per-level table, one line a level
  --plot FILE        pass rate by level with 95 % intervals, and what was left
                     at a win; SVG or PNG by the file's extension
  --compare FILE     runs of another version of the table or another player
                     (a CSV), set beside these in the table and the plot
  --from-csv FILE    play nothing: the table and plot of runs in CSV files
                     (may be given more than once, e.g. one file a shard)
  --stalls DIR       where runs that stop getting anywhere are written, as
                     driver scripts that replay them (default lab-stalls)
  --dump-all         write every run's script to the --stalls folder
  --quiet            no progress on standard error
Tools
  --sweep F=A..B[:S] play the levels with field F of their record set to each
                     value from A to B (step S): limit, need1, need2, need3,
                     or needs (every animal's need, in per cent of the table's)
  --replay FILE      replay a written run through the driver; print its board
  --check-rules      check the level table against the rules of the table
  --help, --version
)";
}

bool parseLevels(const std::string& text, std::vector<int>& out) {
    std::vector<int> levels;
    std::set<int> seen;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(at, end - at);
        const size_t dash = part.find('-');
        int from = 0, to = 0;
        if (dash == std::string::npos) {
            if (!toInt(part, 1, kLastPlayable, from)) return false;
            to = from;
        } else if (!toInt(part.substr(0, dash), 1, kLastPlayable, from) ||
                   !toInt(part.substr(dash + 1), 1, kLastPlayable, to) || to < from) {
            return false;
        }
        for (int n = from; n <= to; ++n) {
            if (seen.insert(n).second) levels.push_back(n);
        }
        at = end + 1;
    }
    if (levels.empty()) return false;
    std::sort(levels.begin(), levels.end());
    out = levels;
    return true;
}

bool parseShard(const std::string& text, int& k, int& n) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    int a = 0, b = 0;
    if (!toInt(text.substr(0, slash), 1, 100000, a) || !toInt(text.substr(slash + 1), 1, 100000, b) || a > b)
        return false;
    k = a;
    n = b;
    return true;
}

bool parseSweep(const std::string& text, Sweep& out) {
    const size_t eq = text.find('='), dots = text.find("..");
    if (eq == std::string::npos || dots == std::string::npos || dots < eq) return false;
    Variant probe;
    if (!parseVariant(text.substr(0, eq) + "=1", probe)) return false;
    const size_t colon = text.find(':', dots);
    Sweep s;
    s.field = probe.field;
    if (!toInt(text.substr(eq + 1, dots - eq - 1), 1, 100000, s.from)) return false;
    const std::string to = text.substr(dots + 2, colon == std::string::npos ? std::string::npos : colon - dots - 2);
    if (!toInt(to, s.from, 100000, s.to)) return false;
    if (colon != std::string::npos && !toInt(text.substr(colon + 1), 1, 100000, s.step)) return false;
    if ((s.to - s.from) / s.step > 1000) return false;
    out = s;
    return true;
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& message) {
    Options o;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    o.jobs = static_cast<int>(std::clamp(cores, 1L, 256L));
    parseLevels("1-184", o.levels);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                message = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        auto wrong = [&](const std::string& v, const char* what) {
            message = "bad " + a + " \"" + v + "\": " + what;
            return false;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--check-rules") {
            o.checkRules = true;
        } else if (a == "--dump-all") {
            o.dumpAll = true;
        } else if (a == "--levels") {
            if (!value(v)) return false;
            if (!parseLevels(v, o.levels)) return wrong(v, "levels 1 to 184, as 1-184 or 9-16,57");
        } else if (a == "--runs") {
            if (!value(v)) return false;
            if (!toInt(v, 1, 1000000, o.runs)) return wrong(v, "a number of runs, 1 or more");
        } else if (a == "--player") {
            if (!value(v)) return false;
            if (!parsePlayer(v, o.player)) return wrong(v, "random, greedy, human or montecarlo");
        } else if (a == "--items") {
            if (!value(v)) return false;
            std::string why;
            if (!parseItems(v, o.items, why)) return wrong(v, why.c_str());
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long s = 0;
            if (!readNumber(v, 0, (1LL << 62), s)) return wrong(v, "a whole number, 0 or more");
            o.seed = static_cast<uint64_t>(s);
        } else if (a == "--jobs") {
            if (!value(v)) return false;
            if (!toInt(v, 1, 1024, o.jobs)) return wrong(v, "1 to 1024");
        } else if (a == "--shard") {
            if (!value(v)) return false;
            if (!parseShard(v, o.shardIndex, o.shardCount)) return wrong(v, "K/N with 1 <= K <= N");
        } else if (a == "--csv") {
            if (!value(o.csv)) return false;
        } else if (a == "--table-csv") {
            if (!value(o.tableCsv)) return false;
        } else if (a == "--plot") {
            if (!value(o.plot)) return false;
            const auto dot = o.plot.rfind('.');
            const std::string ext = dot == std::string::npos ? "" : o.plot.substr(dot);
            if (ext != ".svg" && ext != ".png") return wrong(o.plot, "a file ending in .svg or .png");
        } else if (a == "--compare") {
            if (!value(v)) return false;
            o.compare.push_back(v);
        } else if (a == "--from-csv") {
            if (!value(v)) return false;
            o.fromCsv.push_back(v);
        } else if (a == "--stalls") {
            if (!value(o.stallDir)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else if (a == "--sweep") {
            if (!value(v)) return false;
            if (!parseSweep(v, o.sweep)) return wrong(v, "FIELD=FROM..TO[:STEP], FIELD limit, need1, need2, need3 or needs");
        } else if (a == "--delay") {
            if (!value(v)) return false;
            if (!toDouble(v, 0, 10, o.settings.reactionMean)) return wrong(v, "0 to 10 seconds");
        } else if (a == "--spread") {
            if (!value(v)) return false;
            if (!toDouble(v, 0, 2, o.settings.reactionSpread)) return wrong(v, "0 to 2");
        } else if (a == "--width") {
            if (!value(v)) return false;
            if (!toInt(v, 1, 200, o.settings.width)) return wrong(v, "1 to 200");
        } else if (a == "--rollouts") {
            if (!value(v)) return false;
            if (!toInt(v, 1, 1000, o.settings.rollouts)) return wrong(v, "1 to 1000");
        } else if (a == "--depth") {
            if (!value(v)) return false;
            if (!toInt(v, 0, 100, o.settings.depth)) return wrong(v, "0 to 100");
        } else {
            message = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    if (o.sweep.field != Variant::None && !o.fromCsv.empty()) {
        message = "--sweep plays runs; it cannot read them with --from-csv";
        return false;
    }
    out = o;
    return true;
}

}  // namespace lab
