// The level database: lookup, the slots of the levels and the starting state.
// The rules of the level table itself are the lab's rule checker's, tested in
// LevelRulesTest.
#include <gtest/gtest.h>

#include "levels/Database.h"

namespace {

constexpr int kLevels = DBLevel::kLevelCount;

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

}  // namespace
