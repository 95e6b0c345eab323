#include "blocks/ReloadBlock.h"

#include "blocks/BlockCodes.h"

ReloadBlock* ReloadBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new ReloadBlock(fruit, batch);
    b->autorelease();
    return b;
}

ReloadBlock::ReloadBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = kind::kReload; }

// The board reshuffles once the pass that ate this piece has refilled; the
// piece itself does nothing (and nothing at all when the rainbow eats it).
void ReloadBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void ReloadBlock::equipAnimation() {}
