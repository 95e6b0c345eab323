/*
 * Turns the argument list of nomvale-lab into an Options value, and makes the help text from the
 * same description. parseOptions sets the defaults that have to be computed, lets CLI11 run
 * callbacks that write into a local Options, and copies it out once the whole line is accepted.
 * Level lists, shards and sweeps have small parsers of their own; these work on locals too, so a
 * refused text leaves the caller's values as they were.
 */
#include "tools/lab/Options.h"

#include "frontend/CommandLine.h"

#include "tools/lab/Numbers.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>

namespace lab {

// The two literals are joined at compile time, so NOMVALE_VERSION has to be a string literal. The
// extern declaration in the header gives this constant external linkage.
const char* const kVersion = "nomvale-lab " NOMVALE_VERSION;

namespace {

// Upper bound for --levels. The help texts and the default list in parseOptions spell out 1-184
// themselves, so they have to change with it: with a lower bound here that default would be
// refused and the level list left empty.
constexpr int kLastPlayable = 184;

// The bounds are ints, so a number that passes them fits the cast. `out` is written on success
// only.
bool toInt(const std::string& s, int low, int high, int& out) {
    long long v = 0;
    if (!readNumber(s, low, high, v)) return false;
    out = static_cast<int>(v);
    return true;
}

// "nan" is refused because both comparisons are false for it, and "inf" because it exceeds `high`.
// Unlike toInt, this writes `out` before the checks, so after a false the field may hold the
// refused value; parseOptions then drops its whole Options.
bool toDouble(const std::string& s, double low, double high, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && out >= low && out <= high;
}

}  // namespace

namespace {

// Every option of the lab, each writing into `o` as it is read; a bad value
// throws with the reason the user reads.
void describe(CLI::App& app, Options& o) {
    app.description(
        "Plays levels headless through the game's own play screen, in virtual time, and reports how often each is "
        "won.\nEvery run is a process of its own; the same arguments print the same table, whatever --jobs says.");
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", std::string(), "print the version and exit");
    // Has to come before the options are added, since CLI11 copies these defaults into an option
    // when it is created. With it, "--runs 5 --runs 9" means 9 instead of being an error.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // A value read by `read`, or the option refused with what it needs.
    const auto checked = [&app](const char* name, const char* text, const char* needs, auto read) {
        // The callback runs during the parse, after describe has returned, so it holds `read` and
        // the two pointers by value; the pointers must be to string literals or other lasting
        // text. A refusal reads: bad --runs "0": a number of runs, 1 or more.
        return app.add_option_function<std::string>(
            name,
            [name, needs, read](const std::string& v) {
                if (!read(v)) throw CLI::ValidationError(std::string("bad ") + name + " \"" + v + "\": " + needs);
            },
            text);
    };
    const auto number = [&](const char* name, const char* text, int low, int high, int& field, const char* needs) {
        // `field` is a member of the Options given to describe, held by reference until the parse:
        // that object must outlive the parse and must not move in between.
        return checked(name, text, needs, [low, high, &field](const std::string& v) { return toInt(v, low, high, field); })
            ->type_name("N");
    };
    const auto real = [&](const char* name, const char* text, double low, double high, double& field,
                          const char* needs) {
        return checked(name, text, needs,
                       [low, high, &field](const std::string& v) { return toDouble(v, low, high, field); })
            ->type_name("S");
    };

    checked("--levels", "levels to play: 1-184 (the default), or e.g. 9-16,57,105",
            "levels 1 to 184, as 1-184 or 9-16,57", [&o](const std::string& v) { return parseLevels(v, o.levels); })
        ->type_name("LIST")->group("Runs");
    number("--runs", "runs of each level (default 100)", 1, 1000000, o.runs, "a number of runs, 1 or more")
        ->group("Runs");
    checked("--player", "random, greedy, human (the default) or montecarlo", "random, greedy, human or montecarlo",
            [&o](const std::string& v) { return parsePlayer(v, o.player); })
        ->type_name("NAME")->group("Runs");
    // Not made with `checked`, because parseItems gives its own reason for a refusal in place of
    // one fixed text.
    app.add_option_function<std::string>(
           "--items",
           [&o](const std::string& v) {
               std::string why;
               if (!parseItems(v, o.items, why)) throw CLI::ValidationError("bad --items \"" + v + "\": " + why);
           },
           "the market levels bought, e.g. time=2,fire=1 (default: none)")
        ->type_name("PLAN")->group("Runs");
    checked("--seed", "base of the deals (default 1): run r of level n meets the same deal everywhere",
            "a whole number, 0 or more",
            [&o](const std::string& v) {
                long long s = 0;
                if (!readNumber(v, 0, (1LL << 62), s)) return false;
                o.seed = static_cast<uint64_t>(s);
                return true;
            })
        ->type_name("S")->group("Runs");
    number("--jobs", "runs at once (default: the number of cores)", 1, 1024, o.jobs, "1 to 1024")->group("Runs");
    checked("--shard", "play only the K-th of N equal parts; the CSVs of shards 1 to N, in order, are the whole",
            "K/N with 1 <= K <= N", [&o](const std::string& v) { return parseShard(v, o.shardIndex, o.shardCount); })
        ->type_name("K/N")->group("Runs");

    real("--delay", "human: mean reaction time in seconds (default 1)", 0, 10, o.settings.reactionMean,
         "0 to 10 seconds")->group("Players");
    real("--spread", "human: spread (sigma) of the log-normal delay (default 0.4)", 0, 2, o.settings.reactionSpread,
         "0 to 2")->group("Players");
    number("--width", "montecarlo: moves tried, best first (default 8)", 1, 200, o.settings.width, "1 to 200")
        ->group("Players");
    number("--rollouts", "montecarlo: rollouts of each move tried (default 4)", 1, 1000, o.settings.rollouts,
           "1 to 1000")->group("Players");
    number("--depth", "montecarlo: greedy moves after the tried one (default 3)", 0, 100, o.settings.depth, "0 to 100")
        ->group("Players");

    app.add_option("--csv", o.csv, "one line a run")->type_name("FILE")->group("Output");
    app.add_option("--table-csv", o.tableCsv, "the per-level table, one line a level")->type_name("FILE")->group("Output");
    checked("--plot", "pass rates with 95 % intervals and what was left at a win (.svg or .png)",
            "a file ending in .svg or .png",
            [&o](const std::string& v) {
                // The ending is taken from the last dot and compared as written: "a.b.png" passes,
                // while "plot" and "plot.PNG" are refused.
                const auto dot = v.rfind('.');
                const std::string ext = dot == std::string::npos ? "" : v.substr(dot);
                o.plot = v;
                return ext == ".svg" || ext == ".png";
            })
        ->type_name("FILE")->group("Output");
    app.add_option("--compare", o.compare, "runs of another version or player (a CSV), set beside these; repeatable")
        ->type_name("FILE")->group("Output");
    app.add_option("--from-csv", o.fromCsv, "play nothing: report the runs of these CSV files; repeatable")
        ->type_name("FILE")->group("Output");
    app.add_option("--stalls", o.stallDir, "where stalled runs are written as driver scripts (default lab-stalls)")
        ->type_name("DIR")->group("Output");
    app.add_flag("--dump-all", o.dumpAll, "write every run's script to the --stalls folder")->group("Output");
    app.add_flag("--quiet", o.quiet, "no progress on standard error")->group("Output");

    checked("--sweep", "play with field F (limit, need1-3, or needs in %) at each value A to B",
            "FIELD=FROM..TO[:STEP], FIELD limit, need1, need2, need3 or needs",
            [&o](const std::string& v) { return parseSweep(v, o.sweep); })
        ->type_name("F=A..B[:S]")->group("Tools");
    app.add_option("--replay", o.replay, "replay a written run through the driver; print its board")
        ->type_name("FILE")->group("Tools");
    app.add_flag("--check-rules", o.checkRules, "check the level table against the rules of the table")
        ->group("Tools");
}

}  // namespace

// Nothing is parsed here, so no callback runs and `ignored` just gives describe something to bind
// to.
std::string usage() {
    CLI::App app{"", "nomvale-lab"};
    Options ignored;
    describe(app, ignored);
    return app.help();
}

// Splits at the commas. The loop also runs when `at` equals the length, so that the empty part of
// "" or after the last comma of "9," reaches toInt and is refused.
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
            // Overlapping parts count once: "9-12,11-14" gives 9 to 14. The sort below then makes
            // the order of the text irrelevant.
            if (seen.insert(n).second) levels.push_back(n);
        }
        at = end + 1;
    }
    if (levels.empty()) return false;
    std::sort(levels.begin(), levels.end());
    out = levels;
    return true;
}

// Both numbers are read into locals and compared before k and n are touched. "3/2" fails on the
// comparison, "1/2/3" because "2/3" is no whole number.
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

// Cuts the text at the first "=", the first ".." and the first colon after that. In
// "need1=30..60:5" these stand at 5, 8 and 12, so the pieces are two characters from 6 ("30"), two
// from 10 ("60") and the rest from 13 ("5").
bool parseSweep(const std::string& text, Sweep& out) {
    const size_t eq = text.find('='), dots = text.find("..");
    if (eq == std::string::npos || dots == std::string::npos || dots < eq) return false;
    Variant probe;
    // Borrows parseVariant's spelling of the field names: "need1=30..60:5" is tried as "need1=1",
    // and just the field of the result is kept.
    if (!parseVariant(text.substr(0, eq) + "=1", probe)) return false;
    const size_t colon = text.find(':', dots);
    Sweep s;
    s.field = probe.field;
    if (!toInt(text.substr(eq + 1, dots - eq - 1), 1, 100000, s.from)) return false;
    const std::string to = text.substr(dots + 2, colon == std::string::npos ? std::string::npos : colon - dots - 2);
    // With `from` as the lower bound, a range that runs down is refused; equal ends are allowed
    // and give a single value.
    if (!toInt(to, s.from, 100000, s.to)) return false;
    if (colon != std::string::npos && !toInt(text.substr(colon + 1), 1, 100000, s.step)) return false;
    // The quotient is the number of steps, one less than the number of values: 30..60:5 has 6
    // steps and 7 values. So 1..1001 is the longest sweep from 1 by ones. The step is at least 1,
    // which keeps the division defined.
    if ((s.to - s.from) / s.step > 1000) return false;
    out = s;
    return true;
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& message) {
    Options o;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it can't tell, which becomes one job. The cap of 256 is for this
    // default; --jobs itself takes up to 1024.
    o.jobs = static_cast<int>(std::clamp(cores, 1L, 256L));
    parseLevels("1-184", o.levels);
    CLI::App app{"", "nomvale-lab"};
    describe(app, o);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    CommandLineAsk ask;
    if (!readCommandLine(app, [&] { app.parse(reversed); }, ask, message)) return false;
    o.help = ask == CommandLineAsk::Help;
    o.version = ask == CommandLineAsk::Version;
    // Checked after the parse, as the two options may come in either order on the command line.
    if (o.sweep.field != Variant::None && !o.fromCsv.empty()) {
        message = "--sweep plays runs; it cannot read them with --from-csv";
        return false;
    }
    out = o;
    return true;
}

}  // namespace lab
