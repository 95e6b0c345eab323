// The level table, areas S to Z. One row a level; DBLevel::store turns a row into
// its record. The first level of each area (all of area A, and level 66) is fixed.
// The others are tuned with the level lab against its human-like player (a reaction
// of about a second a move): within an area each is won less often than the one
// before it, from the second level to the last, every one in at least 30 % of runs,
// and the areas' designed levels are won a little less often, on the whole, area by
// area (docs/levels/ has the measured table). No level asks an animal for food
// faster, per move or time unit, than the hardest fixed level with as many kinds.
//   S: ice with poison; time bombs at the end; level 150 leaves one free column, so
//      its deal decides it, and three kinds give the deal a chance.
//   T: no random specials; the layouts bring bubbles, bombs, rainbows and frozen foods.
//   U: juice forced on, no items; bigger targets, six kinds on level 167.
//   V: fire forced on, frozen layouts.
//   W: potion forced on, poison; level 184 is the long three-animal finale.
//   X: level 185, shown as coming soon.
#include "levels/DBLevel.h"
#include "levels/LevelTable.h"

using namespace level_table;

namespace {

// level, limit, theme, columns, rows, kinds, animals {number, need, slot},
//   pictures of slots 0 to 6, specials, item buttons
constexpr LevelRow kAreaS[] = {
    {145, timed(15), 3,  7, 7, 4, {{70, 15, 6}},
     {15, 1, 3, 6, 4, 0, 5}, poison(100) + ice,                items(kTime, kPotion)},
    {146, timed(20), 1,  7, 7, 4, {{71, 6, 6}},
     {11, 0, 2, 5, 4, 3, 1}, poison(100) + ice,                items(kTime, kPotion)},
    {147, timed(20), 4,  7, 7, 4, {{72, 7, 6}, {70, 14, 1}},
     {13, 4, 1, 0, 2, 6, 3}, poison(110) + ice,                items(kTime, kJuice)},
    {148, timed(20), 3,  7, 7, 4, {{73, 10, 6}},
     {14, 6, 2, 3, 1, 5, 4}, poison(110) + ice,                items(kTime, kPotion)},
    {149, timed(25), 5,  7, 7, 3, {{74, 22, 6}, {71, 52, 1}, {73, 43, 2}},
     {16, 1, 5, 0, 2, 3, 6}, poison(120) + ice,                items(kTime, kPotion)},
    {150, timed(25), 3,  7, 7, 3, {{70, 13, 6}},
     {12, 3, 0, 5, 1, 6, 2}, poison(120) + timeBomb(50) + ice, items(kTime, kPotion)},
    {151, timed(28), 1,  7, 7, 3, {{72, 11, 6}, {74, 27, 1}},
     {10, 2, 6, 1, 4, 3, 0}, poison(130) + timeBomb(55) + ice, items(kTime, kPotion)},
    {152, timed(30), 11, 7, 7, 3, {{73, 16, 6}},
     {15, 0, 4, 2, 3, 1, 5}, poison(140) + timeBomb(60) + ice, items(kTime, kPotion)},
};

constexpr LevelRow kAreaT[] = {
    {153, moves(7),  8,  7, 7, 5, {{75, 28, 0}},
     {2, 3, 6, 4, 1, 5, 6}, none, items(kMove, kJuice)},
    {154, moves(5),  10, 7, 7, 3, {{76, 44, 0}},
     {0, 4, 1, 3, 4, 5, 6}, none, items(kMove, kJuice)},
    {155, moves(18), 2,  7, 7, 5, {{77, 12, 0}, {75, 10, 1}},
     {3, 6, 0, 2, 4, 5, 6}, none, items(kMove, kJuice)},
    {156, moves(20), 8,  7, 7, 5, {{78, 18, 0}},
     {5, 1, 2, 0, 6, 5, 6}, none, items(kMove, kJuice)},
    {157, moves(18), 3,  7, 7, 5, {{79, 33, 0}, {77, 33, 1}, {76, 27, 2}},
     {1, 5, 4, 6, 3, 5, 6}, none, items(kMove, kFire, kJuice)},
    {158, moves(12), 2,  7, 7, 5, {{75, 22, 0}},
     {4, 0, 5, 3, 1, 5, 6}, none, items(kMove, kFire, kJuice)},
    {159, moves(16), 10, 7, 7, 5, {{76, 15, 0}, {78, 13, 1}},
     {6, 2, 3, 1, 0, 5, 6}, none, items(kMove, kFire, kJuice)},
    {160, moves(16), 2,  7, 7, 5, {{77, 26, 0}},
     {2, 1, 0, 4, 6, 5, 6}, none, items(kMove, kFire, kJuice)},
};

constexpr LevelRow kAreaU[] = {
    {161, timed(45), 8, 7, 7, 5, {{80, 80, 0}},
     {3, 5, 2, 4, 1, 5, 6}, frozen(10, 2), noItems},
    {162, timed(45), 4, 7, 7, 5, {{81, 62, 0}},
     {0, 3, 6, 1, 2, 5, 6}, frozen(12, 2), noItems},
    {163, timed(45), 5, 7, 7, 5, {{82, 39, 0}, {80, 36, 1}},
     {4, 2, 1, 6, 0, 5, 6}, frozen(14, 2), noItems},
    {164, timed(40), 2, 7, 7, 5, {{80, 68, 0}},
     {6, 0, 4, 3, 5, 5, 6}, frozen(15, 2), noItems},
    {165, timed(45), 8, 7, 7, 5, {{81, 75, 0}},
     {1, 4, 3, 0, 6, 5, 6}, frozen(16, 2), noItems},
    {166, timed(45), 3, 7, 7, 5, {{82, 45, 0}, {81, 41, 1}},
     {5, 6, 0, 2, 3, 5, 6}, frozen(18, 3), noItems},
    {167, timed(45), 2, 7, 7, 6, {{80, 33, 0}},
     {2, 1, 5, 0, 4, 3, 6}, frozen(18, 3), noItems},
    {168, timed(21), 5, 7, 7, 4, {{82, 69, 0}},
     {4, 0, 3, 5, 4, 5, 6}, frozen(20, 3), noItems},
};

constexpr LevelRow kAreaV[] = {
    {169, moves(25), 6, 7, 7, 5, {{83, 35, 0}},
     {0, 2, 1, 4, 3, 5, 6}, frozen(15, 2), noItems},
    {170, moves(25), 2, 7, 7, 5, {{84, 28, 0}},
     {3, 0, 4, 2, 1, 5, 6}, frozen(15, 2), noItems},
    {171, timed(35), 4, 7, 7, 5, {{85, 35, 0}, {83, 30, 1}},
     {1, 5, 2, 0, 6, 5, 6}, frozen(18, 2), noItems},
    {172, timed(35), 6, 7, 7, 5, {{83, 47, 0}},
     {5, 4, 0, 1, 3, 5, 6}, frozen(18, 2), noItems},
    {173, timed(40), 7, 7, 7, 4, {{84, 110, 0}, {85, 95, 1}, {83, 95, 2}},
     {2, 6, 3, 5, 4, 5, 6}, frozen(20, 3), noItems},
    {174, moves(32), 4, 7, 7, 4, {{85, 161, 0}},
     {0, 3, 5, 1, 4, 5, 6}, frozen(20, 3), noItems},
    {175, timed(40), 2, 7, 7, 5, {{84, 40, 0}, {83, 35, 1}},
     {4, 5, 1, 3, 0, 5, 6}, frozen(13, 3), noItems},
    {176, moves(28), 6, 7, 7, 4, {{83, 77, 0}},
     {3, 1, 0, 5, 4, 5, 6}, frozen(25, 3), noItems},
};

constexpr LevelRow kAreaW[] = {
    {177, moves(32), 9,  7, 7, 6, {{86, 35, 0}},
     {5, 3, 2, 0, 4, 1, 6}, poison(50), noItems},
    {178, moves(28), 3,  6, 6, 5, {{87, 31, 0}},
     {1, 0, 4, 2, 5, 5, 6}, poison(50), noItems},
    {179, moves(25), 11, 5, 5, 4, {{88, 45, 0}, {86, 36, 1}},
     {3, 2, 5, 1, 4, 5, 6}, poison(55), noItems},
    {180, timed(34), 10, 6, 7, 5, {{89, 35, 0}},
     {0, 5, 1, 3, 2, 5, 6}, poison(60), noItems},
    {181, timed(45), 9,  7, 7, 6, {{86, 32, 0}},
     {2, 4, 0, 5, 3, 1, 6}, poison(60), noItems},
    {182, moves(34), 3,  7, 6, 6, {{87, 27, 0}},
     {4, 1, 3, 0, 5, 2, 6}, poison(65), noItems},
    {183, moves(45), 11, 7, 7, 6, {{88, 22, 0}, {89, 19, 1}},
     {5, 0, 2, 1, 3, 4, 6}, poison(70), noItems},
    {184, moves(67), 9,  7, 7, 6, {{89, 32, 0}, {88, 30, 1}, {87, 30, 2}},
     {1, 3, 5, 4, 2, 0, 6}, poison(75), noItems},
};

constexpr LevelRow kAreaX[] = {
    {185, moves(25), 10, 7, 7, 6, {{90, 25, 0}},
     {2, 5, 1, 4, 0, 3, 6}, poison(20), noItems},
};

}  // namespace

void DBLevel::level_S() { store(kAreaS); }
void DBLevel::level_T() { store(kAreaT); }
void DBLevel::level_U() { store(kAreaU); }
void DBLevel::level_V() { store(kAreaV); }
void DBLevel::level_W() { store(kAreaW); }
void DBLevel::level_X() { store(kAreaX); }
