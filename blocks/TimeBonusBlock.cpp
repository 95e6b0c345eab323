/*
 * Creates the time food, handing its base the counter Label::timeVar and the amount BONUS_TIME,
 * which starts at 1.
 */
#include "blocks/TimeBonusBlock.h"

#include "blocks/BlockCodes.h"
#include "blocks/Label.h"

int TimeBonusBlock::BONUS_TIME = 1;

TimeBonusBlock* TimeBonusBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new TimeBonusBlock(fruit, batch);
    b->autorelease();
    return b;
}

TimeBonusBlock::TimeBonusBlock(int fruit, BlockBatch* batch_)
    : AmountBlock(fruit, batch_, kind::kTime, BONUS_TIME, Label::timeVar, true) {}
