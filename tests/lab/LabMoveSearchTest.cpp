// The lab's moves against the game: on boards of every shape, with every kind
// of piece, the swaps it lists (from the board's own search) are exactly the
// ones the play screen's swap accepts, each dragged from a piece a touch can
// pick up, the rainbows are listed as touches, and the greedy choice feeds
// the animal.
#include "support/PlayFixture.h"
#include "blocks/BlockCodes.h"
#include "tools/lab/BoardView.h"
#include "tools/lab/MoveSearch.h"
#include "tools/lab/Players.h"
#include "tools/lab/Random.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using namespace lab;
using Pair = std::tuple<int, int, int, int>;  // the lower or left cell first

class LabMoveSearchTest : public nvtest::PlayFixture {
protected:
    // The swaps the game takes, found the slow way: swap, scan, swap back.
    std::set<Pair> acceptedByTheGame() {
        std::set<Pair> out;
        auto leads = [](const Block* p) {
            return p->equipID != equip::kFrozen && p->equipID != equip::kStone && p->equipID != equip::kRainbow;
        };
        auto follows = [](const Block* p) { return p->equipID != equip::kFrozen && p->equipID != equip::kStone; };
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                for (const auto& [c2, r2] : {std::pair{c + 1, r}, std::pair{c, r + 1}}) {
                    if (c2 >= Play::BLOCKCOL || r2 >= Play::BLOCKROW) continue;
                    Block* a = at(c, r);
                    Block* b = at(c2, r2);
                    if (!(leads(a) && follows(b)) && !(leads(b) && follows(a))) continue;
                    play->swapBlock(a, b);
                    bool taken = false;
                    for (const BlockGroup& g : play->lookForMatchDuplicate()) {
                        taken = taken || std::count(g.begin(), g.end(), a) || std::count(g.begin(), g.end(), b);
                    }
                    play->swapBlock(a, b);
                    if (taken) out.insert({c, r, c2, r2});
                }
            }
        }
        return out;
    }

    std::set<Pair> listedByTheLab(int* rainbows = nullptr) {
        Grid g;
        readGrid(*play, g);
        MoveList moves;
        listMoves(*play, g, moves);
        std::set<Pair> out;
        int touches = 0;
        for (int i = 0; i < moves.count; ++i) {
            const Move& m = moves.move[i];
            if (m.kind == Move::Rainbow) {
                ++touches;
                EXPECT_EQ(at(m.c1, m.r1)->equipID, equip::kRainbow);
                continue;
            }
            EXPECT_NE(at(m.c1, m.r1)->equipID, equip::kRainbow) << "a rainbow touched first fires instead of swapping";
            const Pair p = std::min(Pair{m.c1, m.r1, m.c2, m.r2}, Pair{m.c2, m.r2, m.c1, m.r1});
            EXPECT_TRUE(out.insert(p).second) << "a swap listed twice";
        }
        if (rainbows) *rainbows = touches;
        return out;
    }

    void randomBoard(Rng& rng, int foods) {
        static const char* const extras[] = {"b", "r", "p", "f1", "f2", "f3"};
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                const int roll = rng.below(100);
                std::string cell = roll < 6 ? "S" : std::to_string(rng.below(foods));
                if (roll >= 6 && roll < 30) cell += extras[rng.below(6)];
                place(c, r, cell);
            }
        }
    }
};

TEST_F(LabMoveSearchTest, ListsExactlyTheSwapsThePlayScreenAccepts) {
    Rng rng(2024);
    int compared = 0, accepted = 0;
    for (int level : {1, 8, 28, 93}) {  // 5 x 5, 7 x 7, 6 x 6 and the one 7 x 4 board
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        for (int board = 0; board < 40; ++board) {
            randomBoard(rng, 2 + board % 4);
            int rainbows = 0;
            const std::set<Pair> lab = listedByTheLab(&rainbows), game = acceptedByTheGame();
            ASSERT_EQ(lab, game) << "board " << board;
            int onBoard = 0;
            for (const auto& column : play->board) {
                for (const Block* b : column) onBoard += b->equipID == equip::kRainbow;
            }
            EXPECT_EQ(rainbows, onBoard);
            ++compared;
            accepted += static_cast<int>(game.size());
        }
        director().drainPool();
    }
    EXPECT_EQ(compared, 160);
    EXPECT_GT(accepted, 500) << "the boards offered swaps to compare";
}

TEST_F(LabMoveSearchTest, AgreesWithTheGameOnDealtBoards) {
    for (int level = 1; level <= 184; level += 7) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        ASSERT_EQ(listedByTheLab(), acceptedByTheGame());
        director().drainPool();
    }
}

TEST_F(LabMoveSearchTest, GreedyFeedsTheAnimalBeforeItScores) {
    open(1);  // one animal wanting 15 of food 0, three kinds
    // Moving the top-left 0 right makes a row of three 0s; moving the 1 at the
    // bottom down-left of it makes a row of four 1s, which eats more but feeds nothing.
    setBoard({
        "0 2 0 0 2",
        "2 1 2 1 2",
        "1 2 1 2 0",
        "2 1 2 2 1",
        "1 2 1 1 2",
    });
    Grid g;
    Hunger h;
    readGrid(*play, g);
    readHunger(*play, h);
    ASSERT_EQ(h.count, 1);
    ASSERT_EQ(h.slot[0], 0);
    MoveList moves;
    listMoves(*play, g, moves);
    ASSERT_GT(moves.count, 1);
    const Situation s{g, h, moves, 3, false};
    const Move best = moves.move[greedyChoice(s)];
    const Worth w = worthOf(g, h, best, 3);
    EXPECT_EQ(w.feed, 3);
    EXPECT_EQ(best.r1, 4);
    EXPECT_EQ(best.r2, 4);

    // A poison food in the run feeds less: 1 + 1 - 2.
    place(3, 4, "0p");
    readGrid(*play, g);
    EXPECT_EQ(worthOf(g, h, best, 3).feed, 0);
}

TEST_F(LabMoveSearchTest, ARainbowIsWorthTheMeanOfTheFoodsItMayDraw) {
    open(1);
    std::vector<std::string> rows = quietFive();
    rows[0].replace(0, 1, "0r");
    setBoard(rows);
    Grid g;
    Hunger h;
    readGrid(*play, g);
    readHunger(*play, h);
    const Move touch{Move::Rainbow, 0, 4, 0, 4};
    // Itself (its hidden food is 0), and the 7 plain 0s one time in 3.
    EXPECT_DOUBLE_EQ(worthOf(g, h, touch, 3).feed, (8 + 1 + 1) / 3.0);
    MoveList moves;
    listMoves(*play, g, moves);
    ASSERT_EQ(moves.count, 1) << "only the rainbow can be played";
    EXPECT_EQ(moves.move[0], touch);
}

}  // namespace
