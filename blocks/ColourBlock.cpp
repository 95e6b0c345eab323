/*
 * Rolls one random food number when the piece is eaten and writes it to up to four neighbours,
 * skipping empty slots; the fifth slot and the label are unused.
 */
#include "blocks/ColourBlock.h"

#include "blocks/BlockCodes.h"
#include "blocks/BlockCreator.h"

#include <cstdlib>

ColourBlock* ColourBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new ColourBlock(fruit, batch);
    b->autorelease();
    return b;
}

ColourBlock::ColourBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = kind::kColour; }

// One food for all the plain neighbours; it may be the one they had.
void ColourBlock::equipEffect(Block* a, Block* b, Block* c, Block* d, Block*, Label*) {
    // lrand48 is never negative: with 5 foods, a roll of 13 gives food 3.
    const int fruit = static_cast<int>(lrand48() % BlockCreator::NUMBER_OF_GEM);
    for (Block* target : {a, b, c, d}) {
        if (!target) continue;
        target->setSprite(fruit);
        target->setLocation(target->column, target->row);
    }
}

void ColourBlock::equipAnimation() {}
