// The juice food: eaten, it turns plain foods of the board into bonus foods.
#pragma once
#include "blocks/Block.h"

class JuiceBlock : public Block {
public:
    // How many target slots a juice food may act on (0 to 5): the juice item's upgrade level.
    static int BONUS_FRUIT;

    static JuiceBlock* create(int fruit, BlockBatch* batch);
    JuiceBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    // The effect animation at a board position, in the batch's effect layer.
    void anim(engine::Vec2 at);
    // End call-back of that animation: empties the effect layer.
    void invis();

    const char* typeName() const override { return "JuiceBlock"; }

    // The sprite of the last effect animation started; valid only while the
    // effect layer holds it (any animation that ends empties the layer).
    engine::Sprite* animSprite = nullptr;
};
