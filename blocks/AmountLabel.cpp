/*
 * Builds the label at scale 0 and later reveals that same node, so the number shown is the one
 * formatted at creation.
 */
#include "blocks/AmountLabel.h"

#include "blocks/BlockBatch.h"
#include "platform/Action.h"

#include <cstdio>

engine::BitmapLabel* makeAmountLabel(int amount, bool plus, BlockBatch* batch) {
    // Room for the longest text: a plus sign, the eleven characters of -2147483648 and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, plus ? "+%d" : "%d", amount);
    engine::BitmapLabel* label = engine::BitmapLabel::create(text, "font/geek.fnt");
    // The piece keeps it: the label floats on after the piece has left the board.
    label->retain();
    label->setScale(0);
    if (batch) batch->addChild(label, 6);
    return label;
}

void floatAmountLabel(engine::BitmapLabel* label, engine::Vec2 at, engine::CallFunc* done) {
    // With no label, `done` never runs.
    if (!label) return;
    label->setScale(1.0f);
    label->setPosition(at);
    label->runAction(engine::Sequence::create(engine::MoveTo::create(1.0, at + engine::Vec2{0, 200}), done));
    // Run separately so that it fades during the rise, not after it.
    label->runAction(engine::FadeTo::create(1.0, 0));
}
