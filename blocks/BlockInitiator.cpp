/*
 * Supplies fixed starting boards for levels from 97 on, grouped into areas of eight levels. The
 * boards are drawn as text, checked while compiling and turned into cells once for the whole
 * program. Constructing a BlockInitiator reads the running level, so Database::levelDatabase must
 * be set first; the constructor then enters that area's levels in levelTable and runs the area's
 * routine, which copies the matching layout into layoutGrid. Callers ask cekHaveInitiator about a
 * level and read kind, equip code and variant cell by cell; these reads look only at layoutGrid
 * and load nothing.
 */
#include "blocks/BlockInitiator.h"

#include "blocks/BlockCodes.h"
#include "levels/Database.h"

#include <string_view>
#include <vector>

namespace {

// Areas follow one another without gaps, so an area starts at kFirstLevel + area * kAreaLevels:
// area 1 at 105, area 13 at 201. The same numbers place the entries in levelTable, which needs
// room for 14 * 8 = 112 of them.
constexpr int kFirstLevel = 97;  // area M
constexpr int kAreaLevels = 8;
constexpr int kAreas = 14;       // M to Z
constexpr int kLastLevel = kFirstLevel + kAreas * kAreaLevels - 1;  // 208

// The cell a layout symbol stands for; false for a symbol that is none.
constexpr bool symbolCell(char symbol, LayoutCell& out) {
    // Each triple is kind, equip code and variant, and the kind is the one kind::carrying gives
    // for that code. Stones, rainbows, frozen and poison foods are therefore plain Blocks with a
    // marker. A triple that broke this pairing would show one special and run the class of
    // another. An unknown symbol leaves out unchanged.
    switch (symbol) {
        case '.': out = {kind::kPlain, equip::kPlain, 1}; return true;
        case 'S': out = {kind::kPlain, equip::kStone, 1}; return true;
        case 'R': out = {kind::kPlain, equip::kRainbow, 1}; return true;
        // The digit is the number of hits left, kept in minorID. It also picks the picture in
        // Block::setEquip: 2 shows gem/Frozen2.png and 3 shows gem/Frozen3.png.
        case '2': out = {kind::kPlain, equip::kFrozen, 2}; return true;  // strength 2
        case '3': out = {kind::kPlain, equip::kFrozen, 3}; return true;  // strength 3
        case 'P': out = {kind::kPlain, equip::kPoison, 1}; return true;
        case 'B': out = {kind::kBlizzard, equip::kBubble, 1}; return true;
        // Time and move symbols stand for bombs because BlockCreator::getNewSpecificBlock makes
        // the bomb classes for kinds 2 and 3. With equip::kFood here, the piece would show the
        // food picture but be a TimeReduceBlock.
        case 'T': out = {kind::kTime, equip::kTime, equip::kBomb}; return true;
        case 'M': out = {kind::kMove, equip::kMove, equip::kBomb}; return true;
        case 'F': out = {kind::kFire, equip::kFire, 1}; return true;
        case 'O': out = {kind::kPotion, equip::kPotion, 1}; return true;
        case 'J': out = {kind::kJuice, equip::kJuice, 1}; return true;
        default: return false;
    }
}

// A layout as drawn on the board: rows from the top (row 6) down to row 0,
// cells of a row from column 0 to column 6.
struct Layout {
    // Both ends are included: {105, 108} serves four levels and {109, 109} just one.
    int first, last;  // the levels that start from it
    std::string_view rows[BlockInitiator::kGridSize];
};

// The ranges rise from 97 to 184 with no gap or overlap. setStoneArea takes the first range that
// holds the level, so if two overlapped, the later one would be ignored for the shared levels. An
// all-dot drawing, as for level 158, is a valid entry and gives plain cells.
constexpr Layout kLayouts[] = {
    {97, 104,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "S S . . . S S",
      "S S . . . S S"}},
    {105, 108,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "S . . . . . S",
      "S S . . . S S",
      "S S S . S S S"}},
    {109, 109,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "S S S S B B B"}},
    {110, 110,
     {". . . . . . .",
      "P P P P P P P",
      "P P P P P P P",
      "P P P P P P P",
      "R R R R R R R",
      "2 2 2 2 2 2 2",
      "2 2 2 2 2 2 2"}},
    {111, 111,
     {". . . . . . .",
      ". . . . . . .",
      "P P P P P P P",
      "P P P P P P P",
      "P P P P P P P",
      "T T T T T T T",
      "R R R R R R R"}},
    {112, 112,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "P P P P P P P",
      "M M M M M M M",
      "3 3 3 3 3 3 3",
      "R R R R R R R"}},
    {113, 114,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . S S S . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . ."}},
    {115, 116,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . S S S . .",
      ". . . . . . .",
      "R R R R R R R",
      "P P P P P P P"}},
    {117, 118,
     {". . . . . . .",
      ". . . . . . .",
      ". S S S S S .",
      "P P P P P P P",
      ". . . . . . .",
      "T T T T T T T",
      ". . . . . . ."}},
    {119, 120,
     {". . . . . . .",
      ". . . . . . .",
      ". . S S S . .",
      "R R R R R R R",
      ". . . . . . .",
      ". . . . . . .",
      "M M M M M M M"}},
    {121, 124,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "S . . . . . .",
      "S S . . . . .",
      "S S S . . . .",
      "S S S S . . ."}},
    {125, 126,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". S . . . S .",
      ". S . . . S .",
      "S S S S S S S"}},
    {127, 128,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". S S . S S .",
      "S S S S S S S"}},
    {129, 130,
     {". . . S . . .",
      ". . . S . . .",
      ". . . S . . .",
      ". . . S . . .",
      ". . . S . . .",
      ". . . S . . .",
      ". . . S . . ."}},
    {131, 132,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . S . S . .",
      ". . S . S . .",
      ". . S . S . .",
      ". . S . S . ."}},
    {133, 134,
     {". . 3 3 3 . .",
      ". . 3 3 3 . .",
      ". . 3 3 3 . .",
      ". . 3 3 3 . .",
      ". . 3 3 3 . .",
      ". . 3 3 3 . .",
      ". . 3 3 3 . ."}},
    {135, 135,
     {"3 3 3 3 3 3 3",
      "3 . . . . . 3",
      "3 . . . . . 3",
      "3 . . . . . 3",
      "3 . . . . . 3",
      "3 . . . . . 3",
      "3 3 3 3 3 3 3"}},
    {136, 136,
     {". . . . . . .",
      ". . . S . . .",
      ". . . S . . .",
      ". S S S S S .",
      ". . . S . . .",
      ". . . S . . .",
      ". . . . . . ."}},
    {137, 138,
     {". . . . . . .",
      ". . . 2 . . .",
      ". . 2 2 2 . .",
      ". 2 2 2 2 2 .",
      ". . 2 2 2 . .",
      ". . . 2 . . .",
      ". . . . . . ."}},
    {139, 139,
     {". . . 3 . . .",
      ". . . 3 . . .",
      ". . . 3 . . .",
      "3 3 3 3 3 3 3",
      ". . . 3 . . .",
      ". . . 3 . . .",
      ". . . 3 . . ."}},
    {140, 140,
     {"3 3 3 3 3 3 3",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "3 3 3 3 3 3 3"}},
    {141, 141,
     {". . . . . . .",
      "3 . . . . . .",
      "3 3 . . . . .",
      "3 3 3 . . . .",
      "3 3 3 3 . . .",
      "3 3 3 3 3 . .",
      "3 3 3 3 3 3 ."}},
    {142, 142,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "3 . . . . . 3",
      "3 3 . . . 3 3",
      "3 3 3 . 3 3 3"}},
    {143, 144,
     {". . . . . . .",
      "3 3 . . . 3 3",
      "3 3 . . . 3 3",
      "3 3 . . . 3 3",
      "3 3 . . . 3 3",
      "3 3 . . . 3 3",
      "3 3 . . . 3 3"}},
    {145, 145,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". S . S . S .",
      "S . S . S . S"}},
    {146, 146,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "S . S . S . S",
      ". S . S . S ."}},
    {147, 147,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "R 3 R 3 R 3 R",
      "3 R 3 R 3 R 3"}},
    {148, 148,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "3 R 3 R 3 R 3",
      "R 3 R 3 R 3 R"}},
    {149, 149,
     {"R . 3 3 3 . .",
      "R . 3 3 3 . .",
      "R . 3 3 3 . .",
      "R . 3 3 3 . .",
      "R . 3 3 3 . .",
      "R . 3 3 3 . .",
      "R . 3 3 3 . ."}},
    {150, 150,
     {"R 3 3 3 3 3 .",
      "R 3 3 3 3 3 .",
      "R 3 3 3 3 3 .",
      "R 3 3 3 3 3 .",
      "R 3 3 3 3 3 .",
      "R 3 3 3 3 3 .",
      "R 3 3 3 3 3 ."}},
    {151, 152,
     {". . S S S . .",
      ". . R R R . .",
      ". . R R R . .",
      ". . R R R . .",
      ". . B B B . .",
      ". . B B B . .",
      ". . B B B . ."}},
    {153, 153,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "B B B B B B B",
      "B B B B B B B",
      "M M M M M M M"}},
    {154, 154,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "B B B B B B B",
      "R R R R R R R",
      "M M M M M M M"}},
    {155, 155,
     {"3 3 . . . . .",
      "3 3 . . . . .",
      "3 3 . M M . .",
      "3 3 . M M . .",
      "3 3 . M M . .",
      "3 3 . M M . .",
      "3 3 . M M . ."}},
    {156, 156,
     {"3 . . . . . 3",
      "3 . . . . . 3",
      "3 . . . . . 3",
      "3 M M M M M 3",
      "3 M M M M M 3",
      "3 . . . . . 3",
      "3 . . . . . 3"}},
    {157, 157,
     {". . . 3 . . .",
      ". . . 3 . . .",
      ". . . 3 . . .",
      ". . . 3 . . .",
      ". . . 3 . . .",
      "R R R 3 . . .",
      "3 3 3 3 3 3 3"}},
    {158, 158,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . ."}},
    {159, 159,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "3 M 3 M 3 M 3",
      "3 M 3 M 3 M 3",
      "3 M 3 M 3 M 3"}},
    {160, 160,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . R R R . .",
      "M 3 M 3 M 3 M",
      "M 3 M 3 M 3 M",
      "M 3 M 3 M 3 M"}},
    {161, 162,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "S . . . . . R",
      "S S . . . R R",
      "S S S . R R R"}},
    {163, 163,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . S S S . .",
      ". . S S S . .",
      ". . S S S . ."}},
    {164, 164,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "R R R R R R R",
      "J J J J J J J"}},
    {165, 165,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "J J J J J J J",
      "J J J J J J J",
      "R R R R R R R"}},
    {166, 166,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      "S J S J S J S",
      "S J S J S J S"}},
    {167, 167,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". S . S . S .",
      ". S . S . S ."}},
    {168, 168,
     {". 2 . 2 . 2 .",
      ". 2 . 2 . 2 .",
      ". 2 . 2 . 2 .",
      "S 2 S 2 S 2 S",
      "S 2 S 2 S 2 S",
      ". R R R R R .",
      ". R R R R R ."}},
    {169, 169,
     {"3 3 3 3 . . .",
      "3 3 3 3 . . .",
      "3 3 3 3 . . .",
      "3 3 3 3 . . .",
      "3 3 3 3 . . .",
      ". . . . . . .",
      "F F F F F F F"}},
    {170, 170,
     {"F F F 3 3 3 3",
      "F F F 3 3 3 3",
      ". . . 3 3 3 3",
      ". . . 3 3 3 3",
      ". . . 3 3 3 3",
      ". . . 3 3 3 3",
      ". . . 3 3 3 3"}},
    {171, 171,
     {"3 3 . . . . 3",
      "3 3 . . . . 3",
      "3 3 . . . . 3",
      "3 3 . . . . 3",
      "3 3 . . . . 3",
      "3 3 . . . . 3",
      "3 3 . . . . 3"}},
    {172, 172,
     {"3 . . . . . 3",
      "3 . . . . . 3",
      "3 . . . . . 3",
      "3 . . . . . 3",
      "3 R R R R R 3",
      "3 3 3 3 3 3 3",
      "3 3 3 3 3 3 3"}},
    {173, 173,
     {"3 3 3 3 3 3 3",
      ". . . . . . .",
      "3 3 3 3 3 3 3",
      ". . . . . . .",
      "3 3 3 3 3 3 3",
      ". . . . . . .",
      "F F F R R R R"}},
    {174, 174,
     {". . . . . . .",
      ". 3 3 3 3 3 .",
      ". . . . . . .",
      ". 3 3 3 3 3 .",
      ". . . . . . .",
      ". 3 3 3 3 3 .",
      "R R F F F R R"}},
    {175, 175,
     {"3 3 3 . . . .",
      ". . . . 2 2 2",
      "3 3 3 . . . .",
      ". . . . 2 2 2",
      "3 3 3 . . . .",
      ". . . . 2 2 2",
      "3 3 3 . . . ."}},
    {176, 176,
     {"2 . 2 . 2 . 2",
      "2 . 2 . 2 . 2",
      "2 . 2 . 2 . 2",
      ". . F F F . .",
      ". 3 . 3 . 3 .",
      ". 3 . 3 . 3 .",
      ". 3 . 3 . 3 ."}},
    {177, 180,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . ."}},
    {181, 181,
     {". . . . . . .",
      "O O O O O O O",
      ". . . . . . .",
      "O O O O O O O",
      ". . . . . . .",
      "O O O O O O O",
      ". . . . . . ."}},
    {182, 182,
     {". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . ."}},
    {183, 184,
     {"P P P P P P P",
      "P P P P P P P",
      "P P P P P P P",
      "P P P P P P P",
      ". . . . . . .",
      ". . . . . . .",
      ". . . . . . ."}},
};

// Checks the level range of one entry, then the width and the characters of its rows. A row is
// seven symbols with six spaces between them, 2 * 7 - 1 = 13 characters. A row left out of an
// entry is an empty view of size 0, so it fails here too.
constexpr bool wellFormed(const Layout& l) {
    if (l.first < kFirstLevel || l.last < l.first) return false;
    for (std::string_view row : l.rows) {
        if (row.size() != 2 * BlockInitiator::kGridSize - 1) return false;
        for (size_t i = 0; i < row.size(); ++i) {
            LayoutCell c;
            // Odd places must hold a space and even places a known symbol. The cell written to c
            // is dropped, as only the yes or no matters here.
            if (i % 2 == 1 ? row[i] != ' ' : !symbolCell(row[i], c)) return false;
        }
    }
    return true;
}

constexpr bool allWellFormed() {
    for (const Layout& l : kLayouts) {
        if (!wellFormed(l)) return false;
    }
    return true;
}
// A slip in a drawing stops the build instead of producing a wrong board. parsedLayouts depends on
// this check: it indexes the rows without testing their length and ignores the result of
// symbolCell.
static_assert(allWellFormed(), "every layout is seven rows of seven known symbols");

// The grid is indexed by column first, then row, with row 0 at the bottom of the board, whereas
// Layout lists its rows from the top.
struct ParsedLayout {
    int first, last;
    BlockInitiator::LayoutGrid grid;
};

// The layouts in cells, parsed on first use.
const std::vector<ParsedLayout>& parsedLayouts() {
    // A function-local static is built once, even if several threads arrive together, and lives
    // until the program ends. Later BlockInitiator objects reuse it without parsing again, and the
    // reference returned to them stays valid.
    static const std::vector<ParsedLayout> parsed = [] {
        std::vector<ParsedLayout> all;
        for (const Layout& l : kLayouts) {
            ParsedLayout p{l.first, l.last, {}};
            for (int line = 0; line < BlockInitiator::kGridSize; ++line) {
                const int row = BlockInitiator::kGridSize - 1 - line;
                for (int column = 0; column < BlockInitiator::kGridSize; ++column) {
                    symbolCell(l.rows[line][static_cast<size_t>(2 * column)],
                               p.grid[static_cast<size_t>(column)][static_cast<size_t>(row)]);
                }
            }
            all.push_back(p);
        }
        return all;
    }();
    return parsed;
}

}  // namespace

BlockInitiator::BlockInitiator() {
    // Only the eight entries of the running area are filled below. The others keep -1, which
    // cekHaveInitiator cannot match because it turns negative levels away first.
    for (int& entry : levelTable) entry = -1;
    const int level = Database::levelDatabase;
    // Beyond the last area no routine runs and the table holds nothing but -1, so cekHaveInitiator
    // answers 0 whatever level it is asked about.
    if (level > kLastLevel) return;
    // Every level up to the end of area M takes area M.
    const int area = level <= kFirstLevel + kAreaLevels - 1 ? 0 : (level - kFirstLevel) / kAreaLevels;
    // Level 110 gives area (110 - 97) / 8 = 1, which fills entries 8 to 15 with levels 105 to 112.
    // The special case for low levels keeps the index in range: at level 89 the division would
    // give -1, and the writes would land before the start of the table.
    for (int i = 0; i < kAreaLevels; ++i) levelTable[area * kAreaLevels + i] = kFirstLevel + area * kAreaLevels + i;

    using Routine = void (BlockInitiator::*)();
    // The place in this list is the area number, so the order must stay M to Z. If kAreas grew
    // without a new routine here, the last entries would be null member pointers, and calling one
    // is undefined.
    static constexpr Routine kRoutines[kAreas] = {
        &BlockInitiator::setStone_M_Area, &BlockInitiator::setStone_N_Area, &BlockInitiator::setStone_O_Area,
        &BlockInitiator::setStone_P_Area, &BlockInitiator::setStone_Q_Area, &BlockInitiator::setStone_R_Area,
        &BlockInitiator::setStone_S_Area, &BlockInitiator::setStone_T_Area, &BlockInitiator::setStone_U_Area,
        &BlockInitiator::setStone_V_Area, &BlockInitiator::setStone_W_Area, &BlockInitiator::setStone_X_Area,
        &BlockInitiator::setStone_Y_Area, &BlockInitiator::setStone_Z_Area,
    };
    (this->*kRoutines[area])();
}

// Loads the running level's layout if that level lies in the given area, and otherwise leaves a
// grid of default cells. The emplace comes first so that layoutGrid holds a value on every way
// out, which cekHaveInitiator needs to answer 1, and so that a repeated call starts from fresh
// cells.
void BlockInitiator::setStoneArea(int area) {
    layoutGrid.emplace();
    const int level = Database::levelDatabase;
    const int first = kFirstLevel + area * kAreaLevels;
    // Level 50 is sent to area 0 by the constructor but lies below 97, so it stops here with
    // default cells. cekHaveInitiator(50) still gives 0, since the table then holds only 97 to
    // 104.
    if (level < first || level >= first + kAreaLevels) return;
    // The match is copied whole, so each object has its own cells and the shared list stays as
    // parsed. If no range holds the level, the default cells remain.
    for (const ParsedLayout& l : parsedLayouts()) {
        if (level >= l.first && level <= l.last) {
            *layoutGrid = l.grid;
            return;
        }
    }
}

// The number is the letter's place counted from M as 0 and must agree with the routine's place in
// kRoutines. If they differed, setStoneArea would find the level outside its area and load no
// layout. Area W, for instance, is 10 and covers 97 + 10 * 8 = 177 to 184.
void BlockInitiator::setStone_M_Area() { setStoneArea(0); }
void BlockInitiator::setStone_N_Area() { setStoneArea(1); }
void BlockInitiator::setStone_O_Area() { setStoneArea(2); }
void BlockInitiator::setStone_P_Area() { setStoneArea(3); }
void BlockInitiator::setStone_Q_Area() { setStoneArea(4); }
void BlockInitiator::setStone_R_Area() { setStoneArea(5); }
void BlockInitiator::setStone_S_Area() { setStoneArea(6); }
void BlockInitiator::setStone_T_Area() { setStoneArea(7); }
void BlockInitiator::setStone_U_Area() { setStoneArea(8); }
void BlockInitiator::setStone_V_Area() { setStoneArea(9); }
void BlockInitiator::setStone_W_Area() { setStoneArea(10); }

// Answers 1 for each of the eight levels the constructor entered, even where the layout is all
// plain cells: an object built at level 158 answers 1 for 153 to 160.
int BlockInitiator::cekHaveInitiator(int level) const {
    if (!layoutGrid || level < 0) return 0;  // a free entry (-1) is no level
    for (int entry : levelTable) {
        if (entry == level) return 1;
    }
    return 0;
}

// A place off the board and an object with no layout both give a default LayoutCell, so the three
// getters below need no bounds checks of their own.
LayoutCell BlockInitiator::cell(int column, int row) const {
    if (!layoutGrid || column < 0 || column >= kGridSize || row < 0 || row >= kGridSize) return {};
    return (*layoutGrid)[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

// The level only separates early levels from the rest: up to 96 the answer is -1, which is no kind
// number, and from 97 on it comes from layoutGrid. That grid belongs to the level that was running
// when it was loaded, so an object built at level 110 returns the cells of 110 even when asked
// about 111.
int BlockInitiator::getClassID(int level, int column, int row) const {
    return level <= kFirstLevel - 1 ? -1 : cell(column, row).classID;
}

// Here too -1 stays distinct from a plain food, whose equip code is 0.
int BlockInitiator::getEquipID(int level, int column, int row) const {
    return level <= kFirstLevel - 1 ? -1 : cell(column, row).equipID;
}

// Early levels get 1 rather than -1, the same variant that a plain cell drawn as a dot carries.
int BlockInitiator::getMinorID(int level, int column, int row) const {
    return level <= kFirstLevel - 1 ? 1 : cell(column, row).minorID;
}
