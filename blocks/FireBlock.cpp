#include "blocks/FireBlock.h"

#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "blocks/DDParticle.h"
#include "blocks/ItemTargets.h"
#include "platform/Action.h"
#include "platform/Particle.h"

int FireBlock::BONUS_FIRE = 1;

FireBlock* FireBlock::create(int fruit, BlockBatch* batch) {
    auto* b = new FireBlock(fruit, batch);
    b->autorelease();
    return b;
}

FireBlock::FireBlock(int fruit, BlockBatch* batch_) : Block(fruit, batch_) { classID = kind::kFire; }

// The caller has put the first frozen foods of the board in the slots; the
// upgrade level says how many of them this fire reaches.
void FireBlock::equipEffect(Block* a, Block* b, Block* c, Block* d, Block* e, Label*) {
    forReachedTargets({a, b, c, d, e}, BONUS_FIRE, equip::kFrozen, [this](int k, Block* target) {
        target->setEquip(equip::kPlain, 1);  // thawed, whatever its strength
        fireTarget[k - 1] = target;
    });
}

// A glow flies to each thawed food; the fifth one gets none.
void FireBlock::equipAnimation() {
    if (!batch) return;
    const engine::Vec2 from = getLocation();
    for (int k = 0; k < 4; ++k) {
        Block* target = fireTarget[k];
        if (!target) continue;
        DDParticle glow(static_cast<int>(from.x), static_cast<int>(from.y), DDParticle::kSun);
        engine::ParticleSystem* particle = glow.getParticle();
        batch->addChild(particle, 5);
        particle->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(0.3, target->getLocation())));
    }
}
