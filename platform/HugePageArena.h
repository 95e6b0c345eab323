#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <type_traits>

namespace engine {

// Memory for the pixels of big pictures, in 2 MiB pages where the system
// grants them. Drawing a picture reads a row of texels from every row of it
// it draws; in 4 KiB pages each row is a page of its own, and after a frame's
// sleep every page costs a walk of the page tables first. In 2 MiB pages a
// whole picture takes one or two.
//
// One reservation of address space, handed out first fit; pages that come
// wholly free go back to the system. Not for threads: one owner at a time.
class HugePageArena {
public:
    // `reserve` bytes of address space; none at all where the system has no
    // such pages to give (allocate then always says no).
    explicit HugePageArena(std::size_t reserve = std::size_t{256} << 20);
    ~HugePageArena();
    HugePageArena(const HugePageArena&) = delete;
    HugePageArena& operator=(const HugePageArena&) = delete;

    // Null when `bytes` does not fit (the caller takes memory elsewhere).
    void* allocate(std::size_t bytes);
    // `bytes` as allocated.
    void release(void* p, std::size_t bytes);
    bool owns(const void* p) const;
    // Bytes handed out and not released, each block rounded up to a 4 KiB page.
    std::size_t used() const { return used_; }

    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

private:
    char* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t used_ = 0;
    std::map<std::size_t, std::size_t> free_;  // offset -> length; no two touch
};

// A container's allocator that takes blocks of `kSmallest` bytes or more
// from an arena, and smaller ones (or all, with no arena) from the heap.
template <class T>
struct ArenaAllocator {
    using value_type = T;
    // The allocator goes where the memory goes.
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    static constexpr std::size_t kSmallest = std::size_t{64} << 10;

    ArenaAllocator() = default;
    explicit ArenaAllocator(HugePageArena* a) : arena(a) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}

    T* allocate(std::size_t n) {
        if (arena && n * sizeof(T) >= kSmallest) {
            if (void* p = arena->allocate(n * sizeof(T))) return static_cast<T*>(p);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        if (arena && arena->owns(p)) arena->release(p, n * sizeof(T));
        else std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena == other.arena;
    }
    template <class U>
    bool operator!=(const ArenaAllocator<U>& other) const {
        return arena != other.arena;
    }

    // Must outlive every block taken from it.
    HugePageArena* arena = nullptr;
};

}  // namespace engine
