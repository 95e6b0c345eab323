#include "blocks/ClearBlock.h"

#include "blocks/BlockCodes.h"
#include "services/Sound.h"

ClearBlock* ClearBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new ClearBlock(fruit, batch);
    b->autorelease();
    return b;
}

ClearBlock::ClearBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = kind::kClear; }

// The count itself is emptied by the caller, before this piece's own food is counted.
void ClearBlock::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) { Sound::playEffect("sound/Poison.ogg"); }

void ClearBlock::equipAnimation() {}
