/*
 * Creates the time bomb, which shares kTime and Label::timeVar with the time food but hands over a
 * negative starting amount.
 */
#include "blocks/TimeReduceBlock.h"

#include "blocks/BlockCodes.h"
#include "blocks/Label.h"

int TimeReduceBlock::BONUS_TIME = -1;

TimeReduceBlock* TimeReduceBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new TimeReduceBlock(fruit, batch);
    b->autorelease();
    return b;
}

TimeReduceBlock::TimeReduceBlock(int fruit, BlockBatch* batch_)
    : AmountBlock(fruit, batch_, kind::kTime, BONUS_TIME, Label::timeVar, false) {}
