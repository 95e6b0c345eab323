// The bubble: eaten, it freezes the plain foods around it.
#pragma once
#include "blocks/Block.h"

class BlizzardBlock : public Block {
public:
    static BlizzardBlock* create(int fruit, BlockBatch* batch);
    BlizzardBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    // The ice that grows on a food this bubble froze, and the splash at its own cell.
    void iceAnimation(engine::Vec2 at);
    void waterAnimation(engine::Vec2 at);
    // End call-back of the ice animation: empties the effect layer.
    void removeAnim();

    const char* typeName() const override { return "BlizzardBlock"; }

    // The sprite of the last ice animation started; valid only while the
    // effect layer holds it (any animation that ends empties the layer).
    engine::Sprite* animSprite = nullptr;
};
