#include "blocks/BlizzardBlock.h"

BlizzardBlock* BlizzardBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new BlizzardBlock(fruit, batch);
    b->autorelease();
    return b;
}

BlizzardBlock::BlizzardBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = 1; }

// The effect comes with the item foods.
void BlizzardBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void BlizzardBlock::equipAnimation() {}
