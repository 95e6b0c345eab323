#include "blocks/ColourBlock.h"

ColourBlock* ColourBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new ColourBlock(fruit, batch);
    b->autorelease();
    return b;
}

ColourBlock::ColourBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = 7; }

// The effect comes with the item foods.
void ColourBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void ColourBlock::equipAnimation() {}
