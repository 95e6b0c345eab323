// The move bomb: eaten, it takes one move away.
#pragma once
#include "blocks/Block.h"
#include "platform/BitmapLabel.h"

class MoveReduceBlock : public Block {
public:
    // What a move bomb adds to the moves left.
    static int BONUS_MOVE;

    static MoveReduceBlock* create(int fruit, BlockBatch* batch);
    MoveReduceBlock(int fruit, BlockBatch* batch);
    ~MoveReduceBlock() override;

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    // End call-back of the label's float: the label leaves the batch.
    void invisibleLabel();

    const char* typeName() const override { return "MoveReduceBlock"; }

    // The amount, hidden until the piece is eaten; a child of the piece's batch.
    engine::BitmapLabel* bonusLabel = nullptr;
};
