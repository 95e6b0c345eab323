// The board's fast scans and its test of accepted swaps, against plain
// versions written here straight from the rules, on a table of boards: many
// runs and crossings of three foods, specials, stones, frozen foods, rainbow
// foods and a few empty cells.
#include "board/BlockCombo.h"
#include "blocks/BlockCodes.h"
#include "support/PlayFixture.h"

#include <random>
#include <set>
#include <utility>

namespace {

using Cell = std::pair<int, int>;
using Groups = std::vector<std::vector<Cell>>;

// Stones share food 9, so equal food alone would join neighbouring stones into a run. A rainbow
// food stops a run even when its food matches.
bool endsRuns(const Block* b) { return b->equipID == equip::kStone || b->equipID == equip::kRainbow; }

// The run from a cell going right (or up), empty cells stepped over.
BlockGroup plainRun(const BoardGrid& board, int c, int r, bool up) {
    BlockGroup g;
    Block* start = board[c][r];
    // An empty cell, a stone or a rainbow food starts nothing. The empty group that comes back
    // fails the callers' size checks, so they need no null check of their own.
    if (!start || endsRuns(start)) return g;
    g.push_back(start);
    for (int i = 1;; ++i) {
        const int cc = up ? c : c + i, rr = up ? r + i : r;
        if (cc >= Play::BLOCKCOL || rr >= Play::BLOCKROW) break;
        Block* b = board[cc][rr];
        // i counts cells and not pieces, so a run across a gap spans more cells than it has
        // members: 0, empty, 0, 0 gives a group of three over four cells.
        if (!b) continue;
        if (b->fruitType != start->fruitType || endsRuns(b)) break;
        g.push_back(b);
    }
    return g;
}

// Groups are turned into coordinates so that results can be compared after the board has been laid
// out again. The cells come from each piece's own column and row, so a piece whose fields lag
// behind the grid shows up as a difference.
template <class List>
Groups cellsOf(const List& groups) {
    Groups out;
    for (const auto& g : groups) {
        out.emplace_back();
        for (const Block* b : g) out.back().emplace_back(b->column, b->row);
    }
    return out;
}

// Rows then columns, each maximal run reported once from its first piece.
std::vector<BlockGroup> plainScan(const BoardGrid& board) {
    std::vector<BlockGroup> out;
    for (int r = 0; r < Play::BLOCKROW; ++r) {
        // A run of three cannot start in the last two columns; on a board seven wide the starts
        // are 0 to 4.
        for (int s = 0; s < Play::BLOCKCOL - 2; ++s) {
            BlockGroup g = plainRun(board, s, r, false);
            if (g.size() > 2) {
                // Skips the rest of the run, whose tail would otherwise be reported again: a run
                // of four from column 0 sets s to 3, the loop goes on to 4, and the three foods
                // from column 1 are never taken as a run.
                s += static_cast<int>(g.size()) - 1;
                out.push_back(g);
            }
        }
    }
    for (int c = 0; c < Play::BLOCKCOL; ++c) {
        for (int s = 0; s < Play::BLOCKROW - 2; ++s) {
            BlockGroup g = plainRun(board, c, s, true);
            if (g.size() > 2) {
                s += static_cast<int>(g.size()) - 1;
                out.push_back(g);
            }
        }
    }
    return out;
}

// Every column run from every cell is offered to every row run.
std::vector<BlockGroup> shapedScan(const BoardGrid& board) {
    std::vector<BlockGroup> out;
    // How far to step past a run once the shape rules have changed its group. A piece kept as a
    // special has left the group, so specialMade adds it back: a run of four cut to three gives 3
    // - 1 + 1 = 3. The cap at found - 1 matters when a crossing puts column pieces into the row's
    // group: a row run of three steps by 2 at most, however large the group becomes.
    auto advance = [](const BlockGroup& g, const BlockCombo& combo, int found) {
        return std::min(static_cast<int>(g.size()) - 1 + (combo.specialMade ? 1 : 0), found - 1);
    };
    for (int r = 0; r < Play::BLOCKROW; ++r) {
        for (int s = 0; s < Play::BLOCKCOL - 2; ++s) {
            BlockGroup h = plainRun(board, s, r, false);
            if (h.size() <= 2) continue;
            const int found = static_cast<int>(h.size());
            // One combo for each run, so that specialMade speaks of this run only.
            BlockCombo combo;
            for (int vr = 0; vr < Play::BLOCKROW; ++vr) {
                for (int vc = 0; vc < Play::BLOCKCOL; ++vc) {
                    // Built anew for each cell, so a column run sees what earlier crossings did to
                    // the pieces. Short and empty runs are offered too; turning them down is left
                    // to checkTMatch.
                    BlockGroup v = plainRun(board, vc, vr, true);
                    combo.checkTMatch(h, v);
                }
            }
            // The length rule comes after the crossings and works on the group as they left it.
            combo.checkMatchArray(h);
            s += advance(h, combo, found);
            out.push_back(h);
        }
    }
    // The column pass reads the board as the row pass left it, specials included, so the two
    // passes cannot trade places. Crossings were already offered from the row side and are not
    // tried again here.
    for (int c = 0; c < Play::BLOCKCOL; ++c) {
        for (int s = 0; s < Play::BLOCKROW - 2; ++s) {
            BlockGroup v = plainRun(board, c, s, true);
            if (v.size() <= 2) continue;
            const int found = static_cast<int>(v.size());
            BlockCombo combo;
            combo.checkMatchArray(v);
            s += advance(v, combo, found);
            out.push_back(v);
        }
    }
    return out;
}

class MoveSearchTest : public nvtest::PlayFixture {
protected:
    void SetUp() override {
        BlockCombo::USE_FRUIT_ICE = false;
        open(6);  // 7 x 7
    }
    void TearDown() override {
        // A failed ASSERT leaves the test body before its own restoreHoles, so the pieces are put
        // back here as well.
        restoreHoles();
        BlockCombo::USE_FRUIT_ICE = false;
    }

    // A board of mostly foods 0 to 2, with specials; some pieces marked as moved.
    void deal(unsigned seed) {
        // The engine's sequence is fixed by the standard while the library's distributions are
        // not, hence the plain remainder: a seed names the same board everywhere.
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                std::string cell = std::to_string(pick(3));
                // Five of the twenty values make a special and the other fifteen leave a plain
                // food. A stone throws away the food drawn before it, but that draw is still used
                // up.
                switch (pick(20)) {
                    case 0: cell = "S"; break;
                    case 1: cell += "b"; break;
                    case 2: cell += "r"; break;
                    case 3: cell += "p"; break;
                    case 4: cell += "f" + std::to_string(1 + pick(3)); break;
                    default: break;
                }
                place(c, r, cell);
                at(c, r)->animating = pick(8) == 0;
            }
        }
    }
    // The board as text and the moved marks, to lay it out again.
    std::vector<std::pair<std::string, bool>> snapshot() const {
        // Written column by column, the order in which restore reads it back. Every cell must hold
        // a piece, and only the kinds that deal lays are told apart.
        std::vector<std::pair<std::string, bool>> out;
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                const Block* b = at(c, r);
                std::string cell = b->equipID == equip::kStone ? "S" : std::to_string(b->fruitType);
                if (b->equipID == equip::kBonus) cell += "b";
                if (b->equipID == equip::kRainbow) cell += "r";
                if (b->equipID == equip::kPoison) cell += "p";
                if (b->equipID == equip::kFrozen) cell += "f" + std::to_string(b->minorID);
                out.emplace_back(cell, b->animating);
            }
        }
        return out;
    }
    void restore(const std::vector<std::pair<std::string, bool>>& cells) {
        size_t i = 0;
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r, ++i) {
                place(c, r, cells[i].first);
                at(c, r)->animating = cells[i].second;
            }
        }
    }
    // What every cell holds: food, equip code and strength.
    std::vector<std::tuple<int, int, int>> pieces() const {
        std::vector<std::tuple<int, int, int>> out;
        for (auto& column : play->board)
            for (const Block* b : column) out.emplace_back(b->fruitType, b->equipID, b->minorID);
        return out;
    }
    // Empties a few cells, as the middle of a pass would; the pieces come back at the end.
    void punchHoles(unsigned seed) {
        std::mt19937 rng(seed);
        for (int i = 0; i < 4; ++i) {
            const int c = static_cast<int>(rng() % 7), r = static_cast<int>(rng() % 7);
            // A cell drawn twice is already empty and is passed over, so no null is ever saved as
            // a piece; a board may thus get fewer than four holes.
            if (!at(c, r)) continue;
            holes_.push_back({c, r, at(c, r)});
            play->board[c][r] = nullptr;
        }
    }
    void restoreHoles() {
        for (const auto& h : holes_) play->board[h.c][h.r] = h.piece;
        // Clearing the list makes a second call do nothing, as when TearDown follows a test that
        // has already restored.
        holes_.clear();
    }
    bool acceptedByPlainScan(int c1, int r1, int c2, int r2) {
        Block* a = at(c1, r1);
        Block* b = at(c2, r2);
        const auto fixed = [](const Block* p) { return p->equipID == equip::kFrozen || p->equipID == equip::kStone; };
        if (!a || !b || fixed(a) || fixed(b)) return false;
        // The swap is tried on the real board and undone below before returning, since the caller
        // goes on to judge other pairs on the same board.
        play->swapBlock(a, b);
        bool through = false;
        // The run must hold one of the two moved pieces. These boards are dealt with runs already
        // standing, so counting any run would accept swaps that achieve nothing.
        for (const auto& g : plainScan(play->board)) through = through || std::count(g.begin(), g.end(), a) ||
                                                            std::count(g.begin(), g.end(), b);
        play->swapBlock(a, b);
        return through;
    }

private:
    struct Hole {
        int c, r;
        Block* piece;
    };
    std::vector<Hole> holes_;
};

TEST_F(MoveSearchTest, ScansFindWhatThePlainScansFind) {
    int runs = 0, crossings = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("board " + std::to_string(seed));
        deal(seed);
        const Groups plain = cellsOf(plainScan(play->board));
        ASSERT_EQ(cellsOf(play->lookForMatchDuplicate()), plain);
        runs += static_cast<int>(plain.size());

        // The shape rules turn pieces into specials, so the board is saved before the reference
        // scan and laid out again for the real one. Both then start from the same foods and moved
        // marks.
        const auto before = snapshot();
        const Groups expected = cellsOf(shapedScan(play->board));
        const auto expectedPieces = pieces();
        restore(before);
        ASSERT_EQ(cellsOf(play->lookForMatch()), expected);
        ASSERT_EQ(pieces(), expectedPieces) << "the same specials where the rules put them";
        for (const auto& g : expected) crossings += g.size() >= 4;
    }
    // Guards against a table that proves nothing: two empty lists would agree as well.
    EXPECT_GT(runs, 300) << "the table has runs to find";
    EXPECT_GT(crossings, 20) << "and crossings and long runs";
}

TEST_F(MoveSearchTest, AcceptedSwapsAreTheSwapsThatMakeARunThroughAMovedPiece) {
    int accepted = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("board " + std::to_string(seed));
        deal(seed + 1000);
        if (seed % 5 == 0) punchHoles(seed);
        std::vector<BoardSwap> expected;
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                // Only the right and upper neighbours are tried, so each pair comes up once. This
                // also fixes the order expected of forEachAcceptedSwap: by column, then row, right
                // before up.
                for (const Cell& other : {Cell{c + 1, r}, Cell{c, r + 1}}) {
                    const bool onBoard = other.first < Play::BLOCKCOL && other.second < Play::BLOCKROW;
                    // The reference is asked only about cells on the board, while acceptsSwap also
                    // gets column or row 7 and must refuse it.
                    const bool reference = onBoard && acceptedByPlainScan(c, r, other.first, other.second);
                    ASSERT_EQ(play->acceptsSwap(c, r, other.first, other.second), reference)
                        << c << "," << r << " with " << other.first << "," << other.second;
                    if (onBoard) {
                        ASSERT_EQ(play->acceptsSwap(other.first, other.second, c, r), reference) << "either way round";
                    }
                    if (reference) expected.push_back({c, r, other.first, other.second});
                }
                // Diagonal, two cells away, the cell itself: never a swap.
                ASSERT_FALSE(play->acceptsSwap(c, r, c + 1, r + 1));
                ASSERT_FALSE(play->acceptsSwap(c, r, c + 2, r));
                ASSERT_FALSE(play->acceptsSwap(c, r, c, r));
            }
        }
        std::vector<BoardSwap> visited;
        const int count = play->forEachAcceptedSwap([&visited](const BoardSwap& s) {
            visited.push_back(s);
            return true;
        });
        ASSERT_EQ(count, static_cast<int>(expected.size()));
        ASSERT_EQ(visited.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(std::tie(visited[i].c1, visited[i].r1, visited[i].c2, visited[i].r2),
                      std::tie(expected[i].c1, expected[i].r1, expected[i].c2, expected[i].r2));
        }
        EXPECT_EQ(play->hasAcceptedSwap(), !expected.empty());
        if (!expected.empty()) {
            // The swap at which the callback returns false is still counted, hence 1 and not 0.
            EXPECT_EQ(play->forEachAcceptedSwap([](const BoardSwap&) { return false; }), 1) << "it stops when told";
        }
        accepted += static_cast<int>(expected.size());
        restoreHoles();
    }
    EXPECT_GT(accepted, 500);
    EXPECT_FALSE(play->acceptsSwap(-1, 0, 0, 0));
    EXPECT_FALSE(play->acceptsSwap(6, 6, 7, 6));
}

TEST_F(MoveSearchTest, ARainbowFoodIsAlwaysAMove) {
    setBoard({"0 1 2 0 1 2 0", "1 2 0 1 2 0 1", "2 0 1 2 0 1 2", "0 1 2 0 1 2 0", "1 2 0 1 2 0 1",
              "2 0 1 2 0 1 2", "0 1 2 0 1 2 0"});
    EXPECT_FALSE(play->playerCanMove());
    // Food 4 appears nowhere else, so the new piece cannot complete a run by a swap. playerCanMove
    // can then be true only because the rainbow stands.
    place(3, 3, "4r");
    EXPECT_TRUE(play->rainbowStands());
    EXPECT_FALSE(play->hasAcceptedSwap());
    EXPECT_TRUE(play->playerCanMove());
}

}  // namespace
