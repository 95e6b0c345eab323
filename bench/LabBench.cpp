// The level lab on one core: level runs a second for the greedy player over
// every level, the whole table at a hundred runs a level, the Monte-Carlo
// player's cost per level, and a player's look at the board (which must
// allocate nothing).
// The runs go through one worker process, as in nomvale-lab with --jobs 1.
//   build/bench/nomvale_bench --benchmark_filter=Lab
#include "platform/Log.h"
#include "bench/Allocations.h"
#include "board/Play.h"
#include "frontend/LevelEntry.h"
#include "tools/lab/BoardView.h"
#include "tools/lab/LabRuntime.h"
#include "tools/lab/MoveSearch.h"
#include "tools/lab/Players.h"
#include "tools/lab/RunPool.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>

namespace {

using namespace lab;

// The parent of the runs: picture sizes read once.
struct Lab {
    Lab() : context{pictures, NOMVALE_CONTENT_DIR} {
        engine::setLogLevel(engine::LogLevel::Error);
        pictures.preload(context.contentDir);
    }
    static Lab& get() {
        static Lab lab;
        return lab;
    }
    std::vector<RunSetup> setups(PlayerKind player, int firstLevel, int lastLevel, int runs, uint64_t seed) const {
        std::vector<RunSetup> out;
        for (int level = firstLevel; level <= lastLevel; ++level) {
            for (int run = 0; run < runs; ++run) {
                RunSetup s;
                s.level = level;
                s.run = run;
                s.seed = seedFor(seed, level, run);
                s.player = player;
                out.push_back(s);
            }
        }
        return out;
    }
    PictureSizes pictures;
    LabContext context;
};

// Seconds of processor time this process and its finished children have used:
// the runs' own cost, whatever else the machine is doing meanwhile.
double processorSeconds() {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        total += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                 static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    }
    return total;
}

// Runs the setups on one core; false (and the benchmark skipped) when a run did not play.
bool playAll(benchmark::State& state, const std::vector<RunSetup>& setups, long& runs, long& wins, double& cpu) {
    const double before = processorSeconds();
    const std::vector<RunResult> results = runAll(setups, 1, Lab::get().context, {});
    cpu += processorSeconds() - before;
    for (const RunResult& r : results) {
        if (r.end == RunEnd::Failed) {
            state.SkipWithError(("level " + std::to_string(r.level) + " did not play").c_str());
            return false;
        }
        ++runs;
        wins += r.won;
    }
    return true;
}

// runs_per_s counts against the wall clock, runs_per_cpu_s against the processor
// time the runs took (their processes' and the parent's, user and system).
void report(benchmark::State& state, long runs, long wins, double cpu) {
    state.counters["runs_per_s"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
    state.counters["runs_per_cpu_s"] = cpu > 0 ? static_cast<double>(runs) / cpu : 0;
    state.counters["pass"] = runs ? static_cast<double>(wins) / runs : 0;
}

void BM_LabGreedyRunsOverAllLevels(benchmark::State& state) {
    long runs = 0, wins = 0;
    double cpu = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        if (!playAll(state, Lab::get().setups(PlayerKind::Greedy, 1, 184, 1, seed++), runs, wins, cpu)) return;
    }
    if (wins == 0) state.SkipWithError("the greedy player won nothing: the runs did not play");
    report(state, runs, wins, cpu);
}
BENCHMARK(BM_LabGreedyRunsOverAllLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

// The table as a retune measures it: 184 levels, 100 runs each.
void BM_LabGreedyWholeTableAtAHundredRuns(benchmark::State& state) {
    long runs = 0, wins = 0;
    double cpu = 0;
    for (auto _ : state) {
        if (!playAll(state, Lab::get().setups(PlayerKind::Greedy, 1, 184, 100, 1), runs, wins, cpu)) return;
    }
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["cpu_s"] = cpu;
    report(state, runs, wins, cpu);
}
BENCHMARK(BM_LabGreedyWholeTableAtAHundredRuns)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// One Monte-Carlo run of a level: a fixed level, a level that wants items, a late level.
void BM_LabMonteCarloRunOfALevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    long runs = 0, wins = 0;
    double cpu = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        if (!playAll(state, Lab::get().setups(PlayerKind::MonteCarlo, level, level, 1, seed++), runs, wins, cpu)) return;
    }
    state.counters["cpu_s_per_run"] = runs ? cpu / static_cast<double>(runs) : 0;
    state.counters["pass"] = runs ? static_cast<double>(wins) / runs : 0;
}
BENCHMARK(BM_LabMonteCarloRunOfALevel)->Arg(9)->Arg(57)->Arg(120)->Arg(184)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Reading a dealt 7 x 7 board of five foods, listing its moves and choosing
// the greedy one, as a run does at every rest.
void BM_LabMoveSearch(benchmark::State& state) {
    // Built once and kept: it stays the board of this benchmark, whatever runs later.
    static LabRuntime* runtime = new LabRuntime(Lab::get().pictures, Lab::get().context.contentDir, 1000000);
    runtime->director().makeCurrent();
    static const bool opened = openLevelDirectly(6);
    Play* play = runningPlay();
    if (!opened || !play) {
        state.SkipWithError("level 6 did not open");
        return;
    }
    Grid grid;
    Hunger hunger;
    MoveList moves;
    long chosen = 0, listed = 0;
    const long before = bench::allocationsSoFar();
    for (auto _ : state) {
        readGrid(*play, grid);
        readHunger(*play, hunger);
        listMoves(*play, grid, moves);
        listed += moves.count;
        if (moves.count == 0) continue;
        const Situation s{grid, hunger, moves, 5, true};
        chosen += greedyChoice(s);
        benchmark::DoNotOptimize(chosen);
    }
    if (listed == 0) state.SkipWithError("the board had no move to choose");
    if (bench::allocationsSoFar() != before) state.SkipWithError("the move search allocated");
    state.counters["moves"] = static_cast<double>(listed) / std::max<double>(1, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LabMoveSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
