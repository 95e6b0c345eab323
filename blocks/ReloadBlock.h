// The shuffle food: eaten in a match, the whole board is shuffled.
#pragma once
#include "blocks/Block.h"

class ReloadBlock : public Block {
public:
    static ReloadBlock* create(int fruit, BlockBatch* batch);
    ReloadBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    const char* typeName() const override { return "ReloadBlock"; }
};
