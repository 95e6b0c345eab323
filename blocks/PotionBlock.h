// The potion food: eaten, it cures poison foods of the board.
#pragma once
#include "board/Block.h"

class PotionBlock : public Block {
public:
    // How many target slots a potion food may act on (0 to 5): the potion item's upgrade level.
    static int BONUS_POTION;

    static PotionBlock* create(int fruit, BlockBatch* batch);
    PotionBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    const char* typeName() const override { return "PotionBlock"; }

    // The sprite of the last effect animation started.
    engine::Sprite* animSprite = nullptr;
};
