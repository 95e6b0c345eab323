// The soak's checks find what they are there to find, on small boards that
// show each fault, and pass a sound board.
#include "support/PlayFixture.h"
#include "tools/soak/Invariants.h"

namespace {

// Each test starts from level 1 with its pop-ups dismissed, then sets up its own board or counters
// and compares what soak::checkAtRest reports.
class SoakInvariants : public nvtest::PlayFixture {
protected:
    void SetUp() override { open(1); }
    // Joins the reports, each closed by a newline, so "" means no break at all and an exact
    // comparison also fails on an unexpected extra one.
    std::string found() {
        std::string all;
        for (const std::string& b : soak::checkAtRest(*play)) all += b + "\n";
        return all;
    }
};

TEST_F(SoakInvariants, ASoundBoardAtRestPasses) {
    setBoard(quietFive());
    EXPECT_EQ(found(), "");
}

// The last string of a layout is row 0. In "1f2 1 1f2 0 2" the first three cells are food 1,
// frozen at strength 2, plain, and frozen again, which the report gives as 3/2 0/1 3/2. In "1 1r 1
// 1 2" the rainbow food leaves at most two matching neighbours, so nothing is reported.
TEST_F(SoakInvariants, RunsAtRestAreFoundButForOneOfFrozenFoods) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* expected;
    };
    const Case cases[] = {
        {"a row of three", {"0 1 2 0 1", "1 2 0 1 2", "2 0 1 2 0", "0 1 2 0 1", "1 1 1 0 2"},
         "a run of 3 of food 1 in row 0 from cell 0,0 stands at rest (equip/strength: 0/1 0/1 0/1)\n"},
        {"a column of four", {"0 1 2 0 1", "2 2 0 1 2", "2 0 1 2 0", "2 1 2 0 1", "2 2 0 1 2"},
         "a run of 4 of food 2 in column 0 from cell 0,0 stands at rest (equip/strength: 0/1 0/1 0/1 0/1)\n"},
        {"a rainbow breaks a run", {"0 1 2 0 1", "1 2 0 1 2", "2 0 1 2 0", "0 1 2 0 1", "1 1r 1 1 2"}, ""},
        {"strong frozen foods only", {"0 1 2 0 1", "1 2 0 1 2", "2 0 1 2 0", "0 1 2 0 1", "1f2 1f3 1f2 0 2"}, ""},
        {"frozen with the bonus food their pass made", {"0 1 2 0 1", "1 2 0 1 2", "2 0 1 2 0", "0 1 2 0 1",
                                                        "1f2 1b 1f1 1f2 2"},
         ""},
        {"frozen and plain together", {"0 1 2 0 1", "1 2 0 1 2", "2 0 1 2 0", "0 1 2 0 1", "1f2 1 1f2 0 2"},
         "a run of 3 of food 1 in row 0 from cell 0,0 stands at rest (equip/strength: 3/2 0/1 3/2)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBoard(c.rows);
        EXPECT_EQ(found(), c.expected);
    }
}

// The same board is judged twice and only the flag differs. The flag is static and outlives the
// fixture, so it is put back to false for later tests; EXPECT_EQ lets the test go on to that line
// even after a failure.
TEST_F(SoakInvariants, ARunOfIceFoodsMayStandOnlyWhereTheIceRuleMakesThem) {
    const std::vector<std::string> rows = {"0 1 2 0 1", "1 2 0 1 2", "2 0 1 2 0", "0 1 2 0 1", "6f3 6b 6b 0 2"};
    setBoard(rows);
    EXPECT_EQ(found(), "a run of 3 of food 6 in row 0 from cell 0,0 stands at rest (equip/strength: 3/3 1/1 1/1)\n");
    BlockCombo::USE_FRUIT_ICE = true;
    EXPECT_EQ(found(), "");
    BlockCombo::USE_FRUIT_ICE = false;
}

TEST_F(SoakInvariants, APieceOutOfItsCellAndCountersOutOfBoundsAreFound) {
    setBoard(quietFive());
    // Swaps only the pointers, so both pieces keep their old idea of where they stand. Both are
    // food 0 in quietFive, so the pattern of foods stays the same and no run appears.
    std::swap(play->board[1][2], play->board[3][4]);
    Label::moveVar = -1;
    play->animals->single1->fruit = play->animals->single1->maxFruit + 1;
    const std::string all = found();
    // Each report is searched for separately, so neither their order nor the rest of their wording
    // matters here.
    EXPECT_NE(all.find("cell 1,2 holds a piece that thinks it is at cell 3,4"), std::string::npos) << all;
    EXPECT_NE(all.find("cell 3,4 holds a piece that thinks it is at cell 1,2"), std::string::npos) << all;
    EXPECT_NE(all.find("moves left read -1"), std::string::npos) << all;
    EXPECT_NE(all.find("animal 1 holds"), std::string::npos) << all;
    // Puts the pieces back in their own cells and the counters in range before the fixture is torn
    // down; Label::moveVar is static and would otherwise carry -1 into later tests.
    std::swap(play->board[1][2], play->board[3][4]);
    Label::moveVar = 5;
    play->animals->single1->fruit = 0;
}

TEST(SoakProgress, StoredValuesOutOfReachAreFound) {
    std::vector<std::string> breaks;
    soak::checkProgress({{"myCoin", 12}, {"DBStars", 185}, {"Locker", -1}, {"data_fire", 6}, {"data_move", true},
                         {"area_3", true}},
                        breaks);
    // The order counts: data_move comes before data_fire, although the input names them the other
    // way round. myCoin at 12 and area_3 as a bool give no entry, while data_move is reported for
    // its type.
    EXPECT_EQ(breaks, (std::vector<std::string>{"DBStars is stored as 185", "Locker is stored as -1",
                                                "data_move is stored as a bool", "data_fire is stored as 6"}));
}

}  // namespace
