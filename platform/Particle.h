// Particle systems with two presets, a sun-like glow and a flower-like burst.
// Particles draw their texture additively. A system that has stopped emitting
// and whose particles are gone can remove itself from its parent.
#pragma once
#include "platform/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

class ParticleSystem : public Node {
public:
    enum class Preset { Sun, Flower };
    static ParticleSystem* create(Preset preset, Texture* texture);
    ~ParticleSystem() override;

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setLife(float seconds) { life_ = seconds; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    // Seconds of emission; negative emits for ever.
    void setDuration(float seconds) { duration_ = seconds; }
    void setStartSize(float points) { startSize_ = points; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void onEnter() override;
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "ParticleSystem"; }
    void describe(JsonWriter& json) const override;

private:
    struct Particle {
        Vec2 pos, dir;
        float radialAccel, tangentialAccel;
        float size, deltaSize;
        float r, g, b, a, dr, dg, db, da;
        float timeLeft;
        uint32_t pending;  // the first of steps_ not yet applied to this particle
    };
    // One frame of motion: its length, and where the emitter stood then.
    struct Step {
        float dt;
        Vec2 emitter;
    };
    void tick(float dt);
    void emit();
    // Applies the frames not yet applied to every particle's motion.
    void catchUp();
    void advance(Particle& p, const Step& step) const;
    float random11();  // -1..1
    Preset preset_ = Preset::Sun;
    Texture* texture_ = nullptr;
    std::vector<Particle> particles_;
    // Only a drawing looks at where the particles are and how they look: the
    // frames since the last one are kept and applied when it is drawn. Which
    // particles live, and so when the system ends, is kept up every frame.
    std::vector<Step> steps_;
    int total_ = 0;
    float duration_ = -1, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    float life_ = 1, lifeVar_ = 0, startSize_ = 30, startSizeVar_ = 10, endSize_ = -1;
    float speed_ = 20, speedVar_ = 5, angle_ = 90, angleVar_ = 360;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float gravityY_ = 0;
    float startColor_[4]{}, startColorVar_[4]{}, endColor_[4]{};
    bool active_ = true, autoRemove_ = false;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;  // particles never draw from the game's random numbers
};

// Parent for particle systems that share one picture.
class ParticleBatchNode : public Node {
public:
    static ParticleBatchNode* create(const std::string& picture, int capacity = 500);
    ~ParticleBatchNode() override;
    Texture* getTexture() const { return texture_; }
    const char* typeName() const override { return "ParticleBatchNode"; }
    void describe(JsonWriter& json) const override;

private:
    Texture* texture_ = nullptr;
};

}  // namespace engine
