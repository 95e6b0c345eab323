/*
 * Fills one level's settings in two stages: the constructor sets what has no default, then each
 * setter overwrites a whole group unchecked. To keep one default, makeRecord passes the field's
 * current value back in.
 */
#include "levels/LevelRequirement.h"

// These six members have no initializer in the class, so one left out here would hold an
// indeterminate value.
LevelRequirement::LevelRequirement(int level, int animals, int limitKind, bool frozen, bool poison,
                                   bool blizzard)
    : useFrozen(frozen),
      usePoison(poison),
      useBlizzard(blizzard),
      labelDisplay(limitKind),
      hewanDisplay(animals),
      levelGame(level) {
    setItemUsed(0, 1, 2, 3, 4);
}

void LevelRequirement::setFieldSize(int columns, int rows, int cellSize, int marginX, int marginY) {
    blockCol = columns;
    blockRow = rows;
    blockSize = cellSize;
    gapX = marginX;
    gapY = marginY;
}

void LevelRequirement::setAnimalName(int name1, int name2, int name3) {
    hewan1NameId = name1;
    hewan2NameId = name2;
    hewan3NameId = name3;
}

// Level 4 passes 15, 0, 15, 2, 100, 2: two real animals, then the third place's defaults.
void LevelRequirement::setAnimalFood(int need1, int slot1, int need2, int slot2, int need3, int slot3) {
    hewan1FruitNeed = need1;
    hewan1FruitType = slot1;
    hewan2FruitNeed = need2;
    hewan2FruitType = slot2;
    hewan3FruitNeed = need3;
    hewan3FruitType = slot3;
}

void LevelRequirement::setFruitUsed(int s0, int s1, int s2, int s3, int s4, int s5, int s6) {
    const int used[7] = {s0, s1, s2, s3, s4, s5, s6};
    for (int i = 0; i < 7; ++i) fruitUsed[i] = used[i];
}

void LevelRequirement::setItemUsed(int display, int type1, int type2, int type3, int type4) {
    itemDisplay = display;
    itemType1 = type1;
    itemType2 = type2;
    itemType3 = type3;
    itemType4 = type4;
}

// Changes chances and strength only; whether each obstacle is on was set by the constructor,
// whereas setBombObs sets its flags too.
void LevelRequirement::setObstacle(int frozenChance, int poisonChance, int blizzardChance, int strength) {
    chOfFrozen = frozenChance;
    chOfPoison = poisonChance;
    chOfBlizzard = blizzardChance;
    frozenStrength = strength;
}

void LevelRequirement::setBombObs(bool moveBomb, bool timeBomb, int moveBombChance, int timeBombChance) {
    useMoveBomb = moveBomb;
    useTimeBomb = timeBomb;
    chOfMoveBomb = moveBombChance;
    chOfTimeBomb = timeBombChance;
}

void LevelRequirement::setTheme(int theme) { bgTheme = theme; }
