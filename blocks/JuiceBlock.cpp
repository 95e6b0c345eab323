#include "blocks/JuiceBlock.h"

#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "blocks/BlockCreator.h"
#include "blocks/ItemTargets.h"
#include "platform/Action.h"
#include "services/Sound.h"

int JuiceBlock::BONUS_FRUIT = 1;

JuiceBlock* JuiceBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new JuiceBlock(fruit, batch);
    b->autorelease();
    return b;
}

JuiceBlock::JuiceBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = kind::kJuice; }

// The caller has put the first plain foods of the board in the slots (or the
// plain neighbours where the board has fewer); they need no second check.
void JuiceBlock::equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label*) {
    forReachedTargets({a, b, c, d, e}, BONUS_FRUIT, kAnyEquip, [this](int, Block* target) {
        target->setEquip(equip::kBonus, 1);
        anim(target->getLocation());
    });
}

void JuiceBlock::equipAnimation() {
    if (BlockCreator::USE_JUICE) Sound::playEffect("sound/Juice.ogg");
}

// A large bonus mark shrinks onto the food it made.
void JuiceBlock::anim(engine::Vec2 at) {
    if (!batch || !batch->effectLayer) return;
    engine::Sprite* sprite = engine::Sprite::create("gem/gem9.png");
    sprite->setScale(2.5f);
    sprite->setPosition(at);
    batch->effectLayer->addChild(sprite);
    animSprite = sprite;
    // The call-back holds this piece, which leaves the board before the animation ends.
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(1.0, 0.0f),
                                               engine::CallFunc::create(this, &JuiceBlock::invis)));
}

// The effect layer is shared: the first animation to end clears the others too.
void JuiceBlock::invis() {
    animSprite = nullptr;
    if (batch && batch->effectLayer) batch->effectLayer->removeAllChildren();
}
