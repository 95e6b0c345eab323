// The bubble: eaten, it freezes the plain foods around it.
#pragma once
#include "board/Block.h"

class BlizzardBlock : public Block {
public:
    static BlizzardBlock* create(int fruit, BlockBatch* batch);
    BlizzardBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    const char* typeName() const override { return "BlizzardBlock"; }

    // The sprite of the last ice animation started.
    engine::Sprite* animSprite = nullptr;
};
