#include "blocks/Block.h"

#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"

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
    if (equipID == equip::kStone || equipID == equip::kRainbow) return;
    if (gemSprite) gemSprite->setScale(kPickedScale);
    animating = true;
}

void Block::stopAnimateBlock() {
    if (equipID == equip::kStone || equipID == equip::kRainbow) return;
    if (gemSprite) gemSprite->setScale(kRestScale);
}

namespace {
// The picture of an equip code, or null for codes (and strengths) that show none.
const char* equipPicture(int code, int minor) {
    using namespace equip;
    switch (code) {
    case kBonus: return "gem/gem9.png";
    case kRainbow: return "gem/gem8.png";
    case kFrozen:
        if (minor == 1) return "gem/Frozen.png";
        if (minor == 2) return "gem/Frozen2.png";
        if (minor == 3) return "gem/Frozen3.png";
        return nullptr;
    case kBubble: return "gem/bubble.png";
    case kPoison: return "gem/gem7.png";
    case kTime:
        if (minor == kFood) return "gem/timeGem.png";
        if (minor == kBomb) return "gem/bomb_time.png";
        return nullptr;
    case kMove:
        if (minor == kFood) return "gem/moveGem.png";
        if (minor == kBomb) return "gem/bomb_move.png";
        return nullptr;
    case kFire: return "gem/fireGem.png";
    case kPotion: return "gem/potionGem.png";
    case kJuice: return "gem/juiceGem.png";
    case kColour: return "gem/switchFood.png";
    case kShuffle: return "gem/shuffle.png";
    case kStone: return "gem/stone.png";
    case kBigPoison: return "gem/poison.png";
    default: return nullptr;
    }
}

// Item foods are drawn smaller than the food so that the food still shows around them.
float equipScale(int code) {
    using namespace equip;
    switch (code) {
    case kBonus: case kBubble: case kPoison: return 1.1f;
    case kTime: case kMove: case kFire: case kPotion: case kJuice: return 0.85f;
    case kColour: case kShuffle: case kBigPoison: return 0.75f;
    case kStone: return 0.9f;
    default: return 1.0f;
    }
}
}  // namespace

void Block::setEquip(int code, int minor) {
    removeEquip();
    equipID = code;
    minorID = minor;
    const char* picture = equipPicture(code, minor);
    if (code == equip::kPlain || !picture) return;  // the food keeps whatever scale it has

    equipSprite = engine::Sprite::create(picture);
    equipSprite->retain();
    heldEquip_ = equipSprite;
    // A rainbow food and a stone are nothing but their marker.
    const bool foodHidden = code == equip::kRainbow || code == equip::kStone;
    if (gemSprite) gemSprite->setScale(foodHidden ? 0.0f : kRestScale);
    equipSprite->setScale(equipScale(code));
    addChild(equipSprite, 3, code);
    // A stone sits under anything else the piece may carry.
    if (code == equip::kStone) reorderChild(equipSprite, 2);
}

void Block::removeEquip() {
    if (equipSprite) equipSprite->removeFromParentAndCleanup(false);
    if (heldEquip_) heldEquip_->release();
    heldEquip_ = nullptr;
    equipSprite = nullptr;
}
