// The big poison: eaten, the animal's count of its food starts again from nothing.
#pragma once
#include "blocks/Block.h"

class ClearBlock : public Block {
public:
    static ClearBlock* create(int fruit, BlockBatch* batch);
    ClearBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    const char* typeName() const override { return "ClearBlock"; }
};
