// The SDL backend without a display: drawing goes to a software renderer on a
// memory surface, so positions, colours and batching are read back as pixels.
#include "support/PlatformTestSupport.h"
#include "platform/SdlBackend.h"
#include "platform/Texture.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace {

// Draws through SdlRenderer into a surface in memory and compares single pixels; the window fit,
// the tick counter and the picture loaders are checked beside it. SurfaceTarget opens the surface,
// an SDL renderer on it and the objects under test. A drawing test fills corners with quad in
// design units, 720 by 1280 with y up, calls drawQuads between beginFrame and endFrame, then reads
// pixels, whose y runs down. On the default 360 by 640 surface one pixel covers two design units
// each way.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Lets a failed comparison print the colour; it has to stand in Rgb's own namespace for the test
// library to find it.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Four corners from a design rectangle, in the renderer's order.
void quad(Vertex* v, float x, float y, float w, float h, Color4B c) {
    // Order: bottom left, bottom right, top left, top right. The second texture coordinate is 1 at
    // the bottom and 0 at the top, because design y runs up while picture rows run down.
    v[0] = {x, y, 0, 1, c};
    v[1] = {x + w, y, 1, 1, c};
    v[2] = {x, y + h, 0, 0, c};
    v[3] = {x + w, y + h, 1, 0, c};
}

// Owns one surface and everything built on it. A test wanting another output size calls TearDown
// and then open again.
class SurfaceTarget : public ::testing::Test {
protected:
    void open(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        // Both objects work on sdl_ without owning it, so they must be gone before it is
        // destroyed.
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        loader_ = std::make_unique<SdlImageLoader>(sdl_);
    }
    void SetUp() override { open(360, 640); }
    void TearDown() override {
        // The loader goes first because its textures belong to the SDL renderer, and the surface
        // last because that renderer draws into it.
        loader_.reset();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Rgb pixel(int x, int y) const {
        // A row is found by bytes, since pitch may be more than four times the width. y counts
        // from the top here, against the design's direction.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r, g, b;
        SDL_GetRGB(p, surface_->format, &r, &g, &b);
        return {r, g, b};
    }
    // A picture file made on the spot: top half `top`, bottom half `bottom`.
    std::string writePicture(const std::string& name, int w, int h, Rgb top, Rgb bottom) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // With an odd height the lower half takes the spare row: 5 gives 2 and 3.
        SDL_Rect upper{0, 0, w, h / 2}, lower{0, h / 2, w, h - h / 2};
        SDL_FillRect(s, &upper, SDL_MapRGB(s->format, Uint8(top.r), Uint8(top.g), Uint8(top.b)));
        SDL_FillRect(s, &lower, SDL_MapRGB(s->format, Uint8(bottom.r), Uint8(bottom.g), Uint8(bottom.b)));
        const std::string path = dir_ / name;
        // The file extension picks the format. JPEG is lossy, so its colours can only be compared
        // with some tolerance.
        const bool jpeg = name.ends_with(".jpg");
        const int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(rc, 0) << IMG_GetError();
        return path;
    }

    nvtest::TempDir dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlImageLoader> loader_;
};

}  // namespace

// Window shapes: where the design area sits, that its corners map exactly,
// and which touches fall in the bars.
TEST(DesignFit, KeepsTheDesignAreaWholeAndCentredWithBarsOrStretchesIt) {
    struct Case {
        const char* what;
        int w, h;
        bool stretch;
        DesignFit want;
        // Window points, y down, at which touchAt must give nothing.
        std::vector<std::pair<float, float>> inBars;
    } cases[] = {
        {"the design's own shape has no bars", 360, 640, false, {0, 0, 360, 640}, {{-1, 10}, {360, 10}, {10, 640}}},
        {"landscape: bars left and right", 1200, 675, false, {410, 0, 380, 675}, {{0, 300}, {409.5f, 0}, {790, 674}}},
        {"too tall: bars above and below", 720, 1600, false, {0, 160, 720, 1280}, {{360, 0}, {0, 159.9f}, {719, 1440}}},
        {"nearly the shape: a one-pixel bar", 708, 1260, false, {0, 0, 708, 1259}, {{300, 1259.5f}}},
        {"stretched: the whole window", 1200, 675, true, {0, 0, 1200, 675}, {{-0.5f, 10}, {1200, 10}}},
        {"no size at all", 0, 0, false, {0, 0, 1, 1}, {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tighter side sets the scale and the other is rounded: 675 high gives 675 * 720 /
        // 1280 = 379.7, so 380 wide with bars of (1200 - 380) / 2 = 410. At 708 x 1260 the height
        // is 1259; the one spare row halves to 0 above, so the bar is below. An empty window
        // becomes 1 x 1, which keeps the scale finite.
        const DesignFit fit = DesignFit::of(c.w, c.h, c.stretch);
        EXPECT_EQ(fit, c.want);
        // toDesign turns y over: the window's top left is the design's (0, 1280).
        const Vec2 topLeft = fit.toDesign(static_cast<float>(fit.x), static_cast<float>(fit.y));
        const Vec2 bottomRight = fit.toDesign(static_cast<float>(fit.x + fit.w), static_cast<float>(fit.y + fit.h));
        EXPECT_EQ(topLeft, Vec2(0, 1280));
        EXPECT_EQ(bottomRight, Vec2(720, 0));
        const std::optional<Vec2> centre = fit.touchAt(fit.x + fit.w / 2.0f, fit.y + fit.h / 2.0f);
        ASSERT_TRUE(centre.has_value());
        EXPECT_FLOAT_EQ(centre->x, 360);
        EXPECT_FLOAT_EQ(centre->y, 640);
        // Left and top edges belong to the area, right and bottom do not: at 360 wide, x = 0 is a
        // touch and x = 360 is in the table of bars.
        EXPECT_TRUE(fit.touchAt(static_cast<float>(fit.x), static_cast<float>(fit.y)).has_value()) << "the corner";
        for (const auto& [x, y] : c.inBars) EXPECT_FALSE(fit.touchAt(x, y).has_value()) << x << "," << y;
    }
    // Stretched, a landscape window squashes: a point a third across stays a third across.
    const Vec2 p = DesignFit::of(1200, 675, true).toDesign(400, 225);
    // 400 of 1200 is a third of 720. The point is a third down from the top, hence two thirds up
    // in design units.
    EXPECT_FLOAT_EQ(p.x, 240);
    EXPECT_FLOAT_EQ(p.y, 1280.0f * 2 / 3);
}

TEST(FixedStep, CountsWholeTicksAndDropsLongStalls) {
    constexpr double f = 1.0 / 60.0;
    struct Case {
        const char* what;
        std::vector<double> elapsed;
        std::vector<int> ticks;
    } cases[] = {
        {"one frame", {f}, {1}},
        {"half frames add up", {f / 2, f / 2, f / 2}, {0, 1, 0}},
        {"vsync jitter stays one tick a frame", {f - 0.0003, f + 0.0003, f - 0.0002, f + 0.0004}, {1, 1, 1, 1}},
        {"a 120 Hz display ticks every other frame", {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
        {"five frames late is caught up", {5 * f}, {5}},
        {"a long stall is five ticks and the rest dropped", {2.0, f / 2, f / 2}, {5, 0, 1}},
        {"just over five frames drops the rest too", {6.5 * f, f / 2}, {5, 0}},
        {"time going backwards counts as nothing", {-1.0, f}, {0, 1}},
    };
    for (const Case& c : cases) {
        // A new counter for each case, since the leftover time of one would change the ticks of
        // the next.
        FixedStep step;
        std::vector<int> got;
        // Time short of a tick is carried on: f / 2 twice gives 0, then 1. A frame 0.3 ms short
        // still counts as a tick, which keeps jitter from giving 0 and then 2. Over five ticks the
        // remainder goes as well: after 6.5 frames, a further half frame gives 0.
        for (double e : c.elapsed) got.push_back(step.advance(e));
        EXPECT_EQ(got, c.ticks) << c.what;
    }
}

TEST(FixedStep, ASleepThroughQuietTicksRunsThemAllOnWaking) {
    constexpr double f = 1.0 / 60.0;
    FixedStep step;
    // The second argument raises the limit for this one call, so a planned sleep of 40 ticks is
    // not mistaken for a stall. The 0.0007 s over stays as leftover and completes the short frame
    // that follows.
    EXPECT_EQ(step.advance(40 * f + 0.0007, 40 + FixedStep::kMaxTicks), 40) << "a millisecond late";
    EXPECT_EQ(step.advance(f - 0.0007), 1) << "the late part counts towards the next tick";
    // Three seconds are 180 ticks; the limit of 40 + 5 leaves 45 and the rest is dropped.
    EXPECT_EQ(step.advance(3.0, 40 + FixedStep::kMaxTicks), 45) << "a stall is still cut short";
    // Woken by input: the last tick due waits until the input is queued.
    EXPECT_EQ(step.advance(12 * f, 40), 12);
    // The returned tick comes out again on the next advance, even with no time passed, and just
    // once: the half frame after it gives 0.
    step.giveBack(1);
    EXPECT_EQ(step.advance(0), 1);
    EXPECT_EQ(step.advance(f / 2), 0);
}

TEST(FixedStep, ManyFramesMakeAsManyTicks) {
    // A sixtieth has no exact binary form; over 6000 steps the rounding must neither lose a tick
    // nor add one.
    FixedStep step;
    int total = 0;
    for (int i = 0; i < 6000; ++i) total += step.advance(1.0 / 60.0);
    EXPECT_EQ(total, 6000);
}

TEST_F(SurfaceTarget, DesignAreaFillsTheOutputWithYUp) {
    renderer_->beginFrame();
    Vertex v[4];
    // On this surface the quarter covers pixels 0 to 179 across and 320 to 639 down. The samples
    // lie two or three pixels from its edges, on both sides.
    quad(v, 0, 0, 360, 640, {255, 0, 0, 255});  // the bottom-left quarter of the design
    // Without a texture the quad is filled with its vertex colour.
    renderer_->drawQuads(nullptr, v, 1, Blend::Alpha);
    renderer_->endFrame();
    EXPECT_EQ(pixel(2, 637), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(177, 322), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(182, 322), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(177, 317), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(2, 2), (Rgb{0, 0, 0}));
}

// A quad over the whole design area and far past it, on a landscape output.
TEST_F(SurfaceTarget, TheDesignAreaKeepsItsShapeWithBarsOrIsStretchedOverAll) {
    // SetUp has already opened 360 by 640; that one is freed first, because open overwrites the
    // pointers.
    TearDown();
    open(200, 100);
    const Rgb blue{0, 0, 255}, black{0, 0, 0};
    struct Case {
        bool stretch;
        std::vector<std::pair<std::pair<int, int>, Rgb>> pixels;
    } cases[] = {
        {true, {{{0, 0}, blue}, {{199, 0}, blue}, {{0, 99}, blue}, {{199, 99}, blue}, {{100, 50}, blue}}},
        // 56 pixels wide, from 72: the bars stay black whatever reaches past.
        {false, {{{71, 50}, black}, {{72, 0}, blue}, {{127, 99}, blue}, {{128, 50}, black}, {{0, 0}, black}}},
    };
    // The stretched case runs first and paints the whole surface blue, so the second also proves
    // that the bars are cleared to black and not just left alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stretch ? "stretched" : "kept at its shape");
        renderer_->setStretch(c.stretch);
        renderer_->beginFrame();
        Vertex v[4];
        // Reaches 300 units past the design on every side. At 56 pixels for 720 units that is
        // about 23 pixels into each bar, so without clipping, pixels 71 and 128 would turn blue.
        quad(v, -300, -300, 1320, 1880, {0, 0, 255, 255});
        renderer_->drawQuads(nullptr, v, 1, Blend::Alpha);
        renderer_->endFrame();
        for (const auto& [at, colour] : c.pixels) EXPECT_EQ(pixel(at.first, at.second), colour) << at.first << "," << at.second;
    }
}

TEST_F(SurfaceTarget, PicturesStandUprightAndVertexColoursTintThem) {
    const std::string png = writePicture("updown.png", 16, 16, {255, 0, 0}, {0, 0, 255});
    TextureCache cache(*loader_, dir_.path());
    Texture* t = cache.get("updown.png");
    ASSERT_TRUE(t->loaded());
    EXPECT_EQ(t->width(), 16);
    renderer_->beginFrame();
    Vertex v[8];
    // The quad is as tall as the design, so the picture's red top half must fill the upper 320
    // rows. Pixels at 100 and 540 down would swap colours if it were drawn upside down.
    quad(v, 0, 0, 360, 1280, {255, 255, 255, 255});
    quad(v + 4, 360, 0, 360, 1280, {0, 255, 255, 255});  // a cyan tint takes the red out
    // Two quads in one call: the count is in quads, with four corners to each.
    renderer_->drawQuads(t, v, 2, Blend::Alpha);
    renderer_->endFrame();
    EXPECT_EQ(pixel(90, 100), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(90, 540), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(270, 100), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(270, 540), (Rgb{0, 0, 255}));
}

TEST_F(SurfaceTarget, BlendModes) {
    renderer_->beginFrame();
    Vertex v[8];
    quad(v, 0, 0, 720, 1280, {255, 0, 0, 255});
    quad(v + 4, 0, 0, 360, 1280, {0, 255, 0, 255});
    renderer_->drawQuads(nullptr, v, 2, Blend::Additive);
    // The corners are refilled within the frame, so drawQuads must have taken the first ones
    // already and not read v again at endFrame.
    quad(v, 360, 0, 360, 640, {255, 255, 255, 128});
    renderer_->drawQuads(nullptr, v, 1, Blend::Alpha);
    renderer_->endFrame();
    EXPECT_EQ(pixel(90, 300), (Rgb{255, 255, 0}));  // red plus green
    EXPECT_EQ(pixel(270, 100), (Rgb{255, 0, 0}));
    // Lies in the bottom right quarter. White at alpha 128 over red: green and blue get 255 * 128
    // / 255 = 128, red gets 128 + 127 = 255.
    const Rgb half = pixel(270, 500);  // half white over red
    EXPECT_EQ(half.r, 255);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_NEAR(half.b, 128, 2);
}

TEST_F(SurfaceTarget, BatchesRunsOfOneTextureAndBlend) {
    writePicture("a.png", 4, 4, {255, 255, 255}, {255, 255, 255});
    writePicture("b.png", 4, 4, {255, 255, 255}, {255, 255, 255});
    TextureCache cache(*loader_, dir_.path());
    Texture* a = cache.get("a.png");
    Texture* b = cache.get("b.png");
    Texture* missing = cache.get("missing.png");
    ASSERT_FALSE(missing->loaded());
    // One quad serves every step, because only texture and blend mode decide where a batch ends.
    Vertex v[4];
    quad(v, 10, 10, 10, 10, {255, 255, 255, 255});
    struct Step {
        Texture* texture;
        Blend blend;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int batches;
    } cases[] = {
        {"one texture", {{a, Blend::Alpha}, {a, Blend::Alpha}, {a, Blend::Alpha}}, 1},
        {"textures alternate", {{a, Blend::Alpha}, {b, Blend::Alpha}, {a, Blend::Alpha}}, 3},
        {"blend changes", {{a, Blend::Alpha}, {a, Blend::Additive}}, 2},
        {"plain colour and an unloaded picture are the same", {{nullptr, Blend::Alpha}, {missing, Blend::Alpha}}, 1},
        {"nothing drawn", {}, 0},
    };
    // Drawing order is kept, so a, b, a makes three batches; joining the two a runs would paint
    // them out of turn. A null texture and one that failed to load both mean plain colour and
    // share a batch.
    for (const Case& c : cases) {
        renderer_->beginFrame();
        for (const Step& s : c.steps) renderer_->drawQuads(s.texture, v, 1, s.blend);
        renderer_->endFrame();
        // Read after endFrame, when the last run has been sent too. The count starts afresh with
        // each frame, as the empty case at the end expects 0.
        EXPECT_EQ(renderer_->batchesThisFrame(), c.batches) << c.what;
    }
}

TEST_F(SurfaceTarget, LoaderReadsPngAndJpegAndRefusesTheRest) {
    writePicture("p.png", 12, 8, {0, 0, 0}, {0, 0, 0});
    writePicture("j.jpg", 20, 10, {0, 0, 0}, {0, 0, 0});
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the loader opens the file.
        std::ofstream(dir_ / "junk.png") << "not a picture";
    }
    struct Case {
        const char* file;
        bool ok;
        int w, h;
    } cases[] = {
        {"p.png", true, 12, 8},
        {"j.jpg", true, 20, 10},
        {"junk.png", false, 0, 0},
        {"absent.png", false, 0, 0},
    };
    for (const Case& c : cases) {
        ImageLoader::Image img;
        // A refused file must leave the image as it was built: no size and no handle.
        EXPECT_EQ(loader_->load(dir_ / c.file, img), c.ok) << c.file;
        EXPECT_EQ(img.width, c.w) << c.file;
        EXPECT_EQ(img.height, c.h) << c.file;
        EXPECT_EQ(img.handle != nullptr, c.ok) << c.file;
        // Each successful load is paired with an unload, which is what brings the count back to 0
        // below.
        if (img.handle) loader_->unload(img.handle);
    }
    EXPECT_EQ(loader_->loadedCount(), 0);
}

TEST_F(SurfaceTarget, TexturesOutlivingTheLoaderAreNotFreedTwice) {
    writePicture("p.png", 4, 4, {0, 0, 0}, {0, 0, 0});
    ImageLoader::Image first, second;
    ASSERT_TRUE(loader_->load(dir_ / "p.png", first));
    // Loading the same file twice gives two pictures to free; the loader does not share them.
    ASSERT_TRUE(loader_->load(dir_ / "p.png", second));
    EXPECT_EQ(loader_->loadedCount(), 2);
    // From here both handles stand for textures already freed. unload has to recognise that and do
    // nothing, and the count must stay at 0.
    loader_->unloadAll();
    EXPECT_EQ(loader_->loadedCount(), 0);
    // The cache's late clean-up after the window went: nothing to do, nothing freed twice.
    loader_->unload(first.handle);
    loader_->unload(second.handle);
    EXPECT_EQ(loader_->loadedCount(), 0);
}

namespace {

// The software path's pictures: decoded with libpng and libjpeg, premultiplied.
TEST_F(SurfaceTarget, PicturesForTheSoftwareRendererArePremultipliedAndKnowWhenTheyAreOpaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // Premultiplied by 128 / 255, the colour 200, 100, 50 becomes 100, 50, 25, which is 0x64,
    // 0x32, 0x19 behind the alpha 0x80.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 128));
    const std::string half = dir_ / "half.png";
    ASSERT_EQ(IMG_SavePNG(s, half.c_str()), 0);
    SDL_FreeSurface(s);
    const std::string jpeg = writePicture("solid.jpg", 8, 8, {90, 90, 90}, {90, 90, 90});
    const std::string png = writePicture("solid.png", 8, 8, {10, 20, 30}, {10, 20, 30});
    // The first 60 bytes keep the PNG signature and header chunk, 33 bytes together, so the file
    // looks right until its pixels are decoded.
    nvtest::writeFile(dir_ / "broken.png", nvtest::readFile(png).substr(0, 60));
    nvtest::writeFile(dir_ / "notes.png", "not a picture at all");

    SdlPictureLoader loader;
    struct Case {
        std::string file;
        // opaque is read only for files that decode.
        bool decodes, opaque;
        uint32_t first;  // premultiplied 0xAARRGGBB, give or take one step of rounding per channel
    };
    const Case cases[] = {
        {half, true, false, 0x80643219u},
        {png, true, true, 0xFF0A141Eu},
        {jpeg, true, true, 0xFF5A5A5Au},
        {dir_ / "broken.png", false, false, 0},
        {dir_ / "notes.png", false, false, 0},
        {dir_ / "missing.png", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The caller holds the decoded picture until it gives it back with unload, which happens
        // at the end of the round.
        void* handle = loader.decode(c.file);
        EXPECT_EQ(handle != nullptr, c.decodes);
        if (!handle) continue;
        // decode returns an untyped handle; for this loader it points to a SoftwarePicture.
        const auto* p = static_cast<SoftwarePicture*>(handle);
        EXPECT_EQ(p->opaque, c.opaque);
        ASSERT_FALSE(p->texels.empty());
        // Alpha, red, green and blue are compared one by one. A difference of one in a high
        // channel would be huge in the whole number, and both rounding and JPEG can shift a
        // channel slightly.
        for (int shift : {24, 16, 8, 0}) {
            const int got = static_cast<int>(p->texels[0] >> shift & 0xFF), want = static_cast<int>(c.first >> shift & 0xFF);
            EXPECT_NEAR(got, want, 2) << "channel at bit " << shift;
        }
        loader.unload(handle);
    }
    EXPECT_EQ(loader.loadedCount(), 0);
    ImageLoader::Image size;
    // Unlike decode, load reports the size and makes no pixels, so there is no handle to unload.
    EXPECT_TRUE(loader.load(half, size));
    EXPECT_EQ(size.width, 4);
    EXPECT_EQ(size.height, 2);
    EXPECT_EQ(size.handle, nullptr) << "the size alone, the pixels when drawn";
    EXPECT_FALSE(loader.load(dir_ / "notes.png", size));
}

}  // namespace

namespace {

// Over SDL's software renderer the surface keeps its pixels: a kept frame
// clears and redraws only the clipped area.
TEST_F(SurfaceTarget, AKeptFrameRedrawsOnlyInsideItsClip) {
    renderer_->setKeepFrame(true);
    // The rest of the test depends on the old pixels still being there, so this is checked first.
    EXPECT_TRUE(renderer_->keepsFrame());
    Vertex v[4];
    renderer_->beginFrame();
    quad(v, 0, 0, 720, 1280, {0, 255, 0, 255});
    renderer_->drawQuads(nullptr, v, 1, Blend::Alpha);
    renderer_->endFrame();
    renderer_->beginKeptFrame();
    // The clip is in design units: this quarter is pixels 0 to 179 across and 320 to 639 down,
    // with the inside sample in it and the outside one not.
    renderer_->clipTo(Rect(0, 0, 360, 640));  // the bottom-left quarter
    // The quad covers the whole design, so only the clip can keep the far corner green. At half
    // alpha it also shows what lay beneath: without the clearing, about half the old green would
    // remain inside.
    quad(v, 0, 0, 720, 1280, {255, 0, 0, 128});
    renderer_->drawQuads(nullptr, v, 1, Blend::Alpha);
    renderer_->endFrame();
    const Rgb inside = pixel(20, 620), outside = pixel(340, 20);
    EXPECT_EQ(outside, (Rgb{0, 255, 0})) << "outside the clip stays as it was";
    EXPECT_NEAR(inside.r, 128, 2) << "inside: cleared to black, then the half-red quad";
    EXPECT_EQ(inside.g, 0);
}

}  // namespace
