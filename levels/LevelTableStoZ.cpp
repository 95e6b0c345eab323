// The level table, areas S to Z. One row a level; DBLevel::store turns a row into
// its record. Within an area the boards, kinds, chances and targets grow towards the
// last level. The first level of each area (all of area A, and level 66) is fixed;
// no other level asks an animal for food faster, per move or time unit, than the
// hardest fixed level with as many kinds.
//   S: ice with poison; time bombs at the end; level 150 leaves one free column.
//   T: no random specials; the layouts bring bubbles, bombs, rainbows and frozen foods.
//   U: juice forced on, no items; bigger targets and six kinds at the end.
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
    {146, timed(18), 1,  7, 7, 4, {{71, 15, 6}},
     {11, 0, 2, 5, 4, 3, 6}, poison(100) + ice,                items(kTime, kPotion)},
    {147, timed(20), 4,  7, 7, 4, {{72, 14, 6}, {70, 30, 1}},
     {13, 4, 1, 0, 2, 6, 3}, poison(110) + ice,                items(kTime, kJuice)},
    {148, timed(20), 3,  7, 7, 4, {{73, 16, 6}},
     {14, 6, 2, 3, 1, 5, 0}, poison(110) + ice,                items(kTime, kPotion)},
    {149, timed(25), 5,  7, 7, 4, {{74, 12, 6}, {71, 30, 1}, {73, 25, 2}},
     {16, 1, 5, 0, 2, 3, 4}, poison(120) + ice,                items(kTime, kPotion)},
    {150, timed(25), 3,  7, 7, 4, {{70, 6, 6}},
     {12, 3, 0, 5, 1, 6, 2}, poison(120) + timeBomb(50) + ice, items(kTime, kPotion)},
    {151, timed(28), 1,  7, 7, 5, {{72, 14, 6}, {74, 35, 1}},
     {10, 2, 6, 1, 4, 3, 5}, poison(130) + timeBomb(55) + ice, items(kTime, kPotion)},
    {152, timed(30), 11, 7, 7, 5, {{73, 18, 6}},
     {15, 0, 4, 2, 5, 1, 3}, poison(140) + timeBomb(60) + ice, items(kTime, kPotion)},
};

constexpr LevelRow kAreaT[] = {
    {153, moves(7),  8,  7, 7, 5, {{75, 28, 0}},
     {2, 3, 6, 4, 1, 5, 6}, none, items(kMove, kJuice)},
    {154, moves(5),  10, 7, 7, 5, {{76, 20, 0}},
     {0, 4, 1, 5, 2, 5, 6}, none, items(kMove, kJuice)},
    {155, moves(14), 2,  7, 7, 5, {{77, 30, 0}, {75, 25, 1}},
     {3, 6, 0, 2, 4, 5, 6}, none, items(kMove, kJuice)},
    {156, moves(12), 8,  7, 7, 5, {{78, 40, 0}},
     {5, 1, 2, 0, 6, 5, 6}, none, items(kMove, kJuice)},
    {157, moves(18), 3,  7, 7, 5, {{79, 25, 0}, {77, 25, 1}, {76, 20, 2}},
     {1, 5, 4, 6, 3, 5, 6}, none, items(kMove, kFire, kJuice)},
    {158, moves(12), 2,  7, 7, 5, {{75, 40, 0}},
     {4, 0, 5, 3, 1, 5, 6}, none, items(kMove, kFire, kJuice)},
    {159, moves(16), 10, 7, 7, 5, {{76, 30, 0}, {78, 25, 1}},
     {6, 2, 3, 1, 0, 5, 6}, none, items(kMove, kFire, kJuice)},
    {160, moves(12), 2,  7, 7, 5, {{77, 45, 0}},
     {2, 1, 0, 4, 6, 5, 6}, none, items(kMove, kFire, kJuice)},
};

constexpr LevelRow kAreaU[] = {
    {161, timed(45), 8, 7, 7, 5, {{80, 80, 0}},
     {3, 5, 2, 4, 1, 5, 6}, frozen(10, 2), noItems},
    {162, timed(45), 4, 7, 7, 5, {{81, 85, 0}},
     {0, 3, 6, 1, 2, 5, 6}, frozen(12, 2), noItems},
    {163, timed(45), 5, 7, 7, 5, {{82, 60, 0}, {80, 55, 1}},
     {4, 2, 1, 6, 0, 5, 6}, frozen(14, 2), noItems},
    {164, timed(40), 2, 7, 7, 5, {{80, 90, 0}},
     {6, 0, 4, 3, 5, 5, 6}, frozen(15, 2), noItems},
    {165, timed(45), 8, 7, 7, 5, {{81, 100, 0}},
     {1, 4, 3, 0, 6, 5, 6}, frozen(16, 2), noItems},
    {166, timed(45), 3, 7, 7, 5, {{82, 60, 0}, {81, 55, 1}},
     {5, 6, 0, 2, 3, 5, 6}, frozen(18, 3), noItems},
    {167, timed(45), 2, 7, 7, 6, {{80, 48, 0}},
     {2, 1, 5, 0, 4, 3, 6}, frozen(18, 3), noItems},
    {168, timed(50), 5, 7, 7, 6, {{82, 54, 0}},
     {4, 0, 3, 5, 1, 2, 6}, frozen(20, 3), noItems},
};

constexpr LevelRow kAreaV[] = {
    {169, moves(25), 6, 7, 7, 5, {{83, 35, 0}},
     {0, 2, 1, 4, 3, 5, 6}, frozen(15, 2), noItems},
    {170, moves(25), 2, 7, 7, 5, {{84, 40, 0}},
     {3, 0, 4, 2, 1, 5, 6}, frozen(15, 2), noItems},
    {171, timed(35), 4, 7, 7, 5, {{85, 35, 0}, {83, 30, 1}},
     {1, 5, 2, 0, 6, 5, 6}, frozen(18, 2), noItems},
    {172, timed(35), 6, 7, 7, 5, {{83, 45, 0}},
     {5, 4, 0, 1, 3, 5, 6}, frozen(18, 2), noItems},
    {173, timed(40), 7, 7, 7, 5, {{84, 35, 0}, {85, 30, 1}, {83, 30, 2}},
     {2, 6, 3, 5, 0, 5, 6}, frozen(20, 3), noItems},
    {174, moves(32), 4, 7, 7, 6, {{85, 34, 0}},
     {0, 3, 5, 1, 2, 4, 6}, frozen(20, 3), noItems},
    {175, timed(40), 2, 7, 7, 6, {{84, 35, 0}, {83, 30, 1}},
     {4, 5, 1, 3, 0, 2, 6}, frozen(22, 3), noItems},
    {176, moves(36), 6, 7, 7, 6, {{83, 38, 0}},
     {3, 1, 0, 5, 4, 2, 6}, frozen(25, 3), noItems},
};

constexpr LevelRow kAreaW[] = {
    {177, moves(32), 9,  7, 7, 6, {{86, 35, 0}},
     {5, 3, 2, 0, 4, 1, 6}, poison(50), noItems},
    {178, moves(28), 3,  6, 6, 5, {{87, 40, 0}},
     {1, 0, 4, 2, 5, 5, 6}, poison(50), noItems},
    {179, moves(25), 11, 5, 5, 4, {{88, 30, 0}, {86, 25, 1}},
     {3, 2, 5, 1, 4, 5, 6}, poison(55), noItems},
    {180, timed(40), 10, 6, 7, 5, {{89, 50, 0}},
     {0, 5, 1, 3, 2, 5, 6}, poison(60), noItems},
    {181, timed(45), 9,  7, 7, 6, {{86, 48, 0}},
     {2, 4, 0, 5, 3, 1, 6}, poison(60), noItems},
    {182, moves(34), 3,  7, 6, 6, {{87, 36, 0}},
     {4, 1, 3, 0, 5, 2, 6}, poison(65), noItems},
    {183, moves(36), 11, 7, 7, 6, {{88, 38, 0}, {89, 34, 1}},
     {5, 0, 2, 1, 3, 4, 6}, poison(70), noItems},
    {184, moves(67), 9,  7, 7, 6, {{89, 70, 0}, {88, 65, 1}, {87, 65, 2}},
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
