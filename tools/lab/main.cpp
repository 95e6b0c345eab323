// nomvale-lab: plays levels headless through the game's play screen with
// players that play like people, and reports pass rates a designer can trust.
// See --help.
#include "levels/DBLevel.h"
#include "levels/Database.h"
#include "platform/Log.h"
#include "tools/lab/Csv.h"
#include "tools/lab/LabRuntime.h"
#include "tools/lab/Options.h"
#include "tools/lab/Plot.h"
#include "tools/lab/Report.h"
#include "tools/lab/RunPool.h"
#include "tools/lab/Stats.h"
#include "tools/lab/TableRules.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace lab;

namespace {

// The return value becomes the exit status of the whole program: 0 when checkTable finds nothing,
// 1 otherwise, so a script can stop on a broken table.
int checkRules() {
    const std::vector<RuleBreak> broken = checkTable(Database::dbl);
    for (const RuleBreak& b : broken) {
        std::cout << (b.level ? "level " + std::to_string(b.level) : std::string("table")) << ": " << b.rule << ": "
                  << b.what << "\n";
    }
    std::cout << (broken.empty() ? "the level table keeps every rule\n"
                                 : std::to_string(broken.size()) + " rules broken\n");
    return broken.empty() ? 0 : 1;
}

// The rows of all the files go into the same vector, file after file, and the first file that
// fails ends the reading. An empty list succeeds and adds nothing, so main can call this for a
// comparison that was not asked for.
bool readRuns(const std::vector<std::string>& files, std::vector<RunResult>& out) {
    for (const std::string& f : files) {
        std::ifstream in(f);
        std::string message;
        if (!in) {
            std::cerr << "nomvale-lab: cannot read " << f << "\n";
            return false;
        }
        if (!readCsv(in, out, message)) {
            std::cerr << "nomvale-lab: " << f << ": " << message << "\n";
            return false;
        }
    }
    return true;
}

// The runs of the command line, in order: level by level, each sweep value, each run.
struct Batch {
    // A reference, so the options must outlive the batch and stay unchanged while runs are taken
    // from it.
    const Options& o;
    std::vector<Variant> variants;
    explicit Batch(const Options& options) : o(options) {
        // Without a sweep this one default variant stays, so that size() and at() always have at
        // least one to count with.
        variants.push_back(Variant{});
        if (o.sweep.field == Variant::None) return;
        variants.clear();
        // Both ends belong to the sweep: from 10 to 20 in steps of 5 gives 10, 15 and 20.
        for (int v = o.sweep.from; v <= o.sweep.to; v += o.sweep.step) variants.push_back({o.sweep.field, v});
    }
    size_t size() const { return o.levels.size() * variants.size() * static_cast<size_t>(o.runs); }
    // The index counts runs fastest, then variants, then levels, and must be below size(). With 3
    // variants and 10 runs, index 47 is the second level (47 / 30 = 1), the second variant (47 /
    // 10 = 4, 4 % 3 = 1) and run 7.
    RunSetup at(size_t i) const {
        const size_t runs = static_cast<size_t>(o.runs);
        RunSetup s;
        s.level = o.levels[i / (runs * variants.size())];
        s.variant = variants[(i / runs) % variants.size()];
        s.run = static_cast<int>(i % runs);
        // The variant stays out of the seed on purpose: run 7 of a level gets the same seed at
        // every sweep value, so a difference in the pass rate comes from the value and not from
        // other deals.
        s.seed = seedFor(o.seed, s.level, s.run);
        s.player = o.player;
        s.settings = o.settings;
        s.items = o.items;
        s.stallDir = o.stallDir;
        s.dumpAlways = o.dumpAll;
        return s;
    }
};

// The table rules a value breaks: the record changed for the check, then put back.
std::string rulesBrokenBy(int level, const Variant& v) {
    LevelRequirement* record = Database::dbl.level(level);
    if (!record) return "no record";
    // The record belongs to the shared database, so it must be copied before applyVariant changes
    // it. Left changed, it would spoil the checks of the sweep rows that follow.
    const LevelRequirement saved = *record;
    applyVariant(v, *record);
    const std::vector<RuleBreak> broken = checkTable(Database::dbl);
    *record = saved;
    std::string out;
    for (const RuleBreak& b : broken) {
        const std::string rule = b.rule + ": " + b.what;
        // The text leaves out the level, so the same rule broken with the same words on several
        // levels is named once.
        if (out.find(rule) == std::string::npos) out += (out.empty() ? "" : "; ") + rule;
    }
    return out.empty() ? "ok" : out;
}

void printSweep(std::ostream& out, const std::vector<RunResult>& runs) {
    out << "# " << describeRuns(runs) << "; the same deals at every value; rules: what the value breaks\n";
    out << "level  value        runs  wins   pass  interval     left  stars  rules\n";
    // The ordered key puts the rows by level and then by value, whatever order the runs came in,
    // as when they were read from several CSV files.
    std::map<std::pair<int, int>, std::vector<RunResult>> byValue;
    for (const RunResult& r : runs) byValue[{r.level, r.variant.value}].push_back(r);
    for (const auto& [key, group] : byValue) {
        // A group holds runs of one level only and is never empty, since its key is made by the
        // first run pushed, so the first entry is the one wanted.
        const LevelStats s = summarize(group).begin()->second;
        const Interval ci = s.interval();
        char line[160];
        std::snprintf(line, sizeof line, "%5d  %-12s %5d %5d  %5.3f  %5.3f-%5.3f %5.1f  %5.3f  ", key.first,
                      group.front().variant.text().c_str(), s.runs, s.wins, s.passRate(), ci.low, ci.high,
                      s.leftAtWin, s.runs ? static_cast<double>(s.stars) / s.runs : 0.0);
        // The rules are streamed after the fixed columns because their text can be longer than the
        // line buffer.
        out << line << rulesBrokenBy(key.first, group.front().variant) << "\n";
    }
}

}  // namespace

// Exit status 2 means a command line that could not be read, 1 a failure or broken rules, 0
// success.
int main(int argc, char** argv) {
    Options o;
    std::string message;
    if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), o, message)) {
        std::cerr << "nomvale-lab: " << message << "\n" << usage();
        return 2;
    }
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    if (o.version) {
        std::cout << kVersion << "\n";
        return 0;
    }
    engine::setLogLevel(engine::LogLevel::Error);
    // The rules need only the level database, so they are checked before the content folder is
    // looked for.
    if (o.checkRules) return checkRules();

    PictureSizes pictures;
    LabContext context{pictures, contentBesideProgram()};
    if (context.contentDir.empty()) {
        std::cerr << "nomvale-lab: no content folder beside the program (build it with the game)\n";
        return 1;
    }
    pictures.preload(context.contentDir);

    if (!o.replay.empty()) {
        std::ifstream in(o.replay);
        if (!in) {
            std::cerr << "nomvale-lab: cannot read " << o.replay << "\n";
            return 1;
        }
        std::stringstream script;
        script << in.rdbuf();
        const std::string board = replayScript(script.str(), context, message);
        // A failed replay is told by a message that is not empty, not by the returned board.
        if (!message.empty()) {
            std::cerr << "nomvale-lab: " << message << "\n";
            return 1;
        }
        std::cout << board << "\n";
        return 0;
    }

    std::vector<RunResult> runs;
    if (!o.fromCsv.empty()) {
        if (!readRuns(o.fromCsv, runs)) return 1;
    } else {
        const Batch batch(o);
        const Range part = shardRange(batch.size(), o.shardIndex, o.shardCount);
        const bool tty = !o.quiet && isatty(STDERR_FILENO);
        // runAll counts from 0, so the start of this shard is added: in a part that begins at 100,
        // its index 5 is run 105 of the batch.
        const SetupAt setupAt = [&batch, &part](size_t i) { return batch.at(part.begin + i); };
        runs = runAll(part.end - part.begin, setupAt, o.jobs, context, [tty](size_t done, size_t total) {
            if (tty && (done % 50 == 0 || done == total)) std::fprintf(stderr, "\r%zu of %zu runs", done, total);
        });
        if (tty) std::fputc('\n', stderr);
        if (!o.csv.empty()) {
            std::ofstream out(o.csv);
            // Only the first shard writes the header, so the files of all the shards can be joined
            // in order into one CSV.
            if (o.shardIndex == 1) out << kCsvHeader << "\n";
            for (const RunResult& r : runs) out << csvLine(r) << "\n";
            if (!out) {
                std::cerr << "nomvale-lab: cannot write " << o.csv << "\n";
                return 1;
            }
        }
    }

    std::vector<RunResult> other;
    if (!readRuns(o.compare, other)) return 1;
    if (o.sweep.field != Variant::None) {
        printSweep(std::cout, runs);
    } else {
        printReport(std::cout, runs, other, o.compare.empty() ? "" : o.compare.front());
    }

    if (!o.tableCsv.empty()) {
        std::ofstream out(o.tableCsv);
        printLevelCsv(out, runs);
        if (!out) {
            std::cerr << "nomvale-lab: cannot write " << o.tableCsv << "\n";
            return 1;
        }
    }
    if (!o.plot.empty()) {
        std::vector<PlotSeries> series{{describeRuns(runs), runs}};
        if (!other.empty()) {
            // Without a slash the search gives npos, and npos + 1 wraps to 0, which keeps the
            // whole name; "runs/old.csv" becomes "old.csv".
            const std::string file = o.compare.front().substr(o.compare.front().find_last_of('/') + 1);
            series.push_back({file + ": " + describeRuns(other), other});
        }
        const std::string title = "nomvale-lab: " + describeRuns(runs) + ", " + std::to_string(runs.size()) + " runs";
        if (!writePlot(o.plot, title, series, message)) {
            std::cerr << "nomvale-lab: " << message << "\n";
            return 1;
        }
    }
    return 0;
}
