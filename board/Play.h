// The play screen. This part holds the board: the grid of pieces, column 0 at
// the left and row 0 at the bottom, and the cell geometry.
#pragma once
#include "platform/Layer.h"

#include <vector>

class Block;

class Play : public engine::Layer {
public:
    // Board size, set by the level launch before a play screen exists.
    static int BLOCKCOL;
    static int BLOCKROW;
    // The pause panel is open (or the level was left from it).
    static bool PauseGamePlay;

    // The cell under a point of the play layer: x the column, y the row. A
    // point left of (or below) the first cell by more than half a cell gives
    // 100; nothing is clamped, callers test the bounds.
    static engine::Vec2 convertPosToMatrix(engine::Vec2 point);
    // Exchanges the cells of two pieces in the model; their pictures stay where they are.
    void swapBlock(Block* a, Block* b);

    const char* typeName() const override { return "Play"; }

    // board[column][row]
    std::vector<std::vector<Block*>> board;
};
