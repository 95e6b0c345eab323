#include "bench/Allocations.h"

#include <cstdlib>
#include <new>

namespace {
// Each thread counts its own: no locked instruction on every allocation, which
// would make the game's many small ones dearer than they are.
thread_local long allocations = 0;
}  // namespace

long bench::allocationsSoFar() { return allocations; }

// Out of line, so that no caller sees malloc and free meet across an inlined pair.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
