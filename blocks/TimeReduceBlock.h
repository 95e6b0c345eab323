// The time bomb: eaten, it takes one time unit away.
#pragma once
#include "blocks/Block.h"
#include "platform/BitmapLabel.h"

class TimeReduceBlock : public Block {
public:
    // What a time bomb adds to the time left.
    static int BONUS_TIME;

    static TimeReduceBlock* create(int fruit, BlockBatch* batch);
    TimeReduceBlock(int fruit, BlockBatch* batch);
    ~TimeReduceBlock() override;

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    // End call-back of the label's float: the label leaves the batch.
    void invisibleLabel();

    const char* typeName() const override { return "TimeReduceBlock"; }

    // The amount, hidden until the piece is eaten; a child of the piece's batch.
    engine::BitmapLabel* bonusLabel = nullptr;
};
