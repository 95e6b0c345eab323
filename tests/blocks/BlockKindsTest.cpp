// The eleven kinds: the class and kind number each constructor gives the
// board, and the amount labels of the time and move foods.
#include "blocks/BlizzardBlock.h"
#include "support/BlockSceneFixture.h"
#include "blocks/ClearBlock.h"
#include "blocks/ColourBlock.h"
#include "blocks/FireBlock.h"
#include "blocks/JuiceBlock.h"
#include "blocks/MoveBonusBlock.h"
#include "blocks/MoveReduceBlock.h"
#include "blocks/PotionBlock.h"
#include "blocks/ReloadBlock.h"
#include "blocks/TimeBonusBlock.h"
#include "blocks/TimeReduceBlock.h"

#include <functional>
#include <string>

using namespace engine;

namespace {

// Supplies the batch the pieces draw in and the holder that keep() puts them under.
class BlockKindsTest : public nvtest::BlockSceneFixture {};

// The kind number does not identify the class: both time kinds have 2 and both move kinds have 3,
// so the type name is checked as well.
TEST_F(BlockKindsTest, EachKindIsAPlainPieceWithItsKindNumber) {
    struct Case {
        // Each create returns its own pointer type; std::function converts them all to Block*, so
        // one table can hold them.
        std::function<Block*(int, BlockBatch*)> make;
        std::string type;
        int classID;
    } cases[] = {
        {BlizzardBlock::create, "BlizzardBlock", 1}, {TimeBonusBlock::create, "TimeBonusBlock", 2},
        {TimeReduceBlock::create, "TimeReduceBlock", 2}, {MoveBonusBlock::create, "MoveBonusBlock", 3},
        {MoveReduceBlock::create, "MoveReduceBlock", 3}, {FireBlock::create, "FireBlock", 4},
        {PotionBlock::create, "PotionBlock", 5}, {JuiceBlock::create, "JuiceBlock", 6},
        {ColourBlock::create, "ColourBlock", 7}, {ReloadBlock::create, "ReloadBlock", 8},
        {ClearBlock::create, "ClearBlock", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Block* p = keep(c.make(4, batch));
        EXPECT_EQ(p->typeName(), c.type);
        EXPECT_EQ(p->classID, c.classID);
        // A piece fresh from create has no equip code, even a FireBlock, so code that looks for
        // special pieces by equipID will not find it until setEquip has run.
        EXPECT_EQ(p->equipID, 0) << "the maker puts the equip code on";
        EXPECT_EQ(p->equipSprite, nullptr);
        EXPECT_EQ(p->fruitType, 4);
        EXPECT_EQ(p->batch, batch);
        // The food sprite hangs in the batch node of its food, here number 4, and not under the
        // piece.
        EXPECT_EQ(p->gemSprite->getParent(), batch->batchNodes[4]);
        EXPECT_FLOAT_EQ(p->gemSprite->getScale(), 0.95f);
    }
}

// Restores the amounts a test changes.
struct Amounts {
    // These initialisers read the statics when the object is made, so it has to be declared before
    // a test writes to them.
    int timeBonus = TimeBonusBlock::BONUS_TIME, moveBonus = MoveBonusBlock::BONUS_MOVE;
    // Runs also when a failed ASSERT leaves the test early, so later tests do not see the changed
    // amounts.
    ~Amounts() {
        TimeBonusBlock::BONUS_TIME = timeBonus;
        MoveBonusBlock::BONUS_MOVE = moveBonus;
    }
};

TEST_F(BlockKindsTest, AmountLabelsAreHiddenInTheBatchAndFixedAtConstruction) {
    Amounts saved;
    TimeBonusBlock::BONUS_TIME = 3;
    // Zero is a valid amount and still gets a label, "+0". The reduce kinds show "-1" whatever the
    // two statics hold.
    MoveBonusBlock::BONUS_MOVE = 0;
    struct Case {
        std::function<BitmapLabel*()> make;
        std::string text;
    } cases[] = {
        {[&] { return keep(TimeBonusBlock::create(0, batch))->bonusLabel; }, "+3"},
        {[&] { return keep(MoveBonusBlock::create(0, batch))->bonusLabel; }, "+0"},
        {[&] { return keep(TimeReduceBlock::create(0, batch))->bonusLabel; }, "-1"},
        {[&] { return keep(MoveReduceBlock::create(0, batch))->bonusLabel; }, "-1"},
    };
    // The pieces are made here, inside the loop, while the statics are still 3 and 0; changing
    // them earlier would change the expected texts.
    for (const Case& c : cases) {
        BitmapLabel* label = c.make();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_FLOAT_EQ(label->getScale(), 0.0f);
        EXPECT_EQ(label->getParent(), batch);
        EXPECT_EQ(label->getZOrder(), 6);
    }
    // Made while the amount is 3. The label must still say "+3" after the change to 5, and only a
    // piece made later says "+5".
    TimeBonusBlock* before = keep(TimeBonusBlock::create(0, batch));
    TimeBonusBlock::BONUS_TIME = 5;
    EXPECT_EQ(before->bonusLabel->getString(), "+3");
    EXPECT_EQ(keep(TimeBonusBlock::create(0, batch))->bonusLabel->getString(), "+5");
}

TEST_F(BlockKindsTest, AmountLabelOutlivesAPieceThatLeavesTheBoard) {
    MoveReduceBlock* p = keep(MoveReduceBlock::create(0, batch));
    // Holds the label independently of the piece, so that it can still be read after the piece is
    // gone; p itself must not be used after the removal.
    RefPtr<BitmapLabel> label(p->bonusLabel);
    holder->removeChild(p, false);  // eaten: the piece goes, its label floats on
    frames(1);
    EXPECT_EQ(label->getParent(), batch);
    EXPECT_EQ(label->getString(), "-1");
}

}  // namespace
