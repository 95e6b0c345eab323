// The level database: lookup, the starting state, and the whole level table checked
// against the rules every level keeps, the per-area plan and the fixed levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/Database.h"

namespace {

constexpr int kLevels = DBLevel::kLevelCount;

int areaOf(int level) { return (level - 1) / 8; }
char letterOf(int level) { return char('A' + areaOf(level)); }
bool isTimed(const LevelRequirement& r) { return r.labelDisplay == 1; }
int limitOf(const LevelRequirement& r) { return isTimed(r) ? r.timeVar : r.moveVar; }

struct Animal {
    int name, need, slot;
    bool operator==(const Animal&) const = default;
};

std::vector<Animal> shownAnimals(const LevelRequirement& r) {
    const Animal all[3] = {{r.hewan1NameId, r.hewan1FruitNeed, r.hewan1FruitType},
                           {r.hewan2NameId, r.hewan2FruitNeed, r.hewan2FruitType},
                           {r.hewan3NameId, r.hewan3FruitNeed, r.hewan3FruitType}};
    return std::vector<Animal>(all, all + std::clamp(r.hewanDisplay, 0, 3));
}

std::vector<int> itemsShown(const LevelRequirement& r) {
    const int all[4] = {r.itemType1, r.itemType2, r.itemType3, r.itemType4};
    return std::vector<int>(all, all + std::clamp(r.itemDisplay, 0, 4));
}

enum class Kind { Frozen, Poison, Bubble, Ice, BigPoison, TimeBomb, MoveBomb };
const Kind kKinds[] = {Kind::Frozen, Kind::Poison, Kind::Bubble, Kind::Ice,
                       Kind::BigPoison, Kind::TimeBomb, Kind::MoveBomb};
const char* nameOf(Kind k) {
    static const char* names[] = {"frozen", "poison", "bubble", "ice", "big poison", "time bomb", "move bomb"};
    return names[int(k)];
}
bool isOn(const LevelRequirement& r, Kind k) {
    switch (k) {
        case Kind::Frozen: return r.useFrozen;
        case Kind::Poison: return r.usePoison;
        case Kind::Bubble: return r.useBlizzard;
        case Kind::Ice: return r.useFruitIce;
        case Kind::BigPoison: return r.useClear;
        case Kind::TimeBomb: return r.useTimeBomb;
        case Kind::MoveBomb: return r.useMoveBomb;
    }
    return false;
}

// Every check below reads the game's own database; a missing record fails here, not in a crash.
class LevelTable : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n = 1; n <= kLevels; ++n) ASSERT_NE(Database::dbl.level(n), nullptr) << "level " << n;
    }
    static const LevelRequirement& level(int n) { return *Database::dbl.level(n); }
};

// ---------------------------------------------------------------------------------------
// The database object

TEST(LevelDatabase, LevelNIsSlotNMinusOneAndOtherNumbersFindNothing) {
    const DBLevel& db = Database::dbl;
    for (int n = 1; n <= kLevels; ++n) {
        ASSERT_NE(db.levels[n - 1], nullptr) << "slot " << n - 1;
        EXPECT_EQ(db.level(n), db.levels[n - 1]);
        EXPECT_EQ(db.levels[n - 1]->levelGame, n);
    }
    for (int slot = kLevels; slot < DBLevel::kSlotCount; ++slot) EXPECT_EQ(db.levels[slot], nullptr) << slot;
    for (int n : {0, -1, 186, 208, 209, 1000}) EXPECT_EQ(db.level(n), nullptr) << n;
}

TEST(LevelDatabase, FirstAndLastSlotsHoldLevelsOneAndOneHundredEightyFive) {
    const LevelRequirement* first = Database::dbl.levels[0];
    const LevelRequirement* last = Database::dbl.levels[184];
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->levelGame, 1);
    EXPECT_EQ(first->hewanDisplay, 1);
    EXPECT_EQ(first->hewan1NameId, 0);
    EXPECT_EQ(first->hewan1FruitNeed, 15);
    EXPECT_EQ(first->hewan1FruitType, 0);
    EXPECT_EQ(first->labelDisplay, 0);
    EXPECT_EQ(first->moveVar, 10);
    EXPECT_EQ(first->blockCol, 5);
    EXPECT_EQ(first->blockRow, 5);
    EXPECT_EQ(first->numberOfGem, 3);
    EXPECT_EQ(last->levelGame, 185);
}

TEST(LevelDatabase, ANewDatabaseStartsWithLockerSix) {
    // The global's locker belongs to the home screen once it exists; a fresh database shows
    // the value at load. Kept for the process like the global, so nothing leaks.
    static const DBLevel* fresh = new DBLevel();
    EXPECT_EQ(fresh->locker, 6);
    ASSERT_NE(fresh->level(kLevels), nullptr);
    EXPECT_EQ(fresh->level(kLevels)->levelGame, kLevels);
}

TEST(FoodPictureMap, IsTheIdentityUntilALevelSetsItsPictures) {
    DBFruit map;
    for (int s = 0; s < DBFruit::kPictures; ++s) EXPECT_EQ(map.gemMap[s], s) << s;
    EXPECT_EQ(map.pictureOfSlot(3), "gem/gem3.png");

    // What the launch of level 49 hands over: slot 0 shows picture 12, the ice slot picture 2.
    const LevelRequirement* r = Database::dbl.level(49);
    ASSERT_NE(r, nullptr);
    const int* p = r->fruitUsed;
    map.setFruitUsed(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    EXPECT_EQ(map.gemMap[0], 12);
    EXPECT_EQ(map.gemMap[6], 2);
    EXPECT_EQ(map.pictureOfSlot(0), "gem/gem12.png");
    for (int s = 7; s < DBFruit::kPictures; ++s) EXPECT_EQ(map.gemMap[s], s) << s;
}

// ---------------------------------------------------------------------------------------
// Rules every level keeps

TEST_F(LevelTable, Rule1NumberCellSizeAndBigPoisonChance) {
    for (int n = 1; n <= kLevels; ++n) {
        const LevelRequirement& r = level(n);
        EXPECT_EQ(r.levelGame, n);
        EXPECT_EQ(r.blockSize, 100) << "level " << n;
        EXPECT_EQ(r.chOfClear, 10) << "level " << n;
    }
}

TEST_F(LevelTable, Rule2BoardShapesAndMargins) {
    for (int n = 1; n <= kLevels; ++n) {
        const LevelRequirement& r = level(n);
        const std::map<int, int> marginX = {{5, 160}, {6, 110}, {7, 60}};
        ASSERT_TRUE(marginX.count(r.blockCol)) << "level " << n << " columns " << r.blockCol;
        EXPECT_EQ(r.gapX, marginX.at(r.blockCol)) << "level " << n;
        EXPECT_GE(r.blockRow, n == 93 ? 4 : 5) << "level " << n;
        EXPECT_LE(r.blockRow, 7) << "level " << n;
        const int marginY = (r.blockRow <= 5 || n == 28) ? 280 : 180;
        EXPECT_EQ(r.gapY, marginY) << "level " << n;
    }
    EXPECT_EQ(level(28).blockCol, 6);
    EXPECT_EQ(level(28).blockRow, 6);
    EXPECT_EQ(level(93).blockCol, 7);
    EXPECT_EQ(level(93).blockRow, 4);
}

TEST_F(LevelTable, Rule3KindsAnimalCountsAndLimits) {
    std::map<int, int> animalCounts;
    std::vector<int> moveLimits, timeLimits;
    for (int n = 1; n <= kLevels; ++n) {
        const LevelRequirement& r = level(n);
        EXPECT_GE(r.numberOfGem, 3) << "level " << n;
        EXPECT_LE(r.numberOfGem, 6) << "level " << n;
        ++animalCounts[r.hewanDisplay];
        ASSERT_TRUE(r.labelDisplay == 0 || r.labelDisplay == 1) << "level " << n;
        // The limit a level does not use keeps its default: a move level's 60 time units
        // keep the low-time warning silent.
        if (isTimed(r)) {
            timeLimits.push_back(r.timeVar);
            EXPECT_EQ(r.moveVar, 40) << "level " << n;
        } else {
            moveLimits.push_back(r.moveVar);
            EXPECT_EQ(r.timeVar, 60) << "level " << n;
        }
    }
    EXPECT_EQ(animalCounts, (std::map<int, int>{{1, 117}, {2, 45}, {3, 23}}));
    ASSERT_EQ(moveLimits.size(), 84u);
    ASSERT_EQ(timeLimits.size(), 101u);
    EXPECT_EQ(*std::min_element(moveLimits.begin(), moveLimits.end()), 5);
    EXPECT_EQ(*std::max_element(moveLimits.begin(), moveLimits.end()), 67);
    EXPECT_EQ(*std::min_element(timeLimits.begin(), timeLimits.end()), 4);
    EXPECT_EQ(*std::max_element(timeLimits.begin(), timeLimits.end()), 60);
}

TEST_F(LevelTable, Rule4AnimalNumbersAndAppetites) {
    std::set<int> used;
    int fewest = 1 << 30, most = 0;
    for (int n = 1; n <= kLevels; ++n) {
        const std::vector<Animal> animals = shownAnimals(level(n));
        std::set<int> names, slots;
        for (const Animal& a : animals) {
            EXPECT_GE(a.name, 0) << "level " << n;
            EXPECT_LE(a.name, 90) << "level " << n;
            EXPECT_GT(a.need, 0) << "level " << n;
            used.insert(a.name);
            names.insert(a.name);
            slots.insert(a.slot);
        }
        // One animal per food: feeding picks the first animal that eats a slot.
        EXPECT_EQ(names.size(), animals.size()) << "level " << n << ": the same animal twice";
        EXPECT_EQ(slots.size(), animals.size()) << "level " << n << ": two animals share a food";
        fewest = std::min(fewest, animals.at(0).need);
        most = std::max(most, animals.at(0).need);
    }
    EXPECT_EQ(fewest, 6);
    EXPECT_EQ(most, 400);
    EXPECT_EQ(used.size(), 91u);
    EXPECT_EQ(*used.begin(), 0);
    EXPECT_EQ(*used.rbegin(), 90);

    EXPECT_EQ(level(1).hewan1NameId, 0);
    EXPECT_EQ(level(185).hewan1NameId, 90);
    for (int first = 9; first <= kLevels; first += 8)
        EXPECT_GT(level(first).hewan1NameId, level(first - 8).hewan1NameId) << "area " << letterOf(first);
}

TEST_F(LevelTable, Rule5IceLevelsAndFoodSlots) {
    int iceLevels = 0;
    for (int n = 1; n <= kLevels; ++n) {
        const LevelRequirement& r = level(n);
        const char area = letterOf(n);
        const bool iceArea = area == 'G' || area == 'K' || area == 'S';
        EXPECT_EQ(r.useFruitIce, iceArea) << "level " << n;
        iceLevels += r.useFruitIce;
        std::vector<int> slots;
        for (const Animal& a : shownAnimals(r)) slots.push_back(a.slot);
        std::vector<int> expected = {iceArea ? 6 : 0, n == 4 ? 2 : 1, 2};
        expected.resize(slots.size());
        EXPECT_EQ(slots, expected) << "level " << n;
        if (iceArea) {
            EXPECT_GE(r.fruitUsed[0], 10) << "level " << n;
            EXPECT_LE(r.fruitUsed[0], 16) << "level " << n;
        } else {
            EXPECT_GE(r.fruitUsed[0], 0) << "level " << n;
            EXPECT_LE(r.fruitUsed[0], 6) << "level " << n;
        }
    }
    EXPECT_EQ(iceLevels, 24);
}

TEST_F(LevelTable, Rule6ItemButtons) {
    for (int n = 1; n <= kLevels; ++n) {
        const LevelRequirement& r = level(n);
        const char area = letterOf(n);
        EXPECT_EQ(r.itemType4, 4) << "level " << n;
        if (area == 'A' || area >= 'U') {
            EXPECT_EQ(r.itemDisplay, 0) << "level " << n;
            continue;
        }
        ASSERT_TRUE(r.itemDisplay >= 2 && r.itemDisplay <= 4) << "level " << n;
        const std::vector<int> items = itemsShown(r);
        EXPECT_EQ(items[0], isTimed(r) ? 0 : 1) << "level " << n;
        // The other buttons offer distinct foods, fire before potion before juice.
        for (std::size_t i = 1; i < items.size(); ++i) {
            EXPECT_GE(items[i], 2) << "level " << n;
            EXPECT_LE(items[i], 4) << "level " << n;
            if (i > 1) {
                EXPECT_LT(items[i - 1], items[i]) << "level " << n;
            }
        }
    }
}

TEST_F(LevelTable, Rule7BombsFollowTheLimit) {
    for (int n = 1; n <= kLevels; ++n) {
        const LevelRequirement& r = level(n);
        if (r.useTimeBomb) {
            EXPECT_TRUE(isTimed(r)) << "level " << n;
        }
        if (r.useMoveBomb && n != 111) {
            EXPECT_FALSE(isTimed(r)) << "level " << n;
        }
    }
    EXPECT_TRUE(level(111).useMoveBomb);
    EXPECT_TRUE(isTimed(level(111)));
}

TEST_F(LevelTable, Rule8ChancesOfKindsSwitchedOnAndOff) {
    for (int n = 1; n <= kLevels; ++n) {
        const LevelRequirement& r = level(n);
        const std::pair<bool, int> chances[] = {{r.useFrozen, r.chOfFrozen},     {r.usePoison, r.chOfPoison},
                                                {r.useBlizzard, r.chOfBlizzard}, {r.useTimeBomb, r.chOfTimeBomb},
                                                {r.useMoveBomb, r.chOfMoveBomb}, {r.useClear, r.chOfClear}};
        int total = 0;
        for (const auto& [on, chance] : chances) {
            if (on) {
                EXPECT_GT(chance, 0) << "level " << n << ": a kind switched on that never comes";
                total += chance;
            }
        }
        EXPECT_LT(total, 1000) << "level " << n;
        // Switched off, a kind keeps the default chance; it has no effect then.
        for (int i = 0; i < 5; ++i) {   // the big poison's chance is fixed at 10
            if (!chances[i].first) {
                EXPECT_EQ(chances[i].second, 20) << "level " << n;
            }
        }
        EXPECT_GE(r.frozenStrength, 1) << "level " << n;
        EXPECT_LE(r.frozenStrength, r.useFrozen ? 3 : 1) << "level " << n;
    }
}

TEST_F(LevelTable, PicturesOfTheDealtFoodsDiffer) {
    for (int n = 1; n <= kLevels; ++n) {
        const LevelRequirement& r = level(n);
        std::set<int> dealt(r.fruitUsed, r.fruitUsed + r.numberOfGem);
        EXPECT_EQ(int(dealt.size()), r.numberOfGem) << "level " << n << ": two foods look alike";
        for (int s = 1; s < 7; ++s) {
            EXPECT_GE(r.fruitUsed[s], 0) << "level " << n;
            EXPECT_LE(r.fruitUsed[s], 6) << "level " << n;
        }
        if (r.useFruitIce) {
            EXPECT_FALSE(dealt.count(r.fruitUsed[6])) << "level " << n << ": ice looks like a dealt food";
        } else {
            for (int s = r.numberOfGem; s < 7; ++s) EXPECT_EQ(r.fruitUsed[s], s) << "level " << n << " slot " << s;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The per-area plan

struct SomeLevels {
    Kind kind;
    std::vector<int> levels;
};

struct AreaPlan {
    char area;
    std::vector<Kind> everywhere;      // on in all levels of the area
    std::vector<SomeLevels> some;      // on in the levels named only
    const char* limits;                // M moves, T time, level by level
    std::vector<int> buttons;          // one value for the whole area, or one a level
};

std::vector<int> span(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using enum Kind;
const AreaPlan kPlan[] = {
    {'A', {}, {}, "MTTMTTMT", {0}},
    {'B', {Frozen}, {}, "MTTMTTMT", {2}},
    {'C', {Poison}, {}, "MTTMTTMT", {2, 2, 2, 2, 3, 2, 3, 3}},
    {'D', {Frozen, Poison}, {}, "MTMMTTMT", {3, 3, 4, 4, 3, 3, 4, 4}},
    {'E', {Bubble}, {}, "MTTMMTMT", {3, 3, 3, 3, 3, 3, 3, 2}},
    {'F', {Poison, Bubble}, {}, "TMTMTTMT", {4, 4, 3, 3, 4, 4, 4, 4}},
    {'G', {Ice}, {}, "TMMTTTMM", {2}},
    {'H', {Frozen}, {}, "TTMMTMMT", {3}},
    {'I', {}, {{TimeBomb, {66, 67, 68, 71}}, {MoveBomb, {65, 69, 70, 72}}}, "MTTTMMTM", {2}},
    {'J', {Frozen}, {}, "TMTTMMTT", {3}},
    {'K', {Bubble, Ice}, {}, "TMTTTMTT", {3}},
    {'L', {Poison}, {{TimeBomb, {93, 94, 95}}, {MoveBomb, join(span(89, 92), {96})}}, "MMMMTTTM", {3}},
    {'M', {Bubble}, {{TimeBomb, join(span(97, 100), {103})}, {MoveBomb, {101, 102, 104}}}, "TTTTMMTM", {3}},
    {'N', {Frozen},
     {{Poison, join(span(105, 109), {111, 112})}, {TimeBomb, {106, 107}}, {MoveBomb, join({105}, span(108, 112))}},
     "MTTMMMTM", {4, 4, 4, 4, 4, 4, 4, 2}},
    {'O', {Frozen, Poison, BigPoison}, {{TimeBomb, {114, 115, 117, 118}}, {MoveBomb, {113, 116, 119, 120}}},
     "MTTMTTMM", {2}},
    {'P', {Frozen, Poison, BigPoison}, {}, "TTTMMMTT", {3}},
    {'Q', {Poison}, {}, "TTTTTTTT", {2}},
    {'R', {Frozen, MoveBomb}, {}, "MMMMMMMM", {2, 2, 2, 3, 3, 3, 3, 3}},
    {'S', {Poison, Ice}, {{TimeBomb, span(150, 152)}}, "TTTTTTTT", {2}},
    {'T', {}, {}, "MMMMMMMM", {2, 2, 2, 2, 3, 3, 3, 3}},
    {'U', {Frozen}, {}, "TTTTTTTT", {0}},
    {'V', {Frozen}, {}, "MMTTTMTM", {0}},
    {'W', {Poison}, {}, "MMMTTMMM", {0}},
    {'X', {Poison}, {}, "M", {0}},
};

TEST_F(LevelTable, EveryAreaFollowsItsPlan) {
    ASSERT_EQ(std::size(kPlan), 24u);
    for (const AreaPlan& plan : kPlan) {
        const int first = (plan.area - 'A') * 8 + 1;
        const int count = int(std::string(plan.limits).size());
        ASSERT_TRUE(plan.buttons.size() == 1 || int(plan.buttons.size()) == count) << plan.area;
        for (int i = 0; i < count; ++i) {
            const int n = first + i;
            const LevelRequirement& r = level(n);
            EXPECT_EQ(isTimed(r) ? 'T' : 'M', plan.limits[i]) << "level " << n;
            EXPECT_EQ(r.itemDisplay, plan.buttons.size() == 1 ? plan.buttons[0] : plan.buttons[i]) << "level " << n;
            for (Kind k : kKinds) {
                bool expected = std::count(plan.everywhere.begin(), plan.everywhere.end(), k) > 0;
                for (const SomeLevels& s : plan.some)
                    if (s.kind == k) expected = std::count(s.levels.begin(), s.levels.end(), n) > 0;
                EXPECT_EQ(isOn(r, k), expected) << "level " << n << " " << nameOf(k);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The fixed levels, in the table's own words: animals as "number (need of slot)", the limit
// in moves or time units (t), theme, columns x rows, kinds, the pictures of slots 0 to 6,
// the specials switched on with their chances, the item buttons.

const char* const kFixedRows[] = {
    "| 1 | 0 (15 of 0) | 10 moves | 2 | 5x5 | 3 | 5 1 2 3 4 5 6 | - | none |",
    "| 2 | 2 (20 of 0) | 30 t | 2 | 5x5 | 3 | 0 2 4 3 4 5 6 | - | none |",
    "| 3 | 3 (25 of 0) | 30 t | 2 | 6x6 | 3 | 2 1 4 3 4 5 6 | - | none |",
    "| 4 | 0 (15 of 0); 2 (15 of 2) | 20 moves | 2 | 5x5 | 4 | 5 0 4 2 4 5 6 | - | none |",
    "| 5 | 2 (25 of 0); 3 (30 of 1); 0 (25 of 2) | 50 t | 2 | 6x7 | 4 | 0 2 5 4 4 5 6 | - | none |",
    "| 6 | 0 (30 of 0); 2 (20 of 1); 3 (30 of 2) | 60 t | 2 | 7x7 | 5 | 5 0 2 1 4 5 6 | - | none |",
    "| 7 | 3 (40 of 0); 2 (50 of 1); 0 (40 of 2) | 35 moves | 2 | 6x6 | 4 | 2 0 5 1 4 5 6 | - | none |",
    "| 8 | 1 (50 of 0) | 60 t | 3 | 7x7 | 5 | 4 0 2 5 1 5 6 | - | none |",
    "| 9 | 4 (40 of 0) | 20 moves | 6 | 6x6 | 4 | 0 1 2 4 4 5 6 | frozen 50, strength 1 | 2: move, fire |",
    "| 17 | 9 (50 of 0) | 35 moves | 4 | 5x5 | 4 | 2 0 1 4 4 5 6 | poison 50 | 2: move, potion |",
    "| 25 | 14 (40 of 0) | 20 moves | 2 | 6x7 | 4 | 2 0 3 4 4 5 6 | frozen 70, strength 1, poison 40 | 3: move, fire, potion |",
    "| 33 | 20 (40 of 0) | 20 moves | 7 | 6x6 | 4 | 1 0 2 4 4 5 6 | bubble 50 | 3: move, fire, juice |",
    "| 41 | 22 (70 of 0) | 45 t | 1 | 6x6 | 4 | 4 3 2 0 4 5 6 | poison 100, bubble 20 | 4: time, fire, potion, juice |",
    "| 49 | 25 (20 of 6) | 45 t | 8 | 6x6 | 4 | 12 0 1 3 5 6 2 | ice | 2: time, juice |",
    "| 57 | 30 (140 of 0) | 10 t | 8 | 5x6 | 3 | 4 1 6 3 4 5 6 | frozen 100, strength 2 | 3: time, fire, juice |",
    "| 65 | 35 (75 of 0) | 25 moves | 1 | 6x6 | 4 | 4 5 3 1 4 5 6 | move bomb 50 | 2: move, juice |",
    "| 66 | 36 (55 of 0) | 35 t | 6 | 6x6 | 5 | 5 2 3 1 4 5 6 | time bomb 50 | 2: time, juice |",
    "| 73 | 38 (55 of 0) | 20 t | 7 | 6x7 | 4 | 5 1 3 4 4 5 6 | frozen 50, strength 3 | 3: time, fire, juice |",
    "| 81 | 41 (20 of 6) | 30 t | 7 | 6x6 | 4 | 12 1 3 4 5 6 2 | bubble 50, ice | 3: time, fire, juice |",
    "| 89 | 44 (35 of 0) | 17 moves | 6 | 5x5 | 4 | 2 5 3 4 4 5 6 | poison 50, move bomb 50 | 3: move, potion, juice |",
    "| 97 | 49 (35 of 0) | 30 t | 4 | 7x7 | 4 | 5 2 4 1 4 5 6 | bubble 100, time bomb 50 | 3: time, fire, juice |",
    "| 105 | 53 (65 of 0) | 10 moves | 6 | 7x7 | 4 | 0 3 6 4 4 5 6 | frozen 100, strength 2, poison 50, move bomb 50 | 4: move, fire, potion, juice |",
    "| 113 | 56 (50 of 0) | 10 moves | 3 | 7x7 | 4 | 4 1 0 2 4 5 6 | frozen 60, strength 3, poison 20, move bomb 20, big poison 10 | 2: move, fire |",
    "| 121 | 59 (45 of 0) | 20 t | 10 | 7x7 | 4 | 2 3 5 1 4 5 6 | frozen 140, strength 2, poison 140, big poison 10 | 3: time, fire, potion |",
    "| 129 | 64 (60 of 0) | 7 t | 10 | 7x7 | 3 | 1 3 4 3 4 5 6 | poison 200 | 2: time, potion |",
    "| 137 | 67 (35 of 0) | 8 moves | 8 | 7x7 | 4 | 6 1 4 2 4 5 6 | frozen 220, strength 1, move bomb 20 | 2: move, fire |",
    "| 145 | 70 (15 of 6) | 15 t | 3 | 7x7 | 4 | 15 1 3 6 4 0 5 | poison 100, ice | 2: time, potion |",
    "| 153 | 75 (28 of 0) | 7 moves | 8 | 7x7 | 5 | 2 3 6 4 1 5 6 | - | 2: move, juice |",
    "| 161 | 80 (80 of 0) | 45 t | 8 | 7x7 | 5 | 3 5 2 4 1 5 6 | frozen 10, strength 2 | none |",
    "| 169 | 83 (35 of 0) | 25 moves | 6 | 7x7 | 5 | 0 2 1 4 3 5 6 | frozen 15, strength 2 | none |",
    "| 177 | 86 (35 of 0) | 32 moves | 9 | 7x7 | 6 | 5 3 2 0 4 1 6 | poison 50 | none |",
    "| 185 | 90 (25 of 0) | 25 moves | 10 | 7x7 | 6 | 2 5 1 4 0 3 6 | poison 20 | none |",
};

struct FixedRow {
    int level = 0;
    std::vector<Animal> animals;
    bool timed = false;
    int limit = 0;
    int theme = 0, columns = 0, rows = 0, kinds = 0;
    std::vector<int> pictures;
    std::map<std::string, int> specials;   // name -> chance; strength and ice as written
    int buttons = 0;
    std::vector<int> items;
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> pieces;
    std::stringstream in(s);
    for (std::string piece; std::getline(in, piece, by);) pieces.push_back(trim(piece));
    return pieces;
}

FixedRow parse(const std::string& line) {
    std::vector<std::string> cell = split(line, '|');
    cell.erase(cell.begin());   // before the first bar
    FixedRow row;
    EXPECT_EQ(cell.size(), 9u) << line;
    if (cell.size() != 9) return row;
    row.level = std::stoi(cell[0]);
    for (const std::string& a : split(cell[1], ';')) {
        Animal animal{};
        EXPECT_EQ(std::sscanf(a.c_str(), "%d (%d of %d)", &animal.name, &animal.need, &animal.slot), 3) << a;
        row.animals.push_back(animal);
    }
    row.timed = cell[2].back() == 't';
    row.limit = std::stoi(cell[2]);
    row.theme = std::stoi(cell[3]);
    EXPECT_EQ(std::sscanf(cell[4].c_str(), "%dx%d", &row.columns, &row.rows), 2) << cell[4];
    row.kinds = std::stoi(cell[5]);
    std::stringstream pictures(cell[6]);
    for (int p; pictures >> p;) row.pictures.push_back(p);
    if (cell[7] != "-") {
        for (const std::string& s : split(cell[7], ',')) {
            const auto space = s.find_last_of(' ');
            const bool numbered = space != std::string::npos && std::isdigit(static_cast<unsigned char>(s[space + 1]));
            row.specials[numbered ? s.substr(0, space) : s] = numbered ? std::stoi(s.substr(space + 1)) : 1;
        }
    }
    if (cell[8] != "none") {
        const auto colon = cell[8].find(':');
        row.buttons = std::stoi(cell[8].substr(0, colon));
        const std::map<std::string, int> codes = {{"time", 0}, {"move", 1}, {"fire", 2}, {"potion", 3}, {"juice", 4}};
        for (const std::string& item : split(cell[8].substr(colon + 1), ',')) {
            EXPECT_TRUE(codes.count(item)) << item;
            row.items.push_back(codes.count(item) ? codes.at(item) : -1);
        }
    }
    return row;
}

std::vector<FixedRow> fixedRows() {
    std::vector<FixedRow> rows;
    for (const char* line : kFixedRows) rows.push_back(parse(line));
    return rows;
}

TEST_F(LevelTable, FixedLevelsMatchTheirRowsInEveryColumn) {
    const std::vector<FixedRow> rows = fixedRows();
    ASSERT_EQ(rows.size(), 32u);
    for (const FixedRow& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const LevelRequirement& r = level(row.level);
        EXPECT_EQ(shownAnimals(r), row.animals);
        EXPECT_EQ(r.hewanDisplay, int(row.animals.size()));
        EXPECT_EQ(isTimed(r), row.timed);
        EXPECT_EQ(limitOf(r), row.limit);
        EXPECT_EQ(r.bgTheme, row.theme);
        EXPECT_EQ(r.blockCol, row.columns);
        EXPECT_EQ(r.blockRow, row.rows);
        EXPECT_EQ(r.numberOfGem, row.kinds);
        EXPECT_EQ(std::vector<int>(r.fruitUsed, r.fruitUsed + 7), row.pictures);

        std::map<std::string, int> specials;
        if (r.useFrozen) {
            specials["frozen"] = r.chOfFrozen;
            specials["strength"] = r.frozenStrength;
        }
        if (r.usePoison) specials["poison"] = r.chOfPoison;
        if (r.useBlizzard) specials["bubble"] = r.chOfBlizzard;
        if (r.useTimeBomb) specials["time bomb"] = r.chOfTimeBomb;
        if (r.useMoveBomb) specials["move bomb"] = r.chOfMoveBomb;
        if (r.useClear) specials["big poison"] = r.chOfClear;
        if (r.useFruitIce) specials["ice"] = 1;
        EXPECT_EQ(specials, row.specials);

        EXPECT_EQ(r.itemDisplay, row.buttons);
        EXPECT_EQ(itemsShown(r), row.items);
    }
}

// ---------------------------------------------------------------------------------------
// Winnable by ordinary play: no other level asks any animal for food faster than the
// hardest fixed level with as many kinds (the ice food, which only runs of slot 0 make,
// against the fixed ice levels).

struct Pace {
    int need = 0, limit = 1;   // need per limit unit, kept as a fraction
    bool faster(const Pace& o) const { return need * o.limit > o.need * limit; }
};

TEST_F(LevelTable, NoLevelOutpacesTheHardestFixedLevelOfItsKinds) {
    std::map<int, Pace> hardest;   // kinds -> pace; key 0 for the ice food
    std::set<int> fixed;
    for (const FixedRow& row : fixedRows()) {
        fixed.insert(row.level);
        const LevelRequirement& r = level(row.level);
        for (const Animal& a : shownAnimals(r)) {
            const Pace pace{a.need, limitOf(r)};
            Pace& worst = hardest[a.slot == 6 ? 0 : r.numberOfGem];
            if (pace.faster(worst)) worst = pace;
        }
    }
    for (int n = 1; n <= kLevels; ++n) {
        if (fixed.count(n)) continue;
        const LevelRequirement& r = level(n);
        EXPECT_GT(limitOf(r), 0) << "level " << n;
        for (const Animal& a : shownAnimals(r)) {
            const int key = a.slot == 6 ? 0 : r.numberOfGem;
            ASSERT_TRUE(hardest.count(key)) << "level " << n << ": no fixed level with " << key << " kinds";
            EXPECT_FALSE((Pace{a.need, limitOf(r)}).faster(hardest[key]))
                << "level " << n << ": animal " << a.name << " wants " << a.need << " in " << limitOf(r);
        }
    }
}

}  // namespace
