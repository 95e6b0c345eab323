/*
 * Creates the move food, handing its base the counter Label::moveVar and the amount BONUS_MOVE,
 * which starts at 1.
 */
#include "blocks/MoveBonusBlock.h"

#include "blocks/BlockCodes.h"
#include "blocks/Label.h"

int MoveBonusBlock::BONUS_MOVE = 1;

MoveBonusBlock* MoveBonusBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new MoveBonusBlock(fruit, batch);
    b->autorelease();
    return b;
}

MoveBonusBlock::MoveBonusBlock(int fruit, BlockBatch* batch_)
    : AmountBlock(fruit, batch_, kind::kMove, BONUS_MOVE, Label::moveVar, true) {}
