// The board's scans and move searches run many times a frame in tools that
// play whole levels: once they have seen boards like these they must not
// touch the heap. Counted by replacing the program's operator new, which the
// sanitizer builds keep for themselves: there the test is skipped.
#include "board/BlockCombo.h"
#include "support/PlayFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<long> allocations{0};
}  // namespace

// Out of line, so that no caller sees malloc and free meet across an inlined pair.
__attribute__((noinline)) void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

class SearchAllocationTest : public nvtest::PlayFixture {
protected:
    // Plain foods 0 to 2 in a pattern that differs with the seed: boards full of runs.
    void deal(int seed) {
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) at(c, r)->setSprite((c * seed + r * (seed / 3 + 1)) % 3);
        }
    }
    // Everything a player or a level tool asks of a board between moves.
    long searches() {
        long found = static_cast<long>(play->lookForMatchDuplicate().size());
        found += play->lookForPossible();
        found += play->hasAcceptedSwap();
        found += play->playerCanMove();
        found += play->forEachAcceptedSwap([](const BoardSwap&) { return true; });
        found += play->acceptsSwap(2, 2, 3, 2);
        return found;
    }
};

TEST_F(SearchAllocationTest, WarmedUpScansAndMoveSearchesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer owns operator new";
#else
    open(6);  // 7 x 7
    ASSERT_TRUE(play->atRest());
    // The board at rest, as the shaped scan of every pass sees it at the end of a cascade.
    play->lookForMatch();
    searches();
    long before = allocations.load();
    long found = 0;
    for (int i = 0; i < 10; ++i) found += static_cast<long>(play->lookForMatch().size()) + searches();
    EXPECT_EQ(allocations.load() - before, 0) << "on a resting board";

    // Boards full of runs: one round to warm up, then the same boards again.
    for (int seed = 1; seed <= 12; ++seed) {
        deal(seed);
        searches();
    }
    for (int seed = 1; seed <= 12; ++seed) {
        deal(seed);
        before = allocations.load();
        found += searches();
        EXPECT_EQ(allocations.load() - before, 0) << "board " << seed;
    }
    EXPECT_GT(found, 12) << "the searches found runs and moves";

    // Runs of three and nothing longer: the shaped scan's rules change no piece.
    setBoard({"0 0 0 3 4 5 6", "4 5 6 4 5 6 4", "1 6 4 5 6 4 5", "1 4 5 6 4 5 6", "1 5 6 4 5 6 2",
              "5 6 4 5 6 4 2", "6 4 5 6 4 5 2"});
    BlockCombo::USE_FRUIT_ICE = false;
    ASSERT_EQ(play->lookForMatch().size(), 3u);
    before = allocations.load();
    for (int i = 0; i < 10; ++i) found += static_cast<long>(play->lookForMatch().size());
    EXPECT_EQ(allocations.load() - before, 0) << "shaped scan with runs";
#endif
}

}  // namespace
