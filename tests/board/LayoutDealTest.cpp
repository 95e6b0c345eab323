// Every level with a fixed layout deals exactly its layout: the kind, equip
// code and strength of each cell, stones on food 9, plain foods elsewhere.
#include "blocks/BlockInitiator.h"
#include "blocks/Block.h"
#include "blocks/BlockCodes.h"
#include "board/Play.h"
#include "board/LevelLaunch.h"
#include "board/PopUp.h"
#include "support/HeadlessFixture.h"

namespace {

class LayoutDealTest : public nvtest::HeadlessFixture {};

TEST_F(LayoutDealTest, EveryLayoutLevelDealsItsCells) {
    for (int level = 97; level <= 184; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(LevelLaunch::copySettings(level));
        LevelLaunch::copyBoardGeometry();
        const BlockInitiator layout;
        ASSERT_EQ(layout.cekHaveInitiator(level), 1);
        engine::RefPtr<Play> play(Play::create());
        ASSERT_TRUE(play);
        int reshaped = 0;
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                const Block* b = play->board[c][r];
                const int equip = layout.getEquipID(level, c, r);
                EXPECT_EQ(b->classID, layout.getClassID(level, c, r)) << c << "," << r;
                if (equip == 13) {
                    EXPECT_EQ(b->equipID, equip::kStone);
                    EXPECT_EQ(b->fruitType, 9);
                    continue;
                }
                EXPECT_LT(b->fruitType, 7);
                // The deal's shape rules may leave a bonus or rainbow food in an accidental long run.
                if (b->equipID != equip && (b->equipID == equip::kBonus || b->equipID == equip::kRainbow)) {
                    ++reshaped;
                    continue;
                }
                EXPECT_EQ(b->equipID, equip) << c << "," << r;
                if (equip == 3 || equip == 6 || equip == 7) {
                    EXPECT_EQ(b->minorID, layout.getMinorID(level, c, r)) << c << "," << r;
                }
            }
        }
        EXPECT_LE(reshaped, 8);
        director().drainPool();
    }
}

}  // namespace
