/*
 * Builds one sprite batch for each food slot from Database::dbf, whose picture map must be filled
 * before create is called. Pieces reach their batch by slot number; a slot outside 0 to 6, such as
 * a stone's 9, gives null, and adding or removing a sprite then does nothing.
 */
#include "blocks/BlockBatch.h"

#include "levels/DBFruit.h"

int BlockBatch::BLOCKSIZE = 100;
int BlockBatch::GAP_X = 60;
int BlockBatch::GAP_Y = 180;

BlockBatch* BlockBatch::create() {
    auto* b = new BlockBatch();
    b->autorelease();
    return b;
}

BlockBatch::BlockBatch() {
    for (int i = 0; i < kSlots; ++i) {
        gemIds[i] = Database::dbf.gemMap[i];
        batchNodes[i] = engine::SpriteBatchNode::create(Database::dbf.pictureOfSlot(i), 29);
        addChild(batchNodes[i], 0);
    }
    effectLayer = engine::Node::create();
    // Nobody holds the effect layer until the board set-up attaches it.
    effectLayer->retain();
}

// Gives back the constructor's retain; a parent that holds the layer keeps it alive.
BlockBatch::~BlockBatch() { effectLayer->release(); }

engine::SpriteBatchNode* BlockBatch::batchNode(int slot) const {
    return slot >= 0 && slot < kSlots ? batchNodes[slot] : nullptr;
}

void BlockBatch::addChildToBatchNode(engine::Sprite* sprite, int slot) {
    if (auto* b = batchNode(slot)) b->addChild(sprite);
}

void BlockBatch::removeChildFromBatchNode(engine::Sprite* sprite, int slot) {
    if (auto* b = batchNode(slot)) b->removeChild(sprite, true);
}
