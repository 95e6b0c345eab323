// A level's board in play: the deal, swaps, the shape rules, cascades,
// refills, the creep and the reshuffle, driven as a player would.
#include "blocks/BlockCreator.h"
#include "blocks/BlockCodes.h"
#include "board/BlockCombo.h"
#include "support/PlayFixture.h"
#include "support/Json.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace engine;

namespace {

class PlayBoardTest : public nvtest::PlayFixture {
protected:
    void SetUp() override {
        // The flag is static and outlives a test, so it is cleared both before the level opens and
        // afterwards.
        BlockCombo::USE_FRUIT_ICE = false;
        open(1);
    }
    void TearDown() override { BlockCombo::USE_FRUIT_ICE = false; }
};

TEST_F(PlayBoardTest, LevelOneDealsAQuietFiveByFiveBoard) {
    const nvtest::Json b = nvtest::parseJson(run("board"));
    EXPECT_TRUE(nvtest::holds(b, {{"cols", 5}, {"rows", 5}, {"size", 100}, {"score", 0}, {"moves", 10}, {"limit", 0}}))
        << b.dump();
    EXPECT_TRUE(play->lookForMatchDuplicate().empty());
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            EXPECT_GE(at(c, r)->fruitType, 0);
            EXPECT_LE(at(c, r)->fruitType, 2);
            EXPECT_EQ(at(c, r)->column, c);
            EXPECT_EQ(at(c, r)->row, r);
        }
    }
    EXPECT_TRUE(play->atRest());
    // A food's number is not the number in its picture's name: food 0 is drawn from gem5 and food
    // 3 from gem3.
    EXPECT_EQ(play->blockBatch->batchNodes[0]->getTexture()->name(), "gem/gem5.png");
    EXPECT_EQ(play->blockBatch->batchNodes[3]->getTexture()->name(), "gem/gem3.png");
}

TEST_F(PlayBoardTest, ASwapThatMakesARunUsesAMoveScoresAndSettles) {
    auto rows = quietFive();
    // Rows are listed from the top, so rows[4] is row 0. Swapping columns 2 and 3 turns 0 0 1 0 2
    // into 0 0 0 1 2.
    rows[4] = "0 0 1 0 2";
    setBoard(rows);
    EXPECT_EQ(drag(2, 0, 3, 0), "{\"ok\":true}");
    EXPECT_EQ(Label::moveVar, 9);
    ASSERT_TRUE(settle());
    // At least three, because the refill is random and may cascade into more.
    EXPECT_GE(Label::scoreVar, 3);
    EXPECT_TRUE(play->lookForMatchDuplicate().empty());
    EXPECT_TRUE(boardFull());
    EXPECT_TRUE(play->isTouchEnabled());
}

TEST_F(PlayBoardTest, ASwapThatMakesNoRunBouncesWithInputLocked) {
    setBoard(quietFive());
    std::vector<std::string> before;
    for (int r = 0; r < 5; ++r) before.push_back(foodsOfRow(r));
    const Vec2 home = at(0, 0)->gemSprite->getPosition();
    drag(0, 0, 1, 0);
    EXPECT_FALSE(play->isTouchEnabled()) << "locked during the bounce";
    EXPECT_NE(at(0, 0)->gemSprite->getPosition(), home) << "on its way";
    // At 60 frames a second this is 0.4 s, enough for the foods to go out and come back and for
    // input to open again.
    frames(24);
    EXPECT_TRUE(play->isTouchEnabled());
    EXPECT_EQ(at(0, 0)->gemSprite->getPosition(), home);
    EXPECT_EQ(Label::moveVar, 10);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(foodsOfRow(r), before[r]);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Label::scoreVar, 0);
}

TEST_F(PlayBoardTest, OnlyAMoveOntoANeighbourSwapsAndOnlyOncePerTouch) {
    auto rows = quietFive();
    rows[4] = "0 0 1 0 2";
    setBoard(rows);
    auto to = [this](const char* verb, int c, int r) {
        const Vec2 p = centre(c, r);
        run(std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
        // Each step gets a frame of its own, so the board deals with one touch event before the
        // next arrives.
        frames(1);
    };
    to("down", 2, 0);
    to("move", 4, 0);  // two cells at once
    to("move", 3, 1);  // diagonal
    EXPECT_EQ(Label::moveVar, 10);
    to("move", 3, 0);  // back over the neighbour: this swaps
    EXPECT_EQ(Label::moveVar, 9);
    ASSERT_TRUE(settle());
    // The finger has not been lifted since the swap, so this move onto another cell must change
    // nothing.
    to("move", 2, 1);  // the same touch swaps no more
    to("up", 2, 1);
    EXPECT_EQ(Label::moveVar, 9);

    // Stones and frozen foods neither start nor take a swap.
    setBoard(rows);
    // Without the ice this drag would complete 0 0 0, so an unchanged move count shows that the
    // frozen food itself was refused.
    place(2, 0, "1f1");
    drag(2, 0, 3, 0);
    place(2, 0, "1");
    place(3, 0, "S");
    drag(2, 0, 3, 0);
    EXPECT_EQ(Label::moveVar, 9);
    // Input stays open: such a drag is ignored outright, unlike a swap without a run, which locks
    // the board while it bounces.
    EXPECT_TRUE(play->isTouchEnabled());
}

// Fillers of foods 3 to 5 with no run, so that only the scenario's foods can match.
std::vector<std::string> fillers() { return {"3 4 5 3 4", "4 5 3 4 5", "5 3 4 5 3", "3 4 5 3 4", "4 5 3 4 5"}; }

// One board for the shape rules: cells are laid over the fillers, moved marks the pieces the
// player is taken to have moved, and after lists what must stand once lookForMatch returns. A
// piece turned into a special may be missing from its group: four foods with the third moved give
// a group of columns 0, 1 and 3, and column 2 keeps food 0 with equip 1.
struct ShapeCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, const char*>> cells;  // (column, row) -> cell
    std::vector<std::pair<int, int>> moved;                          // pieces marked as picked up
    bool ice;
    // Expected groups as lists of (column, row) and specials left behind.
    std::vector<std::vector<std::pair<int, int>>> groups;
    std::map<std::pair<int, int>, std::pair<int, int>> after;        // (column, row) -> (food, equip)
};

TEST_F(PlayBoardTest, ShapeRulesLeaveTheirSpecialsInTheRightCells) {
    // Where the special goes depends on the case. With none moved, five in a row leave it at the
    // first piece; a moved piece takes it instead; and if the first piece is already special, it
    // goes to the second. In the crossing, (1, 2) becomes special and leaves the row's group, yet
    // the column pass still reports it.
    const ShapeCase cases[] = {
        {"five in a row, none moved",
         {{{0, 0}, "0"}, {{1, 0}, "0"}, {{2, 0}, "0"}, {{3, 0}, "0"}, {{4, 0}, "0"}},
         {},
         false,
         {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
         {{{0, 0}, {0, 2}}}},
        {"four, the moved piece third",
         {{{0, 0}, "0"}, {{1, 0}, "0"}, {{2, 0}, "0"}, {{3, 0}, "0"}},
         {{2, 0}},
         false,
         {{{0, 0}, {1, 0}, {3, 0}}},
         {{{2, 0}, {0, 1}}}},
        {"four whose first piece is special",
         {{{0, 0}, "0p"}, {{1, 0}, "0"}, {{2, 0}, "0"}, {{3, 0}, "0"}},
         {},
         false,
         {{{0, 0}, {2, 0}, {3, 0}}},
         {{{1, 0}, {0, 1}}, {{0, 0}, {0, 5}}}},
        {"crossing at the row's middle",
         {{{0, 2}, "0"}, {{1, 2}, "0"}, {{2, 2}, "0"}, {{1, 1}, "0"}, {{1, 3}, "0"}},
         {},
         false,
         {{{2, 2}, {1, 1}, {1, 3}}, {{1, 1}, {1, 2}, {1, 3}}},
         {{{1, 2}, {0, 1}}, {{0, 2}, {0, 1}}}},
        {"a stone splits a run", {{{0, 0}, "0"}, {{1, 0}, "0"}, {{2, 0}, "S"}, {{3, 0}, "0"}, {{4, 0}, "0"}}, {}, false, {}, {}},
        {"a rainbow splits a run",
         {{{0, 0}, "0"}, {{1, 0}, "0"}, {{2, 0}, "0r"}, {{3, 0}, "0"}, {{4, 0}, "0"}},
         {},
         false,
         {},
         {}},
        {"a frozen food continues a run",
         {{{0, 0}, "1"}, {{1, 0}, "1f1"}, {{2, 0}, "1"}},
         {},
         false,
         {{{0, 0}, {1, 0}, {2, 0}}},
         {{{1, 0}, {1, 3}}}},
        {"ice rule: three of food 0 leave an ice food",
         {{{0, 0}, "0"}, {{1, 0}, "0"}, {{2, 0}, "0"}},
         {},
         true,
         {{{0, 0}, {1, 0}}},
         {{{2, 0}, {6, 0}}}},
        {"ice rule: three of food 1 are eaten as usual",
         {{{0, 0}, "1"}, {{1, 0}, "1"}, {{2, 0}, "1"}},
         {},
         true,
         {{{0, 0}, {1, 0}, {2, 0}}},
         {{{2, 0}, {1, 0}}}},
        {"no run at all", {}, {}, false, {}, {}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        setBoard(fillers());
        for (const auto& [cell, text] : c.cells) place(cell.first, cell.second, text);
        for (const auto& [col, row] : c.moved) at(col, row)->animating = true;
        BlockCombo::USE_FRUIT_ICE = c.ice;
        // Asked before lookForMatch, which changes pieces. The plain scan must agree on whether
        // there is a run at all, even where the ice rule keeps one of the foods.
        EXPECT_EQ(play->lookForMatchDuplicate().empty(), c.groups.empty());
        const auto groups = play->lookForMatch();
        BlockCombo::USE_FRUIT_ICE = false;
        std::vector<std::vector<std::pair<int, int>>> got;
        for (const auto& g : groups) {
            got.emplace_back();
            for (const Block* b : g) got.back().emplace_back(b->column, b->row);
        }
        EXPECT_EQ(got, c.groups);
        // lookForMatch reports groups without taking them off the board, so even an eaten food can
        // be read here: in the last ice case (2, 0) still holds a plain food 1.
        for (const auto& [cell, expected] : c.after) {
            const Block* b = at(cell.first, cell.second);
            EXPECT_EQ(std::make_pair(b->fruitType, b->equipID), expected) << cell.first << "," << cell.second;
        }
        for (auto& column : play->board) {
            // A mark left standing could decide where the next case puts its special.
            for (Block* b : column) b->animating = false;
        }
    }
}

TEST_F(PlayBoardTest, ARunOfThreeWithAQuietRefillScoresThreeAndEndsTheChainAtFour) {
    // The run lies in the top row, so nothing falls and the refill lands in the same three cells.
    // The bottom row keeps a move open, since swapping its 5 with the 1 beside it makes three 1s,
    // and so no reshuffle steps in.
    setBoard({"0 0 0 3 4", "4 5 3 4 5", "5 3 4 5 3", "3 4 5 3 4", "1 1 5 1 3"});
    Label::scoreRatio = 1;
    play->findAndRemoveMatch();
    EXPECT_EQ(Label::scoreVar, 3);
    EXPECT_EQ(Label::scoreRatio, 3);
    ASSERT_TRUE(play->refillPending);
    // Make the refill quiet: three different foods that match nothing around them.
    for (int c = 0; c < 3; ++c) at(c, 4)->setSprite(c);
    at(0, 4)->setSprite(2);
    at(2, 4)->setSprite(0);
    ASSERT_TRUE(settle());
    // The score has not moved, so the refill brought no second run; only the ratio went on from 3
    // to 4.
    EXPECT_EQ(Label::scoreVar, 3);
    EXPECT_EQ(Label::scoreRatio, 4);
}

TEST_F(PlayBoardTest, RefillsDropInFromAboveAndCreepAtMostFourteenPointsAFrame) {
    // The pair of 1s keeps a move possible, so no reshuffle interferes.
    setBoard({"3 4 5 3 4", "4 5 3 4 5", "0 3 4 5 3", "0 1 1 3 1", "0 5 3 4 5"});
    // Column 0 loses its three 0s in rows 0 to 2, so the pieces above them must end up in rows 0
    // and 1. The grid changes at once, before the pictures start to creep.
    Block* fellA = at(0, 3);
    Block* fellB = at(0, 4);
    play->findAndRemoveMatch();
    EXPECT_EQ(at(0, 0), fellA);
    EXPECT_EQ(at(0, 1), fellB);
    for (int r = 2; r < 5; ++r) {
        // The three new pieces wait in a stack above the board, one step of 101 apart: 909, 1010
        // and 1111 for rows 2, 3 and 4.
        EXPECT_EQ(at(0, r)->gemSprite->getPosition(), Vec2(161, static_cast<float>(909 + 101 * (r - 2)))) << r;
        EXPECT_EQ(at(0, r)->getPosition(), Vec2(161, static_cast<float>(909 + 101 * (r - 2)))) << r;
    }
    // Every frame of the cascade: at most 14 points, and sideways only once level.
    for (int f = 0; f < 400 && !(play->boardReady && play->atRest()); ++f) {
        // Held here, so that pieces eaten during the frame can still be asked.
        std::vector<std::pair<RefPtr<Block>, std::pair<Sprite*, Vec2>>> before;
        // The picture is noted along with its position, because a piece that lost or changed its
        // picture in this frame has no path to measure.
        for (auto& column : play->board)
            for (Block* b : column) before.push_back({RefPtr<Block>(b), {b->gemSprite, b->gemSprite->getPosition()}});
        frames(1);
        for (auto& [b, seen] : before) {
            // Eaten pieces lose their picture; a reshuffle deals new ones.
            if (b->gemSprite != seen.first) continue;
            const Vec2 was = seen.second, now = b->gemSprite->getPosition();
            const float dx = std::fabs(now.x - was.x), dy = std::fabs(now.y - was.y);
            // Both directions share the limit: a piece that drops 10 points has at most 4 left to
            // go sideways in that frame.
            ASSERT_LE(dx + dy, 14.0f);
            if (dx > 0) {
                ASSERT_EQ(now.y, b->getLocation().y) << "sideways before it is level";
            }
        }
    }
    EXPECT_TRUE(play->boardReady);
    EXPECT_TRUE(play->lookForMatchDuplicate().empty());
}

TEST_F(PlayBoardTest, NoPossibleMoveReshufflesOnlyWhileNoBigGroupWasEaten) {
    setBoard(quietFive());
    // A rainbow food of the food it replaces: the search still finds nothing,
    // and the player still has a move, so only the counters decide.
    place(0, 0, "1r");
    EXPECT_FALSE(play->lookForPossible());
    // The search finds nothing in either half of this test, so the counter alone makes the
    // difference: 1 holds the reshuffle back and 0 lets it happen.
    play->fiveMatchCount = 1;
    play->findAndRemoveMatch();
    EXPECT_TRUE(play->atRest()) << "no reshuffle after a group of five";

    play->fiveMatchCount = 0;
    play->findAndRemoveMatch();
    int flying = 0;
    for (auto& column : play->board)
        for (Block* b : column) flying += b->gemSprite->getPosition() == Vec2(0, 0);
    EXPECT_GT(flying, 0) << "the reshuffled foods fly in from the corner";
    ASSERT_TRUE(settle());
    EXPECT_TRUE(play->lookForMatchDuplicate().empty());
}

TEST_F(PlayBoardTest, PossibleMoveSearchFollowsItsPatterns) {
    // The search matches patterns of foods and does not ask whether the swap is allowed. A third
    // food that would have to trade places with a stone, or that is frozen itself, still counts as
    // possible, so true here does not promise the player a move.
    struct Case {
        const char* name;
        std::vector<std::pair<std::pair<int, int>, const char*>> cells;
        bool possible;
    } cases[] = {
        {"pair with a food diagonally next to its left end", {{{1, 1}, "0"}, {{2, 1}, "0"}, {{0, 2}, "0"}}, true},
        {"pair with a gap and the food below the gap", {{{1, 2}, "0"}, {{3, 2}, "0"}, {{2, 1}, "0"}}, true},
        {"column pair with the food above", {{{2, 0}, "0"}, {{2, 1}, "0"}, {{2, 3}, "0"}}, true},
        {"column pair with a gap and the food left of the gap", {{{2, 0}, "0"}, {{2, 2}, "0"}, {{1, 1}, "0"}}, true},
        {"column pair with a gap and the food right of the gap", {{{2, 0}, "0"}, {{2, 2}, "0"}, {{3, 1}, "0"}}, true},
        {"column pair with a gap and the food two cells off", {{{2, 0}, "0"}, {{2, 2}, "0"}, {{4, 1}, "0"}}, false},
        {"third only reachable through a stone", {{{1, 1}, "0"}, {{2, 1}, "0"}, {{3, 2}, "0"}, {{3, 1}, "S"}}, true},
        {"the move needs a frozen food to slide", {{{1, 1}, "0"}, {{2, 1}, "0"}, {{3, 2}, "0f2"}}, true},
        {"stones never count", {{{1, 1}, "S"}, {{2, 1}, "S"}, {{3, 2}, "S"}}, false},
        {"nothing lines up", {{{0, 0}, "0"}, {{2, 2}, "0"}, {{4, 4}, "0"}}, false},
    };
    for (const Case& c : cases) {
        // The fillers offer no pattern of their own; otherwise the cases that expect false could
        // not hold.
        setBoard(fillers());
        for (const auto& [cell, text] : c.cells) place(cell.first, cell.second, text);
        EXPECT_EQ(play->lookForPossible(), c.possible) << c.name;
    }
}

class LayoutLevelTest : public nvtest::PlayFixture {};

TEST_F(LayoutLevelTest, LevelNinetySevenDealsItsStonesAndKeepsThemThroughReshuffles) {
    open(97);
    // Two blocks of two by two in the lower corners, columns 0 to 1 and 5 to 6: eight stones.
    auto isStoneCell = [](int c, int r) { return r <= 1 && (c <= 1 || c >= 5); };
    // The first round checks the deal itself and the next two the board after one and two
    // reshuffles. The last reshuffle only has to settle.
    for (int round = 0; round < 3; ++round) {
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 7; ++r) {
                const Block* b = at(c, r);
                if (isStoneCell(c, r)) {
                    EXPECT_EQ(b->equipID, equip::kStone) << c << "," << r;
                    EXPECT_EQ(b->fruitType, 9) << c << "," << r;
                } else {
                    EXPECT_NE(b->equipID, equip::kStone) << c << "," << r;
                    EXPECT_LT(b->fruitType, 9);
                }
            }
        }
        play->shuffleAllBlock();
        ASSERT_TRUE(settle());
    }
}

TEST_F(LayoutLevelTest, LevelOneHundredTenDealsFrozenRainbowAndPoisonRows) {
    open(110);
    // The deal's shape rules may turn a laid-out piece of an accidental run into a bonus food.
    int bonuses = 0;
    for (int c = 0; c < 7; ++c) {
        for (int r = 0; r < 7; ++r) {
            const Block* b = at(c, r);
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            // Row 2 gets no such allowance. Rainbow foods end runs, so no shape rule should touch
            // them, and a bonus food there fails the rainbow check below.
            if (b->equipID == equip::kBonus && r != 2) {
                ++bonuses;
            } else if (r <= 1) {
                EXPECT_EQ(b->equipID, equip::kFrozen);
                EXPECT_EQ(b->minorID, 2);
            } else if (r == 2) {
                EXPECT_EQ(b->equipID, equip::kRainbow);
            } else if (r <= 5) {
                EXPECT_EQ(b->equipID, equip::kPoison);
            } else {
                EXPECT_EQ(b->equipID, equip::kPlain);
            }
        }
    }
    // The bound keeps the allowance small, so that a deal which ignored the layout could not pass
    // as a board full of bonus foods.
    EXPECT_LE(bonuses, 6);
}

}  // namespace
