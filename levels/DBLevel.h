// The level database: the record of every level, built into the program, and `locker`,
// the number of levels cleared in order.
#pragma once
#include <span>

#include "levels/LevelRequirement.h"

namespace level_table {
struct LevelRow;
}

class DBLevel {
public:
    static constexpr int kLevelCount = 185;   // areas A to W of eight levels, and X with one
    static constexpr int kSlotCount = 209;    // room for areas A to Z
    static constexpr int kAreaSize = 8;

    // Builds every record; `locker` starts at 6 until the home screen loads the stored value.
    DBLevel();
    // The records are shared by pointer and never freed: one database lives for the process.
    DBLevel(const DBLevel&) = delete;
    DBLevel& operator=(const DBLevel&) = delete;

    // The record of level n (1-based), or null for a number outside 1 to 185. A level
    // number that comes from the store or from arithmetic goes through here: indexing
    // `levels` with it unchecked could read an empty slot or past the array.
    LevelRequirement* level(int n) const;

    int locker;
    LevelRequirement* levels[kSlotCount];     // slot n - 1 holds level n; 185 to 208 stay null

private:
    // One builder per area letter, called in alphabetical order; Y and Z build nothing.
    void level_A();
    void level_B();
    void level_C();
    void level_D();
    void level_E();
    void level_F();
    void level_G();
    void level_H();
    void level_I();
    void level_J();
    void level_K();
    void level_L();
    void level_M();
    void level_N();
    void level_O();
    void level_P();
    void level_Q();
    void level_R();
    void level_S();
    void level_T();
    void level_U();
    void level_V();
    void level_W();
    void level_X();
    void level_Y();
    void level_Z();

    // Creates the record of each table row and stores it in its level's slot.
    void store(std::span<const level_table::LevelRow> rows);
};

namespace Database {
extern DBLevel dbl;
}
