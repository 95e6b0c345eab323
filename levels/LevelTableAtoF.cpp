// The level table, areas A to F. One row a level; DBLevel::store turns a row into
// its record. The first level of each area (all of area A, and level 66) is fixed.
// The others are tuned with the level lab against its human-like player (a reaction
// of about a second a move): within an area each is won less often than the one
// before it, from the second level to the last, every one in at least 30 % of runs,
// and the areas' designed levels are won a little less often, on the whole, area by
// area (docs/levels/ has the measured table). No level asks an animal for food
// faster, per move or time unit, than the hardest fixed level with as many kinds.
//   A: matching alone, on small boards of three to five kinds.
//   B: frozen foods, weak at first; the last level deals strength 2.
//   C: poison; the potion item appears.
//   D: frozen and poison together; frozen strength 2 from level 30.
//   E: bubbles, which freeze their neighbours; fire is the answer.
//   F: poison and bubbles, every item offered.
#include "levels/DBLevel.h"
#include "levels/LevelTable.h"

using namespace level_table;

namespace {

// level, limit, theme, columns, rows, kinds, animals {number, need, slot},
//   pictures of slots 0 to 6, specials, item buttons
constexpr LevelRow kAreaA[] = {
    {1, moves(10), 2, 5, 5, 3, {{0, 15, 0}},
     {5, 1, 2, 3, 4, 5, 6}, none, noItems},
    {2, timed(30), 2, 5, 5, 3, {{2, 20, 0}},
     {0, 2, 4, 3, 4, 5, 6}, none, noItems},
    {3, timed(30), 2, 6, 6, 3, {{3, 25, 0}},
     {2, 1, 4, 3, 4, 5, 6}, none, noItems},
    {4, moves(20), 2, 5, 5, 4, {{0, 15, 0}, {2, 15, 2}},
     {5, 0, 4, 2, 4, 5, 6}, none, noItems},
    {5, timed(50), 2, 6, 7, 4, {{2, 25, 0}, {3, 30, 1}, {0, 25, 2}},
     {0, 2, 5, 4, 4, 5, 6}, none, noItems},
    {6, timed(60), 2, 7, 7, 5, {{0, 30, 0}, {2, 20, 1}, {3, 30, 2}},
     {5, 0, 2, 1, 4, 5, 6}, none, noItems},
    {7, moves(35), 2, 6, 6, 4, {{3, 40, 0}, {2, 50, 1}, {0, 40, 2}},
     {2, 0, 5, 1, 4, 5, 6}, none, noItems},
    {8, timed(60), 3, 7, 7, 5, {{1, 50, 0}},
     {4, 0, 2, 5, 1, 5, 6}, none, noItems},
};

constexpr LevelRow kAreaB[] = {
    {9,  moves(20), 6,  6, 6, 4, {{4, 40, 0}},
     {0, 1, 2, 4, 4, 5, 6}, frozen(50, 1), items(kMove, kFire)},
    {10, timed(40), 10, 6, 6, 4, {{5, 55, 0}},
     {1, 0, 3, 2, 4, 5, 6}, frozen(50, 1), items(kTime, kFire)},
    {11, timed(45), 1,  6, 7, 4, {{6, 83, 0}, {4, 69, 1}},
     {3, 2, 0, 1, 4, 5, 6}, frozen(55, 1), items(kTime, kFire)},
    {12, moves(25), 8,  7, 6, 5, {{7, 27, 0}},
     {2, 4, 0, 1, 3, 5, 6}, frozen(60, 1), items(kMove, kJuice)},
    {13, timed(50), 2,  5, 6, 4, {{8, 71, 0}},
     {6, 1, 2, 3, 4, 5, 6}, frozen(60, 1), items(kTime, kFire)},
    {14, timed(55), 6,  6, 6, 4, {{4, 92, 0}, {7, 79, 1}, {5, 79, 2}},
     {0, 3, 1, 5, 4, 5, 6}, frozen(70, 1), items(kTime, kFire)},
    {15, moves(30), 10, 7, 7, 5, {{5, 38, 0}, {8, 33, 1}},
     {4, 2, 1, 0, 3, 5, 6}, frozen(80, 1), items(kMove, kFire)},
    {16, timed(50), 1,  7, 7, 5, {{6, 49, 0}},
     {3, 5, 2, 6, 0, 5, 6}, frozen(80, 2), items(kTime, kFire)},
};

constexpr LevelRow kAreaC[] = {
    {17, moves(35), 4,  5, 5, 4, {{9, 50, 0}},
     {2, 0, 1, 4, 4, 5, 6}, poison(50), items(kMove, kPotion)},
    {18, timed(40), 5,  6, 5, 4, {{13, 39, 0}},
     {1, 4, 0, 2, 4, 5, 6}, poison(50), items(kTime, kPotion)},
    {19, timed(45), 10, 6, 6, 4, {{10, 53, 0}, {9, 44, 1}},
     {5, 3, 2, 0, 4, 5, 6}, poison(55), items(kTime, kPotion)},
    {20, moves(30), 2,  6, 6, 4, {{11, 59, 0}},
     {3, 1, 4, 0, 4, 5, 6}, poison(60), items(kMove, kJuice)},
    {21, timed(50), 8,  7, 6, 5, {{12, 34, 0}, {10, 30, 1}, {11, 30, 2}},
     {0, 2, 3, 5, 1, 5, 6}, poison(60), items(kTime, kPotion, kJuice)},
    {22, timed(45), 4,  6, 7, 5, {{9, 37, 0}},
     {4, 0, 6, 2, 3, 5, 6}, poison(70), items(kTime, kPotion)},
    {23, moves(30), 5,  7, 7, 5, {{13, 34, 0}, {12, 30, 1}},
     {2, 5, 1, 3, 0, 5, 6}, poison(70), items(kMove, kPotion, kJuice)},
    {24, timed(50), 2,  7, 7, 5, {{11, 44, 0}},
     {6, 2, 0, 4, 1, 5, 6}, poison(80), items(kTime, kPotion, kJuice)},
};

constexpr LevelRow kAreaD[] = {
    {25, moves(20), 2,  6, 7, 4, {{14, 40, 0}},
     {2, 0, 3, 4, 4, 5, 6}, frozen(70, 1) + poison(40), items(kMove, kFire, kPotion)},
    {26, timed(45), 3,  6, 6, 4, {{16, 57, 0}},
     {3, 4, 1, 0, 4, 5, 6}, frozen(70, 1) + poison(40), items(kTime, kFire, kPotion)},
    {27, moves(25), 8,  6, 6, 4, {{15, 45, 0}, {14, 34, 1}},
     {0, 5, 2, 6, 4, 5, 6}, frozen(75, 1) + poison(45), items(kMove, kFire, kPotion, kJuice)},
    {28, moves(25), 1,  6, 6, 4, {{18, 50, 0}},
     {1, 2, 5, 3, 4, 5, 6}, frozen(80, 1) + poison(50), items(kMove, kFire, kPotion, kJuice)},
    {29, timed(50), 2,  7, 6, 5, {{17, 34, 0}, {18, 30, 1}, {15, 30, 2}},
     {4, 1, 0, 2, 3, 5, 6}, frozen(80, 1) + poison(50), items(kTime, kFire, kPotion)},
    {30, timed(45), 4,  6, 7, 5, {{19, 35, 0}},
     {5, 3, 6, 1, 0, 5, 6}, frozen(85, 2) + poison(50), items(kTime, kFire, kJuice)},
    {31, moves(30), 3,  7, 7, 5, {{16, 28, 0}, {19, 25, 1}},
     {2, 6, 4, 0, 1, 5, 6}, frozen(90, 2) + poison(55), items(kMove, kFire, kPotion, kJuice)},
    {32, timed(50), 10, 7, 7, 5, {{14, 41, 0}},
     {3, 0, 1, 5, 2, 5, 6}, frozen(90, 2) + poison(60), items(kTime, kFire, kPotion, kJuice)},
};

constexpr LevelRow kAreaE[] = {
    {33, moves(20), 7,  6, 6, 4, {{20, 40, 0}},
     {1, 0, 2, 4, 4, 5, 6}, bubble(50), items(kMove, kFire, kJuice)},
    {34, timed(40), 10, 6, 6, 4, {{21, 54, 0}},
     {4, 2, 0, 1, 4, 5, 6}, bubble(50), items(kTime, kFire, kJuice)},
    {35, timed(45), 7,  6, 7, 4, {{20, 77, 0}, {9, 66, 1}},
     {0, 4, 6, 3, 4, 5, 6}, bubble(55), items(kTime, kFire, kJuice)},
    {36, moves(25), 11, 7, 6, 4, {{21, 52, 0}},
     {3, 1, 2, 5, 4, 5, 6}, bubble(60), items(kMove, kFire, kJuice)},
    {37, moves(30), 1,  7, 7, 5, {{21, 34, 0}, {6, 30, 1}},
     {6, 0, 3, 1, 2, 5, 6}, bubble(60), items(kMove, kFire, kJuice)},
    {38, timed(50), 7,  7, 6, 5, {{20, 41, 0}, {14, 35, 1}, {15, 35, 2}},
     {2, 5, 0, 4, 1, 5, 6}, bubble(70), items(kTime, kFire, kJuice)},
    {39, moves(35), 8,  7, 7, 5, {{21, 44, 0}},
     {5, 1, 4, 0, 3, 5, 6}, bubble(70), items(kMove, kFire, kJuice)},
    {40, timed(50), 7,  7, 7, 5, {{20, 54, 0}},
     {1, 6, 2, 3, 0, 5, 6}, bubble(80), items(kTime, kFire)},
};

constexpr LevelRow kAreaF[] = {
    {41, timed(45), 1,  6, 6, 4, {{22, 70, 0}},
     {4, 3, 2, 0, 4, 5, 6}, poison(100) + bubble(20), items(kTime, kFire, kPotion, kJuice)},
    {42, moves(25), 10, 6, 6, 4, {{23, 42, 0}},
     {0, 5, 1, 3, 4, 5, 6}, poison(100) + bubble(25), items(kMove, kFire, kPotion, kJuice)},
    {43, timed(45), 1,  6, 7, 4, {{24, 54, 0}, {22, 48, 1}},
     {2, 4, 5, 0, 4, 5, 6}, poison(100) + bubble(30), items(kTime, kPotion, kJuice)},
    {44, moves(30), 2,  7, 6, 5, {{24, 25, 0}},
     {6, 1, 3, 2, 0, 5, 6}, poison(110) + bubble(30), items(kMove, kFire, kPotion)},
    {45, timed(50), 8,  7, 7, 5, {{23, 31, 0}, {24, 27, 1}, {22, 27, 2}},
     {3, 0, 2, 6, 5, 5, 6}, poison(110) + bubble(35), items(kTime, kFire, kPotion, kJuice)},
    {46, timed(45), 5,  6, 7, 5, {{22, 30, 0}},
     {1, 2, 4, 5, 3, 5, 6}, poison(120) + bubble(40), items(kTime, kFire, kPotion, kJuice)},
    {47, moves(30), 10, 7, 7, 5, {{23, 24, 0}, {21, 22, 1}},
     {5, 4, 0, 1, 2, 5, 6}, poison(120) + bubble(40), items(kMove, kFire, kPotion, kJuice)},
    {48, timed(55), 1,  7, 7, 5, {{24, 41, 0}},
     {0, 6, 3, 4, 1, 5, 6}, poison(130) + bubble(45), items(kTime, kFire, kPotion, kJuice)},
};

}  // namespace

void DBLevel::level_A() { store(kAreaA); }
void DBLevel::level_B() { store(kAreaB); }
void DBLevel::level_C() { store(kAreaC); }
void DBLevel::level_D() { store(kAreaD); }
void DBLevel::level_E() { store(kAreaE); }
void DBLevel::level_F() { store(kAreaF); }
