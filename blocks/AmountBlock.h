// The time and move foods and bombs: eaten, the piece adds its amount to the
// time left or the moves left, and the amount floats up from its cell. The
// four kinds differ only in the amount they read and the counter they change.
#pragma once
#include "blocks/Block.h"
#include "platform/BitmapLabel.h"

class AmountBlock : public Block {
public:
    ~AmountBlock() override;

    // No bound here: the caller refreshes the read-outs and the level run decides its end.
    void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label) override;
    void equipAnimation() override;

    // End call-back of the label's float: the label leaves the batch.
    void invisibleLabel();

    // The amount, hidden until the piece is eaten; a child of the piece's batch.
    engine::BitmapLabel* bonusLabel = nullptr;

protected:
    // `amount` is the kind's static, read again when the piece is eaten;
    // `counter` is the level run's counter it is added to. A food's label
    // reads "+n", a bomb's the bare amount.
    AmountBlock(int fruit, BlockBatch* batch, int kind, const int& amount, int& counter, bool plus);

private:
    const int* amount_;
    int* counter_;
};
