// A market upgrade reaching play: level 169 always deals fire foods, and a
// fire food thaws frozen foods only once the fire item has been upgraded.
#include "blocks/FireBlock.h"
#include "blocks/BlockCodes.h"
#include "frontend/Home.h"
#include "frontend/HomeCommands.h"
#include "frontend/Market.h"
#include "board/PopUp.h"
#include "platform/Menu.h"
#include "support/PlayFixture.h"
#include "support/Json.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kOk = "{\"ok\":true}";

class MarketPlayTest : public nvtest::PlayFixture {
protected:
    void SetUp() override {
        savedFire = FireBlock::BONUS_FIRE;
        Home::nextLv = 0;
        addHomeCommands(driver());
    }
    void TearDown() override {
        FireBlock::BONUS_FIRE = savedFire;
        BlockCreator::USE_FIRE = false;
    }
    // From the title view: the market's fire upgrade, if wanted, then level
    // 169 from the map, through its start pop-up and target pop-up.
    void playLevel169(bool upgradeFire) {
        director().replaceSceneAtOnce(Home::scene());
        Home* home = runningHome();
        ASSERT_NE(home, nullptr);
        run("step 2");
        if (upgradeFire) {
            ASSERT_EQ(run("press button/button_market.png"), kOk);
            ASSERT_NE(home->market, nullptr);
            const Rect r = home->market->buyButtons[3]->screenRect();
            run("tap " + std::to_string(r.origin.x + r.size.width / 2) + " " +
                std::to_string(r.origin.y + r.size.height / 2));
            ASSERT_EQ(run("press button/button_yes.png"), kOk);
            ASSERT_EQ(run("press button/button_close.png"), kOk);
        }
        ASSERT_EQ(run("press button/button_start.png"), kOk);
        home->menuLevelCallback(169);
        run("step 0.6");
        ASSERT_EQ(run("press button/button_play.png"), kOk);
        run("step 1");
        play = runningPlay();
        ASSERT_NE(play, nullptr);
        run("step 0.6");
        ASSERT_EQ(run("press button/button_ok.png"), kOk);
        ASSERT_TRUE(settle());
    }

    int savedFire = 0;
};

TEST_F(MarketPlayTest, AFireFoodOfLevel169ThawsFrozenFoodsOnlyAfterTheUpgrade) {
    for (bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded ? "fire upgraded" : "fire at level 0");
        run("set Locker 184");
        run("set area_20 true");
        run("set myCoin 1500");
        run("set data_fire 0");
        playLevel169(upgraded);
        EXPECT_EQ(nvtest::parseJson(run("store")).value("data_fire", 0), upgraded ? 1 : 0);
        EXPECT_TRUE(BlockCreator::USE_FIRE) << "the level deals fire foods whatever was picked";
        EXPECT_EQ(FireBlock::BONUS_FIRE, upgraded ? 1 : 0);

        // Foods 0 to 2 with neither run nor move; food 3 in the bottom row and
        // one frozen food in the top right corner.
        std::vector<std::string> rows;
        for (int i = 0; i < Play::BLOCKROW; ++i) {
            std::string row;
            for (int c = 0; c < Play::BLOCKCOL; ++c) row += (c ? " " : "") + std::to_string((c + i) % 3);
            rows.push_back(row);
        }
        setBoard(rows);
        place(Play::BLOCKCOL - 1, Play::BLOCKROW - 1, "1f1");
        // A fire food of food 3 at (1, 0) between two plain 3s; the swap of
        // (2, 0) with (2, 1) makes the run 3 3 3 along the bottom.
        place(0, 0, "3");
        ASSERT_TRUE(play->placePiece(1, 0, kind::kFire, equip::kFire, 1, 3));
        place(2, 1, "3");
        Block* frozen = at(Play::BLOCKCOL - 1, Play::BLOCKROW - 1);
        ASSERT_EQ(frozen->equipID, equip::kFrozen);
        RefPtr<Block> kept(frozen);
        RefPtr<Block> fire(at(1, 0));

        ASSERT_EQ(drag(2, 0, 2, 1), kOk);
        ASSERT_TRUE(settle());
        ASSERT_EQ(fire->getParent(), nullptr) << "the fire food was eaten";
        EXPECT_EQ(kept->equipID, upgraded ? 0 : 3);
        EXPECT_EQ(at(Play::BLOCKCOL - 1, Play::BLOCKROW - 1), frozen) << "the frozen food stayed in place";
    }
}

}  // namespace
