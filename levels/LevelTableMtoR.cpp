// The level table, areas M to R. One row a level; DBLevel::store turns a row into
// its record. The first level of each area (all of area A, and level 66) is fixed.
// The others are tuned with the level lab against its human-like player (a reaction
// of about a second a move): within an area each is won less often than the one
// before it, from the second level to the last, every one in at least 30 % of runs,
// and the areas' designed levels are won a little less often, on the whole, area by
// area (docs/levels/ has the measured table). No level asks an animal for food
// faster, per move or time unit, than the hardest fixed level with as many kinds.
//   M: bubbles and bombs on 7 x 7 boards with stone corners.
//   N: everything at once on stone layouts; few moves, layouts with rainbow rows.
//   O: the big poison joins; strength-3 frozen foods.
//   P: heavy frozen and poison chances, big poison, shuffle foods.
//   Q: poison on boards of three kinds: very short times, cascades do the work.
//   R: frozen layouts and move bombs, eight move levels.
#include "levels/DBLevel.h"
#include "levels/LevelTable.h"

using namespace level_table;

namespace {

// level, limit, theme, columns, rows, kinds, animals {number, need, slot},
//   pictures of slots 0 to 6, specials, item buttons
constexpr LevelRow kAreaM[] = {
    {97,  timed(30), 4,  7, 7, 4, {{49, 35, 0}},
     {5, 2, 4, 1, 4, 5, 6}, bubble(100) + timeBomb(50), items(kTime, kFire, kJuice)},
    {98,  timed(30), 8,  7, 7, 4, {{50, 40, 0}},
     {1, 5, 0, 3, 4, 5, 6}, bubble(100) + timeBomb(55), items(kTime, kFire, kJuice)},
    {99,  timed(32), 2,  7, 7, 4, {{51, 43, 0}, {49, 36, 1}},
     {6, 0, 2, 5, 4, 5, 6}, bubble(100) + timeBomb(60), items(kTime, kFire, kJuice)},
    {100, timed(30), 10, 7, 7, 5, {{52, 24, 0}},
     {3, 4, 1, 6, 0, 5, 6}, bubble(110) + timeBomb(60), items(kTime, kFire, kJuice)},
    {101, moves(24), 2,  7, 7, 5, {{51, 21, 0}, {50, 21, 1}, {52, 18, 2}},
     {0, 6, 3, 2, 1, 5, 6}, bubble(110) + moveBomb(50), items(kMove, kFire, kJuice)},
    {102, moves(22), 4,  7, 7, 5, {{49, 24, 0}},
     {4, 1, 5, 0, 2, 5, 6}, bubble(120) + moveBomb(55), items(kMove, kFire, kJuice)},
    {103, timed(30), 8,  7, 7, 5, {{50, 24, 0}, {51, 22, 1}},
     {2, 3, 6, 4, 5, 5, 6}, bubble(120) + timeBomb(65), items(kTime, kFire, kJuice)},
    {104, moves(22), 10, 7, 7, 5, {{52, 24, 0}},
     {5, 0, 1, 2, 6, 5, 6}, bubble(130) + moveBomb(60), items(kMove, kFire, kJuice)},
};

constexpr LevelRow kAreaN[] = {
    {105, moves(10), 6,  7, 7, 4, {{53, 65, 0}},
     {0, 3, 6, 4, 4, 5, 6}, frozen(100, 2) + poison(50) + moveBomb(50), items(kMove, kFire, kPotion, kJuice)},
    {106, timed(30), 10, 7, 7, 4, {{54, 34, 0}},
     {2, 5, 1, 0, 4, 5, 6}, frozen(100, 2) + poison(50) + timeBomb(50), items(kTime, kFire, kPotion, kJuice)},
    {107, timed(30), 4,  7, 7, 4, {{55, 28, 0}, {53, 28, 1}},
     {4, 6, 0, 2, 4, 5, 6}, frozen(100, 2) + poison(55) + timeBomb(55), items(kTime, kFire, kPotion, kJuice)},
    {108, moves(14), 6,  7, 7, 4, {{53, 22, 0}},
     {1, 2, 3, 5, 4, 5, 6}, frozen(110, 2) + poison(55) + moveBomb(55), items(kMove, kFire, kPotion, kJuice)},
    {109, moves(18), 10, 7, 7, 5, {{54, 13, 0}, {55, 13, 1}, {53, 11, 2}},
     {6, 0, 4, 1, 3, 5, 6}, frozen(110, 2) + poison(60) + moveBomb(60), items(kMove, kFire, kPotion, kJuice)},
    {110, moves(15), 9,  7, 7, 4, {{55, 77, 0}},
     {5, 1, 0, 3, 4, 5, 6}, frozen(72, 2) + moveBomb(36),              items(kMove, kFire, kPotion, kJuice)},
    {111, timed(25), 3,  7, 7, 5, {{53, 19, 0}, {54, 17, 1}},
     {3, 4, 2, 6, 0, 5, 6}, frozen(72, 2) + poison(39) + moveBomb(36), items(kTime, kFire, kPotion, kJuice)},
    {112, moves(19), 11, 7, 7, 5, {{55, 33, 0}},
     {0, 5, 3, 1, 2, 5, 6}, frozen(72, 3) + poison(42) + moveBomb(42), items(kMove, kFire)},
};

constexpr LevelRow kAreaO[] = {
    {113, moves(10), 3,  7, 7, 4, {{56, 50, 0}},
     {4, 1, 0, 2, 4, 5, 6}, frozen(60, 3) + poison(20) + moveBomb(20) + bigPoison, items(kMove, kFire)},
    {114, timed(25), 4,  7, 7, 4, {{57, 30, 0}},
     {6, 2, 5, 0, 4, 5, 6}, frozen(60, 3) + poison(25) + timeBomb(25) + bigPoison, items(kTime, kPotion)},
    {115, timed(25), 10, 7, 7, 4, {{58, 36, 0}, {56, 32, 1}},
     {2, 0, 6, 3, 4, 5, 6}, frozen(65, 3) + poison(25) + timeBomb(30) + bigPoison, items(kTime, kFire)},
    {116, moves(14), 3,  7, 7, 5, {{56, 28, 0}},
     {3, 5, 4, 1, 0, 5, 6}, frozen(70, 3) + poison(30) + moveBomb(30) + bigPoison, items(kMove, kPotion)},
    {117, timed(25), 7,  7, 7, 5, {{57, 9, 0}, {58, 9, 1}, {56, 7, 2}},
     {1, 6, 2, 0, 5, 5, 6}, frozen(42, 3) + poison(18) + timeBomb(18) + bigPoison, items(kTime, kPotion)},
    {118, timed(28), 10, 7, 7, 5, {{58, 14, 0}},
     {5, 3, 0, 6, 2, 5, 6}, frozen(80, 3) + poison(35) + timeBomb(35) + bigPoison, items(kTime, kFire)},
    {119, moves(22), 4,  7, 7, 5, {{57, 29, 0}, {56, 25, 1}},
     {0, 4, 1, 5, 6, 5, 6}, frozen(80, 3) + poison(35) + moveBomb(35) + bigPoison, items(kMove, kFire)},
    {120, moves(15), 3,  7, 7, 5, {{56, 32, 0}},
     {4, 0, 3, 2, 1, 5, 6}, frozen(54, 3) + poison(24) + moveBomb(24) + bigPoison, items(kMove, kPotion)},
};

constexpr LevelRow kAreaP[] = {
    {121, timed(20), 10, 7, 7, 4, {{59, 45, 0}},
     {2, 3, 5, 1, 4, 5, 6}, frozen(140, 2) + poison(140) + bigPoison, items(kTime, kFire, kPotion)},
    {122, timed(22), 5,  7, 7, 4, {{60, 22, 0}},
     {0, 4, 6, 2, 4, 5, 6}, frozen(140, 2) + poison(140) + bigPoison, items(kTime, kFire, kPotion)},
    {123, timed(22), 9,  7, 7, 4, {{61, 18, 0}, {59, 17, 1}},
     {6, 1, 3, 5, 4, 5, 6}, frozen(145, 2) + poison(145) + bigPoison, items(kTime, kFire, kPotion)},
    {124, moves(16), 8,  7, 7, 5, {{62, 12, 0}},
     {3, 5, 1, 4, 0, 5, 6}, frozen(150, 2) + poison(150) + bigPoison, items(kMove, kFire, kPotion)},
    {125, moves(20), 11, 7, 7, 5, {{63, 16, 0}, {61, 13, 1}, {60, 13, 2}},
     {1, 2, 0, 6, 5, 5, 6}, frozen(52, 2) + poison(52) + bigPoison, items(kMove, kFire, kPotion)},
    {126, moves(18), 10, 7, 7, 5, {{59, 17, 0}},
     {5, 6, 4, 0, 3, 5, 6}, frozen(96, 2) + poison(90) + bigPoison, items(kMove, kFire, kPotion)},
    {127, timed(25), 9,  7, 7, 5, {{63, 19, 0}, {62, 16, 1}},
     {2, 0, 5, 3, 6, 5, 6}, frozen(56, 3) + poison(56) + bigPoison, items(kTime, kFire, kPotion)},
    {128, timed(28), 5,  7, 7, 5, {{60, 17, 0}},
     {4, 3, 2, 6, 1, 5, 6}, frozen(170, 3) + poison(160) + bigPoison, items(kTime, kFire, kPotion)},
};

constexpr LevelRow kAreaQ[] = {
    {129, timed(7),  10, 7, 7, 3, {{64, 60, 0}},
     {1, 3, 4, 3, 4, 5, 6}, poison(200), items(kTime, kPotion)},
    {130, timed(12), 5,  7, 7, 3, {{65, 23, 0}},
     {0, 2, 5, 3, 4, 5, 6}, poison(200), items(kTime, kPotion)},
    {131, timed(14), 10, 7, 7, 3, {{66, 23, 0}, {64, 19, 1}},
     {4, 6, 1, 3, 4, 5, 6}, poison(210), items(kTime, kPotion)},
    {132, timed(4),  8,  7, 7, 3, {{64, 9, 0}},
     {6, 0, 3, 3, 4, 5, 6}, poison(150), items(kTime, kPotion)},
    {133, timed(25), 3,  7, 7, 3, {{65, 34, 0}, {66, 34, 1}, {64, 29, 2}},
     {2, 4, 0, 3, 4, 5, 6}, poison(220), items(kTime, kPotion)},
    {134, timed(18), 10, 7, 7, 3, {{66, 48, 0}},
     {5, 0, 6, 3, 4, 5, 6}, poison(220), items(kTime, kPotion)},
    {135, timed(28), 8,  7, 7, 4, {{64, 31, 0}, {65, 26, 1}},
     {3, 6, 2, 0, 4, 5, 6}, poison(230), items(kTime, kPotion)},
    {136, timed(20), 5,  7, 7, 3, {{65, 33, 0}},
     {5, 1, 6, 3, 4, 5, 6}, poison(250), items(kTime, kPotion)},
};

constexpr LevelRow kAreaR[] = {
    {137, moves(8),  8,  7, 7, 4, {{67, 35, 0}},
     {6, 1, 4, 2, 4, 5, 6}, frozen(220, 1) + moveBomb(20), items(kMove, kFire)},
    {138, moves(12), 10, 7, 7, 4, {{68, 20, 0}},
     {0, 5, 2, 3, 4, 5, 6}, frozen(220, 1) + moveBomb(25), items(kMove, kFire)},
    {139, moves(14), 7,  7, 7, 4, {{69, 25, 0}, {67, 25, 1}},
     {3, 0, 6, 1, 4, 5, 6}, frozen(225, 1) + moveBomb(25), items(kMove, kFire)},
    {140, moves(12), 8,  7, 7, 4, {{67, 25, 0}},
     {5, 2, 1, 6, 4, 5, 6}, frozen(230, 2) + moveBomb(30), items(kMove, kFire, kJuice)},
    {141, moves(20), 10, 7, 7, 5, {{68, 16, 0}, {69, 16, 1}, {67, 16, 2}},
     {1, 4, 0, 5, 2, 5, 6}, frozen(138, 2) + moveBomb(18), items(kMove, kFire, kJuice)},
    {142, moves(12), 7,  7, 7, 5, {{69, 15, 0}},
     {2, 6, 5, 0, 3, 5, 6}, frozen(144, 2) + moveBomb(21), items(kMove, kFire, kJuice)},
    {143, moves(16), 11, 7, 7, 5, {{67, 17, 0}, {68, 15, 1}},
     {4, 3, 1, 2, 6, 5, 6}, frozen(144, 2) + moveBomb(21), items(kMove, kFire, kJuice)},
    {144, moves(13), 8,  7, 7, 5, {{69, 16, 0}},
     {6, 0, 3, 4, 5, 5, 6}, frozen(250, 2) + moveBomb(40), items(kMove, kFire, kJuice)},
};

}  // namespace

void DBLevel::level_M() { store(kAreaM); }
void DBLevel::level_N() { store(kAreaN); }
void DBLevel::level_O() { store(kAreaO); }
void DBLevel::level_P() { store(kAreaP); }
void DBLevel::level_Q() { store(kAreaQ); }
void DBLevel::level_R() { store(kAreaR); }
