// The shape rules of one run: four in a row leaves a bonus food, five a
// rainbow food, a row crossing a column a bonus food at the crossing; with the
// ice rule some runs of food 0 leave an ice food behind. The chosen piece
// leaves the group, so it stays on the board when the rest is eaten.
#pragma once
#include <vector>

class Block;

using BlockGroup = std::vector<Block*>;

class BlockCombo {
public:
    // Levels with the ice food turn some food-0 pieces of a run into food 6.
    static bool USE_FRUIT_ICE;

    void checkMatchArray(BlockGroup& group);
    void checkTMatch(BlockGroup& row, BlockGroup& column);

    bool specialMade = false;
};
