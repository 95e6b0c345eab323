// The neighbour search and the board-wide search, on boards of several sizes,
// with empty cells and special pieces, never reading off the board.
#include "blocks/BlockCodes.h"
#include "board/BlockSearch.h"
#include "support/BlockSceneFixture.h"
#include "board/Play.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Grid = std::vector<std::vector<Block*>>;
using Cell = std::pair<int, int>;

class BlockSearchTest : public nvtest::BlockSceneFixture {
protected:
    void TearDown() override { setSize(7, 7); }
    static void setSize(int columns, int rows) {
        Play::BLOCKCOL = columns;
        Play::BLOCKROW = rows;
    }
    // A board of plain foods; the statics say the same size unless a test says otherwise.
    Grid makeBoard(int columns, int rows) {
        setSize(columns, rows);
        Grid g(static_cast<size_t>(columns), std::vector<Block*>(static_cast<size_t>(rows)));
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                Block* p = keep(Block::create((c + r) % 5, batch));
                p->setLocation(c, r);
                g[c][r] = p;
            }
        }
        return g;
    }
    // Where the outputs point: the cell of each found piece, (-1, -1) for the sentinel.
    std::vector<Cell> cellsOf(std::initializer_list<Block*> found) {
        std::vector<Cell> cells;
        for (Block* b : found) cells.push_back(b == sentinel() ? Cell{-1, -1} : Cell{b->column, b->row});
        return cells;
    }
    Block* sentinel() {
        if (!sentinel_) sentinel_ = keep(Block::create(0, batch));
        return sentinel_;
    }
    std::vector<Cell> beside(Grid& g, int column, int row) {
        BlockSearch search(g);
        Block* o[4] = {sentinel(), sentinel(), sentinel(), sentinel()};
        search.getBesideBlock(g[column][row], &o[0], &o[1], &o[2], &o[3]);
        return cellsOf({o[0], o[1], o[2], o[3]});
    }

private:
    Block* sentinel_ = nullptr;
};

TEST_F(BlockSearchTest, NeighboursComeDiagonalsFirst) {
    struct Case {
        int columns, rows, column, row;
        std::vector<Cell> expected;
    } cases[] = {
        {7, 7, 3, 3, {{2, 2}, {4, 4}, {2, 4}, {4, 2}}},
        {7, 7, 0, 0, {{1, 1}, {1, 0}, {0, 1}, {-1, -1}}},  // the corner: three, the fourth output untouched
        {7, 7, 6, 6, {{5, 5}, {5, 6}, {6, 5}, {-1, -1}}},
        {7, 7, 0, 3, {{1, 4}, {1, 2}, {1, 3}, {0, 2}}},
        {5, 4, 4, 3, {{3, 2}, {3, 3}, {4, 2}, {-1, -1}}},  // top-right of a small board
        {5, 4, 4, 0, {{3, 1}, {3, 0}, {4, 1}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        Grid g = makeBoard(c.columns, c.rows);
        EXPECT_EQ(beside(g, c.column, c.row), c.expected) << c.column << "," << c.row << " on " << c.columns << "x" << c.rows;
    }
}

TEST_F(BlockSearchTest, SpecialAndEmptyNeighboursAreSkipped) {
    Grid g = makeBoard(7, 7);
    g[2][2]->setEquip(equip::kPoison, 1);
    g[4][4]->equipID = equip::kStone;
    g[2][4] = nullptr;  // emptied in a removal pass
    EXPECT_EQ(beside(g, 3, 3), (std::vector<Cell>{{4, 2}, {2, 3}, {4, 3}, {3, 2}}));
    for (Block* b : {g[4][2], g[2][3], g[4][3], g[3][2], g[3][4]}) b->setEquip(equip::kFrozen, 1);
    EXPECT_EQ(beside(g, 3, 3), (std::vector<Cell>{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}));
}

TEST_F(BlockSearchTest, NeverReadsPastTheGridItIsGiven) {
    // The statics name a bigger board than the grid: the grid's own size bounds the search.
    Grid g = makeBoard(3, 2);
    setSize(7, 7);
    EXPECT_EQ(beside(g, 2, 1), (std::vector<Cell>{{1, 0}, {1, 1}, {2, 0}, {-1, -1}}));
    BlockSearch search(g);
    Block* o[5] = {};
    for (Block* b : {g[2][0], g[2][1]}) b->setEquip(equip::kFire, 1);
    search.getFromAllBlock(8, &o[0], &o[1], &o[2], &o[3], &o[4]);
    EXPECT_EQ(o[0], g[2][0]);
    EXPECT_EQ(o[1], g[2][1]);
    EXPECT_EQ(o[2], nullptr);
    // And a smaller board than the grid: cells beyond BLOCKCOL and BLOCKROW are not the board.
    Grid big = makeBoard(7, 7);
    setSize(5, 4);
    EXPECT_EQ(beside(big, 4, 3), (std::vector<Cell>{{3, 2}, {3, 3}, {4, 2}, {-1, -1}}));
    big[5][0]->setEquip(equip::kFrozen, 1);
    big[0][4]->setEquip(equip::kFrozen, 1);
    Block* none = sentinel();
    BlockSearch(big).getFromAllBlock(3, &none, &o[1], &o[2], &o[3], &o[4]);
    EXPECT_EQ(none, sentinel());
    // A piece off the board has no neighbours.
    Block* off = keep(Block::create(0, batch));
    off->setID(-5, 40);
    Block* out[4] = {};
    BlockSearch(big).getBesideBlock(off, &out[0], &out[1], &out[2], &out[3]);
    BlockSearch(big).getBesideBlock(nullptr, &out[0], &out[1], &out[2], &out[3]);
    for (Block* b : out) EXPECT_EQ(b, nullptr);
}

TEST_F(BlockSearchTest, BoardWideSearchGoesUpEachColumnFromTheLeft) {
    Grid g = makeBoard(6, 5);
    const Cell frozen[] = {{4, 0}, {0, 3}, {1, 4}, {0, 1}, {5, 4}, {1, 0}, {3, 2}};
    for (const Cell& c : frozen) g[c.first][c.second]->setEquip(equip::kFrozen, 1);
    g[0][2] = nullptr;
    BlockSearch search(g);
    Block* o[5] = {};
    search.getFromAllBlock(3, &o[0], &o[1], &o[2], &o[3], &o[4]);
    EXPECT_EQ(cellsOf({o[0], o[1], o[2], o[3], o[4]}),
              (std::vector<Cell>{{0, 1}, {0, 3}, {1, 0}, {1, 4}, {3, 2}}))
        << "stops after five: (4, 0) and (5, 4) are not taken";

    // Fewer finds than outputs: the later outputs keep what they held.
    g[5][3]->setEquip(equip::kPotion, 1);
    Block* p[5] = {sentinel(), sentinel(), sentinel(), sentinel(), sentinel()};
    search.getFromAllBlock(9, &p[0], &p[1], &p[2], &p[3], &p[4]);
    EXPECT_EQ(cellsOf({p[0], p[1], p[2], p[3], p[4]}),
              (std::vector<Cell>{{5, 3}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}));

    // Code 0 finds plain foods, in the same order.
    Block* q[5] = {};
    search.getFromAllBlock(0, &q[0], &q[1], &q[2], &q[3], &q[4]);
    EXPECT_EQ(cellsOf({q[0], q[1], q[2], q[3], q[4]}), (std::vector<Cell>{{0, 0}, {0, 4}, {1, 1}, {1, 2}, {1, 3}}));
}

}  // namespace
