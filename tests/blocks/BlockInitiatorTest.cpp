// The fixed layouts of areas M to W: which levels have one, and that each
// layout has the cells the level designer drew.
#include "support/BlockSceneFixture.h"
#include "blocks/BlockCreator.h"
#include "blocks/BlockInitiator.h"
#include "board/PopUp.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

// Builds the layout object as the board set-up does, for the level being launched.
struct Launched {
    // Takes the old level in the initialiser list, before the body overwrites the static.
    // BlockInitiator's constructor is given no level, so PopUp::levelDatabase has to be set before
    // make_unique runs; the other way round the object would be built for whatever level an
    // earlier test left.
    explicit Launched(int level) : saved(PopUp::levelDatabase) {
        PopUp::levelDatabase = level;
        initiator = std::make_unique<BlockInitiator>();
    }
    // Puts the static back even when an assertion ends the test early. Two objects may be alive at
    // once as long as they nest: with 157 launched and then 190, the second saved 157 and restores
    // it, and the first then restores the value from before the test.
    ~Launched() { PopUp::levelDatabase = saved; }
    BlockInitiator& operator*() { return *initiator; }
    BlockInitiator* operator->() { return initiator.get(); }
    int saved;
    std::unique_ptr<BlockInitiator> initiator;
};

// The symbol of the layout drawings for a cell; '?' for a cell no layout uses.
char symbolOf(int classID, int equipID, int minorID) {
    // All three numbers form the key because neighbours can differ in the last one alone: {0, 3,
    // 2} is '2' and {0, 3, 3} is '3'. A new kind of layout cell needs an entry here, or it reads
    // as '?' and fails the drawings below.
    static const std::map<std::tuple<int, int, int>, char> symbols = {
        {{0, 0, 1}, '.'}, {{0, 13, 1}, 'S'}, {{0, 2, 1}, 'R'}, {{0, 3, 2}, '2'}, {{0, 3, 3}, '3'}, {{0, 5, 1}, 'P'},
        {{1, 4, 1}, 'B'}, {{2, 6, 2}, 'T'}, {{3, 7, 2}, 'M'}, {{4, 8, 1}, 'F'}, {{5, 9, 1}, 'O'}, {{6, 10, 1}, 'J'},
    };
    auto it = symbols.find({classID, equipID, minorID});
    return it == symbols.end() ? '?' : it->second;
}

// Asks the three getters separately, so one wrong number among them is enough to turn a known
// symbol into another one or into '?'.
char symbolAt(BlockInitiator& ini, int level, int column, int row) {
    return symbolOf(ini.getClassID(level, column, row), ini.getEquipID(level, column, row),
                    ini.getMinorID(level, column, row));
}

// A layout row from column 0 to 6.
std::string rowOf(BlockInitiator& ini, int level, int row) {
    std::string s;
    // Seven columns is the full layout width; plain cells stay in as '.', so the position in the
    // string is the column.
    for (int c = 0; c < 7; ++c) s += symbolAt(ini, level, c, row);
    return s;
}

// Launches each level afresh, since an object answers only for the area it was built for. The
// range 97 to 184 is 88 levels, eleven areas of eight, and the loop runs past both ends to cover
// negative levels and the levels whose areas have no layout.
TEST(BlockInitiatorTest, LevelsOfAreasMToWHaveALayoutAndNoOthers) {
    for (int level = -5; level <= 230; ++level) {
        Launched ini(level);
        EXPECT_EQ(ini->cekHaveInitiator(level), level >= 97 && level <= 184 ? 1 : 0) << level;
    }
}

// Entry i can only ever hold level 97 + i, and only the eight entries of the launched area are
// filled. Launching 105 gives area 1, so entries 8 to 15 hold 105 to 112 and the others hold -1.
// Every level below 97 in the cases, 0 and -3 included, fills area 0, while 209 fills nothing.
TEST(BlockInitiatorTest, TableHoldsOnlyTheCurrentAreasLevels) {
    struct Case {
        int level;
        int area;  // -1: none
    } cases[] = {{1, 0}, {96, 0}, {97, 0}, {104, 0}, {105, 1}, {112, 1}, {113, 2}, {157, 7},
                 {184, 10}, {185, 11}, {200, 12}, {208, 13}, {209, -1}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        Launched ini(c.level);
        for (int i = 0; i < BlockInitiator::kTableSize; ++i) {
            // Integer division gives the area of an entry: 56 to 63 all give 7, the area of level
            // 157. The test for -1 is only for clarity, as i / 8 is never negative.
            const bool ours = c.area >= 0 && i / 8 == c.area;
            EXPECT_EQ(ini->levelTable[i], ours ? 97 + i : -1) << "level " << c.level << " entry " << i;
        }
        // A filled table does not imply a layout: 185, 200 and 208 have their entries but no grid.
        // The reverse surprise is level 1, which gets the grid of area 0 although cekHaveInitiator
        // answers 0 for it.
        EXPECT_EQ(ini->layoutGrid.has_value(), c.area >= 0 && c.area <= 10) << c.level;
    }
}

// Asks one object about levels on both sides of its own area. 152 and 161 do have layouts when
// they are launched themselves, so a 0 here comes from the launch and not from the level.
TEST(BlockInitiatorTest, OnlyTheCurrentAreaAnswers) {
    Launched ini(157);  // area T: 153 to 160
    EXPECT_EQ(ini->cekHaveInitiator(153), 1);
    EXPECT_EQ(ini->cekHaveInitiator(160), 1);
    EXPECT_EQ(ini->cekHaveInitiator(152), 0);
    EXPECT_EQ(ini->cekHaveInitiator(161), 0) << "area U asked while T is launched";
    // The unfilled entries hold -1, so a bare search of the table for the asked number would find
    // a match here; the answer must still be 0.
    EXPECT_EQ(ini->cekHaveInitiator(-1), 0) << "a free entry is no level";
    Launched x(190);  // area X writes its levels but builds no layout
    // Entry 88 is 97 + 88 = 185, the first level of the area that 190 belongs to.
    EXPECT_EQ(x->levelTable[88], 185);
    // 190 has its own table entry, so being listed is not enough: a layout must have been built as
    // well.
    EXPECT_EQ(x->cekHaveInitiator(190), 0);
}

// Tells two fallbacks apart. A level below 97 gives class and equip -1, whatever the cell; a cell
// off the grid, or a level with no layout built, gives the plain cell 0, 0. The minor number is 1
// in both, so it cannot be used to tell them apart.
TEST(BlockInitiatorTest, ReadsOffTheLayoutGiveAPlainCell) {
    struct Case {
        int launched, asked, column, row;
        int classID, equipID, minorID;
    } cases[] = {
        {97, 96, 0, 0, -1, -1, 1},   // levels before area M never have a layout
        {97, 1, 3, 3, -1, -1, 1},
        {97, 97, 0, 0, 0, 13, 1},    // the stone in the corner
        {97, 97, -1, 0, 0, 0, 1},  {97, 97, 7, 0, 0, 0, 1},   {97, 97, 0, -1, 0, 0, 1},
        {97, 97, 0, 7, 0, 0, 1},   {97, 97, 1000, -1000, 0, 0, 1},
        {190, 190, 0, 0, 0, 0, 1},   // no layout built
        {230, 230, 2, 2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // The launched and the asked level are separate columns because the first two cases ask
        // for 96 and 1 while 97 has a layout ready.
        Launched ini(c.launched);
        const std::string where = std::to_string(c.asked) + " at " + std::to_string(c.column) + "," + std::to_string(c.row);
        EXPECT_EQ(ini->getClassID(c.asked, c.column, c.row), c.classID) << where;
        EXPECT_EQ(ini->getEquipID(c.asked, c.column, c.row), c.equipID) << where;
        EXPECT_EQ(ini->getMinorID(c.asked, c.column, c.row), c.minorID) << where;
    }
}

// For each layout, the special cells of each row (6 down to 0) and of each
// column (0 to 6), in the order "SR23PBTMFOJ". Together they change with any
// cell written wrong or any two different cells exchanged.
struct LayoutFacts {
    // Both ends are included, and the levels between them must all match the same two strings. The
    // ranges follow on without a gap from 97 to 184, so a level left out of the table would go
    // untested without any failure.
    int first, last;
    // Seven groups parted by six slashes, with plain cells left out. For 97, "/////SSSS/SSSS"
    // means that rows 6 to 2 are plain and rows 1 and 0 have four stones each. A group is sorted
    // by symbol and not by column: row 0 of level 173 is FFFRRRR on the board and RRRRFFF here.
    const char* rows;
    // Says where the cells of a row stand, which the row groups lose. For 97, "SS/SS////SS/SS"
    // puts the stones in columns 0, 1, 5 and 6.
    const char* columns;
} const kFacts[] = {
    {97, 104, "/////SSSS/SSSS",
     "SS/SS////SS/SS"},
    {105, 108, "////SS/SSSS/SSSSSS",
     "SSS/SS/S//S/SS/SSS"},
    {109, 109, "//////SSSSBBB",
     "S/S/S/S/B/B/B"},
    {110, 110, "/PPPPPPP/PPPPPPP/PPPPPPP/RRRRRRR/2222222/2222222",
     "R22PPP/R22PPP/R22PPP/R22PPP/R22PPP/R22PPP/R22PPP"},
    {111, 111, "//PPPPPPP/PPPPPPP/PPPPPPP/TTTTTTT/RRRRRRR",
     "RPPPT/RPPPT/RPPPT/RPPPT/RPPPT/RPPPT/RPPPT"},
    {112, 112, "///PPPPPPP/MMMMMMM/3333333/RRRRRRR",
     "R3PM/R3PM/R3PM/R3PM/R3PM/R3PM/R3PM"},
    {113, 114, "///SSS///",
     "//S/S/S//"},
    {115, 116, "///SSS//RRRRRRR/PPPPPPP",
     "RP/RP/SRP/SRP/SRP/RP/RP"},
    {117, 118, "//SSSSS/PPPPPPP//TTTTTTT/",
     "PT/SPT/SPT/SPT/SPT/SPT/PT"},
    {119, 120, "//SSS/RRRRRRR///MMMMMMM",
     "RM/RM/SRM/SRM/SRM/RM/RM"},
    {121, 124, "///S/SS/SSS/SSSS",
     "SSSS/SSS/SS/S///"},
    {125, 126, "////SS/SS/SSSSSSS",
     "S/SSS/S/S/S/SSS/S"},
    {127, 128, "/////SSSS/SSSSSSS",
     "S/SS/SS/S/SS/SS/S"},
    {129, 130, "S/S/S/S/S/S/S",
     "///SSSSSSS///"},
    {131, 132, "///SS/SS/SS/SS",
     "//SSSS//SSSS//"},
    {133, 134, "333/333/333/333/333/333/333",
     "//3333333/3333333/3333333//"},
    {135, 135, "3333333/33/33/33/33/33/3333333",
     "3333333/33/33/33/33/33/3333333"},
    {136, 136, "/S/S/SSSSS/S/S/",
     "/S/S/SSSSS/S/S/"},
    {137, 138, "/2/222/22222/222/2/",
     "/2/222/22222/222/2/"},
    {139, 139, "3/3/3/3333333/3/3/3",
     "3/3/3/3333333/3/3/3"},
    {140, 140, "3333333//////3333333",
     "33/33/33/33/33/33/33"},
    {141, 141, "/3/33/333/3333/33333/333333",
     "333333/33333/3333/333/33/3/"},
    {142, 142, "////33/3333/333333",
     "333/33/3//3/33/333"},
    {143, 144, "/3333/3333/3333/3333/3333/3333",
     "333333/333333////333333/333333"},
    {145, 145, "/////SSS/SSSS",
     "S/S/S/S/S/S/S"},
    {146, 146, "/////SSSS/SSS",
     "S/S/S/S/S/S/S"},
    {147, 147, "/////RRRR333/RRR3333",
     "R3/R3/R3/R3/R3/R3/R3"},
    {148, 148, "/////RRR3333/RRRR333",
     "R3/R3/R3/R3/R3/R3/R3"},
    {149, 149, "R333/R333/R333/R333/R333/R333/R333",
     "RRRRRRR//3333333/3333333/3333333//"},
    {150, 150, "R33333/R33333/R33333/R33333/R33333/R33333/R33333",
     "RRRRRRR/3333333/3333333/3333333/3333333/3333333/"},
    {151, 152, "SSS/RRR/RRR/RRR/BBB/BBB/BBB",
     "//SRRRBBB/SRRRBBB/SRRRBBB//"},
    {153, 153, "////BBBBBBB/BBBBBBB/MMMMMMM",
     "BBM/BBM/BBM/BBM/BBM/BBM/BBM"},
    {154, 154, "////BBBBBBB/RRRRRRR/MMMMMMM",
     "RBM/RBM/RBM/RBM/RBM/RBM/RBM"},
    {155, 155, "33/33/33MM/33MM/33MM/33MM/33MM",
     "3333333/3333333//MMMMM/MMMMM//"},
    {156, 156, "33/33/33/33MMMMM/33MMMMM/33/33",
     "3333333/MM/MM/MM/MM/MM/3333333"},
    {157, 157, "3/3/3/3/3/RRR3/3333333",
     "R3/R3/R3/3333333/3/3/3"},
    {158, 158, "//////",
     "//////"},
    {159, 159, "////3333MMM/3333MMM/3333MMM",
     "333/MMM/333/MMM/333/MMM/333"},
    {160, 160, "///RRR/333MMMM/333MMMM/333MMMM",
     "MMM/333/RMMM/R333/RMMM/333/MMM"},
    {161, 162, "////SR/SSRR/SSSRRR",
     "SSS/SS/S//R/RR/RRR"},
    {163, 163, "////SSS/SSS/SSS",
     "//SSS/SSS/SSS//"},
    {164, 164, "/////RRRRRRR/JJJJJJJ",
     "RJ/RJ/RJ/RJ/RJ/RJ/RJ"},
    {165, 165, "////JJJJJJJ/JJJJJJJ/RRRRRRR",
     "RJJ/RJJ/RJJ/RJJ/RJJ/RJJ/RJJ"},
    {166, 166, "/////SSSSJJJ/SSSSJJJ",
     "SS/JJ/SS/JJ/SS/JJ/SS"},
    {167, 167, "/////SSS/SSS",
     "/SS//SS//SS/"},
    {168, 168, "222/222/222/SSSS222/SSSS222/RRRRR/RRRRR",
     "SS/RR22222/SSRR/RR22222/SSRR/RR22222/SS"},
    {169, 169, "3333/3333/3333/3333/3333//FFFFFFF",
     "33333F/33333F/33333F/33333F/F/F/F"},
    {170, 170, "3333FFF/3333FFF/3333/3333/3333/3333/3333",
     "FF/FF/FF/3333333/3333333/3333333/3333333"},
    {171, 171, "333/333/333/333/333/333/333",
     "3333333/3333333/////3333333"},
    {172, 172, "33/33/33/33/RRRRR33/3333333/3333333",
     "3333333/R33/R33/R33/R33/R33/3333333"},
    {173, 173, "3333333//3333333//3333333//RRRRFFF",
     "333F/333F/333F/R333/R333/R333/R333"},
    {174, 174, "/33333//33333//33333/RRRRFFF",
     "R/R333/333F/333F/333F/R333/R"},
    {175, 175, "333/222/333/222/333/222/333",
     "3333/3333/3333//222/222/222"},
    {176, 176, "2222/2222/2222/FFF/333/333/333",
     "222/333/222F/333F/222F/333/222"},
    {177, 180, "//////",
     "//////"},
    {181, 181, "/OOOOOOO//OOOOOOO//OOOOOOO/",
     "OOO/OOO/OOO/OOO/OOO/OOO/OOO"},
    {182, 182, "//////",
     "//////"},
    {183, 184, "PPPPPPP/PPPPPPP/PPPPPPP/PPPPPPP///",
     "PPPP/PPPP/PPPP/PPPP/PPPP/PPPP/PPPP"},
};

TEST(BlockInitiatorTest, EachLayoutHasItsCellsInEachRowAndColumn) {
    // The '?' at the end makes a cell of unknown numbers show up in both strings and fail the
    // comparison. The '.' is absent on purpose, as plain cells are not written in the facts.
    const std::string order = "SR23PBTMFOJ?";
    for (const LayoutFacts& f : kFacts) {
        for (int level = f.first; level <= f.last; ++level) {
            Launched ini(level);
            std::string rows, columns;
            for (int line = 0; line < 7; ++line) {
                // The comma operator keeps both appends under the one condition, so neither string
                // starts with a slash.
                if (line) rows += '/', columns += '/';
                // The symbol loop must stay outside the cell loop: that is what sorts each group
                // into the order of the facts.
                for (char s : order) {
                    for (int i = 0; i < 7; ++i) {
                        if (symbolAt(*ini, level, i, 6 - line) == s) rows += s;
                        // Here line is the column and i the row, so the same pair of loops walks
                        // the grid the other way.
                        if (symbolAt(*ini, level, line, i) == s) columns += s;
                    }
                }
            }
            EXPECT_EQ(rows, f.rows) << "level " << level;
            EXPECT_EQ(columns, f.columns) << "level " << level;
        }
    }
}

// Pins the exact column of each cell in chosen rows. The tallies above can miss changes that
// cancel out: SR over RS turned into RS over SR leaves every row and column group the same.
TEST(BlockInitiatorTest, NamedRowsAndCells) {
    struct Case {
        int level, row;
        const char* cells;  // columns 0 to 6
    } cases[] = {
        {97, 0, "SS...SS"},   {97, 1, "SS...SS"},   {97, 2, "......."},   {104, 1, "SS...SS"},
        {109, 0, "SSSSBBB"},  {110, 0, "2222222"},  {110, 1, "2222222"},  {110, 2, "RRRRRRR"},
        {110, 3, "PPPPPPP"},  {110, 5, "PPPPPPP"},  {110, 6, "......."},  {112, 2, "MMMMMMM"},
        {112, 1, "3333333"},  {121, 0, "SSSS..."},  {121, 3, "S......"},  {141, 0, "333333."},
        {141, 5, "3......"},  {149, 4, "R.333.."},  {155, 4, "33.MM.."},  {157, 1, "RRR3..."},
        {161, 0, "SSS.RRR"},  {164, 0, "JJJJJJJ"},  {164, 1, "RRRRRRR"},  {169, 0, "FFFFFFF"},
        {169, 1, "......."},  {170, 6, "FFF3333"},  {173, 0, "FFFRRRR"},  {175, 6, "333...."},
        {175, 5, "....222"},  {181, 1, "OOOOOOO"},  {183, 3, "PPPPPPP"},  {184, 2, "......."},
    };
    for (const Case& c : cases) {
        Launched ini(c.level);
        EXPECT_EQ(rowOf(*ini, c.level, c.row), c.cells) << "level " << c.level << " row " << c.row;
    }
}

// Pieces need the batch and the keep() of the scene fixture; the tests above only read numbers and
// do without it.
class BlockInitiatorPiecesTest : public nvtest::BlockSceneFixture {};

// Takes layout cells through to finished pieces, in two steps: the class number picks the type,
// then the equip and minor numbers are put on.
TEST_F(BlockInitiatorPiecesTest, LayoutCellsMakeTheirKinds) {
    struct Case {
        int level, column, row;
        const char* type;
        int equipID, minorID;
    } cases[] = {
        {112, 3, 2, "MoveReduceBlock", 7, 2}, {111, 0, 1, "TimeReduceBlock", 6, 2},
        {164, 6, 0, "JuiceBlock", 10, 1},     {151, 2, 0, "BlizzardBlock", 4, 1},
        {169, 0, 0, "FireBlock", 8, 1},       {181, 0, 5, "PotionBlock", 9, 1},
        {97, 0, 0, "Block", 13, 1},           {158, 3, 3, "Block", 0, 1},
    };
    for (const Case& c : cases) {
        Launched ini(c.level);
        // Only the class number reaches the creator. Numbers 2 and 3 each belong to a bonus and a
        // reduce kind, and here they must give the reduce kind, which matches the minor number 2
        // of the T and M cells.
        Block* p = keep(BlockCreator::getNewSpecificBlock(batch, ini->getClassID(c.level, c.column, c.row)));
        p->setEquip(ini->getEquipID(c.level, c.column, c.row), ini->getMinorID(c.level, c.column, c.row));
        EXPECT_STREQ(p->typeName(), c.type) << c.level;
        EXPECT_EQ(p->equipID, c.equipID) << c.level;
        EXPECT_EQ(p->minorID, c.minorID) << c.level;
    }
}

}  // namespace
