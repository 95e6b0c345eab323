// The groups one scan found, in scan order. The list keeps the storage of its
// groups when it is cleared, so a scan into a list that has seen a board like
// this one before allocates nothing.
#pragma once
#include "board/BlockCombo.h"

#include <cstddef>
#include <vector>

class GroupList {
public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const BlockGroup& operator[](size_t i) const { return groups_[i]; }
    BlockGroup& operator[](size_t i) { return groups_[i]; }
    const BlockGroup* begin() const { return groups_.data(); }
    const BlockGroup* end() const { return groups_.data() + count_; }
    BlockGroup* begin() { return groups_.data(); }
    BlockGroup* end() { return groups_.data() + count_; }

    // Forgets every group; their storage stays for the next scan.
    void clear() { count_ = 0; }
    // A new, empty group at the end. References to earlier groups may move.
    BlockGroup& add() {
        if (count_ == groups_.size()) groups_.emplace_back();
        BlockGroup& g = groups_[count_++];
        g.clear();
        return g;
    }
    // Takes back the group added last (a run too short to report).
    void dropLast() {
        if (count_ > 0) --count_;
    }

private:
    std::vector<BlockGroup> groups_;
    size_t count_ = 0;
};
