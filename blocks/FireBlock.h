// The fire food: eaten, it thaws frozen foods of the board.
#pragma once
#include "blocks/Block.h"

class FireBlock : public Block {
public:
    // How many target slots a fire food may act on (0 to 5): the fire item's upgrade level.
    static int BONUS_FIRE;

    static FireBlock* create(int fruit, BlockBatch* batch);
    FireBlock(int fruit, BlockBatch* batch);

    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    const char* typeName() const override { return "FireBlock"; }

    // Entry k - 1 remembers the piece thawed through target slot k (1 to 5).
    Block* fireTarget[5] = {};
};
