/*
 * Looks up pieces in the play screen's grid, which it holds by reference, so a lookup sees the
 * board as it is at that moment. Both searches write through the caller's pointers in the order
 * found and leave the other outputs alone, so fireEffect starts its slots at null.
 */
#include "board/BlockSearch.h"

#include "blocks/Block.h"
#include "blocks/BlockCodes.h"
#include "board/Play.h"

#include <algorithm>

BlockSearch::BlockSearch(std::vector<std::vector<Block*>>& board_) : board(board_) {}

// The smaller of the configured and the real size, so a board smaller than the settings is not
// read past its end.
int BlockSearch::columns() const { return std::min(Play::BLOCKCOL, static_cast<int>(board.size())); }

int BlockSearch::rows(int column) const {
    return std::min(Play::BLOCKROW, static_cast<int>(board[static_cast<size_t>(column)].size()));
}

Block* BlockSearch::at(int column, int row) const {
    if (column < 0 || column >= columns() || row < 0 || row >= rows(column)) return nullptr;
    return board[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

void BlockSearch::getBesideBlock(Block* piece, Block** out1, Block** out2, Block** out3, Block** out4) const {
    if (!piece) return;
    // Rows grow upwards: the four diagonals, then left, right, below and above.
    static constexpr int kAround[8][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    Block** const outs[] = {out1, out2, out3, out4};
    int found = 0;
    for (const auto& d : kAround) {
        if (found == 4) break;
        Block* b = at(piece->column + d[0], piece->row + d[1]);
        if (!b || b->equipID != equip::kPlain) continue;
        // A null output still uses up its place, so the next piece found goes to the following
        // output.
        if (outs[found]) *outs[found] = b;
        ++found;
    }
}

void BlockSearch::getFromAllBlock(int equip, Block** out1, Block** out2, Block** out3, Block** out4,
                                  Block** out5) const {
    Block** const outs[] = {out1, out2, out3, out4, out5};
    int found = 0;
    for (int c = 0; c < columns(); ++c) {
        for (int r = 0; r < rows(c); ++r) {
            Block* b = board[static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (!b || b->equipID != equip) continue;
            if (outs[found]) *outs[found] = b;
            // Stopping at five also keeps found inside outs, which has five entries.
            if (++found == 5) return;
        }
    }
}
