// The target slots an item food acts on when it is eaten: the caller fills
// slots 1 to 5 with pieces of the board, and the item's upgrade level says how
// many of them it reaches.
#pragma once
#include "blocks/Block.h"

#include <array>

// Any equip code: the item takes whatever the slots hold.
constexpr int kAnyEquip = -1;

// Calls act(slot, piece) for each slot from 1 to `reach` that holds a piece
// carrying `wanted` (or any code with kAnyEquip), in slot order.
template <class Act>
void forReachedTargets(const std::array<Block*, 5>& slots, int reach, int wanted, Act act) {
    for (int k = 1; k <= 5; ++k) {
        Block* target = slots[static_cast<size_t>(k - 1)];
        if (!target || reach < k || (wanted != kAnyEquip && target->equipID != wanted)) continue;
        act(k, target);
    }
}
