#include "blocks/AmountLabel.h"

#include "board/BlockBatch.h"

#include <cstdio>

engine::BitmapLabel* makeAmountLabel(int amount, bool plus, BlockBatch* batch) {
    char text[16];
    std::snprintf(text, sizeof text, plus ? "+%d" : "%d", amount);
    engine::BitmapLabel* label = engine::BitmapLabel::create(text, "font/geek.fnt");
    // The piece keeps it: the label floats on after the piece has left the board.
    label->retain();
    label->setScale(0);
    if (batch) batch->addChild(label, 6);
    return label;
}
