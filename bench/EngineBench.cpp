// One frame (update and draw) of a scene of 500 sprites with running actions,
// frames of the game's screens drawn by the software renderer (the home
// screen's also after a frame's sleep, as in the window), and a faded picture.
#include "board/Play.h"
#include "frontend/AppDelegate.h"
#include "frontend/LevelEntry.h"
#include "platform/Action.h"
#include "platform/HeadlessDriver.h"
#include "platform/Runtime.h"
#include "platform/SdlBackend.h"
#include "platform/SoftwareRenderer.h"
#include "platform/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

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

namespace {

// The game drawn by the software renderer into pixels in memory, at the
// window size the game opens with on a 1400-pixel-high screen.
class SoftwareScreen {
public:
    static constexpr int kWidth = 708, kHeight = 1260;
    SoftwareScreen()
        : pixels_(static_cast<size_t>(kWidth) * kHeight),
          renderer_([this] { return PixelTarget{pixels_.data(), kWidth, kHeight, kWidth}; }, {}) {
        Services s;
        s.contentDir = NOMVALE_CONTENT_DIR;
        s.images = &pictures_;
        s.renderer = &renderer_;
        s.virtualEpoch = 1000000;
        director_ = std::make_unique<Director>(s);
        audio_ = makeRecordingAudio(director_->events());
        store_ = makeMemoryStore();
        phone_ = makeDesktopPhoneSide(director_->events(), false);
        social_ = makeSocialPlugin(director_->events());
        director_->attach(audio_.get(), store_.get(), phone_.get(), social_.get());
        driver_ = std::make_unique<HeadlessDriver>(*director_);
    }
    ~SoftwareScreen() {
        driver_.reset();
        director_.reset();
    }
    Director& director() { return *director_; }
    HeadlessDriver& driver() { return *driver_; }
    SoftwareRenderer& renderer() { return renderer_; }
    SdlPictureLoader& pictures() { return pictures_; }

private:
    std::vector<uint32_t> pixels_;
    SdlPictureLoader pictures_;
    SoftwareRenderer renderer_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<PhoneSide> phone_;
    std::unique_ptr<SocialPlugin> social_;
    std::unique_ptr<HeadlessDriver> driver_;
};

}  // namespace

// A whole frame of the busiest play screen (level 155: frozen columns, bombs,
// ice and two animals), its run started, drawn from scratch in software.
static void BM_SoftwareFrameOfLevel155(benchmark::State& state) {
    SoftwareScreen screen;
    Director& d = screen.director();
    if (!openLevelDirectly(155)) {
        state.SkipWithError("level 155 did not open");
        return;
    }
    screen.driver().runFrames(30);
    if (screen.driver().execute("press button/button_ok.png") != "{\"ok\":true}" || !runningPlay() ||
        !runningPlay()->isTouchEnabled()) {
        state.SkipWithError("the run of level 155 did not start");
        return;
    }
    screen.driver().runFrames(60);
    long pixels = 0;
    for (auto _ : state) {
        d.redrawAll();
        if (!d.render()) {
            state.SkipWithError("nothing was drawn");
            return;
        }
        pixels = screen.renderer().pixelsThisFrame();
    }
    // Every pixel at least once, and the board's pictures over the background.
    if (pixels < static_cast<long>(SoftwareScreen::kWidth) * SoftwareScreen::kHeight * 2 ||
        screen.pictures().loadedCount() < 10) {
        state.SkipWithError("the frame did not draw the play screen");
        return;
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["pictures"] = screen.pictures().loadedCount();
}
BENCHMARK(BM_SoftwareFrameOfLevel155)->Unit(benchmark::kMillisecond);

// Frames of the home screen at rest, drawing only what its forever animations
// changed: the title view (the bouncing title, the blinking eyes) or the area
// map (the bouncing letters, the bobbing arrow).
//
// Back to back, a frame finds the last one's code and data in the caches. The
// window sleeps a frame's time between frames, and a frame after such a sleep
// can cost several times as much in every part of it (the tick, the damage,
// the drawing): `asleep` measures those, as the window pays them.
static void homeFrames(benchmark::State& state, bool map, bool asleep) {
    SoftwareScreen screen;
    Director& d = screen.director();
    AppDelegate app;
    d.setApplication(&app);
    d.launch();
    screen.driver().runFrames(300);
    if (map && screen.driver().execute("press button/button_start.png") != "{\"ok\":true}") {
        state.SkipWithError("the map did not open");
        return;
    }
    screen.driver().runFrames(60);
    long drawn = 0, frames = 0;
    double pixels = 0;
    for (auto _ : state) {
        if (asleep) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
            state.ResumeTiming();
        }
        d.tick();
        if (d.render()) {
            ++drawn;
            pixels += static_cast<double>(screen.renderer().pixelsThisFrame());
        }
        ++frames;
    }
    if (drawn == 0) {
        state.SkipWithError("the map's animations drew nothing");
        return;
    }
    state.counters["drawn_frames"] = benchmark::Counter(static_cast<double>(drawn) / static_cast<double>(frames));
    state.counters["pixels_per_drawn_frame"] = pixels / static_cast<double>(drawn);
}
static void BM_SoftwareFrameOfTheTitleView(benchmark::State& state) { homeFrames(state, false, false); }
static void BM_SoftwareFrameOfTheAreaMap(benchmark::State& state) { homeFrames(state, true, false); }
BENCHMARK(BM_SoftwareFrameOfTheTitleView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareFrameOfTheAreaMap)->Unit(benchmark::kMicrosecond);
// 360 frames: one whole round of the title's bounce and of the letters'.
static void BM_SoftwareFrameOfTheTitleViewAfterASleep(benchmark::State& state) { homeFrames(state, false, true); }
static void BM_SoftwareFrameOfTheAreaMapAfterASleep(benchmark::State& state) { homeFrames(state, true, true); }
BENCHMARK(BM_SoftwareFrameOfTheTitleViewAfterASleep)->Unit(benchmark::kMicrosecond)->Iterations(360);
BENCHMARK(BM_SoftwareFrameOfTheAreaMapAfterASleep)->Unit(benchmark::kMicrosecond)->Iterations(360);

// A picture at half opacity, every texel's alpha different, over a kept
// frame: the blend of a fading pop-up or badge.
static void BM_FadedPicture(benchmark::State& state) {
    std::vector<uint32_t> pixels(708 * 1260);
    SoftwareRenderer r([&] { return PixelTarget{pixels.data(), 708, 1260, 708}; }, {});
    SoftwarePicture pic;
    pic.width = 300;
    pic.height = 200;
    for (int i = 0; i < 300 * 200; ++i) pic.texels.push_back(static_cast<uint32_t>(i * 2654435761u));
    preparePicture(pic);
    struct Handed final : public ImageLoader {
        SoftwarePicture* p = nullptr;
        bool load(const std::string&, Image& out) override {
            out = {p->width, p->height, p};
            return true;
        }
        void unload(void*) override {}
    } h;
    h.p = &pic;
    TextureCache cache(h, "");
    Texture* t = cache.get("p");
    const Color4B c{255, 255, 255, 128};
    Vertex v[4] = {{100, 100, 0, 1, c}, {400, 100, 1, 1, c}, {100, 300, 0, 0, c}, {400, 300, 1, 0, c}};
    r.beginFrame();
    r.endFrame();
    for (auto _ : state) {
        r.beginKeptFrame();
        r.clipTo(Rect(100, 100, 300, 200));
        r.drawQuads(t, v, 1, Blend::Alpha);
        r.endFrame();
        benchmark::DoNotOptimize(pixels.data());
    }
    // Over the black of the first frame, the picture shows wherever it was drawn.
    const auto shown = std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
    if (shown < 290 * 190) state.SkipWithError("the faded picture was not drawn over its area");
    state.counters["pixels"] = static_cast<double>(shown);
}
BENCHMARK(BM_FadedPicture)->Unit(benchmark::kMicrosecond);
