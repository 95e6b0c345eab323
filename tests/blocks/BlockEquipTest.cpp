// Equip pictures: which code and strength show which picture, how big, and
// what happens to the food picture under it.
#include "support/BlockSceneFixture.h"
#include "platform/Action.h"
#include "platform/Texture.h"

#include <string>

using namespace engine;

namespace {

class BlockEquipTest : public nvtest::BlockSceneFixture {};

// A food scale no step of setEquip ever sets: shows whether it was touched.
constexpr float kUntouched = 0.5f;

// Codes 2 and 13 set the food scale to 0, which hides the food under the picture; the other codes
// with a picture set it to 0.95. Only the stone, code 13, lies at z 2 instead of 3. In rows
// without a picture the equip scale and z are fillers that are not compared.
TEST_F(BlockEquipTest, EachCodeShowsItsPictureAtItsScale) {
    struct Case {
        int code, minor;
        const char* picture;  // null: no picture
        float equipScale, foodScale;
        int z;
    } cases[] = {
        {1, 1, "gem/gem9.png", 1.1f, 0.95f, 3},
        {2, 1, "gem/gem8.png", 1.0f, 0.0f, 3},
        {3, 1, "gem/Frozen.png", 1.0f, 0.95f, 3},
        {3, 2, "gem/Frozen2.png", 1.0f, 0.95f, 3},
        {3, 3, "gem/Frozen3.png", 1.0f, 0.95f, 3},
        {4, 1, "gem/bubble.png", 1.1f, 0.95f, 3},
        {5, 1, "gem/gem7.png", 1.1f, 0.95f, 3},
        {6, 1, "gem/timeGem.png", 0.85f, 0.95f, 3},
        {6, 2, "gem/bomb_time.png", 0.85f, 0.95f, 3},
        {7, 1, "gem/moveGem.png", 0.85f, 0.95f, 3},
        {7, 2, "gem/bomb_move.png", 0.85f, 0.95f, 3},
        {8, 1, "gem/fireGem.png", 0.85f, 0.95f, 3},
        {9, 1, "gem/potionGem.png", 0.85f, 0.95f, 3},
        {10, 1, "gem/juiceGem.png", 0.85f, 0.95f, 3},
        {11, 1, "gem/switchFood.png", 0.75f, 0.95f, 3},
        {12, 1, "gem/shuffle.png", 0.75f, 0.95f, 3},
        {13, 1, "gem/stone.png", 0.9f, 0.0f, 2},
        {14, 1, "gem/poison.png", 0.75f, 0.95f, 3},
        // Only codes 3, 6 and 7 read the strength.
        {8, 2, "gem/fireGem.png", 0.85f, 0.95f, 3},
        {13, 3, "gem/stone.png", 0.9f, 0.0f, 2},
        {1, 0, "gem/gem9.png", 1.1f, 0.95f, 3},
        // No picture: the food keeps the scale it had.
        {0, 1, nullptr, 0, kUntouched, 0},
        {3, 0, nullptr, 0, kUntouched, 0},
        {3, 4, nullptr, 0, kUntouched, 0},
        {6, 0, nullptr, 0, kUntouched, 0},
        {6, 3, nullptr, 0, kUntouched, 0},
        {7, 3, nullptr, 0, kUntouched, 0},
        {15, 1, nullptr, 0, kUntouched, 0},
        {-1, 1, nullptr, 0, kUntouched, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " strength " + std::to_string(c.minor));
        Block* p = keep(Block::create(2, batch));
        // Set to 0.5 before the call, so a later 0.95 or 0 proves that setEquip wrote the scale,
        // and 0.5 that it did not.
        p->gemSprite->setScale(kUntouched);
        p->setEquip(c.code, c.minor);
        EXPECT_EQ(p->equipID, c.code);
        EXPECT_EQ(p->minorID, c.minor);
        EXPECT_FLOAT_EQ(p->gemSprite->getScale(), c.foodScale);
        EXPECT_EQ(p->fruitType, 2);
        if (!c.picture) {
            EXPECT_EQ(p->equipSprite, nullptr);
            EXPECT_TRUE(p->getChildren().empty());
            // The checks below read through equipSprite, which is null in this case.
            continue;
        }
        ASSERT_NE(p->equipSprite, nullptr);
        EXPECT_EQ(p->equipSprite->getTexture()->name(), c.picture);
        EXPECT_FLOAT_EQ(p->equipSprite->getScale(), c.equipScale);
        EXPECT_EQ(p->equipSprite->getParent(), p);
        EXPECT_EQ(p->equipSprite->getZOrder(), c.z);
        EXPECT_EQ(p->equipSprite->getTag(), c.code);
        // The food picture is not counted: it hangs in a batch node, not under the piece, so the
        // equip picture is the only child.
        EXPECT_EQ(p->getChildren().size(), 1u);
    }
}

// Code 0 does not set the food scale itself, as the table above shows. The 0.95 found here was
// left by code 3 or 5.
TEST_F(BlockEquipTest, ClearingACodeLeavesAPlainRestingFood) {
    for (int code : {3, 5}) {
        Block* p = keep(Block::create(1, batch));
        p->setEquip(code, 1);
        p->setEquip(0, 1);
        EXPECT_EQ(p->equipID, 0);
        EXPECT_EQ(p->equipSprite, nullptr);
        EXPECT_TRUE(p->getChildren().empty());
        EXPECT_FLOAT_EQ(p->gemSprite->getScale(), 0.95f);
    }
}

// Code 2 sets the food scale to 0, and code 3 has no picture for strength 4. The new code and
// strength are stored and the old picture goes, but the scale is not written, so the food stays
// hidden.
TEST_F(BlockEquipTest, AStrengthWithoutPictureReplacesTheOldPictureButNotTheScale) {
    Block* p = keep(Block::create(1, batch));
    p->setEquip(2, 1);  // hides the food
    p->setEquip(3, 4);
    EXPECT_EQ(p->equipID, 3);
    EXPECT_EQ(p->minorID, 4);
    EXPECT_EQ(p->equipSprite, nullptr);
    EXPECT_TRUE(p->getChildren().empty());
    EXPECT_FLOAT_EQ(p->gemSprite->getScale(), 0.0f);
}

// Codes 13 and 2 hide the food, and code 1 at the end must bring it back to 0.95. One child after
// four codes shows that the earlier pictures were taken off and did not pile up.
TEST_F(BlockEquipTest, ANewCodeReplacesThePictureAndShowsTheFoodAgain) {
    Block* p = keep(Block::create(4, batch));
    for (int code : {5, 13, 2, 1}) p->setEquip(code, 1);
    ASSERT_EQ(p->getChildren().size(), 1u);
    EXPECT_EQ(p->getChildren()[0], p->equipSprite);
    EXPECT_EQ(p->equipSprite->getTexture()->name(), "gem/gem9.png");
    EXPECT_FLOAT_EQ(p->gemSprite->getScale(), 0.95f);
}

// The batch node is settled by the slot given to create, 3 here. Changing fruitType to 9
// afterwards does not move the food picture to another node.
TEST_F(BlockEquipTest, AStoneKeepsItsHiddenFoodInTheBatchOfItsSlot) {
    Block* p = keep(Block::create(3, batch));
    p->setLocation(2, 1);
    p->setEquip(13, 1);
    p->fruitType = 9;  // what the board set-up gives a stone
    EXPECT_EQ(p->gemSprite->getParent(), batch->batchNodes[3]);
    EXPECT_FLOAT_EQ(p->gemSprite->getScale(), 0.0f);
    // The marker moves with the piece: it stands at the node's own origin.
    EXPECT_EQ(p->equipSprite->getPosition(), Vec2());
    EXPECT_EQ(p->equipSprite->worldAnchorPosition(), p->getLocation());
}

TEST_F(BlockEquipTest, RemovingThePictureKeepsCodeAndStrengthAndDoesNotCleanUp) {
    Block* p = keep(Block::create(0, batch));
    p->setEquip(3, 2);
    // Holds a reference of the test's own, so the picture can still be examined after the piece
    // has let go of it.
    RefPtr<Sprite> picture(p->equipSprite);
    // The action lasts 5 seconds, so it is still running after a single frame; a removal with
    // clean-up would have stopped it and brought the count to 0.
    picture->runAction(ScaleTo::create(5, 2));
    frames(1);
    p->removeEquip();
    EXPECT_EQ(p->equipSprite, nullptr);
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_EQ(picture->numberOfRunningActions(), 1) << "taken off without clean-up";
    EXPECT_EQ(p->equipID, 3);
    EXPECT_EQ(p->minorID, 2);
    p->removeEquip();  // nothing left to take off
    EXPECT_EQ(p->equipID, 3);
}

TEST_F(BlockEquipTest, PictureTakenOffByOthersStaysValidForThePiece) {
    Block* p = Block::create(0, batch);
    // Keeps the piece alive over the frame below, which empties the pool; the release at the end
    // balances it.
    p->retain();
    p->setEquip(5, 1);
    // A plain pointer on purpose: a reference held by the test would keep the picture alive and
    // hide whether the piece holds one itself.
    Sprite* picture = p->equipSprite;
    p->removeAllChildren();  // the piece no longer holds it as a child
    frames(1);               // and the frame's pool has let go of it
    EXPECT_EQ(p->equipSprite, picture);
    EXPECT_EQ(picture->getTexture()->name(), "gem/gem7.png");
    // The old picture has no parent any more, so replacing it must also work when there is no
    // child to take off.
    p->setEquip(1, 1);  // lets go of the old picture
    EXPECT_EQ(p->getChildren().size(), 1u);
    p->release();
    frames(1);
}

}  // namespace
