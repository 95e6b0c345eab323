// The move bomb: eaten, it takes one move away.
#pragma once
#include "blocks/AmountBlock.h"

class MoveReduceBlock : public AmountBlock {
public:
    // What a move bomb adds to the moves left.
    static int BONUS_MOVE;

    static MoveReduceBlock* create(int fruit, BlockBatch* batch);
    MoveReduceBlock(int fruit, BlockBatch* batch);

    const char* typeName() const override { return "MoveReduceBlock"; }
};
