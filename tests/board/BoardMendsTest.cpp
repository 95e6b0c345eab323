// Where following the board's steps to the letter would go wrong: a piece in
// two groups, a board at rest holding a run, a crossing followed by another
// run in its row, and a set-up whose deal needs a reshuffle.
#include "blocks/BlockCreator.h"
#include "blocks/BlockCodes.h"
#include "board/BlockCombo.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "board/PopUp.h"
#include "support/PlayFixture.h"
#include "support/Json.h"

using namespace engine;

namespace {

class BoardMendsTest : public nvtest::PlayFixture {};

std::vector<std::string> fillers7() {
    return {"4 5 6 4 5 6 4", "5 6 4 5 6 4 5", "6 4 5 6 4 5 6", "4 5 6 4 5 6 4",
            "5 6 4 5 6 4 5", "6 4 5 6 4 5 6", "4 5 6 4 5 6 4"};
}

TEST_F(BoardMendsTest, APieceInTwoGroupsIsEatenOncePerPass) {
    open(6);  // 7 x 7
    setBoard(fillers7());
    // A row of four and a column of four crossing at a frozen food of strength 3.
    for (int c = 0; c < 4; ++c) place(c, 2, "0");
    for (int r = 0; r < 4; ++r) place(1, r, "0");
    place(1, 2, "0f3");
    Block* frozen = at(1, 2);
    const auto groups = play->lookForMatchDuplicate();  // the plain scan changes nothing
    int holding = 0;
    for (const auto& g : groups) holding += static_cast<int>(std::count(g.begin(), g.end(), frozen));
    ASSERT_EQ(holding, 2) << "the scenario needs the piece in both groups";
    Label::scoreRatio = 1;
    play->findAndRemoveMatch();
    EXPECT_EQ(frozen->equipID, equip::kFrozen);
    EXPECT_EQ(frozen->minorID, 2) << "one strength a pass";
    EXPECT_EQ(at(frozen->column, frozen->row), frozen);
}

TEST_F(BoardMendsTest, ARunOfStrongFrozenFoodsAtRestDoesNotAcceptEverySwap) {
    open(1);
    auto rows = quietFive();
    rows[0] = "0f3 0f3 0f3 0 1";
    setBoard(rows);
    ASSERT_FALSE(play->lookForMatchDuplicate().empty());
    drag(0, 0, 1, 0);  // a swap that makes no run of its own
    EXPECT_EQ(Label::moveVar, 10);
    EXPECT_FALSE(play->isTouchEnabled()) << "refused: it bounces";
}

TEST_F(BoardMendsTest, ACrossingDoesNotHideTheNextRunOfItsRow) {
    open(6);
    setBoard(fillers7());
    // Row 2: three 0s crossing a column of three 0s, then three 1s.
    for (int c = 0; c < 3; ++c) place(c, 2, "0");
    place(1, 1, "0");
    place(1, 3, "0");
    for (int c = 3; c < 6; ++c) place(c, 2, "1");
    const auto groups = play->lookForMatch();
    bool foundOnes = false;
    for (const auto& g : groups) {
        if (g.size() == 3 && g[0]->fruitType == 1 && g[0]->row == 2) foundOnes = true;
    }
    EXPECT_TRUE(foundOnes);
    EXPECT_EQ(groups.size(), 3u);
}

TEST_F(BoardMendsTest, SetUpsThatNeedReshufflesStaySafe) {
    // Seven foods on the smallest board: deals without a possible move are common.
    for (int clock = 0; clock < 40; ++clock) {
        open(1);
        BlockCreator::NUMBER_OF_GEM = 7;
        Play::BLOCKCOL = 5;
        Play::BLOCKROW = 4;
        Play* fresh = Play::create();
        ASSERT_NE(fresh, nullptr);
        for (const auto& column : fresh->board) {
            ASSERT_EQ(column.size(), 4u);
            for (const Block* b : column) ASSERT_NE(b, nullptr);
        }
        EXPECT_TRUE(fresh->boardReady);
        EXPECT_EQ(Label::scoreVar, 0) << "the set-up scores nothing";
        EXPECT_EQ(fresh->animals->single1->fruit, 0) << "and feeds nothing";
        director().drainPool();
        frames(1);
    }
}

TEST_F(BoardMendsTest, DriverCellAndBoardAnswerAndRefuse) {
    open(1);
    EXPECT_EQ(run("cell 0 0 0 13 1 9"), "{\"ok\":true}");
    const nvtest::Json stone = {{"fruit", 9}, {"equip", 13}, {"kind", 0}, {"minor", 1}};
    EXPECT_EQ(nvtest::parseJson(run("board"))["cells"][0][0], stone);
    for (const char* bad : {"cell 5 0 0 0 1 0", "cell 0 0 0 0 1 7", "cell 0 0 9 0 1 0", "cell 0 0 0 13 1 2",
                            "cell 0 0 0 15 1 0", "cell 0 0 0 0 1"}) {
        EXPECT_TRUE(nvtest::parseJson(run(bad)).contains("error")) << bad;
    }
    EXPECT_EQ(run("level 186"), "{\"error\":\"there is no level 186\"}");
}

}  // namespace
