#include "blocks/TimeBonusBlock.h"

#include "blocks/AmountLabel.h"

int TimeBonusBlock::BONUS_TIME = 1;

TimeBonusBlock* TimeBonusBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new TimeBonusBlock(fruit, batch);
    b->autorelease();
    return b;
}

TimeBonusBlock::TimeBonusBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) {
    classID = 2;
    // The text is fixed now: a later upgrade does not relabel the pieces on the board.
    bonusLabel = makeAmountLabel(BONUS_TIME, true, batch_);
}

TimeBonusBlock::~TimeBonusBlock() {
    if (bonusLabel) bonusLabel->release();
}

// The effect comes with the item foods.
void TimeBonusBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void TimeBonusBlock::equipAnimation() {}
