// The level table, areas S to Z. One row a level; DBLevel::store turns a row into
// its record. Within an area the levels get harder towards the last one as they are
// played: targets, limits, kinds and chances are set so that the greedy level bot still
// wins every level now and then, and the later levels of an area less often than the
// first ones (from area M on the stone layouts weigh as much as the numbers). The
// first level of each area (all of area A, and level 66) is fixed; no other level asks
// an animal for food faster, per move or time unit, than the hardest fixed level with
// as many kinds.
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
    {146, timed(18), 1,  7, 7, 4, {{71, 10, 6}},
     {11, 0, 2, 5, 4, 3, 1}, poison(100) + ice,                items(kTime, kPotion)},
    {147, timed(20), 4,  7, 7, 4, {{72, 12, 6}, {70, 26, 1}},
     {13, 4, 1, 0, 2, 6, 3}, poison(110) + ice,                items(kTime, kJuice)},
    {148, timed(20), 3,  7, 7, 4, {{73, 16, 6}},
     {14, 6, 2, 3, 1, 5, 4}, poison(110) + ice,                items(kTime, kPotion)},
    {149, timed(25), 5,  7, 7, 3, {{74, 10, 6}, {71, 24, 1}, {73, 20, 2}},
     {16, 1, 5, 0, 2, 3, 6}, poison(120) + ice,                items(kTime, kPotion)},
    {150, timed(25), 3,  7, 7, 3, {{70, 6, 6}},
     {12, 3, 0, 5, 1, 6, 2}, poison(120) + timeBomb(50) + ice, items(kTime, kPotion)},
    {151, timed(28), 1,  7, 7, 3, {{72, 8, 6}, {74, 20, 1}},
     {10, 2, 6, 1, 4, 3, 0}, poison(130) + timeBomb(55) + ice, items(kTime, kPotion)},
    {152, timed(30), 11, 7, 7, 3, {{73, 9, 6}},
     {15, 0, 4, 2, 3, 1, 5}, poison(140) + timeBomb(60) + ice, items(kTime, kPotion)},
};

constexpr LevelRow kAreaT[] = {
    {153, moves(7),  8,  7, 7, 5, {{75, 28, 0}},
     {2, 3, 6, 4, 1, 5, 6}, none, items(kMove, kJuice)},
    {154, moves(5),  10, 7, 7, 3, {{76, 20, 0}},
     {0, 4, 1, 3, 4, 5, 6}, none, items(kMove, kJuice)},
    {155, moves(18), 2,  7, 7, 5, {{77, 15, 0}, {75, 12, 1}},
     {3, 6, 0, 2, 4, 5, 6}, none, items(kMove, kJuice)},
    {156, moves(20), 8,  7, 7, 5, {{78, 20, 0}},
     {5, 1, 2, 0, 6, 5, 6}, none, items(kMove, kJuice)},
    {157, moves(18), 3,  7, 7, 5, {{79, 15, 0}, {77, 15, 1}, {76, 12, 2}},
     {1, 5, 4, 6, 3, 5, 6}, none, items(kMove, kFire, kJuice)},
    {158, moves(12), 2,  7, 7, 5, {{75, 20, 0}},
     {4, 0, 5, 3, 1, 5, 6}, none, items(kMove, kFire, kJuice)},
    {159, moves(16), 10, 7, 7, 5, {{76, 15, 0}, {78, 13, 1}},
     {6, 2, 3, 1, 0, 5, 6}, none, items(kMove, kFire, kJuice)},
    {160, moves(16), 2,  7, 7, 5, {{77, 14, 0}},
     {2, 1, 0, 4, 6, 5, 6}, none, items(kMove, kFire, kJuice)},
};

constexpr LevelRow kAreaU[] = {
    {161, timed(45), 8, 7, 7, 5, {{80, 80, 0}},
     {3, 5, 2, 4, 1, 5, 6}, frozen(10, 2), noItems},
    {162, timed(45), 4, 7, 7, 5, {{81, 85, 0}},
     {0, 3, 6, 1, 2, 5, 6}, frozen(12, 2), noItems},
    {163, timed(45), 5, 7, 7, 5, {{82, 51, 0}, {80, 47, 1}},
     {4, 2, 1, 6, 0, 5, 6}, frozen(14, 2), noItems},
    {164, timed(40), 2, 7, 7, 5, {{80, 76, 0}},
     {6, 0, 4, 3, 5, 5, 6}, frozen(15, 2), noItems},
    {165, timed(45), 8, 7, 7, 5, {{81, 100, 0}},
     {1, 4, 3, 0, 6, 5, 6}, frozen(16, 2), noItems},
    {166, timed(45), 3, 7, 7, 5, {{82, 60, 0}, {81, 55, 1}},
     {5, 6, 0, 2, 3, 5, 6}, frozen(18, 3), noItems},
    {167, timed(45), 2, 7, 7, 6, {{80, 32, 0}},
     {2, 1, 5, 0, 4, 3, 6}, frozen(18, 3), noItems},
    {168, timed(50), 5, 7, 7, 4, {{82, 12, 0}},
     {4, 0, 3, 5, 4, 5, 6}, frozen(20, 3), noItems},
};

constexpr LevelRow kAreaV[] = {
    {169, moves(25), 6, 7, 7, 5, {{83, 35, 0}},
     {0, 2, 1, 4, 3, 5, 6}, frozen(15, 2), noItems},
    {170, moves(25), 2, 7, 7, 5, {{84, 16, 0}},
     {3, 0, 4, 2, 1, 5, 6}, frozen(15, 2), noItems},
    {171, timed(35), 4, 7, 7, 5, {{85, 35, 0}, {83, 30, 1}},
     {1, 5, 2, 0, 6, 5, 6}, frozen(18, 2), noItems},
    {172, timed(35), 6, 7, 7, 5, {{83, 14, 0}},
     {5, 4, 0, 1, 3, 5, 6}, frozen(18, 2), noItems},
    {173, timed(40), 7, 7, 7, 4, {{84, 35, 0}, {85, 30, 1}, {83, 30, 2}},
     {2, 6, 3, 5, 4, 5, 6}, frozen(20, 3), noItems},
    {174, moves(32), 4, 7, 7, 4, {{85, 34, 0}},
     {0, 3, 5, 1, 4, 5, 6}, frozen(20, 3), noItems},
    {175, timed(40), 2, 7, 7, 5, {{84, 30, 0}, {83, 26, 1}},
     {4, 5, 1, 3, 0, 5, 6}, frozen(13, 3), noItems},
    {176, moves(28), 6, 7, 7, 4, {{83, 48, 0}},
     {3, 1, 0, 5, 4, 5, 6}, frozen(25, 3), noItems},
};

constexpr LevelRow kAreaW[] = {
    {177, moves(32), 9,  7, 7, 6, {{86, 35, 0}},
     {5, 3, 2, 0, 4, 1, 6}, poison(50), noItems},
    {178, moves(28), 3,  6, 6, 5, {{87, 34, 0}},
     {1, 0, 4, 2, 5, 5, 6}, poison(50), noItems},
    {179, moves(25), 11, 5, 5, 4, {{88, 38, 0}, {86, 31, 1}},
     {3, 2, 5, 1, 4, 5, 6}, poison(55), noItems},
    {180, timed(34), 10, 6, 7, 5, {{89, 64, 0}},
     {0, 5, 1, 3, 2, 5, 6}, poison(60), noItems},
    {181, timed(45), 9,  7, 7, 6, {{86, 48, 0}},
     {2, 4, 0, 5, 3, 1, 6}, poison(60), noItems},
    {182, moves(34), 3,  7, 6, 6, {{87, 25, 0}},
     {4, 1, 3, 0, 5, 2, 6}, poison(65), noItems},
    {183, moves(45), 11, 7, 7, 6, {{88, 23, 0}, {89, 20, 1}},
     {5, 0, 2, 1, 3, 4, 6}, poison(70), noItems},
    {184, moves(67), 9,  7, 7, 6, {{89, 31, 0}, {88, 29, 1}, {87, 29, 2}},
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
