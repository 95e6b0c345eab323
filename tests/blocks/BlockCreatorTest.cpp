// Random pieces: the chance bands, the item chance sharing, and the draws of
// lrand48 that choose food slot and band.
#include "support/BlockSceneFixture.h"
#include "blocks/BlockCreator.h"
#include "board/PopUp.h"

#include <array>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Every setting of the generator, to put back what a test changed.
struct CreatorSettings {
    // These initialisers run when the object is built, so building one takes a snapshot of the
    // settings as they stand at that moment.
    int gems = BlockCreator::NUMBER_OF_GEM;
    // The order here must match the pointer list f in restore, which pairs the two by index alone.
    // A flag added to one list only would shift the rest onto the wrong settings.
    bool flags[11] = {BlockCreator::USE_BLIZZARD, BlockCreator::USE_FROZEN,    BlockCreator::USE_POISON,
                      BlockCreator::USE_TIME_BOMB, BlockCreator::USE_MOVE_BOMB, BlockCreator::USE_CLEAR,
                      BlockCreator::USE_TIME,     BlockCreator::USE_MOVE,      BlockCreator::USE_FIRE,
                      BlockCreator::USE_POTION,   BlockCreator::USE_JUICE};
    // Paired by index with the list c in restore, like the flags. The level number sits last, at
    // index 15, so the test of the start values can stop after the 15 real chances.
    int chances[16] = {BlockCreator::CH_OF_BLIZZARD, BlockCreator::CH_OF_FROZEN,    BlockCreator::FROZEN_STRENGTH,
                       BlockCreator::CH_OF_POISON,   BlockCreator::CH_OF_TIME_BOMB, BlockCreator::CH_OF_MOVE_BOMB,
                       BlockCreator::CH_OF_CLEAR,    BlockCreator::CH_OF_ITEM,      BlockCreator::CH_OF_TIME,
                       BlockCreator::CH_OF_MOVE,     BlockCreator::CH_OF_FIRE,      BlockCreator::CH_OF_POTION,
                       BlockCreator::CH_OF_JUICE,    BlockCreator::CH_OF_COLOUR,    BlockCreator::CH_OF_RELOAD,
                       PopUp::levelDatabase};

    // Const although it writes settings: it changes only statics of BlockCreator and PopUp, not
    // the snapshot, so the constant kAtStart can be restored again and again.
    void restore() const {
        BlockCreator::NUMBER_OF_GEM = gems;
        bool* f[] = {&BlockCreator::USE_BLIZZARD, &BlockCreator::USE_FROZEN,    &BlockCreator::USE_POISON,
                     &BlockCreator::USE_TIME_BOMB, &BlockCreator::USE_MOVE_BOMB, &BlockCreator::USE_CLEAR,
                     &BlockCreator::USE_TIME,     &BlockCreator::USE_MOVE,      &BlockCreator::USE_FIRE,
                     &BlockCreator::USE_POTION,   &BlockCreator::USE_JUICE};
        int* c[] = {&BlockCreator::CH_OF_BLIZZARD, &BlockCreator::CH_OF_FROZEN,    &BlockCreator::FROZEN_STRENGTH,
                    &BlockCreator::CH_OF_POISON,   &BlockCreator::CH_OF_TIME_BOMB, &BlockCreator::CH_OF_MOVE_BOMB,
                    &BlockCreator::CH_OF_CLEAR,    &BlockCreator::CH_OF_ITEM,      &BlockCreator::CH_OF_TIME,
                    &BlockCreator::CH_OF_MOVE,     &BlockCreator::CH_OF_FIRE,      &BlockCreator::CH_OF_POTION,
                    &BlockCreator::CH_OF_JUICE,    &BlockCreator::CH_OF_COLOUR,    &BlockCreator::CH_OF_RELOAD,
                    &PopUp::levelDatabase};
        for (int i = 0; i < 11; ++i) *f[i] = flags[i];
        for (int i = 0; i < 16; ++i) *c[i] = chances[i];
    }
};

// Taken before any test or level launch has written the settings.
const CreatorSettings kAtStart;

TEST(BlockCreatorSettingsTest, StartWithTheShippedValues) {
    EXPECT_EQ(kAtStart.gems, 5);
    const bool flags[11] = {true, true, true, false, false, false, false, false, false, false, false};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(kAtStart.flags[i], flags[i]) << "flag " << i;
    // Blizzard, frozen, strength, poison, time bomb, move bomb, clear, item, the five items, colour, reload.
    const int chances[15] = {20, 20, 2, 20, 20, 20, 75, 50, 20, 20, 20, 20, 20, 30, 5};
    // Stops at index 14: the sixteenth entry is PopUp::levelDatabase, which is not a chance.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(kAtStart.chances[i], chances[i]) << "chance " << i;
}

class BlockCreatorTest : public nvtest::BlockSceneFixture {
protected:
    // saved_ was filled when gtest built the fixture object, before this runs, so it holds what
    // was in force before the test. Only then are the start values put in place, and level 1
    // chosen.
    void SetUp() override {
        BlockSceneFixture::SetUp();
        kAtStart.restore();
        PopUp::levelDatabase = 1;
    }
    // Puts back the snapshot taken when this test's fixture was built, level number included, so a
    // test may change the settings freely without touching the next one.
    void TearDown() override { saved_.restore(); }
    // Writes the five item flags together, so an item passed as false is switched off even if an
    // earlier case had chosen it.
    static void chooseItems(bool time, bool move, bool fire, bool potion, bool juice) {
        BlockCreator::USE_TIME = time, BlockCreator::USE_MOVE = move, BlockCreator::USE_FIRE = fire;
        BlockCreator::USE_POTION = potion, BlockCreator::USE_JUICE = juice;
    }
    // Opens the eleven flags. The colour and reload bands have no flag: they still depend on
    // PopUp::levelDatabase, so a test that wants them must also pick a fitting level.
    static void allowEverything() {
        BlockCreator::USE_BLIZZARD = BlockCreator::USE_FROZEN = BlockCreator::USE_POISON = true;
        BlockCreator::USE_TIME_BOMB = BlockCreator::USE_MOVE_BOMB = BlockCreator::USE_CLEAR = true;
        chooseItems(true, true, true, true, true);
    }

private:
    CreatorSettings saved_;
};

using Chances = std::array<int, BlockCreator::kBands>;
// In band order: ten bands of 20 (bands 1 to 10), then colour 30, reload 5 and clear 75. They add
// up to 310.
constexpr Chances kShipped{20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 30, 5, 75};

// A band covers the draws from the sum of the chances before it up to, but not including, that sum
// plus its own. Colour, band 11, starts after ten bands of 20, at 200, and ends at 229; draw 230
// is already band 12. The cases sit on these edges, where a wrong comparison would show.
TEST(BlockCreatorBandTest, DrawsFallInRunningTotalsOfTheChances) {
    struct Case {
        Chances chances;
        int r, band;
    } cases[] = {
        {kShipped, 0, 1},   {kShipped, 19, 1},  {kShipped, 20, 2},   {kShipped, 39, 2},  {kShipped, 40, 3},
        {kShipped, 60, 4},  {kShipped, 80, 5},  {kShipped, 100, 6},  {kShipped, 120, 7}, {kShipped, 140, 8},
        {kShipped, 160, 9}, {kShipped, 180, 10}, {kShipped, 199, 10}, {kShipped, 200, 11}, {kShipped, 229, 11},
        {kShipped, 230, 12}, {kShipped, 234, 12}, {kShipped, 235, 13}, {kShipped, 309, 13},
        {kShipped, 310, 0},  // the thirteen bands cover 310 of the 1000 draws
        {kShipped, 999, 0},
        // An empty band is skipped: its draws belong to the next one.
        {{20, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 20, 3},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 13},
        // Bands past 1000 are never reached.
        {{1200, 20, 20, 20, 20, 20, 20, 20, 20, 20, 30, 5, 75}, 999, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(BlockCreator::bandFor(c.r, c.chances), c.band) << "r " << c.r;
}

// The order differs from the one in CreatorSettings: here the five items come before the two
// bombs, and colour and reload before clear. Writing 100 to 112, a different value for each band,
// makes two swapped bands show up as a mismatch.
TEST_F(BlockCreatorTest, BandChancesFollowTheBandOrder) {
    int* order[] = {&BlockCreator::CH_OF_BLIZZARD, &BlockCreator::CH_OF_FROZEN,    &BlockCreator::CH_OF_POISON,
                    &BlockCreator::CH_OF_TIME,     &BlockCreator::CH_OF_MOVE,      &BlockCreator::CH_OF_FIRE,
                    &BlockCreator::CH_OF_POTION,   &BlockCreator::CH_OF_JUICE,     &BlockCreator::CH_OF_TIME_BOMB,
                    &BlockCreator::CH_OF_MOVE_BOMB, &BlockCreator::CH_OF_COLOUR,   &BlockCreator::CH_OF_RELOAD,
                    &BlockCreator::CH_OF_CLEAR};
    for (int i = 0; i < BlockCreator::kBands; ++i) *order[i] = 100 + i;
    const Chances chances = BlockCreator::bandChances();
    for (int i = 0; i < BlockCreator::kBands; ++i) EXPECT_EQ(chances[static_cast<size_t>(i)], 100 + i) << i;
}

// The shared chance is CH_OF_ITEM, 50 after SetUp, divided by the number of chosen items in whole
// numbers. Three chosen items get 16 each, so 2 of the 50 are lost; four get 12. An item that is
// not chosen keeps its own chance.
TEST_F(BlockCreatorTest, ChosenItemsShareTheItemChance) {
    struct Case {
        bool time, move, fire, potion, juice;
        std::array<int, 5> chances;  // time, move, fire, potion, juice
    } cases[] = {
        {false, false, false, false, false, {11, 12, 13, 14, 15}},  // nothing chosen: nothing changes
        {false, false, true, false, false, {11, 12, 50, 14, 15}},
        {true, false, false, false, true, {25, 12, 13, 14, 25}},
        {true, true, true, false, false, {16, 16, 16, 14, 15}},
        {false, true, true, true, true, {11, 12, 12, 12, 12}},
        {true, true, true, true, true, {10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        // Five different values, set afresh for each case because the call overwrites them. They
        // show which chances were left alone, and that a kept value stayed with its own item.
        BlockCreator::CH_OF_TIME = 11, BlockCreator::CH_OF_MOVE = 12, BlockCreator::CH_OF_FIRE = 13;
        BlockCreator::CH_OF_POTION = 14, BlockCreator::CH_OF_JUICE = 15;
        chooseItems(c.time, c.move, c.fire, c.potion, c.juice);
        BlockCreator::countEachItemChance();
        const std::array<int, 5> got{BlockCreator::CH_OF_TIME, BlockCreator::CH_OF_MOVE, BlockCreator::CH_OF_FIRE,
                                     BlockCreator::CH_OF_POTION, BlockCreator::CH_OF_JUICE};
        EXPECT_EQ(got, c.chances) << c.time << c.move << c.fire << c.potion << c.juice;
    }
}

// Colour opens at level 209 with no upper limit tested here, and reload is open from 121 to 144,
// both ends included. The cases take the levels on either side of those limits.
TEST_F(BlockCreatorTest, BandsNeedTheirFlagOrLevel) {
    struct Case {
        int band, level;
        bool allowed;
    } cases[] = {
        {BlockCreator::kColourBand, 208, false}, {BlockCreator::kColourBand, 209, true},
        {BlockCreator::kReloadBand, 120, false}, {BlockCreator::kReloadBand, 121, true},
        {BlockCreator::kReloadBand, 144, true},  {BlockCreator::kReloadBand, 145, false},
        {BlockCreator::kNoBand, 130, false},
    };
    for (const Case& c : cases) {
        PopUp::levelDatabase = c.level;
        EXPECT_EQ(BlockCreator::bandAllowed(c.band), c.allowed) << c.band << " in level " << c.level;
    }
    // The shuffle food comes in its levels whatever the level's flags.
    PopUp::levelDatabase = 130;
    EXPECT_TRUE(BlockCreator::bandAllowed(BlockCreator::kReloadBand));

    // Listed in band order from kBlizzardBand, so that flag i belongs to band kBlizzardBand + i.
    // Clear is tested apart below because the colour and reload bands, which have no flag, lie
    // between the move bomb and it.
    bool* flags[] = {&BlockCreator::USE_BLIZZARD, &BlockCreator::USE_FROZEN, &BlockCreator::USE_POISON,
                     &BlockCreator::USE_TIME,     &BlockCreator::USE_MOVE,   &BlockCreator::USE_FIRE,
                     &BlockCreator::USE_POTION,   &BlockCreator::USE_JUICE,  &BlockCreator::USE_TIME_BOMB,
                     &BlockCreator::USE_MOVE_BOMB};
    for (int i = 0; i < 10; ++i) {
        // Opened again on each pass, so that the flag switched off below is the only one off and a
        // refusal can come from nothing else.
        allowEverything();
        const int band = BlockCreator::kBlizzardBand + i;
        EXPECT_TRUE(BlockCreator::bandAllowed(band)) << band;
        *flags[i] = false;
        EXPECT_FALSE(BlockCreator::bandAllowed(band)) << band;
    }
    BlockCreator::USE_CLEAR = true;
    EXPECT_TRUE(BlockCreator::bandAllowed(BlockCreator::kClearBand));
    BlockCreator::USE_CLEAR = false;
    EXPECT_FALSE(BlockCreator::bandAllowed(BlockCreator::kClearBand));
}

// What each band makes when it is allowed: the type, kind number, equip code and strength.
struct Made {
    // Compared with typeName, which tells apart pieces that share a kind number, such as the time
    // bonus and the time bomb, both 2.
    const char* type;
    int classID, equipID, minorID;
};
const Made kPlain{"Block", 0, 0, 0};
// Indexed by band, with the plain food at 0 for a draw that makes nothing special. The time bonus
// and the time bomb share kind 2 and code 6 and differ in strength, 1 against 2; the move pair
// does the same with kind 3 and code 7.
const Made kByBand[BlockCreator::kBands + 1] = {
    kPlain,
    {"BlizzardBlock", 1, 4, 1}, {"Block", 0, 3, 2},  // frozen at FROZEN_STRENGTH, 2 here
    {"Block", 0, 5, 1}, {"TimeBonusBlock", 2, 6, 1}, {"MoveBonusBlock", 3, 7, 1}, {"FireBlock", 4, 8, 1},
    {"PotionBlock", 5, 9, 1}, {"JuiceBlock", 6, 10, 1}, {"TimeReduceBlock", 2, 6, 2},
    {"MoveReduceBlock", 3, 7, 2}, {"ColourBlock", 7, 11, 1}, {"ReloadBlock", 8, 12, 1},
    {"ClearBlock", 10, 14, 1},
};

// The generator lrand48 runs on after srand48(seed), replayed on its own state.
struct Replay {
    // The 48-bit state, lowest 16 bits first. srand48 sets those to 0x330E and puts the seed in
    // the upper 32, so seed 4372 (4242 + level 130) gives 0x330E, 4372, 0.
    unsigned short state[3];
    explicit Replay(long seed)
        : state{0x330E, static_cast<unsigned short>(seed & 0xFFFF), static_cast<unsigned short>((seed >> 16) & 0xFFFF)} {
        // Seeds the shared generator too, so both sequences start at the same point. They stay in
        // step only while the test calls next once for each lrand48 call of the code under test.
        srand48(seed);
    }
    // nrand48 works on the array it is given and leaves lrand48's own state alone, so looking
    // ahead here does not use up a draw of the generator under test.
    long next() { return nrand48(state); }
};

// The strength is compared only for a piece with an equip code, so the 0 in kPlain is never
// checked. The last argument names the piece in a failure, since the loops make hundreds of them.
void expectMade(const Block* p, const Made& m, int slot, const std::string& where) {
    EXPECT_EQ(p->typeName(), std::string(m.type)) << where;
    EXPECT_EQ(p->classID, m.classID) << where;
    EXPECT_EQ(p->equipID, m.equipID) << where;
    if (m.equipID != 0) {
        EXPECT_EQ(p->minorID, m.minorID) << where;
        EXPECT_NE(p->equipSprite, nullptr) << where;
    } else {
        EXPECT_EQ(p->equipSprite, nullptr) << where;
    }
    EXPECT_EQ(p->fruitType, slot) << where;
}

// Predicts each piece before it is made: the first draw gives the food slot, the second the band.
// A swapped order or an extra draw in getNewBlock would put the two sequences out of step and fail
// within a few pieces.
TEST_F(BlockCreatorTest, NewPiecesFollowTwoDrawsEach) {
    struct Case {
        int level;
        bool everything;  // else the shipped flags
        int gems;
    } cases[] = {{130, true, 5}, {209, true, 7}, {50, false, 4}, {160, true, 1}};
    for (const Case& c : cases) {
        // Comes first because it also resets the level number and the number of foods, which the
        // next lines set, and undoes the flags opened by the case before.
        kAtStart.restore();
        PopUp::levelDatabase = c.level;
        BlockCreator::NUMBER_OF_GEM = c.gems;
        if (c.everything) allowEverything();
        // Seeded for each case after its settings are in place, with a seed that depends on the
        // level, so a failing case repeats exactly.
        Replay replay(4242 + c.level);
        int seen[BlockCreator::kBands + 1] = {};
        for (int i = 0; i < 1500; ++i) {
            // With a single food the slot is always 0, yet the draw is still taken; skipping it
            // would turn the next band draw into a slot draw.
            const int slot = static_cast<int>(replay.next() % c.gems);
            const int r = static_cast<int>(replay.next() % 1000);
            // Must come before bandChances, which reads the shared values. With the five items
            // chosen each gets 10 instead of 20, so fire covers draws 80 to 89 rather than 100 to
            // 119.
            BlockCreator::countEachItemChance();
            int band = BlockCreator::bandFor(r, BlockCreator::bandChances());
            // A refused band falls back to the plain food, with no new draw. In level 130 the 30
            // colour draws therefore give plain foods, since colour opens at 209.
            if (!BlockCreator::bandAllowed(band)) band = BlockCreator::kNoBand;
            Block* p = keep(BlockCreator::getNewBlock(batch));
            expectMade(p, kByBand[band], slot, "level " + std::to_string(c.level) + " piece " + std::to_string(i));
            // Once one piece is wrong the sequences may be out of step, so going on would only
            // bury the first failure under hundreds of others.
            if (::testing::Test::HasFailure()) return;
            ++seen[band];
        }
        if (c.everything) {
            // Every band allowed in the level came up at least once.
            for (int b = 1; b <= BlockCreator::kBands; ++b) {
                if (BlockCreator::bandAllowed(b)) {
                    // The rarest band, reload, has 5 draws in 1000, so about 7 of the 1500 pieces
                    // are expected to be one. With fixed seeds the outcome does not change from
                    // run to run.
                    EXPECT_GT(seen[b], 0) << "band " << b << " level " << c.level;
                }
            }
        }
        holder->removeAllChildren();
    }
}

// A switched-off band keeps its width, unlike one with chance 0, whose draws pass to the next
// band. With blizzard off, draws 0 to 19 give plain foods and frozen still begins at 20.
TEST_F(BlockCreatorTest, AForbiddenBandGivesAPlainFoodNotTheNextBand) {
    BlockCreator::USE_BLIZZARD = false;
    Replay replay(99);
    int bubbleDraws = 0;
    for (int i = 0; i < 600; ++i) {
        const int slot = static_cast<int>(replay.next() % BlockCreator::NUMBER_OF_GEM);
        const int r = static_cast<int>(replay.next() % 1000);
        Block* p = keep(BlockCreator::getNewBlock(batch));
        if (r < BlockCreator::CH_OF_BLIZZARD) {
            ++bubbleDraws;
            expectMade(p, kPlain, slot, "draw " + std::to_string(r));
        } else if (r < BlockCreator::CH_OF_BLIZZARD + BlockCreator::CH_OF_FROZEN) {
            expectMade(p, kByBand[BlockCreator::kFrozenBand], slot, "draw " + std::to_string(r));
        }
    }
    // Guards against a run in which no draw fell in the refused band and nothing was tested. At 20
    // in 1000, about 12 of the 600 draws should.
    EXPECT_GT(bubbleDraws, 0);
}

// With fire as the only chosen item, one getNewBlock call must already have given it the whole 50,
// which shows that the sharing happens inside that call.
TEST_F(BlockCreatorTest, NewPieceSharesTheItemChanceFirst) {
    chooseItems(false, false, true, false, false);
    srand48(7);
    keep(BlockCreator::getNewBlock(batch));
    EXPECT_EQ(BlockCreator::CH_OF_FIRE, 50);
    EXPECT_EQ(BlockCreator::CH_OF_TIME, 20) << "items not chosen keep their band";
    EXPECT_EQ(BlockCreator::CH_OF_JUICE, 20);
    BlockCreator::FROZEN_STRENGTH = 3;
    Replay replay(11);
    for (int i = 0; i < 400; ++i) {
        // The food slot is not checked here, but its draw has to be passed over to reach the band
        // draw.
        replay.next();
        const int r = static_cast<int>(replay.next() % 1000);
        Block* p = keep(BlockCreator::getNewBlock(batch));
        // With these settings blizzard covers draws 0 to 19, frozen 20 to 39, poison 40 to 59,
        // time 60 to 79 and move 80 to 99. Time and move are not chosen but keep their 20, which
        // is why fire starts at 100.
        if (r >= 20 && r < 40) {
            EXPECT_EQ(p->minorID, 3) << "frozen foods take FROZEN_STRENGTH";
        }
        // The fire band now covers draws 100 to 149.
        if (r >= 100 && r < 150) {
            EXPECT_STREQ(p->typeName(), "FireBlock") << r;
        }
        if (r >= 60 && r < 100) {
            EXPECT_STREQ(p->typeName(), "Block") << "time and move not chosen: " << r;
        }
    }
}

// Kinds 2 and 3 give the reducing pieces here, not the bonus ones that share those numbers. Kinds
// outside 1 to 8 give a plain food, even 10, the number a clear piece carries. No equip code or
// picture is set in any of these cases.
TEST_F(BlockCreatorTest, LayoutPiecesAreMadeByKindNumberWithoutEquipCode) {
    struct Case {
        int kind;
        const char* type;
        int classID;
    } cases[] = {
        {1, "BlizzardBlock", 1}, {2, "TimeReduceBlock", 2}, {3, "MoveReduceBlock", 3}, {4, "FireBlock", 4},
        {5, "PotionBlock", 5},   {6, "JuiceBlock", 6},      {7, "ColourBlock", 7},     {8, "ReloadBlock", 8},
        {0, "Block", 0},         {-1, "Block", 0},          {9, "Block", 0},           {10, "Block", 0},
        {11, "Block", 0},
    };
    BlockCreator::NUMBER_OF_GEM = 6;
    Replay replay(2024);
    for (const Case& c : cases) {
        // One draw for each piece, as no band is chosen. A second draw inside the call would shift
        // the slots expected for the kinds that follow.
        const int slot = static_cast<int>(replay.next() % 6);
        Block* p = keep(BlockCreator::getNewSpecificBlock(batch, c.kind));
        EXPECT_STREQ(p->typeName(), c.type) << c.kind;
        EXPECT_EQ(p->classID, c.classID) << c.kind;
        EXPECT_EQ(p->equipID, 0) << c.kind;
        EXPECT_EQ(p->equipSprite, nullptr) << c.kind;
        EXPECT_EQ(p->fruitType, slot) << "one draw for the food slot, kind " << c.kind;
    }
}

}  // namespace
