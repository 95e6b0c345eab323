#include "blocks/TimeBonusBlock.h"

#include "blocks/AmountLabel.h"
#include "blocks/Label.h"
#include "platform/Action.h"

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

// No bound here: the caller refreshes the read-outs and the level run decides its end.
void TimeBonusBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) { Label::timeVar += BONUS_TIME; }

void TimeBonusBlock::equipAnimation() {
    // The call-back holds this piece, which leaves the board before the label has floated away.
    floatAmountLabel(bonusLabel, getLocation(), engine::CallFunc::create(this, &TimeBonusBlock::invisibleLabel));
}

void TimeBonusBlock::invisibleLabel() {
    if (bonusLabel) bonusLabel->removeFromParentAndCleanup(true);
}
