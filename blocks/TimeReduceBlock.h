// The time bomb: eaten, it takes one time unit away.
#pragma once
#include "blocks/AmountBlock.h"

class TimeReduceBlock : public AmountBlock {
public:
    // What a time bomb adds to the time left.
    static int BONUS_TIME;

    static TimeReduceBlock* create(int fruit, BlockBatch* batch);
    TimeReduceBlock(int fruit, BlockBatch* batch);

    const char* typeName() const override { return "TimeReduceBlock"; }
};
