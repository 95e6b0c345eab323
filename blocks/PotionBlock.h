// The potion food: eaten, it cures poison foods of the board.
#pragma once
#include "blocks/Block.h"

class PotionBlock : public Block {
public:
    // How many target slots a potion food may act on (0 to 5): the potion item's upgrade level.
    static int BONUS_POTION;

    static PotionBlock* create(int fruit, BlockBatch* batch);
    PotionBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    // The effect animation at a board position, in the batch's effect layer.
    void anim(engine::Vec2 at);
    // End call-back of that animation: empties the effect layer.
    void invis();

    const char* typeName() const override { return "PotionBlock"; }

    // The sprite of the last effect animation started; valid only while the
    // effect layer holds it (any animation that ends empties the layer).
    engine::Sprite* animSprite = nullptr;
};
