#include "blocks/PotionBlock.h"

int PotionBlock::BONUS_POTION = 1;

PotionBlock* PotionBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new PotionBlock(fruit, batch);
    b->autorelease();
    return b;
}

PotionBlock::PotionBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = 5; }

// The effect comes with the item foods.
void PotionBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void PotionBlock::equipAnimation() {}
