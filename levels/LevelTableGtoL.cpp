// The level table, areas G to L. One row a level; DBLevel::store turns a row into
// its record. The first level of each area (all of area A, and level 66) is fixed.
// The others are tuned with the level lab against its human-like player (a reaction
// of about a second a move): within an area each is won less often than the one
// before it, from the second level to the last, every one in at least 30 % of runs,
// and the areas' designed levels are won a little less often, on the whole, area by
// area (docs/levels/ has the measured table). No level asks an animal for food
// faster, per move or time unit, than the hardest fixed level with as many kinds.
//   G: the ice food: runs of slot 0 leave ice behind, and the first animal eats ice.
//   H: frozen foods on boards of three or four kinds: big appetites, fast cascades.
//   I: move and time bombs, each in the levels of its own limit.
//   J: frozen strength 3 and short limits.
//   K: ice again, with bubbles.
//   L: poison with bombs; level 93 is the one 7 x 4 board.
#include "levels/DBLevel.h"
#include "levels/LevelTable.h"

using namespace level_table;

namespace {

// level, limit, theme, columns, rows, kinds, animals {number, need, slot},
//   pictures of slots 0 to 6, specials, item buttons
constexpr LevelRow kAreaG[] = {
    {49, timed(45), 8,  6, 6, 4, {{25, 20, 6}},
     {12, 0, 1, 3, 5, 6, 2}, ice, items(kTime, kJuice)},
    {50, moves(25), 11, 6, 6, 4, {{26, 11, 6}},
     {13, 1, 2, 4, 5, 6, 3}, ice, items(kMove, kJuice)},
    {51, moves(30), 1,  6, 7, 4, {{27, 15, 6}, {26, 31, 1}},
     {11, 3, 0, 5, 4, 6, 1}, ice, items(kMove, kJuice)},
    {52, timed(45), 2,  6, 6, 4, {{28, 18, 6}},
     {14, 2, 5, 1, 3, 0, 4}, ice, items(kTime, kJuice)},
    {53, timed(50), 8,  7, 6, 4, {{29, 20, 6}, {25, 38, 1}, {28, 38, 2}},
     {10, 4, 2, 6, 1, 3, 0}, ice, items(kTime, kJuice)},
    {54, timed(45), 11, 6, 7, 5, {{26, 10, 6}, {27, 21, 1}},
     {15, 0, 3, 6, 2, 1, 5}, ice, items(kTime, kJuice)},
    {55, moves(28), 7,  7, 7, 5, {{25, 7, 6}},
     {16, 5, 1, 2, 0, 3, 6}, ice, items(kMove, kJuice)},
    {56, moves(38), 2,  7, 7, 5, {{28, 12, 6}},
     {12, 3, 5, 0, 1, 4, 2}, ice, items(kMove, kJuice)},
};

constexpr LevelRow kAreaH[] = {
    {57, timed(10), 8, 5, 6, 3, {{30, 140, 0}},
     {4, 1, 6, 3, 4, 5, 6}, frozen(100, 2), items(kTime, kFire, kJuice)},
    {58, timed(30), 3, 6, 6, 3, {{32, 109, 0}},
     {2, 5, 0, 3, 4, 5, 6}, frozen(100, 2), items(kTime, kFire, kJuice)},
    {59, moves(20), 4, 6, 6, 3, {{31, 181, 0}, {30, 151, 1}},
     {6, 0, 3, 3, 4, 5, 6}, frozen(110, 2), items(kMove, kFire, kJuice)},
    {60, moves(25), 8, 7, 6, 4, {{33, 54, 0}},
     {1, 4, 2, 6, 4, 5, 6}, frozen(110, 2), items(kMove, kFire, kJuice)},
    {61, timed(35), 2, 6, 7, 3, {{34, 199, 0}, {31, 171, 1}, {30, 171, 2}},
     {0, 6, 5, 3, 4, 5, 6}, frozen(120, 2), items(kTime, kFire, kJuice)},
    {62, moves(22), 3, 7, 7, 4, {{32, 59, 0}},
     {5, 3, 1, 0, 4, 5, 6}, frozen(120, 2), items(kMove, kFire, kJuice)},
    {63, moves(28), 8, 7, 7, 4, {{33, 71, 0}, {34, 65, 1}},
     {3, 2, 4, 1, 4, 5, 6}, frozen(130, 2), items(kMove, kFire, kJuice)},
    {64, timed(50), 4, 7, 7, 3, {{31, 400, 0}},
     {2, 0, 5, 3, 4, 5, 6}, frozen(78, 1), items(kTime, kFire, kJuice)},
};

constexpr LevelRow kAreaI[] = {
    {65, moves(25), 1, 6, 6, 4, {{35, 75, 0}},
     {4, 5, 3, 1, 4, 5, 6}, moveBomb(50), items(kMove, kJuice)},
    {66, timed(35), 6, 6, 6, 5, {{36, 55, 0}},
     {5, 2, 3, 1, 4, 5, 6}, timeBomb(50), items(kTime, kJuice)},
    {67, timed(40), 7, 6, 7, 4, {{37, 54, 0}},
     {0, 3, 6, 2, 4, 5, 6}, timeBomb(60), items(kTime, kJuice)},
    {68, timed(40), 4, 7, 6, 4, {{36, 52, 0}, {35, 46, 1}},
     {6, 4, 1, 5, 4, 5, 6}, timeBomb(60), items(kTime, kJuice)},
    {69, moves(28), 3, 6, 7, 5, {{35, 30, 0}},
     {1, 0, 4, 6, 3, 5, 6}, moveBomb(60), items(kMove, kJuice)},
    {70, moves(30), 7, 7, 7, 5, {{37, 31, 0}, {36, 28, 1}},
     {3, 6, 0, 2, 5, 5, 6}, moveBomb(70), items(kMove, kJuice)},
    {71, timed(45), 6, 7, 7, 5, {{36, 41, 0}},
     {2, 1, 5, 0, 6, 5, 6}, timeBomb(70), items(kTime, kJuice)},
    {72, moves(28), 1, 7, 7, 5, {{35, 30, 0}},
     {4, 2, 0, 6, 1, 5, 6}, moveBomb(80), items(kMove, kJuice)},
};

constexpr LevelRow kAreaJ[] = {
    {73, timed(20), 7,  6, 7, 4, {{38, 55, 0}},
     {5, 1, 3, 4, 4, 5, 6}, frozen(50, 3), items(kTime, kFire, kJuice)},
    {74, moves(20), 2,  6, 6, 4, {{39, 42, 0}},
     {0, 2, 6, 1, 4, 5, 6}, frozen(55, 3), items(kMove, kFire, kJuice)},
    {75, timed(25), 3,  6, 7, 4, {{40, 38, 0}, {38, 33, 1}},
     {3, 5, 0, 4, 4, 5, 6}, frozen(60, 3), items(kTime, kFire, kJuice)},
    {76, timed(25), 7,  7, 6, 4, {{38, 36, 0}},
     {6, 3, 2, 5, 4, 5, 6}, frozen(60, 3), items(kTime, kFire, kJuice)},
    {77, moves(24), 2,  7, 7, 4, {{39, 60, 0}, {40, 60, 1}, {38, 52, 2}},
     {1, 4, 5, 2, 4, 5, 6}, frozen(65, 3), items(kMove, kFire, kJuice)},
    {78, moves(22), 3,  7, 7, 5, {{40, 27, 0}},
     {2, 0, 4, 6, 3, 5, 6}, frozen(70, 3), items(kMove, kFire, kJuice)},
    {79, timed(30), 10, 7, 7, 5, {{39, 29, 0}, {38, 25, 1}},
     {5, 6, 1, 0, 2, 5, 6}, frozen(70, 3), items(kTime, kFire, kJuice)},
    {80, timed(30), 7,  7, 7, 5, {{38, 31, 0}},
     {4, 2, 3, 1, 0, 5, 6}, frozen(80, 3), items(kTime, kFire, kJuice)},
};

constexpr LevelRow kAreaK[] = {
    {81, timed(30), 7,  6, 6, 4, {{41, 20, 6}},
     {12, 1, 3, 4, 5, 6, 2}, bubble(50) + ice, items(kTime, kFire, kJuice)},
    {82, moves(28), 10, 6, 6, 4, {{42, 10, 6}},
     {14, 0, 2, 5, 3, 6, 4}, bubble(50) + ice, items(kMove, kFire, kJuice)},
    {83, timed(30), 5,  6, 7, 4, {{43, 8, 6}, {41, 16, 1}},
     {11, 2, 4, 6, 3, 5, 1}, bubble(55) + ice, items(kTime, kFire, kJuice)},
    {84, timed(35), 7,  7, 6, 4, {{41, 9, 6}},
     {10, 5, 3, 6, 2, 1, 0}, bubble(60) + ice, items(kTime, kFire, kJuice)},
    {85, timed(40), 10, 7, 7, 4, {{42, 17, 6}, {43, 32, 1}, {41, 32, 2}},
     {13, 6, 1, 2, 0, 5, 3}, bubble(60) + ice, items(kTime, kFire, kJuice)},
    {86, moves(35), 5,  7, 7, 5, {{43, 6, 6}},
     {15, 3, 0, 4, 1, 2, 5}, bubble(70) + ice, items(kMove, kFire, kJuice)},
    {87, timed(48), 11, 7, 7, 5, {{42, 7, 6}, {41, 13, 1}},
     {16, 1, 5, 2, 3, 0, 6}, bubble(70) + ice, items(kTime, kFire, kJuice)},
    {88, timed(40), 7,  7, 7, 5, {{41, 9, 6}},
     {12, 4, 6, 1, 5, 0, 2}, bubble(28) + ice, items(kTime, kFire, kJuice)},
};

constexpr LevelRow kAreaL[] = {
    {89, moves(17), 6,  5, 5, 4, {{44, 35, 0}},
     {2, 5, 3, 4, 4, 5, 6}, poison(50) + moveBomb(50), items(kMove, kPotion, kJuice)},
    {90, moves(25), 7,  6, 6, 4, {{45, 43, 0}},
     {4, 0, 1, 6, 4, 5, 6}, poison(55) + moveBomb(50), items(kMove, kPotion, kJuice)},
    {91, moves(28), 4,  6, 5, 4, {{46, 33, 0}, {44, 28, 1}},
     {1, 3, 6, 0, 4, 5, 6}, poison(60) + moveBomb(55), items(kMove, kPotion, kJuice)},
    {92, moves(22), 5,  7, 6, 5, {{47, 20, 0}},
     {6, 2, 0, 5, 3, 5, 6}, poison(60) + moveBomb(60), items(kMove, kPotion, kJuice)},
    {93, timed(30), 2,  7, 4, 4, {{48, 24, 0}, {47, 24, 1}, {45, 19, 2}},
     {3, 6, 4, 2, 4, 5, 6}, poison(60) + timeBomb(50), items(kTime, kPotion, kJuice)},
    {94, timed(30), 10, 7, 7, 5, {{48, 24, 0}},
     {0, 4, 2, 1, 6, 5, 6}, poison(70) + timeBomb(60), items(kTime, kPotion, kJuice)},
    {95, timed(30), 7,  7, 7, 5, {{45, 23, 0}, {46, 20, 1}},
     {5, 1, 6, 3, 2, 5, 6}, poison(70) + timeBomb(60), items(kTime, kPotion, kJuice)},
    {96, moves(25), 6,  7, 7, 5, {{44, 26, 0}},
     {2, 6, 5, 0, 1, 5, 6}, poison(80) + moveBomb(70), items(kMove, kPotion, kJuice)},
};

}  // namespace

void DBLevel::level_G() { store(kAreaG); }
void DBLevel::level_H() { store(kAreaH); }
void DBLevel::level_I() { store(kAreaI); }
void DBLevel::level_J() { store(kAreaJ); }
void DBLevel::level_K() { store(kAreaK); }
void DBLevel::level_L() { store(kAreaL); }
