// Particles move every frame whether or not anything draws them: a system
// drawn only now and then shows exactly what one drawn every frame shows.
#include "platform/Particle.h"
#include "platform/Renderer.h"
#include "support/HeadlessFixture.h"

#include <cstring>
#include <vector>

using namespace engine;

namespace {

// Keeps the vertices of the last quads drawn.
class RecordingRenderer final : public Renderer {
public:
    void beginFrame() override {}
    void drawQuads(const Texture*, const Vertex* v, int quadCount, Blend) override {
        last.assign(v, v + 4 * quadCount);
    }
    void endFrame() override {}
    std::vector<Vertex> last;
};

bool sameBits(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

class ParticleTest : public nvtest::HeadlessFixture {};

TEST_F(ParticleTest, ADrawShowsTheSameParticlesHoweverSeldomItComes) {
    struct Case {
        const char* what;
        ParticleSystem::Preset preset;
        float duration;  // negative: for ever
        int frames;
    };
    // A burst that ends, and systems that emit for ever through many frames
    // without a draw (more than a short history of frames holds).
    const Case cases[] = {
        {"flower burst", ParticleSystem::Preset::Flower, 0.5f, 90},
        {"flower for ever", ParticleSystem::Preset::Flower, -1, 700},
        {"sun for ever", ParticleSystem::Preset::Sun, -1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = startScene();
        Texture* picture = director().textures().get("gem/gem0.png");
        ParticleSystem* everyFrame = ParticleSystem::create(c.preset, picture);
        ParticleSystem* seldom = ParticleSystem::create(c.preset, picture);
        for (ParticleSystem* p : {everyFrame, seldom}) {
            p->setDuration(c.duration);
            p->setPosition(300, 500);
            scene->addChild(p);
        }
        RecordingRenderer a, b;
        int compared = 0;
        for (int i = 0; i < c.frames; ++i) {
            // A moving emitter: the particles' pull depends on where it stood each frame.
            if (i % 40 == 10) {
                for (ParticleSystem* p : {everyFrame, seldom}) p->setPosition(300.0f + i, 500.0f - i / 2.0f);
            }
            director().tick();
            everyFrame->draw(a, Affine{}, 255);
            if (i % 97 == 96 || i == c.frames - 1) {
                seldom->draw(b, Affine{}, 255);
                ASSERT_EQ(everyFrame->particleCount(), seldom->particleCount()) << "frame " << i;
                ASSERT_TRUE(sameBits(a.last, b.last)) << "frame " << i;
                compared += !b.last.empty();
            }
        }
        EXPECT_GT(compared, 0) << "some draw had particles to compare";
    }
}

}  // namespace
