// The seven sprite batches that draw the board's foods, one per food slot, on
// the pictures of the running level's food picture map.
#pragma once
#include "platform/Sprite.h"

class BlockBatch : public engine::Node {
public:
    static constexpr int kSlots = 7;
    // Cell geometry, set by the level launch before a play screen exists.
    static int BLOCKSIZE;
    static int GAP_X;
    static int GAP_Y;

    static BlockBatch* create();
    BlockBatch();
    ~BlockBatch() override;

    void addChildToBatchNode(engine::Sprite* sprite, int slot);
    void removeChildFromBatchNode(engine::Sprite* sprite, int slot);
    engine::SpriteBatchNode* batchNode(int slot) const;

    const char* typeName() const override { return "BlockBatch"; }

    engine::SpriteBatchNode* batchNodes[kSlots] = {};
    int gemIds[kSlots] = {};
    // Parent of the short effect sprites of special pieces; attached by the board set-up.
    engine::Node* effectLayer = nullptr;
};
