/*
 * Creates the move bomb, which shares kMove and Label::moveVar with the move food but hands over a
 * negative starting amount.
 */
#include "blocks/MoveReduceBlock.h"

#include "blocks/BlockCodes.h"
#include "blocks/Label.h"

int MoveReduceBlock::BONUS_MOVE = -1;

MoveReduceBlock* MoveReduceBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new MoveReduceBlock(fruit, batch);
    b->autorelease();
    return b;
}

MoveReduceBlock::MoveReduceBlock(int fruit, BlockBatch* batch_)
    : AmountBlock(fruit, batch_, kind::kMove, BONUS_MOVE, Label::moveVar, false) {}
