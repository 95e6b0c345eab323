// The move food: eaten, it adds the move item's amount to the moves left.
#pragma once
#include "blocks/Block.h"
#include "platform/BitmapLabel.h"

class MoveBonusBlock : public Block {
public:
    // Moves a move food adds: the move item's upgrade level.
    static int BONUS_MOVE;

    static MoveBonusBlock* create(int fruit, BlockBatch* batch);
    MoveBonusBlock(int fruit, BlockBatch* batch);
    ~MoveBonusBlock() override;

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    // End call-back of the label's float: the label leaves the batch.
    void invisibleLabel();

    const char* typeName() const override { return "MoveBonusBlock"; }

    // The amount, hidden until the piece is eaten; a child of the piece's batch.
    engine::BitmapLabel* bonusLabel = nullptr;
};
