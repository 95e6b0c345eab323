/*
 * Picks the pieces of a match that survive as special ones: a piece erased from its group is
 * spared, those left in it are eaten. One routine treats a single run by its length, the other
 * joins two runs that share a piece.
 */
#include "board/BlockCombo.h"

#include "blocks/Block.h"
#include "blocks/BlockCodes.h"

#include <algorithm>

bool BlockCombo::USE_FRUIT_ICE = false;

namespace {

constexpr int kIceFood = 6;

// The first piece the player moved, or `fallback` when none of the first `count` was.
int pickMoved(const BlockGroup& g, int count, int fallback) {
    for (int i = 0; i < count && i < static_cast<int>(g.size()); ++i) {
        if (g[i]->animating) return i;
    }
    return fallback;
}

void removeOne(BlockGroup& g, const Block* b) {
    auto it = std::find(g.begin(), g.end(), b);
    if (it != g.end()) g.erase(it);
}

}  // namespace

void BlockCombo::checkMatchArray(BlockGroup& g) {
    // The spared piece leaves two in the group, so the longer cases below cannot apply to it.
    if (g.size() == 3 && USE_FRUIT_ICE && g[0]->fruitType == 0) {
        const int i = pickMoved(g, 3, 2);
        Block* picked = g[i];
        picked->setSprite(kIceFood);
        g.erase(g.begin() + i);
    }
    if (g.size() == 4) {
        specialMade = true;
        const int i = pickMoved(g, 4, 0);
        Block* picked = g[i];
        if (USE_FRUIT_ICE && picked->fruitType == 0) picked->setSprite(kIceFood);
        if (!picked->equipSprite) {
            picked->setEquip(equip::kBonus, 1);
            g.erase(g.begin() + i);
        } else {
            // A piece that is already special stays and is eaten; its neighbour takes the bonus.
            static constexpr int neighbour[4] = {1, 0, 1, 2};
            // With the special piece at index 2, piece 1 takes the bonus and 0, 2 and 3 stay to be
            // eaten.
            Block* other = g[neighbour[i]];
            other->setEquip(equip::kBonus, 1);
            removeOne(g, other);
        }
    }
    if (g.size() > 4) {
        specialMade = true;
        const int i = pickMoved(g, 5, 0);
        Block* picked = g[i];
        if (!picked->equipSprite) {
            picked->setEquip(equip::kRainbow, 1);
            g.erase(g.begin() + i);
            // A run of five has four left here: if index 2 became the rainbow, g[3] is the
            // original fifth piece, and three are eaten.
            if (USE_FRUIT_ICE && picked->fruitType == 0 && g.size() > 3) {
                Block* ice = g[3];
                g.erase(g.begin() + 3);
                ice->setSprite(kIceFood);
            }
        } else {
            if (USE_FRUIT_ICE && picked->fruitType == 0) picked->setSprite(kIceFood);
            // The rainbow passes from index 2 to 3 or from 0 to 1; for another index none is made.
            const int other = i == 2 ? 3 : i == 0 ? 1 : -1;
            if (other >= 0 && other < static_cast<int>(g.size())) {
                Block* rainbow = g[other];
                rainbow->setEquip(equip::kRainbow, 1);
                g.erase(g.begin() + other);
            }
        }
    }
}

void BlockCombo::checkTMatch(BlockGroup& h, BlockGroup& v) {
    // Lengths must match exactly, and at most one pair applies: 5 and 3 leave h with 4 + 2 = 6
    // pieces and v with 2, which fits no later pair.
    static constexpr std::pair<size_t, size_t> stanzas[] = {{3, 3}, {5, 3}, {3, 5}};
    for (const auto& [hs, vs] : stanzas) {
        if (h.size() != hs || v.size() != vs) continue;
        Block* shared = nullptr;
        for (Block* a : h) {
            if (std::find(v.begin(), v.end(), a) != v.end()) {
                shared = a;
                break;
            }
        }
        if (!shared) continue;
        shared->setEquip(equip::kBonus, 1);
        removeOne(h, shared);
        removeOne(v, shared);
        h.insert(h.end(), v.begin(), v.end());
    }
}
