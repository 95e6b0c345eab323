#include "blocks/TimeReduceBlock.h"

#include "blocks/AmountLabel.h"

int TimeReduceBlock::BONUS_TIME = -1;

TimeReduceBlock* TimeReduceBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new TimeReduceBlock(fruit, batch);
    b->autorelease();
    return b;
}

TimeReduceBlock::TimeReduceBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) {
    classID = 2;
    // The text is fixed now: a later upgrade does not relabel the pieces on the board.
    bonusLabel = makeAmountLabel(BONUS_TIME, false, batch_);
}

TimeReduceBlock::~TimeReduceBlock() {
    if (bonusLabel) bonusLabel->release();
}

// The effect comes with the item foods.
void TimeReduceBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void TimeReduceBlock::equipAnimation() {}
