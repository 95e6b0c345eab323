// Every playable level, played a few swaps by the greedy bot: the board must
// come to rest full and consistent, every piece on its cell, after each one, whatever the level deals.
#include "tools/bot/GreedyPlayer.h"
#include "blocks/BlockCodes.h"
#include "support/PlayFixture.h"

namespace {

class SoakTest : public nvtest::PlayFixture {
protected:
    void expectConsistent(int level) {
        for (int c = 0; c < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                const Block* b = at(c, r);
                ASSERT_NE(b, nullptr) << "level " << level << " cell " << c << "," << r;
                ASSERT_EQ(b->column, c) << "level " << level;
                ASSERT_EQ(b->row, r) << "level " << level;
                ASSERT_TRUE(b->equipID == equip::kStone ? b->fruitType == 9 : b->fruitType >= 0 && b->fruitType < 7)
                    << "level " << level << " cell " << c << "," << r;
                // The creep has brought every picture home.
                ASSERT_EQ(b->getPosition(), b->getLocation()) << "level " << level << " cell " << c << "," << r;
                if (b->gemSprite) {
                    ASSERT_EQ(b->gemSprite->getPosition(), b->getLocation()) << "level " << level;
                }
            }
        }
    }
};

TEST_F(SoakTest, EveryLevelPlaysAndComesToRest) {
    int swaps = 0;
    for (int level = 1; level <= 184; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        expectConsistent(level);
        for (int swap = 0; swap < 3 && play->animals->active; ++swap) {
            auto s = bot::bestSwap(*play);
            if (!s) break;
            const int before = Label::moveVar + Label::scoreVar;
            drag(s->c1, s->r1, s->c2, s->r2);
            ASSERT_TRUE(settle()) << "never came to rest";
            swaps += Label::moveVar + Label::scoreVar != before;
            expectConsistent(level);
        }
        director().drainPool();
    }
    EXPECT_GT(swaps, 400) << "the bot's swaps were accepted and scored";
}

}  // namespace
