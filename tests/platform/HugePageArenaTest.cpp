#include "platform/HugePageArena.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace engine;

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Every byte of a block holds its own mark, so that overlapping blocks show.
void mark(void* p, std::size_t bytes, uint8_t m) { std::memset(p, m, bytes); }
bool marked(const void* p, std::size_t bytes, uint8_t m) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (std::size_t i = 0; i < bytes; ++i) {
        if (b[i] != m) return false;
    }
    return true;
}

// How many of the 4 KiB pages of [p, p + bytes) are in memory.
std::size_t residentPages(void* p, std::size_t bytes) {
    std::vector<unsigned char> in((bytes + 4095) / 4096);
    if (mincore(p, bytes, in.data()) != 0) return ~std::size_t{0};
    std::size_t n = 0;
    for (unsigned char c : in) n += c & 1;
    return n;
}

}  // namespace

TEST(HugePageArena, BlocksNeverOverlapAndFreedOnesAreJoinedAndTakenAgain) {
    HugePageArena arena(16 * kMiB);
    void* a = arena.allocate(3 * kMiB);
    if (!a) GTEST_SKIP() << "this system gives no big pages";
    void* b = arena.allocate(100 * 1024);
    void* c = arena.allocate(kMiB + 1);
    ASSERT_TRUE(b && c);
    EXPECT_TRUE(arena.owns(a) && arena.owns(b) && arena.owns(c));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % HugePageArena::kHugePage, 0u) << "the first block starts a big page";
    EXPECT_EQ(arena.used(), 3 * kMiB + 100 * 1024 + kMiB + 4096) << "each block is rounded up to 4 KiB";
    mark(a, 3 * kMiB, 1);
    mark(b, 100 * 1024, 2);
    mark(c, kMiB + 1, 3);
    EXPECT_TRUE(marked(a, 3 * kMiB, 1) && marked(b, 100 * 1024, 2) && marked(c, kMiB + 1, 3));

    // A smaller block takes the first hole that fits it.
    arena.release(b, 100 * 1024);
    void* d = arena.allocate(60 * 1024);
    EXPECT_EQ(d, b);
    mark(d, 60 * 1024, 4);
    // Freed side by side, two blocks make one hole: a block as big as both fits in it.
    arena.release(a, 3 * kMiB);
    arena.release(d, 60 * 1024);
    void* e = arena.allocate(3 * kMiB + 100 * 1024);
    EXPECT_EQ(e, a);
    mark(e, 3 * kMiB + 100 * 1024, 5);
    EXPECT_TRUE(marked(c, kMiB + 1, 3)) << "the block in use kept its bytes";

    // Full: no block, and no block too big for the whole reservation.
    EXPECT_EQ(arena.allocate(16 * kMiB), nullptr);
    EXPECT_EQ(arena.allocate(0), nullptr);
    arena.release(e, 3 * kMiB + 100 * 1024);
    arena.release(c, kMiB + 1);
    EXPECT_EQ(arena.used(), 0u);
    EXPECT_NE(arena.allocate(16 * kMiB), nullptr) << "all of it free again, in one piece";
    int outside = 0;
    EXPECT_FALSE(arena.owns(&outside));
}

TEST(HugePageArena, BigPagesWhollyFreedGoBackToTheSystem) {
    HugePageArena arena(16 * kMiB);
    void* a = arena.allocate(6 * kMiB);
    if (!a) GTEST_SKIP() << "this system gives no big pages";
    void* b = arena.allocate(kMiB);
    mark(a, 6 * kMiB, 1);
    mark(b, kMiB, 2);
    ASSERT_EQ(residentPages(a, 6 * kMiB), 6 * kMiB / 4096);
    arena.release(a, 6 * kMiB);
    EXPECT_EQ(residentPages(a, 6 * kMiB), 0u);
    EXPECT_TRUE(marked(b, kMiB, 2)) << "the block beside them is untouched";
    // A big page that still holds a block in use stays whole, its freed half too.
    arena.release(b, kMiB);
    void* c = arena.allocate(kMiB);
    void* d = arena.allocate(kMiB);
    ASSERT_EQ(c, a);
    ASSERT_EQ(static_cast<char*>(d), static_cast<char*>(c) + kMiB);
    mark(c, kMiB, 3);
    mark(d, kMiB, 4);
    arena.release(c, kMiB);
    EXPECT_EQ(residentPages(c, kMiB), kMiB / 4096);
    EXPECT_TRUE(marked(d, kMiB, 4));
}

TEST(HugePageArena, AnAllocatorTakesBigBlocksFromItsArenaAndTheRestFromTheHeap) {
    HugePageArena arena(4 * kMiB);
    using Pixels = std::vector<uint32_t, ArenaAllocator<uint32_t>>;
    Pixels big{ArenaAllocator<uint32_t>(&arena)};
    big.assign(512 * 1024, 7u);  // 2 MiB
    Pixels small{ArenaAllocator<uint32_t>(&arena)};
    small.assign(1000, 8u);
    Pixels heap;  // no arena
    heap.assign(512 * 1024, 9u);
    if (arena.used() == 0) GTEST_SKIP() << "this system gives no big pages";
    EXPECT_TRUE(arena.owns(big.data()));
    EXPECT_FALSE(arena.owns(small.data()));
    EXPECT_FALSE(arena.owns(heap.data()));
    // No room left in the arena: the heap serves.
    Pixels more{ArenaAllocator<uint32_t>(&arena)};
    more.assign(768 * 1024, 10u);  // 3 MiB
    EXPECT_FALSE(arena.owns(more.data()));
    // Moved, the block keeps its arena, and goes back to it at the end.
    Pixels moved = std::move(big);
    EXPECT_TRUE(arena.owns(moved.data()));
    EXPECT_EQ(moved[12345], 7u);
    moved = Pixels();
    EXPECT_EQ(arena.used(), 0u);
}
