#include "blocks/PotionBlock.h"

#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "blocks/ItemTargets.h"
#include "platform/Action.h"

int PotionBlock::BONUS_POTION = 1;

PotionBlock* PotionBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new PotionBlock(fruit, batch);
    b->autorelease();
    return b;
}

PotionBlock::PotionBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = kind::kPotion; }

// The caller has put the first poison foods of the board in the slots; the
// upgrade level says how many of them this potion cures.
void PotionBlock::equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label*) {
    forReachedTargets({a, b, c, d, e}, BONUS_POTION, equip::kPoison, [this](int, Block* target) {
        target->setEquip(equip::kPlain, 1);
        anim(target->getLocation());
    });
}

void PotionBlock::equipAnimation() {}

// The poison mark swells and fades where it was cured.
void PotionBlock::anim(engine::Vec2 at) {
    if (!batch || !batch->effectLayer) return;
    engine::Sprite* sprite = engine::Sprite::create("gem/gem7.png");
    sprite->setScale(equipSprite ? equipSprite->getScale() : 0.85f);
    sprite->setPosition(at);
    batch->effectLayer->addChild(sprite);
    animSprite = sprite;
    // The call-back holds this piece, which leaves the board before the animation ends.
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(1.0, 2.2f),
                                               engine::CallFunc::create(this, &PotionBlock::invis)));
    sprite->runAction(engine::FadeTo::create(1.0, 0));
}

// The effect layer is shared: the first animation to end clears the others too.
void PotionBlock::invis() {
    animSprite = nullptr;
    if (batch && batch->effectLayer) batch->effectLayer->removeAllChildren();
}
