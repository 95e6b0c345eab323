#include "blocks/MoveReduceBlock.h"

#include "blocks/AmountLabel.h"
#include "blocks/Label.h"
#include "platform/Action.h"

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

// No bound here: the caller refreshes the read-outs and the level run decides its end.
void MoveReduceBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) { Label::moveVar += BONUS_MOVE; }

void MoveReduceBlock::equipAnimation() {
    // The call-back holds this piece, which leaves the board before the label has floated away.
    floatAmountLabel(bonusLabel, getLocation(), engine::CallFunc::create(this, &MoveReduceBlock::invisibleLabel));
}

void MoveReduceBlock::invisibleLabel() {
    if (bonusLabel) bonusLabel->removeFromParentAndCleanup(true);
}
