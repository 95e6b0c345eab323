#include "blocks/JuiceBlock.h"

int JuiceBlock::BONUS_FRUIT = 1;

JuiceBlock* JuiceBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new JuiceBlock(fruit, batch);
    b->autorelease();
    return b;
}

JuiceBlock::JuiceBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = 6; }

// The effect comes with the item foods.
void JuiceBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void JuiceBlock::equipAnimation() {}
