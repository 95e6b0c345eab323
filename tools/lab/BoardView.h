// What a player sees of the play screen at rest: a copy of the board's cells
// and of the animals' hunger, small and flat, so that candidate moves are
// searched and weighed without touching the game's pieces or allocating.
#pragma once
#include "blocks/BlockCodes.h"

#include <cstdint>

class Play;

namespace lab {

constexpr int kMaxColumns = 7;
constexpr int kMaxRows = 7;

struct Piece {
    int8_t fruit = -1;  // food slot; 9 for a stone, -1 for an empty cell
    int8_t equip = 0;
    int8_t kind = 0;
    int8_t minor = 0;
};

struct Grid {
    int columns = 0;
    int rows = 0;
    Piece cell[kMaxColumns][kMaxRows];  // [column][row], row 0 at the bottom

    const Piece& at(int c, int r) const { return cell[c][r]; }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < columns && r < rows; }
};

// The animals still being fed: the slot each eats, what it has and what it wants.
struct Hunger {
    int count = 0;
    int slot[3] = {-1, -1, -1};
    int fed[3] = {0, 0, 0};
    int need[3] = {0, 0, 0};

    // The animal that eats a slot, as the game picks it (the first shown one), or -1.
    int eaterOf(int fruit) const {
        for (int i = 0; i < count; ++i) {
            if (slot[i] == fruit) return i;
        }
        return -1;
    }
    int fedTotal() const;
    int needTotal() const;
};

// Copies of the running play screen's board and animals.
void readGrid(const Play& play, Grid& out);
void readHunger(const Play& play, Hunger& out);

}  // namespace lab
