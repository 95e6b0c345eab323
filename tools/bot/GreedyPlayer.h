// A greedy player: it picks the swap whose runs eat the most food that a
// hungry animal still wants. The tests and the level bot play with it.
#pragma once
#include "board/Block.h"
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
    auto consider = [&](int c1, int r1, int c2, int r2) {
        if (c2 >= Play::BLOCKCOL || r2 >= Play::BLOCKROW) return;
        Block* a = play.board[c1][r1];
        Block* b = play.board[c2][r2];
        const auto movable = [](const Block* p) { return p->equipID != 3 && p->equipID != 13 && p->equipID != 2; };
        if (!movable(a) || b->equipID == 3 || b->equipID == 13) return;
        const int worth = wantedFoodIn(play, a, b);
        if (worth > bestWorth) {
            bestWorth = worth;
            best = Swap{c1, r1, c2, r2};
        }
    };
    for (int c = 0; c < Play::BLOCKCOL; ++c) {
        for (int r = 0; r < Play::BLOCKROW; ++r) {
            consider(c, r, c + 1, r);
            consider(c, r, c, r + 1);
        }
    }
    return best;
}

}  // namespace bot
