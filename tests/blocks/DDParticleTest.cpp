// The particle bursts: preset, picture, size, place, and that they end and go
// by themselves.
#include "blocks/DDParticle.h"
#include "platform/Json.h"
#include "platform/Particle.h"
#include "support/HeadlessFixture.h"
#include "support/Json.h"

#include <string>

using namespace engine;

namespace {

// Gives the textures, the scene and the frame stepping that the bursts need.
class DDParticleTest : public nvtest::HeadlessFixture {};

// The describe call writes members into an object that is already open, hence the begin and end
// around it. With no preset member the whole description is returned, so a failed comparison
// prints what the system really held.
std::string presetOf(const ParticleSystem* p) {
    JsonWriter json;
    json.beginObject();
    p->describe(json);
    json.endObject();
    const nvtest::Json described = nvtest::parseJson(json.str());
    return described.contains("preset") ? described["preset"].get<std::string>() : described.dump();
}

TEST_F(DDParticleTest, BurstsStandAtTheirPointWithTheirPreset) {
    Texture* snow = director().textures().get("snowflakes.png");
    struct Case {
        int x, y, kind;
        Texture* texture;  // null: the first form, with "fire.png"
        const char* preset;
        const char* picture;
    } cases[] = {
        {61, 181, 0, nullptr, "sun", "fire.png"},
        {-3, 900, 1, nullptr, "flower", "fire.png"},
        {361, 481, 1, snow, "flower", "snowflakes.png"},
        {0, 0, 0, snow, "sun", "snowflakes.png"},
    };
    for (const Case& c : cases) {
        DDParticle d(c.x, c.y, c.kind);
        // The two overloads differ only in the picture; preset, scale and position are expected to
        // be the same for both.
        ParticleSystem* p = c.texture ? d.getParticle(c.texture) : d.getParticle();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(d.particle, p);
        EXPECT_EQ(presetOf(p), c.preset);
        ASSERT_NE(p->getTexture(), nullptr);
        EXPECT_EQ(p->getTexture()->name(), c.picture);
        EXPECT_FLOAT_EQ(p->getScale(), 2.0f);
        EXPECT_EQ(p->getPosition(), Vec2(static_cast<float>(c.x), static_cast<float>(c.y)));
        EXPECT_EQ(p->getParent(), nullptr) << "the caller adds it";
    }
}

// Steps at 60 frames a second: 24 frames are 0.4 s, still emitting, and 12 more make 0.6 s, when
// emission is over but live particles keep the node in the scene.
TEST_F(DDParticleTest, BurstsEmitForHalfASecondAndRemoveThemselves) {
    // Particles live half a second, give or take the preset's spread, after the last is emitted at 0.5 s.
    struct Case {
        int kind;
        long goneBy;  // frames
    } cases[] = {{0, 96}, {1, 126}};
    Scene* scene = startScene();
    frames(1);
    for (const Case& c : cases) {
        // The reference is needed because the system takes itself out of the scene and is read
        // afterwards. The DDParticle is a temporary, gone at the end of this statement.
        RefPtr<ParticleSystem> p(DDParticle(100, 200, c.kind).getParticle());
        scene->addChild(p.get());
        frames(24);
        EXPECT_TRUE(p->isActive()) << c.kind;
        EXPECT_GT(p->particleCount(), 0) << c.kind;
        frames(12);
        EXPECT_FALSE(p->isActive()) << "emission lasts 0.5 s, kind " << c.kind;
        EXPECT_EQ(p->getParent(), scene) << c.kind;
        // The 36 frames already run count towards goneBy, so kind 0 gets 60 more and kind 1 gets
        // 90.
        frames(c.goneBy - 36);
        EXPECT_EQ(p->getParent(), nullptr) << "removed itself, kind " << c.kind;
        EXPECT_EQ(p->particleCount(), 0);
    }
}

}  // namespace
