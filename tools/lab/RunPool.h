// Spreads runs over processes. The game keeps its settings and counters in
// statics, the director is one per process and lrand48 is process-wide, so
// every run gets a process of its own, forked from a parent that never plays:
// each starts from the same state, whatever ran before it or beside it, and
// the results do not depend on how many run at once.
#pragma once
#include "tools/lab/LevelRun.h"

#include <functional>
#include <vector>

namespace lab {

using Progress = std::function<void(size_t done, size_t total)>;
// The setup of run i of a batch.
using SetupAt = std::function<RunSetup(size_t)>;

// Runs setups 0 to count - 1, at most `jobs` at a time, and returns the results
// in their order. A run whose process dies is reported as failed. Each setup
// is made in the run's own process: a parent that held a large list would
// make every fork copy it. `progress` (may be empty) hears of each finished
// run, in the order they finish.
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
