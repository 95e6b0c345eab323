// The board model: cell geometry, pieces in their batches and the model swap.
#include "blocks/Block.h"
#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "board/Play.h"
#include "levels/DBFruit.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

// Restores the geometry statics that a test changes.
struct Geometry {
    // size is the width and height of a cell. gapX and gapY give the middle of cell 0,0 less one
    // pixel, so with the defaults column 6 stands at 100 * 6 + 60 + 1 = 661.
    int cols, rows, size, gapX, gapY;
    void apply() const {
        Play::BLOCKCOL = cols, Play::BLOCKROW = rows;
        BlockBatch::BLOCKSIZE = size, BlockBatch::GAP_X = gapX, BlockBatch::GAP_Y = gapY;
    }
};
constexpr Geometry kDefaults{7, 7, 100, 60, 180};

// Geometry and picture map are statics that outlive a test, so each test here starts from known
// values and hands the geometry back.
class BoardModelTest : public nvtest::HeadlessFixture {
protected:
    void SetUp() override {
        kDefaults.apply();
        // Must come before BlockBatch::create, which takes its pictures from this map as it is
        // built.
        Database::dbf = DBFruit();  // a launch elsewhere may have changed the picture map
        scene = startScene();
        batch = BlockBatch::create();
        scene->addChild(batch, 2);
    }
    // Runs after a failed ASSERT too, so a test that stops halfway through a smaller board does
    // not leave its geometry behind.
    void TearDown() override { kDefaults.apply(); }
    // The block goes into the scene while its food sprite goes into the batch; setLocation moves
    // both to the cell. The piece is not entered in any Play board, so a test that needs that does
    // it itself.
    Block* piece(int fruit, int column, int row) {
        Block* b = Block::create(fruit, batch);
        scene->addChild(b);
        b->setLocation(column, row);
        return b;
    }
    Scene* scene = nullptr;
    BlockBatch* batch = nullptr;
};

// The expected cells are (point - gap + size / 2) / size with the fraction dropped: x 661 gives
// (661 - 60 + 50) / 100 = 6.51, column 6. Below zero the answer is 100, which lies past every
// board here, so one comparison with BLOCKCOL or BLOCKROW rules out both sides.
TEST(CellGeometryTest, PointsMapToCellsWithoutClamping) {
    struct Case {
        Geometry g;
        float x, y;
        float column, row;
    } cases[] = {
        {kDefaults, 10, 130, 0, 0},           // exactly half a cell left of and below the first tile
        {kDefaults, 110, 230, 1, 1},          // exactly on the edge to the next cell
        {kDefaults, 109.9f, 229.9f, 0, 0},
        {kDefaults, 9.9f, 129.9f, 100, 100},  // off the board to the left and below: never -1
        {kDefaults, 661, 781, 6, 6},          // the last piece's position
        {kDefaults, 710, 830, 7, 7},          // right of the last column: BLOCKCOL, out of the board
        {kDefaults, 5000, 5000, 49, 48},
        {{5, 4, 100, 160, 280}, 160, 280, 0, 0},
        {{5, 4, 100, 160, 280}, 609, 629, 4, 3},
        {{5, 4, 100, 160, 280}, 110, 230, 0, 0},
        {{6, 5, 90, 110, 180}, 65, 135, 0, 0},   // half of 90 is 45
        {{6, 5, 90, 110, 180}, 64.9f, 200, 100, 0},
    };
    for (const Case& c : cases) {
        c.g.apply();
        const Vec2 cell = Play::convertPosToMatrix({c.x, c.y});
        // EXPECT rather than ASSERT, so that a wrong cell still lets the loop finish and the
        // defaults be restored below; this test has no fixture to do it.
        EXPECT_EQ(cell.x, c.column) << c.x << "," << c.y;
        EXPECT_EQ(cell.y, c.row) << c.x << "," << c.y;
    }
    kDefaults.apply();
}

TEST_F(BoardModelTest, BatchesFollowTheFoodPictureMap) {
    for (int i = 0; i < BlockBatch::kSlots; ++i) {
        EXPECT_EQ(batch->batchNodes[i]->getTexture()->name(), "gem/gem" + std::to_string(i) + ".png");
        EXPECT_EQ(batch->gemIds[i], i);
        EXPECT_EQ(batch->batchNodes[i]->getParent(), batch);
        EXPECT_EQ(batch->batchNodes[i]->getZOrder(), 0);
    }
    // The effect layer is created with the batch but not attached to anything.
    EXPECT_EQ(batch->effectLayer->getParent(), nullptr);

    const DBFruit saved = Database::dbf;
    // The arguments go by slot: the first, 5, makes slot 0 draw gem5, and the second, 11, makes
    // slot 1 draw gem11.
    Database::dbf.setFruitUsed(5, 11, 2, 3, 4, 0, 6);
    // The map is read on creation, so a second batch is needed to see the change.
    BlockBatch* mapped = BlockBatch::create();
    EXPECT_EQ(mapped->batchNodes[0]->getTexture()->name(), "gem/gem5.png");
    EXPECT_EQ(mapped->batchNodes[1]->getTexture()->name(), "gem/gem11.png");
    EXPECT_EQ(mapped->gemIds[1], 11);
    Database::dbf = saved;
}

TEST_F(BoardModelTest, PiecesOfAnyBoardSizeStandOnTheirCells) {
    // The size stays 100 because the expected positions below are written with 100. The left gap
    // grows as columns go, keeping the middle of the board at 360: 60 + 300 for seven columns, 160
    // + 200 for five, 110 + 250 for six.
    const Geometry sizes[] = {kDefaults, {5, 4, 100, 160, 280}, {6, 5, 100, 110, 180}, {5, 7, 100, 160, 180}};
    for (const Geometry& g : sizes) {
        g.apply();
        // A new batch for each geometry, so that the sprite count below starts from nothing.
        BlockBatch* b = BlockBatch::create();
        scene->addChild(b);
        for (int c = 0; c < g.cols; ++c) {
            for (int r = 0; r < g.rows; ++r) {
                Block* p = Block::create((c + r) % 3, b);
                scene->addChild(p);
                p->setLocation(c, r);
                const Vec2 expected(static_cast<float>(100 * c + g.gapX + 1), static_cast<float>(100 * r + g.gapY + 1));
                ASSERT_EQ(p->getLocation(), expected);
                ASSERT_EQ(p->getPosition(), expected);
                ASSERT_EQ(p->gemSprite->getPosition(), expected);
                ASSERT_EQ(p->gemSprite->getParent(), b->batchNodes[(c + r) % 3]);
                // The way back: a piece stands 51 pixels into its cell of 100, far enough from the
                // edges to map to the same column and row.
                ASSERT_EQ(Play::convertPosToMatrix(expected), Vec2(static_cast<float>(c), static_cast<float>(r)));
            }
        }
        // Food sprites hang in the batch node of their kind, so the sum over the nodes must equal
        // the cells, 49 on the default board; a stray or doubled sprite would show here.
        size_t drawn = 0;
        for (auto* n : b->batchNodes) drawn += n->getChildren().size();
        EXPECT_EQ(drawn, static_cast<size_t>(g.cols * g.rows));
    }
}

TEST_F(BoardModelTest, NewPieceIsAPlainRestingFood) {
    Block* p = Block::create(3, batch);
    EXPECT_EQ(p->fruitType, 3);
    EXPECT_EQ(p->equipID, equip::kPlain);
    EXPECT_EQ(p->classID, kind::kPlain);
    EXPECT_FALSE(p->animating);
    EXPECT_EQ(p->equipSprite, nullptr);
    EXPECT_EQ(p->getParent(), nullptr) << "the caller places the piece";
    EXPECT_EQ(p->gemSprite->getScale(), 0.95f);
    EXPECT_EQ(p->gemSprite->getZOrder(), 2);
    EXPECT_EQ(p->gemSprite->getTag(), 3);
}

TEST_F(BoardModelTest, PickingUpGrowsFoodsButNeverStonesOrRainbows) {
    struct Case {
        int equip;
        bool grows;
    } cases[] = {{0, true}, {1, true}, {3, true}, {5, true}, {2, false}, {13, false}};
    for (const Case& c : cases) {
        Block* p = piece(1, 0, 0);
        // Only the code is set, without any equip sprite, because the code alone decides whether
        // the piece grows.
        p->equipID = c.equip;
        p->startAnimateBlock();
        EXPECT_EQ(p->animating, c.grows) << c.equip;
        EXPECT_EQ(p->gemSprite->getScale(), c.grows ? 1.1f : 0.95f) << c.equip;
        // Stopping resets the scale but leaves animating as it was, so that flag cannot be read as
        // "grown right now".
        p->stopAnimateBlock();
        EXPECT_EQ(p->gemSprite->getScale(), 0.95f) << c.equip;
        EXPECT_EQ(p->animating, c.grows) << "the mark stays until the next touch: " << c.equip;
    }
}

TEST_F(BoardModelTest, SetSpriteChangesOnlyTheFood) {
    Block* p = piece(1, 2, 3);
    p->equipID = equip::kBonus;
    // The equip sprite is a child of the block itself, unlike the food sprite in the batch, which
    // is why changing the food can leave it alone.
    p->equipSprite = Sprite::create("gem/gem9.png");
    p->addChild(p->equipSprite);
    // Cell 2,3 lies at 261,481. With the block moved away from it, the checks can tell that the
    // new food sprite goes to the cell while the block stays put.
    p->setPosition(500, 500);  // mid-creep
    p->setSprite(4);
    EXPECT_EQ(p->fruitType, 4);
    EXPECT_EQ(p->equipID, equip::kBonus);
    EXPECT_EQ(p->equipSprite->getParent(), p);
    EXPECT_EQ(p->gemSprite->getParent(), batch->batchNodes[4]);
    EXPECT_TRUE(batch->batchNodes[1]->getChildren().empty());
    EXPECT_EQ(p->gemSprite->getPosition(), p->getLocation());
    EXPECT_EQ(p->getPosition(), Vec2(500, 500));
    // Takes the sprite out of its batch node and clears the pointer, which is what lets a second
    // call find nothing to do.
    p->removeGem();
    EXPECT_EQ(p->gemSprite, nullptr);
    EXPECT_TRUE(batch->batchNodes[4]->getChildren().empty());
    p->removeGem();  // twice is harmless
}

TEST_F(BoardModelTest, SwapExchangesCellsButNotPictures) {
    Play* play = new Play();
    play->autorelease();
    scene->addChild(play);
    // Built with new instead of Play::create, the play has no dealt board, so the grid is laid out
    // by hand, indexed by column and then row.
    play->board.assign(7, std::vector<Block*>(7, nullptr));
    Block* a = piece(0, 2, 2);
    Block* b = piece(1, 3, 2);
    play->board[2][2] = a;
    play->board[3][2] = b;
    play->swapBlock(a, b);
    EXPECT_EQ(play->board[2][2], b);
    EXPECT_EQ(play->board[3][2], a);
    EXPECT_EQ(a->column, 3);
    EXPECT_EQ(b->column, 2);
    EXPECT_EQ(a->row, 2);
    // Piece a now belongs to column 3 but is still drawn at column 2, 2 * 100 + 61 = 261. The swap
    // changes the board and the pieces' cells only; moving the pictures is a separate step.
    EXPECT_EQ(a->gemSprite->getPosition(), Vec2(261, 381));
    EXPECT_EQ(a->getPosition(), Vec2(261, 381));
    EXPECT_EQ(b->gemSprite->getPosition(), Vec2(361, 381));
}

}  // namespace
