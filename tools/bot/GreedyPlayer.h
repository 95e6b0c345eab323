// A greedy player: it picks the swap whose runs eat the most food that a
// hungry animal still wants. The tests and the level bot play with it.
#pragma once
#include "blocks/Block.h"
#include "blocks/BlockCodes.h"
#include "board/Play.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"

#include <algorithm>
#include <optional>

namespace bot {

struct Swap {
    int c1, r1, c2, r2;
};

inline int wantedFoodIn(Play& play, Block* a, Block* b) {
    play.swapBlock(a, b);
    int worth = 0;
    bool through = false;
    const AnimalSingle* singles[3] = {play.animals->single1, play.animals->single2, play.animals->single3};
    for (const auto& g : play.lookForMatchDuplicate()) {
        for (const Block* p : g) {
            through = through || p == a || p == b;
            for (int i = 0; i < play.animals->shownCount; ++i) {
                if (singles[i]->fruitType == p->fruitType && singles[i]->fruit < singles[i]->maxFruit) worth += 10;
            }
            worth += 1;
        }
    }
    play.swapBlock(a, b);
    return through ? worth : -1;
}

inline std::optional<Swap> bestSwap(Play& play) {
    std::optional<Swap> best;
    int bestWorth = 0;
    // Only the swaps the game accepts are worth weighing; the player never
    // starts a drag on a rainbow food, the one it would fire instead.
    play.forEachAcceptedSwap([&](const BoardSwap& s) {
        Block* a = play.board[s.c1][s.r1];
        Block* b = play.board[s.c2][s.r2];
        if (a->equipID == equip::kRainbow) return true;
        const int worth = wantedFoodIn(play, a, b);
        if (worth > bestWorth) {
            bestWorth = worth;
            best = Swap{s.c1, s.r1, s.c2, s.r2};
        }
        return true;
    });
    return best;
}

}  // namespace bot
