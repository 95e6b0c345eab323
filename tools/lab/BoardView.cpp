/*
 * Copies the live board and the animals' counters into fixed-size structs and sums those counters.
 * readGrid writes only the cells within the columns and rows it reports, so a reused Grid can hold
 * old pieces beyond them.
 */
#include "tools/lab/BoardView.h"

#include "blocks/Block.h"
#include "board/Play.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"

#include <algorithm>

namespace lab {

int Hunger::fedTotal() const {
    int total = 0;
    // Food beyond an animal's need is not counted: 12 of 10 and 3 of 10 total 13, not 15.
    for (int i = 0; i < count; ++i) total += std::min(fed[i], need[i]);
    return total;
}

int Hunger::needTotal() const {
    int total = 0;
    for (int i = 0; i < count; ++i) total += need[i];
    return total;
}

void readGrid(const Play& play, Grid& out) {
    out.columns = std::min<int>(kMaxColumns, static_cast<int>(play.board.size()));
    out.rows = 0;
    // The tallest column sets the row count, so it must be known before the copy pads shorter
    // columns with empty cells.
    for (int c = 0; c < out.columns; ++c) {
        const auto& column = play.board[c];
        out.rows = std::max(out.rows, std::min<int>(kMaxRows, static_cast<int>(column.size())));
    }
    for (int c = 0; c < out.columns; ++c) {
        const auto& column = play.board[c];
        for (int r = 0; r < out.rows; ++r) {
            Piece& p = out.cell[c][r];
            const Block* b = r < static_cast<int>(column.size()) ? column[r] : nullptr;
            if (!b) {
                p = Piece{};
                continue;
            }
            p.fruit = static_cast<int8_t>(b->fruitType);
            p.equip = static_cast<int8_t>(b->equipID);
            p.kind = static_cast<int8_t>(b->classID);
            p.minor = static_cast<int8_t>(b->minorID);
        }
    }
}

void readHunger(const Play& play, Hunger& out) {
    // Resetting first leaves a count of 0 when there are no animals.
    out = Hunger{};
    if (!play.animals) return;
    const AnimalSingle* singles[3] = {play.animals->single1, play.animals->single2, play.animals->single3};
    out.count = std::clamp(play.animals->shownCount, 0, 3);
    for (int i = 0; i < out.count; ++i) {
        out.slot[i] = singles[i]->fruitType;
        out.fed[i] = singles[i]->fruit;
        out.need[i] = singles[i]->maxFruit;
    }
}

}  // namespace lab
