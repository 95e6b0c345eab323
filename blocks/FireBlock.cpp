#include "blocks/FireBlock.h"

int FireBlock::BONUS_FIRE = 1;

FireBlock* FireBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new FireBlock(fruit, batch);
    b->autorelease();
    return b;
}

FireBlock::FireBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = 4; }

// The effect comes with the item foods.
void FireBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void FireBlock::equipAnimation() {}
