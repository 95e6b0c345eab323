#include "blocks/AmountBlock.h"

#include "blocks/BlockBatch.h"
#include "platform/Action.h"

#include <cstdio>

AmountBlock::AmountBlock(int fruit, BlockBatch* batch_, int kind, const int& amount, int& counter, bool plus)
    : Block(fruit, batch_), amount_(&amount), counter_(&counter) {
    classID = kind;
    // The text is fixed now: a later upgrade does not relabel the pieces on the board.
    char text[16];
    std::snprintf(text, sizeof text, plus ? "+%d" : "%d", amount);
    bonusLabel = engine::BitmapLabel::create(text, "font/geek.fnt");
    // The piece keeps it: the label floats on after the piece has left the board.
    bonusLabel->retain();
    bonusLabel->setScale(0);
    if (batch_) batch_->addChild(bonusLabel, 6);
}

AmountBlock::~AmountBlock() {
    if (bonusLabel) bonusLabel->release();
}

void AmountBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) { *counter_ += *amount_; }

void AmountBlock::equipAnimation() {
    if (!bonusLabel) return;
    const engine::Vec2 at = getLocation();
    bonusLabel->setScale(1.0f);
    bonusLabel->setPosition(at);
    // The call-back holds this piece, which leaves the board before the label has floated away.
    bonusLabel->runAction(engine::Sequence::create(engine::MoveTo::create(1.0, at + engine::Vec2{0, 200}),
                                                   engine::CallFunc::create(this, &AmountBlock::invisibleLabel)));
    bonusLabel->runAction(engine::FadeTo::create(1.0, 0));
}

void AmountBlock::invisibleLabel() {
    if (bonusLabel) bonusLabel->removeFromParentAndCleanup(true);
}
