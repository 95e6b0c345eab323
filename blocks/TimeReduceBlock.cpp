#include "blocks/TimeReduceBlock.h"

#include "blocks/AmountLabel.h"
#include "blocks/Label.h"
#include "platform/Action.h"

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

// No bound here: the caller refreshes the read-outs and the level run decides its end.
void TimeReduceBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) { Label::timeVar += BONUS_TIME; }

void TimeReduceBlock::equipAnimation() {
    // The call-back holds this piece, which leaves the board before the label has floated away.
    floatAmountLabel(bonusLabel, getLocation(), engine::CallFunc::create(this, &TimeReduceBlock::invisibleLabel));
}

void TimeReduceBlock::invisibleLabel() {
    if (bonusLabel) bonusLabel->removeFromParentAndCleanup(true);
}
