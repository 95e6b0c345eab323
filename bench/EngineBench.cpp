// One frame (update and draw) of a scene of 500 sprites with running actions.
#include "platform/Action.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"

#include <benchmark/benchmark.h>

using namespace engine;

static void BM_FrameOf500Sprites(benchmark::State& state) {
    RuntimeOptions o;
    o.contentDir = NOMVALE_CONTENT_DIR;
    o.clock = 1000000;
    HeadlessRuntime runtime(o);
    Director& d = runtime.director();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    SpriteBatchNode* batch = SpriteBatchNode::create("gem/gem0.png", 500);
    scene->addChild(batch);
    for (int i = 0; i < 500; ++i) {
        Sprite* s = Sprite::createWithTexture(batch->getTexture());
        s->setPosition(static_cast<float>(i % 25) * 28, static_cast<float>(i / 25) * 60);
        batch->addChild(s);
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5, {10, 0}), EaseElasticOut::create(MoveBy::create(0.5, {-10, 0})))));
        s->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.3, 100), FadeTo::create(0.3, 255))));
    }
    d.drawFrame();
    for (auto _ : state) {
        d.drawFrame();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameOf500Sprites)->Unit(benchmark::kMicrosecond);
