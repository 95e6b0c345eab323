#include "blocks/BlizzardBlock.h"

#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "platform/Action.h"
#include "services/Sound.h"

#include <string>
#include <vector>

BlizzardBlock* BlizzardBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new BlizzardBlock(fruit, batch);
    b->autorelease();
    return b;
}

BlizzardBlock::BlizzardBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = kind::kBlizzard; }

// The slots hold the first plain neighbours, diagonals first; slot 5 is never one.
void BlizzardBlock::equipEffect(Block* a, Block* b, Block* c, Block* d, Block*, Label*) {
    for (Block* target : {a, b, c, d}) {
        if (!target) continue;
        target->setEquip(equip::kFrozen, 1);
        iceAnimation(target->getLocation());
    }
}

void BlizzardBlock::equipAnimation() { waterAnimation(getLocation()); }

namespace {
std::vector<std::string> frames(const char* stem, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(stem + std::to_string(i) + ".png");
    return names;
}

// An empty sprite that shows the frames while they play and nothing after.
engine::Sprite* effectSprite(BlockBatch* batch, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(nullptr);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setScale(1.5f);
    sprite->setPosition(at);
    batch->effectLayer->addChild(sprite, 0);
    return sprite;
}

// The frames, then the sprite's empty look again. Animate restores only a
// picture the sprite had, and these sprites start with none.
engine::Sequence* playOnce(engine::Sprite* sprite, const char* stem, int first, int last, double delay,
                           engine::CallFunc* then) {
    engine::Animation* animation = engine::Animation::create(frames(stem, first, last), delay);
    animation->setRestoreOriginalFrame(true);
    // The running sequence holds the sprite, so the blanking call finds it alive.
    engine::CallFunc* blank = engine::CallFunc::create([sprite] { sprite->setTexture(nullptr); });
    return engine::Sequence::create(engine::Animate::create(animation), blank, then);
}
}  // namespace

void BlizzardBlock::iceAnimation(engine::Vec2 at) {
    if (!batch || !batch->effectLayer) return;
    animSprite = effectSprite(batch, at);
    // The call-back holds this piece, which leaves the board before the ice has grown.
    animSprite->runAction(playOnce(animSprite, "gem/iceanim/Ice", 1, 11, 0.05,
                                   engine::CallFunc::create(this, &BlizzardBlock::removeAnim)));
}

// No end call-back: the empty splash stays until an ice or item animation
// ends and empties the layer.
void BlizzardBlock::waterAnimation(engine::Vec2 at) {
    Sound::playEffect("sound/Dive.ogg");
    if (!batch || !batch->effectLayer) return;
    engine::Sprite* sprite = effectSprite(batch, at);
    sprite->runAction(playOnce(sprite, "gem/wateranim/water", 7, 14, 0.1, nullptr));
}

// The effect layer is shared: the first animation to end clears the others too.
void BlizzardBlock::removeAnim() {
    animSprite = nullptr;
    if (batch && batch->effectLayer) batch->effectLayer->removeAllChildren();
}
