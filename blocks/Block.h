// One piece of the board. The node itself draws nothing: its food picture
// lives in the sprite batch of its food slot, its equip picture (the marker of
// a special or an obstacle) is its child. Both stand on the piece's cell.
#pragma once
#include "blocks/BlockBatch.h"
#include "platform/Sprite.h"

class Label;

class Block : public engine::Node {
public:
    static constexpr float kRestScale = 0.95f;
    static constexpr float kPickedScale = 1.1f;

    static Block* create(int fruit, BlockBatch* batch);
    Block(int fruit, BlockBatch* batch);
    ~Block() override;

    // What eating this piece does to the board; plain foods do nothing.
    virtual void equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label* label);
    virtual void equipAnimation();

    void setID(int column, int row);
    // Where the piece stands at rest: the point of its cell. Asked for every
    // piece every frame while the board settles, so it is kept inline.
    engine::Vec2 getLocation() const {
        const int x = BlockBatch::BLOCKSIZE * column + BlockBatch::GAP_X + 1;
        const int y = BlockBatch::BLOCKSIZE * row + BlockBatch::GAP_Y + 1;
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    void setLocation(int column, int row);
    void removeGem();
    void setSprite(int fruit);
    void startAnimateBlock();
    void stopAnimateBlock();
    // Puts equip code `code` with strength or variant `minor` on the piece and
    // shows its picture, replacing any picture it had.
    void setEquip(int code, int minor);
    // Takes the equip picture off; the equip code and strength stay.
    void removeEquip();

    const char* typeName() const override { return "Block"; }

    int column = 0;
    int row = 0;
    int fruitType = 0;
    int equipID = 0;
    int classID = 0;
    int minorID = 0;
    bool animating = false;
    BlockBatch* batch = nullptr;
    engine::Sprite* gemSprite = nullptr;
    engine::Sprite* equipSprite = nullptr;

private:
    void makeGemSprite();
    // The equip picture this piece retained, so that it outlives being taken
    // out of the node by someone else; released when replaced or at the end.
    engine::Sprite* heldEquip_ = nullptr;
};
