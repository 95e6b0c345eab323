// Every heap allocation of the benchmark program is counted, so that a
// benchmark can tell how many its scenario makes.
#pragma once

namespace bench {

// Allocations made so far by the calling thread (the benchmarks run on one).
long allocationsSoFar();

}  // namespace bench
