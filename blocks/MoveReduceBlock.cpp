#include "blocks/MoveReduceBlock.h"

#include "blocks/AmountLabel.h"

int MoveReduceBlock::BONUS_MOVE = -1;

MoveReduceBlock* MoveReduceBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new MoveReduceBlock(fruit, batch);
    b->autorelease();
    return b;
}

MoveReduceBlock::MoveReduceBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) {
    classID = 3;
    // The text is fixed now: a later upgrade does not relabel the pieces on the board.
    bonusLabel = makeAmountLabel(BONUS_MOVE, false, batch_);
}

MoveReduceBlock::~MoveReduceBlock() {
    if (bonusLabel) bonusLabel->release();
}

// The effect comes with the item foods.
void MoveReduceBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void MoveReduceBlock::equipAnimation() {}
