// The move food: eaten, it adds the move item's amount to the moves left.
#pragma once
#include "blocks/AmountBlock.h"

class MoveBonusBlock : public AmountBlock {
public:
    // Moves a move food adds: the move item's upgrade level.
    static int BONUS_MOVE;

    static MoveBonusBlock* create(int fruit, BlockBatch* batch);
    MoveBonusBlock(int fruit, BlockBatch* batch);

    const char* typeName() const override { return "MoveBonusBlock"; }
};
