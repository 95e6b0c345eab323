// The juice food: eaten, it turns plain foods of the board into bonus foods.
#pragma once
#include "board/Block.h"

class JuiceBlock : public Block {
public:
    // How many target slots a juice food may act on (0 to 5): the juice item's upgrade level.
    static int BONUS_FRUIT;

    static JuiceBlock* create(int fruit, BlockBatch* batch);
    JuiceBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    const char* typeName() const override { return "JuiceBlock"; }

    // The sprite of the last effect animation started.
    engine::Sprite* animSprite = nullptr;
};
