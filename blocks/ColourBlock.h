// The colour-switch food: eaten, it gives its neighbours one new food.
#pragma once
#include "blocks/Block.h"

class ColourBlock : public Block {
public:
    static ColourBlock* create(int fruit, BlockBatch* batch);
    ColourBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    const char* typeName() const override { return "ColourBlock"; }
};
