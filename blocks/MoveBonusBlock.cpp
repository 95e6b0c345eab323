#include "blocks/MoveBonusBlock.h"

#include "blocks/AmountLabel.h"

int MoveBonusBlock::BONUS_MOVE = 1;

MoveBonusBlock* MoveBonusBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new MoveBonusBlock(fruit, batch);
    b->autorelease();
    return b;
}

MoveBonusBlock::MoveBonusBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) {
    classID = 3;
    // The text is fixed now: a later upgrade does not relabel the pieces on the board.
    bonusLabel = makeAmountLabel(BONUS_MOVE, true, batch_);
}

MoveBonusBlock::~MoveBonusBlock() {
    if (bonusLabel) bonusLabel->release();
}

// The effect comes with the item foods.
void MoveBonusBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void MoveBonusBlock::equipAnimation() {}
