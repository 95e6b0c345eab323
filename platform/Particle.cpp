/*
 * Simulates and draws particles, splitting the work between frame ticks and drawing. A tick spawns
 * particles, counts down their lifetimes and records its time step with the emitter's position;
 * the recorded steps are replayed on positions, colours and sizes when the system draws, or
 * earlier if too many pile up. The link between the two halves is a particle's `pending` index
 * into `steps_`, so that list may be emptied only once its steps are applied or no particles
 * remain.
 */
#include "platform/Particle.h"

#include "platform/Director.h"
#include "platform/Json.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ParticleSystem* ParticleSystem::create(Preset preset, Texture* texture) {
    auto* p = new ParticleSystem();
    p->preset_ = preset;
    p->setTexture(texture);
    if (preset == Preset::Sun) {
        p->total_ = 350;
        p->speed_ = 20, p->speedVar_ = 5;
        p->life_ = 1, p->lifeVar_ = 0.5f;
        // Alpha stays at 1 here; the fade comes from the colour running to black, which adds
        // nothing when drawn additively.
        const float start[4] = {0.76f, 0.25f, 0.12f, 1}, var[4] = {0, 0, 0, 0}, end[4] = {0, 0, 0, 1};
        std::copy(start, start + 4, p->startColor_);
        std::copy(var, var + 4, p->startColorVar_);
        std::copy(end, end + 4, p->endColor_);
    } else {
        p->total_ = 250;
        p->speed_ = 80, p->speedVar_ = 10;
        // Negative radial acceleration pulls particles back towards the emitter, while the
        // tangential part bends their paths sideways.
        p->radialAccel_ = -60;
        p->tangentialAccel_ = 15;
        p->life_ = 4, p->lifeVar_ = 1;
        const float start[4] = {0.5f, 0.5f, 0.5f, 1}, var[4] = {0.5f, 0.5f, 0.5f, 0.5f}, end[4] = {0, 0, 0, 1};
        std::copy(start, start + 4, p->startColor_);
        std::copy(var, var + 4, p->startColorVar_);
        std::copy(end, end + 4, p->endColor_);
    }
    // Births per second that keep the system about full: 350 / 1 s = 350 for Sun, 250 / 4 s = 62.5
    // for Flower. It is worked out once, so a later setLife changes lifetimes but not this rate.
    p->emissionRate_ = static_cast<float>(p->total_) / p->life_;
    p->particles_.reserve(static_cast<size_t>(p->total_));
    p->autorelease();
    return p;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::setTexture(Texture* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again and this
    // system holds its last reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    changed();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // An interval of 0 asks for a call every frame.
    scheduleKeyed(SelectorKey{1}, [this](float dt) { tick(dt); }, 0);
}

float ParticleSystem::random11() {
    // xorshift64*: cheap, and apart from the game's own random numbers.
    rng_ ^= rng_ >> 12;
    // The shifts would keep a zero state at zero for ever, so the seed must not be zero. Systems
    // share the same seed and so begin with the same sequence.
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits, which a float holds exactly, give a fraction in [0, 1), stretched to [-1,
    // 1); 1 itself is never returned.
    return static_cast<float>((r >> 40) / static_cast<double>(1ull << 24)) * 2 - 1;
}

void ParticleSystem::emit() {
    Particle p{};
    p.timeLeft = std::max(0.0f, life_ + lifeVar_ * random11());
    // A variance larger than the life can leave no lifetime. Such a particle is dropped before the
    // divisions below, though tick still counts it as a birth.
    if (p.timeLeft <= 0) return;
    p.pos = position_;  // where the emitter stands now, in the parent's space
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = std::clamp(startColor_[i] + startColorVar_[i] * random11(), 0.0f, 1.0f);
    p.r = c[0], p.g = c[1], p.b = c[2], p.a = c[3];
    p.dr = (endColor_[0] - c[0]) / p.timeLeft;
    p.dg = (endColor_[1] - c[1]) / p.timeLeft;
    p.db = (endColor_[2] - c[2]) / p.timeLeft;
    p.da = (endColor_[3] - c[3]) / p.timeLeft;
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    // A negative end size means the particle keeps its starting size.
    p.deltaSize = endSize_ < 0 ? 0 : (endSize_ - p.size) / p.timeLeft;
    const float angle = (angle_ + angleVar_ * random11()) * std::numbers::pi_v<float> / 180;
    const float speed = speed_ + speedVar_ * random11();
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    // Its first frame of motion is the one being ticked.
    p.pending = static_cast<uint32_t>(steps_.size());
    // `pending` is right only because tick calls this before appending the current step: with 3
    // steps stored it is 3, the index that step is about to get.
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, const Step& step) const {
    const float dt = step.dt;
    Vec2 offset = p.pos - step.emitter;
    const float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // A newborn sits exactly on the emitter, where no direction exists; a zero vector avoids
    // dividing by zero and leaves only gravity to act.
    Vec2 radial = len > 0 ? offset * (1.0f / len) : Vec2{};
    // The outward unit vector turned a quarter counterclockwise, (1, 0) to (0, 1). It must be
    // taken before `radial` is scaled by its own acceleration.
    const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
    radial = radial * p.radialAccel;
    p.dir = p.dir + (radial + tangential + Vec2{0, gravityY_}) * dt;
    p.pos = p.pos + p.dir * dt;
    p.r += p.dr * dt, p.g += p.dg * dt, p.b += p.db * dt, p.a += p.da * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
}

void ParticleSystem::catchUp() {
    for (Particle& p : particles_) {
        // Starting at `pending` keeps a particle from being moved by frames that passed before its
        // birth.
        for (size_t k = p.pending; k < steps_.size(); ++k) advance(p, steps_[k]);
        // The list is about to be emptied, so indices start over at 0.
        p.pending = 0;
    }
    steps_.clear();
}

void ParticleSystem::tick(float dt) {
    // Moving particles change the picture; so does the last one going.
    if (!particles_.empty()) changed();
    if (active_ && emissionRate_ > 0) {
        const float rate = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // Leftover time carries over: at 350 a second, a frame of 1/60 s is worth 5.83 births, so
        // 5 are emitted and the rest waits. While the system is full the counter keeps growing,
        // and freed places are refilled without delay.
        while (static_cast<int>(particles_.size()) < total_ && emitCounter_ > rate) {
            emit();
            changed();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // Checked after emitting, so even a duration of 0 gets one tick of emission.
        if (duration_ >= 0 && elapsed_ >= duration_) active_ = false;
    }
    steps_.push_back({dt, position_});
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // The last particle fills the gap, and `i` stays put because that particle has not
            // been aged yet in this tick.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        ++i;
    }
    // A system that emits for ever and is never drawn keeps no endless list.
    constexpr size_t kMostSteps = 240;
    if (particles_.empty()) steps_.clear();
    else if (steps_.size() >= kMostSteps) catchUp();
    // Removal can destroy this system, so it has to stay the last thing done here.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    // Returning early leaves the steps stored; tick limits how many can gather.
    if (particles_.empty() || !texture_ || !texture_->loaded()) return;
    catchUp();
    // Particles live in the parent's space, so that a moving emitter leaves a trail.
    const Affine parentWorld = world * nodeToParentTransform().inverse();
    // Taking out the node's own transform also took out its scale, so it is put back by hand. At
    // scale 2, a particle of size 30 that is 10 points from the emitter is drawn 20 points away
    // with a half-side of 30.
    const float scale = scaleX_;
    std::vector<Vertex> v;
    v.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        // Stepped colours can overshoot their end values, and converting an out-of-range float to
        // a byte is undefined, hence the clamp.
        auto ch = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255); };
        const Color4B c{ch(p.r), ch(p.g), ch(p.b), static_cast<uint8_t>(ch(p.a) * opacity / 255)};
        const float h = p.size * scale / 2;
        // Scale the particle's distance from the emitter with the system.
        const Vec2 at = position_ + (p.pos - position_) * scale;
        const Vec2 bl = parentWorld.apply({at.x - h, at.y - h}), br = parentWorld.apply({at.x + h, at.y - h}),
                   tl = parentWorld.apply({at.x - h, at.y + h}), tr = parentWorld.apply({at.x + h, at.y + h});
        // Corners go bottom left, bottom right, top left, top right, with the texture's second
        // coordinate 1 at the bottom.
        v.push_back({bl.x, bl.y, 0, 1, c});
        v.push_back({br.x, br.y, 1, 1, c});
        v.push_back({tl.x, tl.y, 0, 0, c});
        v.push_back({tr.x, tr.y, 1, 0, c});
    }
    renderer.drawQuads(texture_, v.data(), static_cast<int>(particles_.size()), Blend::Additive);
}

void ParticleSystem::describe(JsonWriter& json) const {
    Node::describe(json);
    json.field("picture", texture_ ? texture_->name() : std::string())
        .field("preset", preset_ == Preset::Sun ? "sun" : "flower")
        .field("active", active_)
        .field("particles", particleCount());
}

// Holds a reference to the shared picture but does no drawing with it: child systems draw with
// their own textures. Without a director the node simply has no texture.
ParticleBatchNode* ParticleBatchNode::create(const std::string& picture, int capacity) {
    auto* b = new ParticleBatchNode();
    (void)capacity;  // a starting size only
    if (Director* d = Director::get()) {
        b->texture_ = d->textures().get(picture);
        b->texture_->retain();
    }
    b->autorelease();
    return b;
}

ParticleBatchNode::~ParticleBatchNode() {
    if (texture_) texture_->release();
}

void ParticleBatchNode::describe(JsonWriter& json) const {
    Node::describe(json);
    json.field("picture", texture_ ? texture_->name() : std::string());
}

}  // namespace engine
