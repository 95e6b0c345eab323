#include "blocks/MoveBonusBlock.h"

#include "blocks/AmountLabel.h"
#include "blocks/Label.h"
#include "platform/Action.h"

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

// No bound here: the caller refreshes the read-outs and the level run decides its end.
void MoveBonusBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) { Label::moveVar += BONUS_MOVE; }

void MoveBonusBlock::equipAnimation() {
    // The call-back holds this piece, which leaves the board before the label has floated away.
    floatAmountLabel(bonusLabel, getLocation(), engine::CallFunc::create(this, &MoveBonusBlock::invisibleLabel));
}

void MoveBonusBlock::invisibleLabel() {
    if (bonusLabel) bonusLabel->removeFromParentAndCleanup(true);
}
