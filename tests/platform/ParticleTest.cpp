// Particles move every frame whether or not anything draws them: a system
// drawn only now and then shows exactly what one drawn every frame shows.
#include "platform/Particle.h"
#include "support/HeadlessFixture.h"
#include "support/RecordingRenderer.h"

#include <vector>

using namespace engine;
using nvtest::drawnBy;
using nvtest::sameBits;

namespace {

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
        {"sun for ever", ParticleSystem::Preset::Sun, -1, 650},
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
        std::vector<Vertex> a;
        int compared = 0;
        for (int i = 0; i < c.frames; ++i) {
            // A moving emitter: the particles' pull depends on where it stood each frame.
            if (i % 40 == 10) {
                for (ParticleSystem* p : {everyFrame, seldom}) p->setPosition(300.0f + i, 500.0f - i / 2.0f);
            }
            director().tick();
            a = drawnBy(everyFrame);
            if (i % 300 == 299 || i == c.frames - 1) {
                const std::vector<Vertex> b = drawnBy(seldom);
                ASSERT_EQ(everyFrame->particleCount(), seldom->particleCount()) << "frame " << i;
                ASSERT_TRUE(sameBits(a, b)) << "frame " << i;
                compared += !b.empty();
            }
        }
        EXPECT_GT(compared, 0) << "some draw had particles to compare";
    }
}

}  // namespace
