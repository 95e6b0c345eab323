// Finds the pieces an eaten piece's effect acts on: its plain neighbours, or
// the first pieces of the board that carry an equip code. Reads the play
// screen's grid (board[column][row]) and never outside it.
#pragma once
#include <vector>

class Block;

class BlockSearch {
public:
    explicit BlockSearch(std::vector<std::vector<Block*>>& board);

    // Up to four plain pieces around `piece` into out1..out4, diagonal cells
    // first; outputs that find nothing keep what they held.
    void getBesideBlock(Block* piece, Block** out1, Block** out2, Block** out3, Block** out4) const;
    // The first five pieces with equip code `equip`, column by column from the
    // left and bottom row up, into out1..out5; outputs that find nothing keep
    // what they held.
    void getFromAllBlock(int equip, Block** out1, Block** out2, Block** out3, Block** out4, Block** out5) const;

    std::vector<std::vector<Block*>>& board;

private:
    // The piece of a cell, or null for an empty cell or one off the board.
    Block* at(int column, int row) const;
    int columns() const;
    int rows(int column) const;
};
