// The time food: eaten, it adds the time item's amount to the time left.
#pragma once
#include "blocks/Block.h"
#include "platform/BitmapLabel.h"

class TimeBonusBlock : public Block {
public:
    // Time units a time food adds: the time item's upgrade level.
    static int BONUS_TIME;

    static TimeBonusBlock* create(int fruit, BlockBatch* batch);
    TimeBonusBlock(int fruit, BlockBatch* batch);
    ~TimeBonusBlock() override;

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    // End call-back of the label's float: the label leaves the batch.
    void invisibleLabel();

    const char* typeName() const override { return "TimeBonusBlock"; }

    // The amount, hidden until the piece is eaten; a child of the piece's batch.
    engine::BitmapLabel* bonusLabel = nullptr;
};
