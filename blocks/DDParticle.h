// A short particle burst at a point: the glow that flies from a fire food to
// the foods it thaws, the snowflakes of a hit frozen food and the stars of the
// rainbow food. The record only builds the particle system; the caller adds it
// to a parent, and it removes itself when it has finished.
#pragma once

namespace engine {
class ParticleSystem;
class Texture;
}  // namespace engine

struct DDParticle {
    static constexpr int kSun = 0;
    static constexpr int kFlower = 1;

    DDParticle(int x, int y, int kind);

    // A burst drawn with "fire.png".
    engine::ParticleSystem* getParticle();
    // A burst drawn with `texture`, so that it can join a particle batch of that picture.
    engine::ParticleSystem* getParticle(engine::Texture* texture);

    int x = 0;
    int y = 0;
    int kind = kSun;  // kSun or kFlower
    engine::ParticleSystem* particle = nullptr;  // not owned
};
