#include "blocks/ClearBlock.h"

ClearBlock* ClearBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new ClearBlock(fruit, batch);
    b->autorelease();
    return b;
}

ClearBlock::ClearBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = 10; }

// The effect comes with the item foods.
void ClearBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void ClearBlock::equipAnimation() {}
