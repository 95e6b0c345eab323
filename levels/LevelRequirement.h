// The settings record of one level: board shape, the obstacles and specials that may be
// dealt and how often, the move or time limit, the food pictures, the animals to feed,
// the theme and the item buttons of the start pop-up. Plain data, built once by the level
// database and only read afterwards.
#pragma once

class LevelRequirement {
public:
    // Sets the level number, the number of animals, the limit kind (0 moves, 1 time) and
    // the three obstacle flags; everything else takes its default.
    LevelRequirement(int level, int animals, int limitKind, bool frozen, bool poison,
                     bool blizzard);

    void setFieldSize(int columns, int rows, int cellSize, int marginX, int marginY);
    void setAnimalName(int name1, int name2, int name3);
    void setAnimalFood(int need1, int slot1, int need2, int slot2, int need3, int slot3);
    void setFruitUsed(int s0, int s1, int s2, int s3, int s4, int s5, int s6);
    void setItemUsed(int display, int type1, int type2, int type3, int type4);
    void setObstacle(int frozenChance, int poisonChance, int blizzardChance, int strength);
    // The flags and weights of the two bombs; a weight is kept even when its bomb is off.
    void setBombObs(bool moveBomb, bool timeBomb, int moveBombChance, int timeBombChance);
    void setTheme(int theme);

    int bgTheme = 1;
    int blockCol = 7;
    int blockRow = 7;
    int gapX = 60;
    int gapY = 180;
    int blockSize = 100;
    int numberOfGem = 5;
    int chOfFrozen = 20;        // chances in thousandths of a newly dealt food
    int chOfPoison = 20;
    int chOfBlizzard = 20;
    int frozenStrength = 1;
    int chOfTimeBomb = 20;
    int chOfMoveBomb = 20;
    int chOfClear = 10;
    bool useFrozen;
    bool usePoison;
    bool useBlizzard;
    bool useFruitIce = false;
    bool useTimeBomb = false;
    bool useMoveBomb = false;
    bool useClear = false;
    int moveVar = 40;
    int timeVar = 60;           // time units of 1.4 s
    int labelDisplay;           // 0 move-limited, 1 time-limited
    int fruitUsed[7] = {0, 1, 2, 3, 4, 5, 6};   // picture number of each food slot
    int hewan1FruitNeed = 100;
    int hewan1FruitType = 0;
    int hewan1NameId = 0;
    int hewan2FruitNeed = 100;
    int hewan2FruitType = 1;
    int hewan2NameId = 1;
    int hewan3FruitNeed = 100;
    int hewan3FruitType = 2;
    int hewan3NameId = 2;
    int hewanDisplay;           // animals shown, 1 to 3
    int levelGame;              // 1-based level number
    int itemDisplay = 0;        // item buttons of the start pop-up: 0, 2, 3 or 4
    int itemType1 = 1;          // 0 time, 1 move
    int itemType2 = 2;          // 2 fire, 3 potion, 4 juice
    int itemType3 = 3;
    int itemType4 = 4;
};
