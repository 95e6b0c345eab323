/*
 * Builds a short particle burst at the stored point; the overload without a texture looks the
 * picture up and passes it to the other, which does the set-up.
 */
#include "blocks/DDParticle.h"

#include "platform/Director.h"
#include "platform/Particle.h"

DDParticle::DDParticle(int x_, int y_, int kind_) : x(x_), y(y_), kind(kind_) {}

engine::ParticleSystem* DDParticle::getParticle() {
    engine::Director* d = engine::Director::get();
    return getParticle(d ? d->textures().get("fire.png") : nullptr);
}

engine::ParticleSystem* DDParticle::getParticle(engine::Texture* texture) {
    using Preset = engine::ParticleSystem::Preset;
    // Any kind other than kFlower gives the sun.
    particle = engine::ParticleSystem::create(kind == kFlower ? Preset::Flower : Preset::Sun, texture);
    particle->setLife(0.5f);
    particle->setScale(2.0f);
    particle->setDuration(0.5f);
    particle->setPosition(static_cast<float>(x), static_cast<float>(y));
    particle->setAutoRemoveOnFinish(true);
    return particle;
}
