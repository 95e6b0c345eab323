#include "levels/DBLevel.h"

#include "levels/LevelTable.h"

using level_table::LevelRow;

DBLevel::DBLevel() : locker(6), levels{} {
    level_A();
    level_B();
    level_C();
    level_D();
    level_E();
    level_F();
    level_G();
    level_H();
    level_I();
    level_J();
    level_K();
    level_L();
    level_M();
    level_N();
    level_O();
    level_P();
    level_Q();
    level_R();
    level_S();
    level_T();
    level_U();
    level_V();
    level_W();
    level_X();
    level_Y();
    level_Z();
}

LevelRequirement* DBLevel::level(int n) const {
    if (n < 1 || n > kLevelCount) return nullptr;
    return levels[n - 1];
}

void DBLevel::level_Y() {}
void DBLevel::level_Z() {}

namespace {

// Margins that centre a board of the given size on the design screen.
int marginX(int columns) { return columns == 5 ? 160 : columns == 6 ? 110 : 60; }
int marginY(int level, int rows) {
    if (level == 28) return 280;   // the one 6-row board set as low as a short one
    return rows <= 5 ? 280 : 180;
}

// The record of one row: the constructor, then the setters, then the fields without one.
LevelRequirement* makeRecord(const LevelRow& row) {
    int shown = 0;
    while (shown < 3 && row.goals[shown].need > 0) ++shown;
    const level_table::Specials& sp = row.specials;

    auto* r = new LevelRequirement(row.level, shown, row.limit.kind, sp.frozen > 0, sp.poison > 0,
                                   sp.bubble > 0);

    r->setFieldSize(row.columns, row.rows, 100, marginX(row.columns), marginY(row.level, row.rows));
    r->setTheme(row.theme);

    // Animals beyond the shown ones keep the record's defaults.
    int name[3] = {r->hewan1NameId, r->hewan2NameId, r->hewan3NameId};
    int need[3] = {r->hewan1FruitNeed, r->hewan2FruitNeed, r->hewan3FruitNeed};
    int slot[3] = {r->hewan1FruitType, r->hewan2FruitType, r->hewan3FruitType};
    for (int i = 0; i < shown; ++i) {
        name[i] = row.goals[i].animal;
        need[i] = row.goals[i].need;
        slot[i] = row.goals[i].slot;
    }
    r->setAnimalName(name[0], name[1], name[2]);
    r->setAnimalFood(need[0], slot[0], need[1], slot[1], need[2], slot[2]);

    const int* p = row.pictures;
    r->setFruitUsed(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);

    // A kind that is off keeps the default chance; it has no effect then.
    r->setObstacle(sp.frozen > 0 ? sp.frozen : r->chOfFrozen, sp.poison > 0 ? sp.poison : r->chOfPoison,
                   sp.bubble > 0 ? sp.bubble : r->chOfBlizzard, sp.frozen > 0 ? sp.strength : r->frozenStrength);
    r->setBombObs(sp.moveBomb > 0, sp.timeBomb > 0, sp.moveBomb > 0 ? sp.moveBomb : r->chOfMoveBomb,
                  sp.timeBomb > 0 ? sp.timeBomb : r->chOfTimeBomb);

    const level_table::Buttons& b = row.buttons;
    r->setItemUsed(b.display, b.type1, b.type2, b.type3, b.type4);

    r->numberOfGem = row.gems;
    if (row.limit.kind == 0) {
        r->moveVar = row.limit.amount;
    } else {
        r->timeVar = row.limit.amount;
    }
    r->useFruitIce = sp.ice;
    r->useClear = sp.bigPoison;
    return r;
}

}  // namespace

void DBLevel::store(std::span<const LevelRow> rows) {
    for (const LevelRow& row : rows) {
        if (row.level < 1 || row.level > kLevelCount || levels[row.level - 1]) continue;
        levels[row.level - 1] = makeRecord(row);
    }
}
