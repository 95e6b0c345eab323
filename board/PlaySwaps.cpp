// The moves the player has: which swaps the game accepts, read off the grid
// without trying them, and whether a rainbow food waits to be touched.
#include "blocks/Block.h"
#include "blocks/BlockCodes.h"
#include "board/Play.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The board as the run rule reads it, copied once into a small array: the
// food of each cell, or a mark for an empty cell (stepped over by a run) and
// for a rainbow food or a stone (which end every run), and whether the piece
// can be swapped at all. A frame of cells that end every run stands around
// the board, so that no walk along a line needs a bounds check. Boards are
// at most 7 x 7; larger ones are read only as far as kMax.
class RunGrid {
public:
    static constexpr int kMax = 14;

    explicit RunGrid(const BoardGrid& board) {
        columns_ = std::min({Play::BLOCKCOL, static_cast<int>(board.size()), kMax});
        rows_ = std::min(Play::BLOCKROW, kMax);
        for (int c = 0; c < columns_; ++c) rows_ = std::min(rows_, static_cast<int>(board[c].size()));
        for (auto& line : food_) {
            for (signed char& f : line) f = kEnds;
        }
        for (int c = 0; c < columns_; ++c) {
            for (int r = 0; r < rows_; ++r) {
                const Block* b = board[c][r];
                cell(c, r) = !b ? kEmpty
                             : b->equipID == equip::kStone || b->equipID == equip::kRainbow ? kEnds
                                                                              : static_cast<signed char>(b->fruitType);
                swappable_[c][r] = b && b->equipID != equip::kFrozen && b->equipID != equip::kStone;
            }
        }
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool contains(int c, int r) const { return c >= 0 && c < columns_ && r >= 0 && r < rows_; }
    bool swappable(int c, int r) const { return swappable_[c][r]; }
    void exchange(const BoardSwap& s) { std::swap(cell(s.c1, s.r1), cell(s.c2, s.r2)); }

    // The piece of (c, r) stands in a row or column run of three or more: the
    // same food on both sides, empty cells stepped over, a rainbow food, a
    // stone or another food ends the run, as the scans find runs.
    bool inRun(int c, int r) const {
        const signed char f = food_[c + 1][r + 1];
        if (f < 0) return false;
        return along(c, r, 1, 0, f) >= 3 || along(c, r, 0, 1, f) >= 3;
    }

private:
    static constexpr signed char kEmpty = -1;
    static constexpr signed char kEnds = -2;

    signed char& cell(int c, int r) { return food_[c + 1][r + 1]; }
    int along(int c, int r, int dc, int dr, signed char f) const {
        int length = 1;
        for (const int side : {-1, 1}) {
            int i = c + 1 + side * dc, j = r + 1 + side * dr;
            for (signed char g = food_[i][j]; g == f || g == kEmpty; g = food_[i][j]) {
                if (g == f && ++length >= 3) return length;
                i += side * dc;
                j += side * dr;
            }
        }
        return length;
    }

    int columns_ = 0;
    int rows_ = 0;
    signed char food_[kMax + 2][kMax + 2];
    bool swappable_[kMax][kMax];
};

// Whether the game accepts the swap: a run after it holds one of its two
// pieces. The grid is exchanged for the look and put back.
bool accepts(RunGrid& grid, const BoardSwap& s) {
    if (!grid.contains(s.c1, s.r1) || !grid.contains(s.c2, s.r2)) return false;
    if (std::abs(s.c1 - s.c2) + std::abs(s.r1 - s.r2) != 1) return false;
    if (!grid.swappable(s.c1, s.r1) || !grid.swappable(s.c2, s.r2)) return false;
    grid.exchange(s);
    const bool run = grid.inRun(s.c1, s.r1) || grid.inRun(s.c2, s.r2);
    grid.exchange(s);
    return run;
}

}  // namespace

bool Play::eitherInRun(const Block* a, const Block* b) const {
    const RunGrid grid(board);
    auto inRun = [&grid](const Block* p) {
        return grid.contains(p->column, p->row) && grid.inRun(p->column, p->row);
    };
    return inRun(a) || inRun(b);
}

bool Play::acceptsSwap(int c1, int r1, int c2, int r2) const {
    RunGrid grid(board);
    return accepts(grid, {c1, r1, c2, r2});
}

int Play::visitAcceptedSwaps(bool (*onSwap)(const BoardSwap&, void*), void* context) const {
    RunGrid grid(board);
    int visited = 0;
    for (int c = 0; c < grid.columns(); ++c) {
        for (int r = 0; r < grid.rows(); ++r) {
            for (const BoardSwap s : {BoardSwap{c, r, c + 1, r}, BoardSwap{c, r, c, r + 1}}) {
                if (!accepts(grid, s)) continue;
                ++visited;
                if (!onSwap(s, context)) return visited;
            }
        }
    }
    return visited;
}

bool Play::hasAcceptedSwap() const {
    return forEachAcceptedSwap([](const BoardSwap&) { return false; }) > 0;
}

bool Play::rainbowStands() const {
    for (const auto& column : board) {
        for (const Block* b : column) {
            if (b && b->equipID == equip::kRainbow) return true;
        }
    }
    return false;
}

bool Play::playerCanMove() const { return rainbowStands() || hasAcceptedSwap(); }
