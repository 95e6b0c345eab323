// Spreads runs over worker processes. The game keeps its settings and
// counters in statics and lrand48 is process-wide, so every worker plays its
// runs one after another, each on a runtime of its own and from the state the
// worker started in (see StartState), and no run sees another: the results do
// not depend on how many run at once nor on which worker played which run.
// A worker is forked from a parent that never plays, so that one that dies
// takes only its own run with it.
#pragma once
#include "tools/lab/LevelRun.h"

#include <functional>
#include <vector>

namespace lab {

using Progress = std::function<void(size_t done, size_t total)>;
// The setup of run i of a batch.
using SetupAt = std::function<RunSetup(size_t)>;

// Runs setups 0 to count - 1 in at most `jobs` workers and returns the results
// in their order. A run whose worker dies is played again in a fresh worker;
// when it dies there too, it is reported as failed. Each setup is made in the
// worker that plays it. `progress` (may be empty) hears of each finished run,
// in the order they finish.
std::vector<RunResult> runAll(size_t count, const SetupAt& setupAt, int jobs, LabContext& context,
                              const Progress& progress);
std::vector<RunResult> runAll(const std::vector<RunSetup>& setups, int jobs, LabContext& context,
                              const Progress& progress);

// The part of `count` runs that shard k of n (1-based) takes: a contiguous
// block, so that the outputs of shards 1 to n, put one after the other, are
// the output of all runs.
struct Range {
    size_t begin = 0, end = 0;
};
Range shardRange(size_t count, int k, int n);

}  // namespace lab
