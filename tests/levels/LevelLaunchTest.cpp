// The launch of a level: its record becomes the level-run settings.
#include "blocks/BlockCreator.h"
#include "blocks/FireBlock.h"
#include "blocks/JuiceBlock.h"
#include "blocks/MoveBonusBlock.h"
#include "blocks/PotionBlock.h"
#include "blocks/TimeBonusBlock.h"
#include "blocks/BlockBatch.h"
#include "board/BlockCombo.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "levels/Animal.h"
#include "levels/Database.h"
#include "board/LevelLaunch.h"
#include "board/PopUp.h"
#include "support/HeadlessFixture.h"

#include <string>

namespace {

// The item flags and the food picture map are static, so they outlive a test; the fixture puts
// them back before each one. The other settings keep what the last launch wrote, so a test that
// checks such a setting has to launch a level first.
class LevelLaunchTest : public nvtest::HeadlessFixture {
protected:
    void SetUp() override {
        // A launch turns an item flag on but does not turn it off, so a flag left on by an earlier
        // test would still be on here.
        BlockCreator::USE_TIME = BlockCreator::USE_MOVE = BlockCreator::USE_JUICE = false;
        BlockCreator::USE_FIRE = BlockCreator::USE_POTION = false;
        // A fresh map gives each slot its own number, which ThePictureMapFollowsTheLaunchedLevel
        // relies on when it expects gem0 before any launch.
        Database::dbf = DBFruit();
    }
};

TEST_F(LevelLaunchTest, CopiesTheRecordIntoTheLevelRunSettings) {
    // Neither 77 nor 9 is what a launch leaves, so the 0 and 1 checked below can only come from
    // copySettings.
    Label::scoreVar = 77;
    Label::scoreRatio = 9;
    ASSERT_TRUE(LevelLaunch::copySettings(9));
    EXPECT_EQ(PopUp::levelDatabase, 9);
    EXPECT_EQ(BlockCreator::NUMBER_OF_GEM, 4);
    EXPECT_TRUE(BlockCreator::USE_FROZEN);
    EXPECT_EQ(BlockCreator::CH_OF_FROZEN, 50);
    EXPECT_EQ(BlockCreator::FROZEN_STRENGTH, 1);
    EXPECT_EQ(Label::scoreVar, 0);
    EXPECT_EQ(Label::scoreRatio, 1);
    EXPECT_EQ(Label::moveVar, 20);
    EXPECT_EQ(Label::labelDisplay, 0);
    EXPECT_EQ(Animal::hewan1nameID, 4);
    EXPECT_EQ(Play::Hewan1FruitNeed, 40);
    EXPECT_EQ(Play::Hewan1FruitType, 0);
    EXPECT_EQ(Play::HewanDisplay, 1);
    EXPECT_EQ(Play::bgTheme, 6);
    EXPECT_EQ(Play::LEVEL_GAME, 9);
    EXPECT_EQ(BlockCreator::CH_OF_CLEAR, 10);
    EXPECT_FALSE(BlockCombo::USE_FRUIT_ICE);

    // The board's size comes later, with the switch to the play screen.
    Play::BLOCKCOL = 7;
    // The 7 written just before differs from level 9's 6 columns, so reading 6 afterwards shows
    // that this call, and not copySettings, sets the size.
    LevelLaunch::copyBoardGeometry();
    EXPECT_EQ(Play::BLOCKCOL, 6);
    EXPECT_EQ(Play::BLOCKROW, 6);
    EXPECT_EQ(BlockBatch::GAP_X, 110);
    EXPECT_EQ(BlockBatch::GAP_Y, 180);
    // 186 is one past the last level. The call reports false, and levelDatabase keeps the 9 of the
    // launch before.
    EXPECT_FALSE(LevelLaunch::copySettings(186));
    EXPECT_EQ(PopUp::levelDatabase, 9) << "a number without a record changes nothing";
}

// Level 9's record replaced for one test, so that every field can hold a
// value of its own.
class ReplacedRecord {
public:
    // Overwrites the record itself and not the database's pointer to it, so a launch that looks up
    // level 9 reads the replacement. Level 9 must exist, as the pointer is used unchecked.
    explicit ReplacedRecord(const LevelRequirement& r) : slot_(Database::dbl.level(9)), saved_(*slot_) { *slot_ = r; }
    // Runs on every way out of the scope, also when a failed ASSERT returns early, so later tests
    // find the real level 9.
    ~ReplacedRecord() { *slot_ = saved_; }

private:
    // Has to stay declared before saved_: members are initialised in declaration order, and saved_
    // is copied through this pointer.
    LevelRequirement* slot_;
    LevelRequirement saved_;
};

// A value in every field, none equal to another field's, and the switches
// set alternately (or the other way round with `flip`).
LevelRequirement distinctRecord(bool flip) {
    // In the first round (flip false) frozen and blizzard are on and poison is off; in the second
    // it is the reverse.
    LevelRequirement r(9, 3, 1, !flip, flip, !flip);
    r.setFieldSize(5, 6, 91, 61, 181);
    r.setAnimalName(71, 72, 73);
    r.setAnimalFood(41, 4, 42, 5, 43, 3);
    r.setFruitUsed(16, 15, 14, 13, 12, 11, 10);
    r.setObstacle(31, 32, 33, 3);
    r.setBombObs(flip, !flip, 34, 35);
    r.setTheme(11);
    r.numberOfGem = 6;
    r.chOfClear = 36;
    r.useClear = flip;
    r.useFruitIce = !flip;
    r.moveVar = 27;
    r.timeVar = 57;
    return r;
}

TEST_F(LevelLaunchTest, EveryFieldOfTheRecordReachesTheSettingThatPlaysIt) {
    // Each switch is seen both on and off, so a setting that is never written, or is written with
    // a constant, fails in one of the two rounds.
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "switches flipped" : "switches as built");
        // Lives for one round: the real record is back before the next round builds its own
        // replacement.
        ReplacedRecord replaced(distinctRecord(flip));
        ASSERT_TRUE(LevelLaunch::copySettings(9));
        LevelLaunch::copyBoardGeometry();
        // The got values are read while this table is built, so it has to come after both launch
        // calls.
        const struct {
            const char* setting;
            int got, want;
        } cases[] = {
            {"NUMBER_OF_GEM", BlockCreator::NUMBER_OF_GEM, 6},
            {"CH_OF_FROZEN", BlockCreator::CH_OF_FROZEN, 31},
            {"CH_OF_POISON", BlockCreator::CH_OF_POISON, 32},
            {"CH_OF_BLIZZARD", BlockCreator::CH_OF_BLIZZARD, 33},
            {"FROZEN_STRENGTH", BlockCreator::FROZEN_STRENGTH, 3},
            {"CH_OF_MOVE_BOMB", BlockCreator::CH_OF_MOVE_BOMB, 34},
            {"CH_OF_TIME_BOMB", BlockCreator::CH_OF_TIME_BOMB, 35},
            {"CH_OF_CLEAR", BlockCreator::CH_OF_CLEAR, 36},
            {"USE_FROZEN", BlockCreator::USE_FROZEN, !flip},
            {"USE_POISON", BlockCreator::USE_POISON, flip},
            {"USE_BLIZZARD", BlockCreator::USE_BLIZZARD, !flip},
            {"USE_MOVE_BOMB", BlockCreator::USE_MOVE_BOMB, flip},
            {"USE_TIME_BOMB", BlockCreator::USE_TIME_BOMB, !flip},
            {"USE_CLEAR", BlockCreator::USE_CLEAR, flip},
            {"USE_FRUIT_ICE", BlockCombo::USE_FRUIT_ICE, !flip},
            {"moveVar", Label::moveVar, 27},
            {"timeVar", Label::timeVar, 57},
            {"labelDisplay", Label::labelDisplay, 1},
            {"hewan1nameID", Animal::hewan1nameID, 71},
            {"hewan2nameID", Animal::hewan2nameID, 72},
            {"hewan3nameID", Animal::hewan3nameID, 73},
            {"Hewan1FruitNeed", Play::Hewan1FruitNeed, 41},
            {"Hewan1FruitType", Play::Hewan1FruitType, 4},
            {"Hewan2FruitNeed", Play::Hewan2FruitNeed, 42},
            {"Hewan2FruitType", Play::Hewan2FruitType, 5},
            {"Hewan3FruitNeed", Play::Hewan3FruitNeed, 43},
            {"Hewan3FruitType", Play::Hewan3FruitType, 3},
            {"HewanDisplay", Play::HewanDisplay, 3},
            {"LEVEL_GAME", Play::LEVEL_GAME, 9},
            {"bgTheme", Play::bgTheme, 11},
            {"BLOCKCOL", Play::BLOCKCOL, 5},
            {"BLOCKROW", Play::BLOCKROW, 6},
            {"BLOCKSIZE", BlockBatch::BLOCKSIZE, 91},
            {"GAP_X", BlockBatch::GAP_X, 61},
            {"GAP_Y", BlockBatch::GAP_Y, 181},
        };
        for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.setting;
        // distinctRecord gives the slots the pictures 16 down to 10, so slot 0 must show gem16 and
        // slot 6 gem10.
        for (int slot = 0; slot < 7; ++slot)
            EXPECT_EQ(Database::dbf.pictureOfSlot(slot), "gem/gem" + std::to_string(16 - slot) + ".png") << slot;
    }
    // The replacement is gone by now. Launching again shows 6 columns instead of the replacement's
    // 5, and leaves the static settings with real values for the tests that follow.
    LevelLaunch::copySettings(9);
    LevelLaunch::copyBoardGeometry();
    EXPECT_EQ(Play::BLOCKCOL, 6) << "the shipped record is back";
}

TEST_F(LevelLaunchTest, SpecialRangesForceTheirItemOnAndClearNothing) {
    // The levels sit on both edges of each range: juice 161 to 168, fire 169 to 176, potion 177 to
    // 184. 160 and 185 lie just outside and force nothing.
    struct Case {
        int level;
        bool juice, fire, potion;
    } cases[] = {{160, false, false, false}, {161, true, false, false}, {168, true, false, false},
                 {169, false, true, false},  {176, false, true, false}, {177, false, false, true},
                 {184, false, false, true},  {185, false, false, false}};
    for (const Case& c : cases) {
        // Needed in each round: without it the juice forced by level 168 would still be on at 169,
        // where false is expected.
        BlockCreator::USE_JUICE = BlockCreator::USE_FIRE = BlockCreator::USE_POTION = false;
        ASSERT_TRUE(LevelLaunch::copySettings(c.level));
        EXPECT_EQ(BlockCreator::USE_JUICE, c.juice) << c.level;
        EXPECT_EQ(BlockCreator::USE_FIRE, c.fire) << c.level;
        EXPECT_EQ(BlockCreator::USE_POTION, c.potion) << c.level;
    }
    // Level 169 forces fire only, so juice must stay as it was found.
    BlockCreator::USE_JUICE = true;
    LevelLaunch::copySettings(169);
    EXPECT_TRUE(BlockCreator::USE_JUICE) << "only the pop-up's close clears a flag";
}

TEST_F(LevelLaunchTest, ItemLevelsComeFromTheStoreClamped) {
    LevelLaunch::copySettings(1);
    for (int v : {TimeBonusBlock::BONUS_TIME, MoveBonusBlock::BONUS_MOVE, FireBlock::BONUS_FIRE,
                  PotionBlock::BONUS_POTION, JuiceBlock::BONUS_FRUIT}) {
        EXPECT_EQ(v, 0) << "nothing stored: no bonus";
    }
    // The stored levels reach the blocks with the next launch, hence the second copySettings
    // below. 99 is cut to 5 and -4 raised to 0, while 3, 5 and 1 pass unchanged.
    run("set data_time 3");
    run("set data_move 99");
    run("set data_fire -4");
    run("set data_potion 5");
    run("set data_fruit 1");
    LevelLaunch::copySettings(1);
    EXPECT_EQ(TimeBonusBlock::BONUS_TIME, 3);
    EXPECT_EQ(MoveBonusBlock::BONUS_MOVE, 5);
    EXPECT_EQ(FireBlock::BONUS_FIRE, 0);
    EXPECT_EQ(PotionBlock::BONUS_POTION, 5);
    EXPECT_EQ(JuiceBlock::BONUS_FRUIT, 1);
}

TEST_F(LevelLaunchTest, ThePictureMapFollowsTheLaunchedLevel) {
    EXPECT_EQ(Database::dbf.pictureOfSlot(0), "gem/gem0.png");
    LevelLaunch::copySettings(49);
    EXPECT_EQ(Database::dbf.pictureOfSlot(0), "gem/gem12.png");
    EXPECT_EQ(Database::dbf.pictureOfSlot(6), "gem/gem2.png");
    EXPECT_TRUE(BlockCombo::USE_FRUIT_ICE);
    // Unlike the item flags, the ice flag and the pictures are written by each launch, so level 1
    // takes away what level 49 set.
    LevelLaunch::copySettings(1);
    EXPECT_EQ(Database::dbf.pictureOfSlot(0), "gem/gem5.png");
    EXPECT_FALSE(BlockCombo::USE_FRUIT_ICE);
}

}  // namespace
