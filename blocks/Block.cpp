#include "blocks/Block.h"

#include "blocks/BlockBatch.h"

namespace {
constexpr int kRainbow = 2;
constexpr int kStone = 13;
}  // namespace

Block* Block::create(int fruit, BlockBatch* batch) {
    auto* b = new Block(fruit, batch);
    b->autorelease();
    return b;
}

Block::Block(int fruit, BlockBatch* batch_) : fruitType(fruit), batch(batch_) { makeGemSprite(); }

Block::~Block() {
    if (gemSprite) gemSprite->release();
    if (heldEquip_) heldEquip_->release();
}

void Block::equipEffect(Block*, Block*, Block*, Block*, Block*, Label*) {}

void Block::equipAnimation() {}

void Block::makeGemSprite() {
    engine::SpriteBatchNode* node = batch ? batch->batchNode(fruitType) : nullptr;
    gemSprite = engine::Sprite::createWithTexture(node ? node->getTexture() : nullptr);
    // Held by the piece too, so that a piece outliving its batch never reads a freed picture.
    gemSprite->retain();
    gemSprite->setScale(kRestScale);
    if (node) node->addChild(gemSprite, 2, fruitType);
}

void Block::setID(int column_, int row_) {
    column = column_;
    row = row_;
}

engine::Vec2 Block::getLocation() const {
    const int x = BlockBatch::BLOCKSIZE * column + BlockBatch::GAP_X + 1;
    const int y = BlockBatch::BLOCKSIZE * row + BlockBatch::GAP_Y + 1;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void Block::setLocation(int column_, int row_) {
    setID(column_, row_);
    const engine::Vec2 at = getLocation();
    if (gemSprite) gemSprite->setPosition(at);
    setPosition(at);
}

void Block::removeGem() {
    if (!gemSprite) return;
    // The picture leaves whatever batch holds it, even if the food slot changed since.
    gemSprite->removeFromParentAndCleanup(true);
    gemSprite->release();
    gemSprite = nullptr;
}

void Block::setSprite(int fruit) {
    removeGem();
    fruitType = fruit;
    makeGemSprite();
    gemSprite->setPosition(getLocation());
}

void Block::startAnimateBlock() {
    if (equipID == kStone || equipID == kRainbow) return;
    if (gemSprite) gemSprite->setScale(kPickedScale);
    animating = true;
}

void Block::stopAnimateBlock() {
    if (equipID == kStone || equipID == kRainbow) return;
    if (gemSprite) gemSprite->setScale(kRestScale);
}

namespace {
// The picture of an equip code, or null for codes (and strengths) that show none.
const char* equipPicture(int code, int minor) {
    switch (code) {
    case 1: return "gem/gem9.png";
    case 2: return "gem/gem8.png";
    case 3:
        if (minor == 1) return "gem/Frozen.png";
        if (minor == 2) return "gem/Frozen2.png";
        if (minor == 3) return "gem/Frozen3.png";
        return nullptr;
    case 4: return "gem/bubble.png";
    case 5: return "gem/gem7.png";
    case 6:
        if (minor == 1) return "gem/timeGem.png";
        if (minor == 2) return "gem/bomb_time.png";
        return nullptr;
    case 7:
        if (minor == 1) return "gem/moveGem.png";
        if (minor == 2) return "gem/bomb_move.png";
        return nullptr;
    case 8: return "gem/fireGem.png";
    case 9: return "gem/potionGem.png";
    case 10: return "gem/juiceGem.png";
    case 11: return "gem/switchFood.png";
    case 12: return "gem/shuffle.png";
    case 13: return "gem/stone.png";
    case 14: return "gem/poison.png";
    default: return nullptr;
    }
}

// Item foods are drawn smaller than the food so that the food still shows around them.
float equipScale(int code) {
    switch (code) {
    case 1: case 4: case 5: return 1.1f;
    case 6: case 7: case 8: case 9: case 10: return 0.85f;
    case 11: case 12: case 14: return 0.75f;
    case 13: return 0.9f;
    default: return 1.0f;
    }
}
}  // namespace

void Block::setEquip(int code, int minor) {
    removeEquip();
    equipID = code;
    minorID = minor;
    const char* picture = equipPicture(code, minor);
    if (code == 0 || !picture) return;  // the food keeps whatever scale it has

    equipSprite = engine::Sprite::create(picture);
    equipSprite->retain();
    heldEquip_ = equipSprite;
    // A rainbow food and a stone are nothing but their marker.
    const bool foodHidden = code == kRainbow || code == kStone;
    if (gemSprite) gemSprite->setScale(foodHidden ? 0.0f : kRestScale);
    equipSprite->setScale(equipScale(code));
    addChild(equipSprite, 3, code);
    // A stone sits under anything else the piece may carry.
    if (code == kStone) reorderChild(equipSprite, 2);
}

void Block::removeEquip() {
    if (equipSprite) equipSprite->removeFromParentAndCleanup(false);
    if (heldEquip_) heldEquip_->release();
    heldEquip_ = nullptr;
    equipSprite = nullptr;
}
