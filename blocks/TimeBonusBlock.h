// The time food: eaten, it adds the time item's amount to the time left.
#pragma once
#include "blocks/AmountBlock.h"

class TimeBonusBlock : public AmountBlock {
public:
    // Time units a time food adds: the time item's upgrade level.
    static int BONUS_TIME;

    static TimeBonusBlock* create(int fruit, BlockBatch* batch);
    TimeBonusBlock(int fruit, BlockBatch* batch);

    const char* typeName() const override { return "TimeBonusBlock"; }
};
