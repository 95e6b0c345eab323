/*
 * Reserves one aligned stretch of address space and hands out pieces of it from a map of free
 * blocks keyed by offset. Allocation cuts from the first block that is long enough; release joins
 * the piece with its free neighbours and gives wholly free big pages back. Where the reservation
 * fails or isn't built in, base_ stays null and each allocation answers null.
 */
#include "platform/HugePageArena.h"

#include "platform/Log.h"

#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define NOMVALE_HUGE_PAGES 1
#endif

namespace engine {

namespace {
constexpr std::size_t kPage = 4096;
std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
}  // namespace

HugePageArena::HugePageArena(std::size_t reserve) {
#if NOMVALE_HUGE_PAGES
    if (reserve == 0) return;
    // One big page more than this is mapped, so that an aligned stretch of the full length fits
    // wherever the mapping starts.
    reserve = roundUp(reserve, kHugePage);
    // Address space only: nothing is resident until it is written.
    void* raw = mmap(nullptr, reserve + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                     -1, 0);
    if (raw == MAP_FAILED) {
        NV_LOG_DEBUG("no address space for pictures in big pages: they take the heap's");
        return;
    }
    // Big pages lie on 2 MiB boundaries: the slack around them goes back.
    char* const start = static_cast<char*>(raw);
    char* const aligned = reinterpret_cast<char*>(roundUp(reinterpret_cast<std::uintptr_t>(start), kHugePage));
    if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
    // If the mapping starts 0.5 MiB past a boundary, 1.5 MiB goes back in front and 0.5 MiB
    // behind.
    const std::size_t tail = kHugePage - static_cast<std::size_t>(aligned - start);
    if (tail > 0) munmap(aligned + reserve, tail);
    if (madvise(aligned, reserve, MADV_HUGEPAGE) != 0) {
        // Without big pages the heap serves as well.
        NV_LOG_DEBUG("the system gives no big pages for pictures: they take the heap's");
        munmap(aligned, reserve);
        return;
    }
    base_ = aligned;
    size_ = reserve;
    free_.emplace(0, size_);
#else
    (void)reserve;
#endif
}

HugePageArena::~HugePageArena() {
#if NOMVALE_HUGE_PAGES
    if (base_) munmap(base_, size_);
#endif
}

bool HugePageArena::owns(const void* p) const {
    const char* c = static_cast<const char*>(p);
    return base_ && c >= base_ && c < base_ + size_;
}

void* HugePageArena::allocate(std::size_t bytes) {
    // Refusing oversized requests first also keeps the rounding below from overflowing.
    if (!base_ || bytes == 0 || bytes > size_) return nullptr;
    const std::size_t length = roundUp(bytes, kPage);
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        if (it->second < length) continue;
        const std::size_t offset = it->first, left = it->second - length;
        free_.erase(it);
        if (left > 0) free_.emplace(offset + length, left);
        used_ += length;
        return base_ + offset;
    }
    return nullptr;
}

void HugePageArena::release(void* p, std::size_t bytes) {
    if (!owns(p) || bytes == 0) return;
    std::size_t offset = static_cast<std::size_t>(static_cast<char*>(p) - base_);
    std::size_t length = roundUp(bytes, kPage);
    // bytes must round to the same length as at allocation, or used_ and the free map go wrong.
    used_ -= length;
    // Joined with the free blocks on either side.
    auto next = free_.lower_bound(offset);
    // next is the first free block behind this one. Merging both sides keeps the rule that no two
    // free blocks touch, without which large requests could fail despite enough adjoining space.
    if (next != free_.end() && next->first == offset + length) {
        length += next->second;
        next = free_.erase(next);
    }
    if (next != free_.begin()) {
        auto before = std::prev(next);
        if (before->first + before->second == offset) {
            offset = before->first;
            length += before->second;
            free_.erase(before);
        }
    }
    free_.emplace(offset, length);
#if NOMVALE_HUGE_PAGES
    // The big pages now wholly free go back to the system.
    const std::size_t first = roundUp(offset, kHugePage), end = (offset + length) / kHugePage * kHugePage;
    // Rounded inwards, as a partly free big page still holds live blocks: free space from 1 to 5
    // MiB returns only 2 to 4. The range stays mapped and can be handed out again.
    if (end > first) madvise(base_ + first, end - first, MADV_DONTNEED);
#endif
}

}  // namespace engine
