// The software renderer: what a quad puts in the pixels, and that redrawing
// only the damaged areas of a kept frame gives exactly the frame a whole
// redraw gives (no stale pixels, no seams).
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Particle.h"
#include "platform/SoftwareRenderer.h"
#include "platform/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace engine;

namespace {

// Pictures made up from their names: "solid-RRGGBB-W-H" (opaque),
// "pattern-W-H" (texels of every alpha, different everywhere) and
// "framed-W-H-M" (a pattern inside a wholly transparent margin M wide).
class PatternLoader final : public ImageLoader {
public:
    bool load(const std::string& path, Image& out) override {
        // The size comes from the name alone, so no file is opened. A name that fits no pattern
        // has width 0 and the load fails.
        const Shape s = shapeOf(path);
        if (s.w <= 0) return false;
        out.width = s.w;
        out.height = s.h;
        // The handle stays null here because decodesLate() is true: the texels come from decode(),
        // and the decode counts in the tests rest on that split.
        out.handle = nullptr;
        return true;
    }
    // Frees what decode() allocated. The handle arrives as a void pointer, so the cast must name
    // the type that decode() created.
    void unload(void* handle) override {
        delete static_cast<SoftwarePicture*>(handle);
        --live;
    }
    bool decodesLate() const override { return true; }
    void* decode(const std::string& path) override {
        const Shape s = shapeOf(path);
        auto* p = new SoftwarePicture();
        p->width = s.w;
        p->height = s.h;
        // Set by hand, because this loader does not call preparePicture(): the texels below are
        // already premultiplied and only the solid pictures have alpha 255 throughout.
        p->opaque = s.solid;
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                uint32_t a = 255, r = s.rgb >> 16 & 0xFF, g = s.rgb >> 8 & 0xFF, b = s.rgb & 0xFF;
                if (!s.solid) {
                    // 37 is odd, so the alpha takes 256 different values before it repeats along a
                    // row, and each row is shifted by 11. Texel (7, 0) gets 259 % 256 = 3.
                    a = static_cast<uint32_t>((x * 37 + y * 11) % 256);
                    // For "framed-120-90-25" the texels inside the margin are columns 25 to 94 and
                    // rows 25 to 64, 70 x 40 in all. An alpha of 0 among them is raised to 1, so
                    // that the content box is exactly this inner rectangle.
                    const bool margin = x < s.margin || y < s.margin || x >= s.w - s.margin || y >= s.h - s.margin;
                    if (margin) a = 0;
                    else if (s.margin > 0 && a == 0) a = 1;
                    // Premultiplied: a channel is scaled by the alpha and so cannot exceed it. At
                    // alpha 0 the whole texel becomes 0.
                    r = (static_cast<uint32_t>(x * 9) % 256) * a / 255;
                    g = (static_cast<uint32_t>(y * 7) % 256) * a / 255;
                    b = (static_cast<uint32_t>(x + y) % 256) * a / 255;
                }
                p->texels.push_back(a << 24 | r << 16 | g << 8 | b);
            }
        }
        ++live;
        ++decodes;
        return p;
    }
    // Finds the smallest box around the texels whose alpha is not 0. For "framed-100-100-30" that
    // is 30, 30, 40, 40.
    bool contentBox(const void* handle, int& x, int& y, int& w, int& h) const override {
        const auto* p = static_cast<const SoftwarePicture*>(handle);
        // The box starts inside out, so that the first visible texel sets all four sides. If none
        // is visible, x1 - x0 is negative and the size is held at 0.
        int x0 = p->width, y0 = p->height, x1 = 0, y1 = 0;
        for (int ty = 0; ty < p->height; ++ty) {
            for (int tx = 0; tx < p->width; ++tx) {
                if ((p->texels[static_cast<size_t>(ty * p->width + tx)] >> 24) == 0) continue;
                // The right and bottom sides lie one past the last visible texel, so that the
                // width and height are plain differences.
                x0 = std::min(x0, tx), y0 = std::min(y0, ty), x1 = std::max(x1, tx + 1), y1 = std::max(y1, ty + 1);
            }
        }
        x = x0, y = y0, w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
        return true;
    }
    // live goes up with decode() and down with unload(), so it is the number of decoded pictures
    // still held. decodes only goes up, which shows when a dropped picture was decoded again.
    int live = 0, decodes = 0;

private:
    struct Shape {
        // A width of 0 stands for a name that could not be read; load() tests for it.
        int w = 0, h = 0, margin = 0;
        bool solid = false;
        uint32_t rgb = 0;
    };
    static Shape shapeOf(const std::string& path) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as
        // the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        Shape s;
        // The %x conversion writes to an unsigned int, so the colour is read into one and copied
        // to the fixed-width field afterwards.
        unsigned rgb = 0;
        if (std::sscanf(name.c_str(), "solid-%6x-%d-%d", &rgb, &s.w, &s.h) == 3) {
            s.solid = true;
            s.rgb = rgb;
        } else if (std::sscanf(name.c_str(), "framed-%d-%d-%d", &s.w, &s.h, &s.margin) == 3) {
        } else if (std::sscanf(name.c_str(), "pattern-%d-%d", &s.w, &s.h) != 2) {
            // A name cut short may have set the width before the match failed: "pattern-40" reads
            // one number of two. The width goes back to 0 so that load() refuses it.
            s.w = 0;
        }
        return s;
    }
};

// Hands a picture made in the test to the texture cache as its handle, so
// that it is drawn as the game draws pictures.
class PictureAsHandle final : public ImageLoader {
public:
    explicit PictureAsHandle(SoftwarePicture* p) : p_(p) {}
    bool load(const std::string&, Image& out) override {
        out.width = p_->width;
        out.height = p_->height;
        return true;
    }
    // The test owns the picture, usually on its stack, so the cache giving up the handle must not
    // delete it.
    void unload(void*) override {}
    bool decodesLate() const override { return true; }
    void* decode(const std::string&) override { return p_; }

private:
    SoftwarePicture* p_;
};

struct Pixels {
    // The fill is a recognisable colour, 0x345678 as at() returns it. The width is widened before
    // the multiplication, so the product is computed in size_t.
    Pixels(int w, int h) : width(w), height(h), data(static_cast<size_t>(w) * h, 0x12345678u) {}
    // Points into data, with rows packed one after another as at() reads them. The target is valid
    // only as long as this object lives and its vector is not resized.
    PixelTarget target() { return {data.data(), width, height, width}; }
    // The top byte is masked off, so comparisons look at red, green and blue only. Row 0 is the
    // top row, while design points count up from the bottom.
    uint32_t at(int x, int y) const { return data[static_cast<size_t>(y) * width + x] & 0xFFFFFFu; }
    int width, height;
    std::vector<uint32_t> data;
};

// A director drawing into a kept frame of an odd size (not the design size,
// so pictures are scaled), and a second renderer that draws its scene whole.
class KeptFrame : public ::testing::Test {
protected:
    // Against the 720 x 1280 design this is about 0.983 across and 0.984 up, so edges at whole
    // points mostly fall inside pixels and texels do not map one to one.
    static constexpr int kW = 708, kH = 1260;
    KeptFrame()
        : kept_(kW, kH),
          whole_(kW, kH),
          keptRenderer_([this] { return kept_.target(); },
                        [this](const std::vector<PixelRect>& r, bool w) {
                            // Keeps what the last presented frame reported, so that a test can
                            // tell a partial redraw from a whole one and measure its rectangles.
                            presented_ = r;
                            presentedWhole_ = w;
                        }),
          wholeRenderer_([this] { return whole_.target(); }, {}) {
        Services s;
        s.images = &loader_;
        // The director draws through the kept renderer only; the second renderer is driven by hand
        // in frameMatchesWholeRedraw().
        s.renderer = &keptRenderer_;
        director_ = std::make_unique<Director>(s);
        scene_ = Scene::create();
        director_->runWithScene(scene_);
    }
    // The director goes first, while the loader, the renderers and the presented_ list that the
    // present callback writes to still exist. Left to member order, presented_ would be destroyed
    // before it.
    ~KeptFrame() override { director_.reset(); }

    // The parent holds the sprite, so the returned pointer is good only while the sprite stays in
    // the tree. The position is that of the picture's centre: a 40 wide picture at x = 170 reaches
    // from 150 to 190.
    Sprite* sprite(Node* parent, const std::string& picture, Vec2 at, int z = 0) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(at);
        parent->addChild(s, z);
        return s;
    }
    // One frame, then the whole scene drawn afresh elsewhere: the two must agree everywhere.
    void frameMatchesWholeRedraw(const char* step) {
        // The director's frame comes first, because running actions and particles advance in it.
        // The second drawing then shows the tree in the very state the first one drew.
        director_->drawFrame();
        wholeRenderer_.beginFrame();
        // The visit starts at the root with the identity transform and full opacity, and reaches
        // the whole tree without regard to damage. Both drawings use the same textures, so this
        // does not decode a picture twice.
        scene_->visit(wholeRenderer_, Affine{}, 255);
        wholeRenderer_.endFrame();
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // The count rises only at a differing pixel, because the second operand runs only
                // when the first holds. The position is stored for the first one in row order,
                // which is where to start looking when a step fails.
                if (kept_.at(x, y) != whole_.at(x, y) && differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
        EXPECT_EQ(differing, 0) << step << ": first at " << firstX << "," << firstY;
    }

    PatternLoader loader_;
    Pixels kept_, whole_;
    SoftwareRenderer keptRenderer_, wholeRenderer_;
    std::unique_ptr<Director> director_;
    Scene* scene_ = nullptr;
    std::vector<PixelRect> presented_;
    bool presentedWhole_ = false;
};

TEST_F(KeptFrame, RedrawingOnlyTheDamageGivesTheFrameAWholeRedrawGives) {
    // The backdrop covers the whole design area behind everything else, so a damaged area that is
    // not fully redrawn shows up as a wrong colour.
    sprite(scene_, "solid-3366aa-720-1280", {360, 640}, -1);
    Layer* layer = Layer::create();
    scene_->addChild(layer, 1);
    Sprite* a = sprite(layer, "pattern-97-61", {200.3f, 300.7f});
    // Overlaps a on purpose: a spans x from 151.8 to 248.8 and this one from 185.5 to 335.5.
    // Damage to either one must bring back the other in the right stacking order.
    Sprite* b = sprite(layer, "pattern-150-170", {260.5f, 330.2f}, 2);
    Sprite* c = sprite(scene_, "solid-ffcc00-40-40", {600, 1000}, 3);
    Sprite* d = sprite(layer, "pattern-33-77", {500.25f, 700.75f});
    d->setFlipX(true);
    Sprite* e = sprite(scene_, "framed-120-90-25", {420.5f, 900.5f}, 6);
    LayerColor* veil = LayerColor::create({0, 0, 0, 120}, 200, 150);
    // Hidden in the first frame, so the later step that shows it has to damage an area where
    // nothing of it was drawn before.
    veil->setVisible(false);
    scene_->addChild(veil, 5);
    frameMatchesWholeRedraw("first frame");
    // There is no earlier frame to build on, so the first one must be presented whole.
    EXPECT_TRUE(presentedWhole_);

    // The steps build on each other, so their order matters: a step works on the scene as the ones
    // before it left it, and d must not be touched after the step that removes it.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"move by a fraction", [&] { a->setPosition(203.9f, 297.1f); }},
        {"scale up", [&] { b->setScale(1.37f); }},
        {"scale down past its neighbour", [&] { b->setScaleX(0.61f); }},
        {"fade", [&] { a->setOpacity(77); }},
        {"tint", [&] { d->setColor({255, 40, 90}); }},
        {"hide", [&] { c->setVisible(false); }},
        {"show again", [&] { c->setVisible(true); }},
        {"veil", [&] { veil->setVisible(true); }},
        {"restack", [&] { layer->reorderChild(a, 9); }},
        {"move the parent", [&] { layer->setPosition(-13.3f, 21.6f); }},
        {"remove", [&] { layer->removeChild(d); }},
        {"add", [&] { sprite(scene_, "pattern-61-29", {100.5f, 1200.5f}, 4); }},
        {"new picture", [&] { a->setTexture(Director::get()->textures().get("pattern-40-90")); }},
        {"a picture with a clear margin moves", [&] { e->setPosition(431.2f, 893.3f); }},
        {"it grows and is mirrored", [&] {
             // Scale and mirroring change in one frame. The pattern inside the margin is not
             // symmetrical, so a redraw that missed the mirroring would give different pixels.
             e->setScale(1.7f);
             e->setFlipX(true);
         }},
        {"it shrinks over its neighbours", [&] { e->setScale(0.4f); }},
        {"two apart at once",
         [&] {
             // The two new places lie in opposite corners. The layer was moved by (-13.3, 21.6)
             // and b is 170 * 1.37 = 232.9 points high, so b is centred at y = 1221.6 and reaches
             // past the top edge at 1280; its damage has to be cut there.
             c->setPosition(50, 50);
             b->setPosition(650, 1200);
         }},
    };
    for (const auto& [what, change] : steps) {
        change();
        frameMatchesWholeRedraw(what);
        // Equal pixels alone would also pass if the whole frame were redrawn, so this checks that
        // the damage path was really taken.
        EXPECT_FALSE(presentedWhole_) << what << " is drawn in part";
    }
}

// The damage is collected only down the children that changed since the
// last frame; the bounds kept for all the others must still hold when the
// list of children shifts, a changed child leaves or moves to another
// parent, or a whole branch is hidden while its children change.
TEST_F(KeptFrame, ChangesAmongManyChildrenKeepEveryOtherChildsBounds) {
    sprite(scene_, "solid-3366aa-720-1280", {360, 640}, -1);
    Layer* many = Layer::create();
    Layer* other = Layer::create();
    scene_->addChild(many, 1);
    scene_->addChild(other, 2);
    std::vector<Sprite*> s;
    // Eight columns and five rows, 90 by 160 points apart, with pictures of at most 70 x 50, so
    // none overlap at first. Number 21 is in column 5 of row 2, at (490.5, 520.5). Odd ones are
    // patterns, even ones have a clear margin, so both kinds of bounds are mixed in one list.
    for (int i = 0; i < 40; ++i)
        s.push_back(sprite(many, i % 2 ? "pattern-61-29" : "framed-70-50-9",
                           {40.5f + 90 * static_cast<float>(i % 8), 200.5f + 160 * static_cast<float>(i / 8)}));
    // A layer inside the layer, so that a change two levels down must be found through a parent
    // that did not itself change.
    Layer* nested = Layer::create();
    many->addChild(nested, 3);
    Sprite* deep = sprite(nested, "pattern-33-77", {600.25f, 1100.75f});
    frameMatchesWholeRedraw("first frame");

    // Filled in by one step and used by the next, so it has to outlive both lambdas.
    Sprite* kept = nullptr;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"one in the middle moves", [&] { s[21]->setPosition(480.3f, 520.6f); }},
        {"two far apart change", [&] {
             s[3]->setScale(1.6f);
             s[36]->setOpacity(90);
         }},
        {"one before it goes, then it moves", [&] {
             // Taking out number 20 moves number 21 one place down in the list just before it
             // changes. Bounds kept by position would now belong to the wrong child. The pointer
             // s[20] must not be used after this.
             many->removeChild(s[20]);
             s[21]->setPosition(470.1f, 530.2f);
         }},
        {"the one after the gap moves again", [&] { s[22]->setPosition(300.7f, 560.4f); }},
        {"a changed one leaves in the same frame", [&] {
             // The new place is never drawn, since the child is gone before the frame. What must
             // be repainted is the place where the last frame showed it.
             s[5]->setPosition(10, 10);
             many->removeChild(s[5]);
         }},
        {"a changed one moves to another parent", [&] {
             kept = s[6];
             // Removing the child gives up the old parent's hold. This extra one keeps it alive
             // until the new parent has taken its own, after which it is released.
             kept->retain();
             kept->setPosition(333.3f, 777.7f);
             many->removeChild(kept);
             other->addChild(kept);
             kept->release();
         }},
        {"it changes in its new parent", [&] { kept->setScale(0.5f); }},
        {"one deep down changes", [&] { deep->setPosition(560.5f, 1050.5f); }},
        {"the branch hides while its children change", [&] {
             // The branch must be cleared where its children were last drawn. Number 30 was at
             // (580.5, 680.5) and is moved in the same frame, so damage taken from its new place
             // would leave the old picture standing.
             many->setVisible(false);
             s[30]->setPosition(100.5f, 100.5f);
         }},
        {"they change while it is hidden", [&] { s[31]->setScale(2.0f); }},
        {"the branch shows again", [&] { many->setVisible(true); }},
        {"one goes to the front", [&] { many->reorderChild(s[12], 9); }},
        {"the one now before it changes", [&] { s[13]->setOpacity(40); }},
        {"all go at once", [&] { many->removeAllChildrenWithCleanup(true); }},
        {"a new one comes", [&] { sprite(many, "pattern-97-61", {200.3f, 300.7f}); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        frameMatchesWholeRedraw(what);
    }
}

// A change the renderer cannot show (less than a pixel, no texel taken
// differently) draws nothing, and the kept frame stays what a whole redraw gives.
TEST_F(KeptFrame, ChangesBelowThePixelsDrawNothingAndLeaveTheRightFrame) {
    sprite(scene_, "solid-3366aa-720-1280", {360, 640}, -1);
    Sprite* s = sprite(scene_, "pattern-97-61", {200.3f, 300.7f});
    // Wholly off the screen, from x = -320 to -280. The later move to -250 still ends at -230, so
    // there is nothing to draw before or after it.
    Sprite* far = sprite(scene_, "pattern-40-40", {-300, 640});
    frameMatchesWholeRedraw("first frame");
    // The steps add up, yet their sum stays far below a pixel: a thousandth of a point is about
    // 0.00098 pixels here.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a thousandth of a point across", [&] { s->setPosition(200.301f, 300.7f); }},
        {"and up", [&] { s->setPosition(200.301f, 300.701f); }},
        {"scaled by a millionth", [&] { s->setScale(1.000001f); }},
        {"off the screen, moved", [&] { far->setPosition(-250, 700); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        frameMatchesWholeRedraw(what);
        // Checked after the comparison, so a frame passes only if it skipped the work and still
        // shows what a whole redraw shows.
        EXPECT_TRUE(director_->lastDamage().empty()) << what;
    }
    // A pixel's move is drawn.
    s->setPosition(201.5f, 300.701f);
    // From 200.301 to 201.5 is 1.199 points, or about 1.18 pixels, so the sampled texels must
    // change.
    frameMatchesWholeRedraw("a pixel across");
    EXPECT_FALSE(director_->lastDamage().empty());

    // The tail of an elastic bounce moves by less than a pixel: its frames draw nothing.
    s->setScale(0.7f);
    frameMatchesWholeRedraw("squashed");
    // The elastic ease swings around the final scale with shrinking steps, which gives a run of
    // large changes followed by ever smaller ones.
    s->runAction(EaseElasticOut::create(ScaleTo::create(1.5, 1.0f)));
    int drawn = 0;
    // Ninety frames cover the 1.5 seconds of the action at sixty frames a second.
    for (int i = 0; i < 90; ++i) {
        frameMatchesWholeRedraw(("bounce frame " + std::to_string(i)).c_str());
        if (!director_->lastDamage().empty()) ++drawn;
    }
    // Both ends are loose, as the exact count depends on the curve. More than 20 shows that the
    // swing itself is drawn; fewer than 80 means that at least 11 of the 90 frames drew nothing.
    EXPECT_GT(drawn, 20);
    EXPECT_LT(drawn, 80);
}

// A damaged area's edge seldom falls on a pixel's edge: the pixels it takes
// in only in part are drawn again whole, with whatever else covers them.
TEST_F(KeptFrame, ANeighbourInAPixelTheDamageTakesInPartIsDrawnAgain) {
    sprite(scene_, "solid-000080-720-1280", {360, 640}, -1);
    // Its right edge at x = 190: pixel column 186, 189.66 at its centre, is its own.
    sprite(scene_, "solid-ff0000-40-40", {170, 300});
    // This one's damage, grown by the margin, starts right at x = 190.
    const float margin = keptRenderer_.damageMargin();
    // It is 20 wide, so its left edge is at 190 + margin. In pixels x = 190 is 186.83, inside
    // column 186, so the damage takes in only a part of that column.
    Sprite* mover = sprite(scene_, "solid-00ff00-20-20", {200 + margin, 300});
    frameMatchesWholeRedraw("first frame");
    // Moving right keeps the old place as the left end of the damage, still starting at x = 190.
    // If column 186 were repainted with only what the damage itself touches, the backdrop would
    // replace the red there.
    mover->setPosition(201 + margin, 300);
    frameMatchesWholeRedraw("the neighbour moved");
    // Rows count from the top: 300 * 1260 / 1280 is 295 in whole numbers, so this is row 965, at
    // the height of the red picture's centre.
    EXPECT_EQ(kept_.at(186, 1260 - 300 * 1260 / 1280), 0xFF0000u);
}

TEST_F(KeptFrame, ParticlesAndRunningActionsLeaveNothingBehind) {
    sprite(scene_, "solid-225522-720-1280", {360, 640}, -1);
    Sprite* mover = sprite(scene_, "pattern-80-80", {100, 100});
    // Runs beside the sequence below, so that position, scale and later opacity change in the same
    // frames. Both take 0.5 seconds in all.
    mover->runAction(MoveBy::create(0.5, {300.5f, 411.3f}));
    mover->runAction(Sequence::create(ScaleTo::create(0.25, 1.6f), FadeTo::create(0.25, 90)));
    ParticleSystem* p = ParticleSystem::create(ParticleSystem::Preset::Sun, director_->textures().get("pattern-16-16"));
    p->setPosition(360, 640);
    p->setDuration(0.3f);
    // The system takes itself out of the scene when it is done, so its last particles must be
    // cleared although the node that drew them is gone.
    p->setAutoRemoveOnFinish(true);
    scene_->addChild(p, 2);
    // At sixty frames a second the actions end after about 30 frames, so the comparison also
    // covers the change from moving to resting.
    for (int i = 0; i < 40; ++i) frameMatchesWholeRedraw(("frame " + std::to_string(i)).c_str());
}

TEST_F(KeptFrame, OnlyTheDamagedRectanglesArePresentedAndPicturesDecodeWhenDrawn) {
    sprite(scene_, "solid-000080-720-1280", {360, 640}, -1);
    Sprite* s = sprite(scene_, "pattern-50-50", {100, 100});
    Sprite* hidden = sprite(scene_, "pattern-70-70", {600, 600});
    hidden->setVisible(false);
    director_->drawFrame();
    // The two are the backdrop and the visible pattern.
    EXPECT_EQ(loader_.decodes, 2) << "the hidden picture is not decoded";
    s->setPosition(110, 100);
    director_->drawFrame();
    // The old place spans x from 75 to 125 and the new one from 85 to 135. They overlap, and are
    // presented as a single rectangle.
    ASSERT_EQ(presented_.size(), 1u);
    const PixelRect r = presented_[0];
    // The limit is 708 * 1260 / 50 = 17841 pixels. The two places together cover 60 x 50 points,
    // around 3000 pixels before any margin.
    EXPECT_LT(r.w * r.h, kW * kH / 50) << "a small change presents a small area";
    // The old left edge at 75 points is pixel 73 after whole-number division. The rectangle may
    // start further left because of the margin, but not further right.
    EXPECT_LE(r.x, 75 * kW / 720);
    // The picture's lower edge is 75 points above the bottom, which is row 1186 counted from the
    // top, so the rectangle has to reach at least that far down.
    EXPECT_GE(r.y + r.h, (1280 - 75) * kH / 1280);
}

TEST_F(KeptFrame, APictureDamagesOnlyWhereItsTexelsShow) {
    sprite(scene_, "solid-000080-720-1280", {360, 640}, -1);
    // 100 x 100 points of picture, 30 of them clear on every side.
    Sprite* badge = sprite(scene_, "framed-100-100-30", {190, 200});
    director_->drawFrame();
    // Its box is known once it was decoded, by its first drawing.
    badge->setPosition(200, 200);
    director_->drawFrame();
    // This second move is the one measured, since by now the clear border is known. The 40 x 40
    // visible part goes from x = 180 to x = 190.
    badge->setPosition(210, 200);
    director_->drawFrame();
    const std::vector<Rect> damage = director_->lastDamage();
    // The old and the new place are listed apart although they overlap.
    ASSERT_EQ(damage.size(), 2u);
    for (const Rect& r : damage) {
        EXPECT_FLOAT_EQ(r.size.width, 40);
        EXPECT_FLOAT_EQ(r.size.height, 40);
        EXPECT_FLOAT_EQ(r.origin.y, 180);
    }
    // The order of the two rectangles is not part of the check, so the smaller x is taken as the
    // old place and the larger as the new one.
    EXPECT_FLOAT_EQ(std::min(damage[0].origin.x, damage[1].origin.x), 180);
    EXPECT_FLOAT_EQ(std::max(damage[0].origin.x, damage[1].origin.x), 190);
    frameMatchesWholeRedraw("after the move");
}

TEST(SoftwarePictures, ArePremultipliedWithTheirContentBoxFound) {
    struct Case {
        const char* what;
        int w, h;
        // Given with straight alpha; prepared holds the same texels premultiplied. 0x80FF8000 has
        // alpha 128, so red 255 becomes 128 (0x80) and green 128 becomes 64 (0x40).
        std::vector<uint32_t> texels;
        std::vector<uint32_t> prepared;
        bool opaque;
        // The expected content box. In the bordered case the texels at (1, 1) and (2, 2) show, the
        // second with an alpha of just 1, which gives 1, 1, 2, 2. A picture with nothing to show
        // gives four zeros.
        int x, y, cw, ch;
    };
    const Case cases[] = {
        {"opaque", 2, 1, {0xFF102030u, 0xFFFFFFFFu}, {0xFF102030u, 0xFFFFFFFFu}, true, 0, 0, 2, 1},
        {"half alpha is premultiplied", 1, 1, {0x80FF8000u}, {0x80804000u}, false, 0, 0, 1, 1},
        {"a clear border", 3, 3,
         {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0xFF00FF00u, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu,
          0x01FFFFFFu},
         {0, 0, 0, 0, 0xFF00FF00u, 0, 0, 0, 0x01010101u}, false, 1, 1, 2, 2},
        {"nothing shows", 2, 2, {0, 0, 0, 0}, {0, 0, 0, 0}, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwarePicture p;
        p.width = c.w;
        p.height = c.h;
        p.texels.assign(c.texels.begin(), c.texels.end());
        preparePicture(p);
        EXPECT_EQ(std::vector<uint32_t>(p.texels.begin(), p.texels.end()), c.prepared);
        EXPECT_EQ(p.opaque, c.opaque);
        EXPECT_EQ(std::vector<int>({p.contentX, p.contentY, p.contentW, p.contentH}),
                  std::vector<int>({c.x, c.y, c.cw, c.ch}));
    }
}

TEST_F(KeptFrame, AViewsPicturesAreDecodedWhenItShowsAndDroppedAfterItGoes) {
    Layer* title = Layer::create();
    Layer* map = Layer::create();
    scene_->addChild(title);
    scene_->addChild(map);
    // Each picture has a name of its own, so no two sprites share a texture and the counts below
    // equal the numbers of sprites.
    for (int i = 0; i < 3; ++i) sprite(title, "pattern-" + std::to_string(20 + i) + "-20", {100.0f + 50 * i, 100});
    for (int i = 0; i < 4; ++i) sprite(map, "pattern-" + std::to_string(40 + i) + "-40", {100.0f + 50 * i, 600});
    map->setVisible(false);
    director_->drawFrame();
    EXPECT_EQ(loader_.live, 3) << "only the shown view's pictures are decoded";
    title->setVisible(false);
    map->setVisible(true);
    director_->drawFrame();
    // The title's three pictures are still held at this point: hiding a view does not drop them at
    // once.
    EXPECT_EQ(loader_.live, 7) << "the new view's pictures are decoded when first drawn";
    // Pictures nothing shows are dropped within two looks, about two seconds.
    for (int i = 0; i < 130; ++i) director_->drawFrame();
    EXPECT_EQ(loader_.live, 4);
    title->setVisible(true);
    frameMatchesWholeRedraw("the title shown again");
    EXPECT_EQ(loader_.live, 7);
    // Three for the title, four for the map and three again for the title.
    EXPECT_EQ(loader_.decodes, 10) << "dropped pictures decode again when shown again";
}

// What one quad puts in the pixels, on a target of the design size.
TEST(SoftwareRendererQuads, BlendTintOpacityAdditiveAndClip) {
    // One point is one pixel at this size, and only the y axis is turned: the row at point height
    // y is about 1280 - y.
    Pixels px(720, 1280);
    SoftwareRenderer r([&] { return px.target(); }, {});
    // Corners go bottom left, bottom right, top left, top right. The texture's v is 1 at the
    // bottom, because texel row 0 is the top of the picture. Mirroring just swaps the two u
    // values.
    const auto quad = [](Vertex* v, float x, float y, float w, float h, Color4B c, bool mirror = false) {
        const float u0 = mirror ? 1.0f : 0.0f, u1 = mirror ? 0.0f : 1.0f;
        v[0] = {x, y, u0, 1, c};
        v[1] = {x + w, y, u1, 1, c};
        v[2] = {x, y + h, u0, 0, c};
        v[3] = {x + w, y + h, u1, 0, c};
    };
    Vertex v[4];
    // A 2 x 1 picture: opaque red on the left, half-transparent white on the right.
    SoftwarePicture pic;
    pic.width = 2;
    pic.height = 1;
    // These are premultiplied by hand, since preparePicture() is not called here: half-transparent
    // white is 0x80 in all four bytes.
    pic.texels = {0xFFFF0000u, 0x80808080u};
    struct Case {
        const char* what;
        Color4B colour;
        Blend blend;
        bool mirror;
        uint32_t left, right;  // the pixels under each texel, over mid grey 0x404040
    };
    // Over grey 0x40, the half-transparent white gives 128 + 64 * 127 / 255, about 160 or 0xA0. At
    // half opacity it keeps 64 of colour and 64 of alpha, so 64 + 64 * 191 / 255 is about 112 or
    // 0x70. Added, it gives 0x80 + 0x40 = 0xC0, and red stops at 0xFF.
    const Case cases[] = {
        {"plain", {255, 255, 255, 255}, Blend::Alpha, false, 0xFF0000, 0xA0A0A0},
        {"mirrored", {255, 255, 255, 255}, Blend::Alpha, true, 0xA0A0A0, 0xFF0000},
        {"half opacity", {255, 255, 255, 128}, Blend::Alpha, false, 0xA02020, 0x707070},
        {"tinted green away", {255, 0, 255, 255}, Blend::Alpha, false, 0xFF0000, 0xA020A0},
        {"additive", {255, 255, 255, 255}, Blend::Additive, false, 0xFF4040, 0xC0C0C0},
    };
    PictureAsHandle handle(&pic);
    TextureCache cache(handle, "");
    Texture* t = cache.get("two");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.beginFrame();
        // Repaints the whole target grey, so that no case blends over the result of the one
        // before.
        quad(v, 0, 0, 720, 1280, {64, 64, 64, 255});
        r.drawQuads(nullptr, v, 1, Blend::Alpha);
        quad(v, 100, 100, 200, 100, c.colour, c.mirror);
        r.drawQuads(t, v, 1, c.blend);
        r.endFrame();
        // The quad spans x from 100 to 300, so each texel covers 100 pixels: 150 lies in the left
        // one and 250 in the right one. Row 1130 is halfway up the quad.
        EXPECT_EQ(px.at(150, 1130), c.left);
        EXPECT_EQ(px.at(250, 1130), c.right);
        EXPECT_EQ(px.at(50, 1130), 0x404040u) << "outside the quad";
    }
    // A clip limits drawing to its area, which it clears first.
    r.beginKeptFrame();
    r.clipTo(Rect(100, 100, 100, 100));
    quad(v, 0, 0, 720, 1280, {0, 0, 255, 255});
    r.drawQuads(nullptr, v, 1, Blend::Alpha);
    r.endFrame();
    EXPECT_EQ(px.at(150, 1130), 0x0000FFu);
    EXPECT_EQ(px.at(250, 1130), 0xC0C0C0u) << "outside the clip stays as it was";
    // A picture that cannot be decoded draws nothing, not a plain quad.
    class Broken final : public ImageLoader {
    public:
        // The load succeeds and gives a size, so that a texture exists and the failure comes only
        // at decoding.
        bool load(const std::string&, Image& out) override {
            out.width = out.height = 4;
            return true;
        }
        void unload(void*) override {}
        bool decodesLate() const override { return true; }
        void* decode(const std::string&) override { return nullptr; }
    } broken;
    TextureCache brokenCache(broken, "");
    r.beginKeptFrame();
    // White, so that a plain quad drawn in place of the missing picture would change the pixel
    // from 0xC0C0C0 to 0xFFFFFF.
    quad(v, 0, 0, 720, 1280, {255, 255, 255, 255});
    r.drawQuads(brokenCache.get("bad"), v, 1, Blend::Alpha);
    r.endFrame();
    EXPECT_EQ(px.at(250, 1130), 0xC0C0C0u);
}

}  // namespace

// In a landscape window the picture keeps its shape: black bars beside it,
// and nothing drawn past the design area's edge spills into them.
TEST(SoftwareRendererQuads, ALandscapeTargetShowsTheDesignAreaCentredWithBars) {
    // The height decides the scale: 675 / 1280 is 0.527, so 720 points become about 380 pixels.
    // That leaves 410 on either side, and the design area is columns 410 to 789.
    Pixels px(1200, 675);
    std::vector<PixelRect> shown;
    SoftwareRenderer r([&] { return px.target(); }, [&](const std::vector<PixelRect>& drawn, bool) { shown = drawn; });
    Vertex v[4];
    const auto quad = [&](float x, float y, float w, float h, Color4B c) {
        v[0] = {x, y, 0, 1, c};
        v[1] = {x + w, y, 1, 1, c};
        v[2] = {x, y + h, 0, 0, c};
        v[3] = {x + w, y + h, 1, 0, c};
    };
    for (int i = 0; i < 2; ++i) {
        // The second time over a frame that held colour everywhere: the bars are cleared.
        if (i == 1) std::fill(px.data.begin(), px.data.end(), 0xFFFFFFFFu);
        r.beginFrame();
        quad(-200, -100, 1120, 1480, {0, 200, 0, 255});  // reaches far past every edge
        r.drawQuads(nullptr, v, 1, Blend::Alpha);
        quad(0, 0, 10, 10, {200, 0, 0, 255});  // the design area's bottom left corner
        r.drawQuads(nullptr, v, 1, Blend::Alpha);
        // Colours are given in decimal and checked in hexadecimal: 200 is 0xC8 and 220 is 0xDC.
        r.endFrame();
        EXPECT_EQ(px.at(409, 300), 0u) << "left bar";
        EXPECT_EQ(px.at(790, 300), 0u) << "right bar";
        EXPECT_EQ(px.at(0, 0), 0u);
        EXPECT_EQ(px.at(1199, 674), 0u);
        EXPECT_EQ(px.at(410, 0), 0x00C800u) << "the design area's top left pixel";
        EXPECT_EQ(px.at(789, 0), 0x00C800u) << "its top right";
        EXPECT_EQ(px.at(410, 674), 0xC80000u) << "its bottom left, in the corner quad";
        EXPECT_EQ(px.at(416, 674), 0x00C800u) << "the corner quad is 10 points: 5 pixels";
    }
    // A partial redraw stays inside the design area too.
    r.beginKeptFrame();
    // Half of this clip lies left of the design area. Uncut it would start about 26 pixels into
    // the left bar, near column 384; cut, it must start at 410.
    r.clipTo(Rect(-50, 600, 100, 80));
    quad(-200, -100, 1120, 1480, {0, 0, 220, 255});
    r.drawQuads(nullptr, v, 1, Blend::Alpha);
    r.endFrame();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].x, 410) << "clipped at the design area's left edge";
    // Row 337 is about 640 points up, inside the clip's 600 to 680, so only the cut at the design
    // area's edge keeps this pixel black.
    EXPECT_EQ(px.at(409, 337), 0u);
    EXPECT_EQ(px.at(411, 337), 0x0000DCu);
}


// A picture drawn a little smaller than its texels (a window just under the
// design size), or about half its size, takes the nearest texel of each pixel,
// opaque or blended, mirrored or faded, with rows whose ends are transparent.
TEST(SoftwareRendererQuads, ScaledDownPicturesTakeTheNearestTexelOfEachPixel) {
    // The 300 texels of a row land on 295 pixels, so five of them are left out and any slip in the
    // stepping shows as a shifted texel.
    constexpr int kW = 708, kH = 1259;  // 0.983 pixels a design point
    Pixels px(kW, kH);
    SoftwareRenderer r([&] { return px.target(); }, {});
    constexpr int tw = 300, th = 200;
    enum class Kind { Opaque, Noise, Disc };
    struct Case {
        const char* what;
        Kind kind;
        bool mirror;
        uint8_t opacity;
        Blend blend;
        float size = 1;  // of the quad, in design points a texel
    } cases[] = {
        {"opaque", Kind::Opaque, false, 255, Blend::Alpha},
        {"mirrored opaque", Kind::Opaque, true, 255, Blend::Alpha},
        {"alpha everywhere", Kind::Noise, false, 255, Blend::Alpha},
        {"mirrored alpha everywhere", Kind::Noise, true, 255, Blend::Alpha},
        {"a disc", Kind::Disc, false, 255, Blend::Alpha},
        {"a mirrored disc", Kind::Disc, true, 255, Blend::Alpha},
        {"a faded disc", Kind::Disc, false, 128, Blend::Alpha},
        {"a mirrored faded disc", Kind::Disc, true, 90, Blend::Alpha},
        {"an added disc", Kind::Disc, true, 255, Blend::Additive},
        {"an added faded disc", Kind::Disc, false, 140, Blend::Additive},
        {"faded alpha everywhere", Kind::Noise, false, 128, Blend::Alpha},
        {"mirrored faded alpha everywhere at about half size", Kind::Noise, true, 77, Blend::Alpha, 0.49f},
        {"mirrored opaque at seven eighths", Kind::Opaque, true, 255, Blend::Alpha, 0.88f},
        {"mirrored alpha everywhere at seven eighths", Kind::Noise, true, 255, Blend::Alpha, 0.88f},
        {"opaque at about half size", Kind::Opaque, false, 255, Blend::Alpha, 0.49f},
        {"alpha everywhere at about half size", Kind::Noise, false, 255, Blend::Alpha, 0.49f},
        {"a disc at about half size", Kind::Disc, false, 255, Blend::Alpha, 0.52f},
        {"a disc at about half size mirrored", Kind::Disc, true, 255, Blend::Alpha, 0.49f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwarePicture pic;
        pic.width = tw;
        pic.height = th;
        for (int i = 0; i < tw * th; ++i) {
            // Coordinates from the picture's middle, so that the disc of radius 95 fits within the
            // half height of 100 and leaves some rows at the top and bottom wholly clear.
            const int tx = i % tw - tw / 2, ty = i / tw - th / 2;
            uint32_t a = 255;
            if (c.kind == Kind::Noise) a = static_cast<uint32_t>((i * 37) % 256);
            // Inside the disc the alpha runs from 200 to 255, so one row holds clear, blended and
            // fully opaque texels side by side.
            if (c.kind == Kind::Disc) a = tx * tx + ty * ty < 95 * 95 ? 200u + static_cast<uint32_t>(i % 56) : 0u;
            // The product is unsigned and wraps at 32 bits, which is well defined. It scatters the
            // colours, so that neighbouring texels differ and taking the wrong one is noticed.
            pic.texels.push_back((a << 24) | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu));
        }
        preparePicture(pic);
        // Copied after preparing, so the expected colours below are computed from premultiplied
        // texels.
        const std::vector<uint32_t> texels(pic.texels.begin(), pic.texels.end());
        r.beginFrame();
        Vertex v[4];
        const Color4B grey{64, 64, 64, 255}, colour{255, 255, 255, c.opacity};
        v[0] = {0, 0, 0, 1, grey};
        v[1] = {720, 0, 1, 1, grey};
        v[2] = {0, 1280, 0, 0, grey};
        v[3] = {720, 1280, 1, 0, grey};
        r.drawQuads(nullptr, v, 1, Blend::Alpha);
        // Fractions of a point, so that the quad's edges do not fall on pixel edges.
        const float x = 100.3f, y = 500.6f;
        const float u0 = c.mirror ? 1.0f : 0.0f, u1 = c.mirror ? 0.0f : 1.0f;
        const float qw = tw * c.size, qh = th * c.size;
        v[0] = {x, y, u0, 1, colour};
        v[1] = {x + qw, y, u1, 1, colour};
        v[2] = {x, y + qh, u0, 0, colour};
        v[3] = {x + qw, y + qh, u1, 0, colour};
        // Loader and cache are made anew for each case and go before the picture they point to.
        PictureAsHandle loader(&pic);
        TextureCache cache(loader, "");
        r.drawQuads(cache.get("p"), v, 1, c.blend);
        r.endFrame();
        // From here the expected picture is worked out from the geometry alone, without the
        // renderer. Points count up and rows count down, so the quad's top edge comes from y + qh.
        const float sx = kW / 720.0f, sy = kH / 1280.0f;
        const float xl = x * sx, xr = (x + qw) * sx, yt = (1280 - y - qh) * sy, yb = (1280 - y) * sy;
        int wrong = 0;
        // Two extra pixels on each side must still be grey, which catches a quad drawn too large
        // as well as one drawn too small.
        for (int py = static_cast<int>(yt) - 2; py < static_cast<int>(yb) + 2; ++py) {
            for (int pxl = static_cast<int>(xl) - 2; pxl < static_cast<int>(xr) + 2; ++pxl) {
                const float cx = pxl + 0.5f, cy = py + 0.5f;
                float want[3] = {64, 64, 64};
                // A pixel belongs to the quad if its centre does, with the left and top edges
                // included and the right and bottom ones not. At full size the left edge is 98.63,
                // so column 98 (centre 98.5) stays grey and column 99 is the first one drawn.
                if (cx >= xl && cx < xr && cy >= yt && cy < yb) {
                    // For column 99 this is (99.5 - 98.63) / 295 * 300, about 0.88, so texel 0;
                    // the next column gives 1.89, so texel 1. The clamp catches rounding at the
                    // far edge.
                    int u = std::clamp(static_cast<int>((cx - xl) / (xr - xl) * tw), 0, tw - 1);
                    if (c.mirror) u = tw - 1 - u;
                    const int t = std::clamp(static_cast<int>((cy - yt) / (yb - yt) * th), 0, th - 1);
                    const uint32_t texel = texels[static_cast<size_t>(t) * tw + u];
                    const float f = c.opacity / 255.0f, a = (texel >> 24) * f / 255.0f;
                    for (int k = 0; k < 3; ++k) {
                        const float src = ((texel >> (16 - 8 * k)) & 0xFF) * f;
                        // The texel is premultiplied, so its colour is added as it stands and only
                        // the grey beneath is scaled by 1 - a. Additive drawing leaves the grey
                        // whole and stops at 255.
                        want[k] = c.blend == Blend::Additive ? std::min(255.0f, 64 + src) : src + 64 * (1 - a);
                    }
                }
                const uint32_t got = px.at(pxl, py);
                bool close = true;
                // The expected value is a fraction while the pixel is whole and may be rounded
                // more than once, so a difference of up to 1.5 in a channel passes.
                for (int k = 0; k < 3; ++k) close = close && std::abs(((got >> (16 - 8 * k)) & 0xFF) - want[k]) <= 1.5f;
                // Every wrong pixel is counted, but only the first three are printed.
                if (!close && ++wrong <= 3) ADD_FAILURE() << pxl << "," << py << ": " << std::hex << got;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

namespace {

// Hands pictures made in the test to the texture cache by name.
class NamedPictures final : public ImageLoader {
public:
    // Only the pointer is kept, so the picture must outlive the texture cache that uses this
    // loader.
    void add(const std::string& name, SoftwarePicture* p) { pictures_[name] = p; }
    bool load(const std::string& path, Image& out) override {
        const auto it = pictures_.find(path.substr(path.rfind('/') + 1));
        if (it == pictures_.end()) return false;
        out.width = it->second->width;
        out.height = it->second->height;
        return true;
    }
    void unload(void*) override {}
    bool decodesLate() const override { return true; }
    // at() throws on an unknown name, but load() has already refused such a name.
    void* decode(const std::string& path) override { return pictures_.at(path.substr(path.rfind('/') + 1)); }

private:
    std::map<std::string, SoftwarePicture*> pictures_;
};

// `w` x `h` texels of straight alpha `alphaAt(x, y)`, colours different everywhere.
SoftwarePicture madePicture(int w, int h, const std::function<uint32_t(int, int)>& alphaAt, uint32_t brightest) {
    SoftwarePicture p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // brightest is one past the largest channel value: 100 gives a dark picture and 256
            // the full range.
            const uint32_t r = static_cast<uint32_t>(x * 7 + y) % brightest, g = static_cast<uint32_t>(y * 5 + 3 * x) % brightest,
                           b = static_cast<uint32_t>(x * y + 40) % brightest;
            p.texels.push_back(alphaAt(x, y) << 24 | r << 16 | g << 8 | b);
        }
    }
    preparePicture(p);
    return p;
}

}  // namespace

// A quad that hides a whole clip lets the renderer skip what lies under it;
// one that lets any of it show through, by a single texel, must not: the
// kept frame is what a whole redraw and a drawing of every quad give.
TEST(SoftwareRendererQuads, AQuadHidingAClipSkipsOnlyWhatCannotShow) {
    // The hill: opaque but for a clear top left corner, a clear texel at
    // (40, 30) and one of alpha 254 at (10, 50).
    SoftwarePicture hill = madePicture(
        64, 64,
        [](int x, int y) -> uint32_t {
            if ((y < 10 && x < 20) || (x == 40 && y == 30)) return 0;
            return x == 10 && y == 50 ? 254 : 255;
        },
        256);
    // Dark ground under everything, and glass (every alpha) under and over the hill.
    SoftwarePicture soil = madePicture(64, 64, [](int, int) { return 255u; }, 100);
    SoftwarePicture glass = madePicture(40, 40, [](int x, int y) { return static_cast<uint32_t>(x * 37 + y * 11) % 256; }, 256);
    NamedPictures names;
    names.add("hill", &hill);
    names.add("ground", &soil);
    names.add("glass", &glass);
    TextureCache cache(names, "");

    struct Quad {
        const char* picture;  // null: plain colour
        float x, y, w, h;
        Color4B colour = {255, 255, 255, 255};
        Blend blend = Blend::Alpha;
        bool mirror = false;
    };
    const Color4B full{255, 255, 255, 255};
    const Quad ground{"ground", 0, 0, 720, 1280};
    const Quad glassUnder{"glass", 190, 390, 50, 50};
    const Quad glassOver{"glass", 220, 420, 40, 40};
    // Drawn at its size at (200, 400), texel (x, y) of the hill is pixel (200 + x, 816 + y).
    const auto texels = [](float x, float y, float w, float h) { return Rect(200 + x, 464 - y - h, w, h); };
    const auto hillQuad = [&](Color4B c = {255, 255, 255, 255}, Blend b = Blend::Alpha, bool mirror = false) {
        return Quad{"hill", 200, 400, 64, 64, c, b, mirror};
    };
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        std::vector<Rect> clips;
        // Whether hiding must save pixels in this case. If not, the two ways of drawing must fill
        // the same number.
        bool skipsSome;
    };
    // The clear texel at (40, 30) sets the close cases. texels(31, 21, 10, 10) covers columns 31
    // to 40 and rows 21 to 30 and holds it in its last corner; texels(30, 20, 10, 10) ends at 39
    // and 29 and just misses it. With two clips the choice is made for each, so the first one
    // alone brings the saving.
    const Case cases[] = {
        {"opaque texels over the clip", {ground, glassUnder, hillQuad(), glassOver}, {texels(30, 12, 20, 15)}, true},
        {"a clear texel inside", {ground, glassUnder, hillQuad(), glassOver}, {texels(35, 25, 10, 10)}, false},
        {"a clear texel in the clip's last column and row", {ground, glassUnder, hillQuad(), glassOver},
         {texels(31, 21, 10, 10)}, false},
        {"the clear texel just past the clip", {ground, glassUnder, hillQuad(), glassOver}, {texels(30, 20, 10, 10)},
         true},
        {"a texel of alpha 254", {ground, glassUnder, hillQuad(), glassOver}, {texels(5, 45, 10, 10)}, false},
        {"the clear corner", {ground, glassUnder, hillQuad(), glassOver}, {texels(15, 5, 10, 10)}, false},
        {"the clip reaches past the picture", {ground, glassUnder, hillQuad(), glassOver}, {texels(50, 20, 20, 10)},
         false},
        {"faded to 254", {ground, glassUnder, hillQuad({255, 255, 255, 254}), glassOver}, {texels(30, 12, 20, 15)},
         false},
        {"tinted at full alpha", {ground, glassUnder, hillQuad({200, 90, 40, 255}), glassOver},
         {texels(30, 12, 20, 15)}, true},
        {"added", {ground, glassUnder, hillQuad(full, Blend::Additive), glassOver}, {texels(30, 12, 20, 15)}, false},
        // Mirrored, texel x is pixel 263 - x: the clear texel is at pixel 223.
        {"mirrored, the clear texel inside", {ground, glassUnder, hillQuad(full, Blend::Alpha, true), glassOver},
         {Rect(220, 430, 10, 10)}, false},
        {"mirrored, over what is clear unmirrored", {ground, glassUnder, hillQuad(full, Blend::Alpha, true), glassOver},
         {texels(35, 25, 10, 10)}, true},
        // Twice its size at (200, 400): the clear texel is pixels 280-281, rows 812-813.
        {"scaled up, the clear texel in the clip's corner",
         {ground, glassUnder, {"hill", 200, 400, 128, 128}, glassOver}, {Rect(270, 466, 11, 14)}, false},
        {"scaled up, the clear texel just past it", {ground, glassUnder, {"hill", 200, 400, 128, 128}, glassOver},
         {Rect(268, 466, 12, 14)}, true},
        {"a plain colour", {ground, glassUnder, {nullptr, 210, 410, 30, 30, {20, 200, 90, 255}}, glassOver},
         {texels(15, 30, 20, 15)}, true},
        {"a see-through plain colour", {ground, glassUnder, {nullptr, 210, 410, 30, 30, {20, 200, 90, 200}}, glassOver},
         {texels(15, 30, 20, 15)}, false},
        {"the last of two that hide", {ground, hillQuad(), glassUnder, {"hill", 200, 400, 64, 64, {90, 255, 255, 255}}},
         {texels(30, 12, 20, 15)}, true},
        {"two clips, one hidden and one not", {ground, glassUnder, hillQuad(), glassOver},
         {texels(30, 12, 20, 15), texels(35, 25, 10, 10)}, true},
    };

    constexpr int kW = 720, kH = 1280;
    const auto draw = [&](SoftwareRenderer& r, const std::vector<Quad>& quads) {
        // One call for each quad, in back to front order. A renderer that hides must therefore
        // find the covering quad among calls that come after the ones it skips.
        for (const Quad& q : quads) {
            const float u0 = q.mirror ? 1.0f : 0.0f, u1 = q.mirror ? 0.0f : 1.0f;
            const Vertex v[4] = {{q.x, q.y, u0, 1, q.colour},
                                 {q.x + q.w, q.y, u1, 1, q.colour},
                                 {q.x, q.y + q.h, u0, 0, q.colour},
                                 {q.x + q.w, q.y + q.h, u1, 0, q.colour}};
            r.drawQuads(q.picture ? cache.get(q.picture) : nullptr, v, 1, q.blend);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pixels whole(kW, kH);
        SoftwareRenderer wholeRenderer([&] { return whole.target(); }, {});
        wholeRenderer.beginFrame();
        draw(wholeRenderer, c.quads);
        wholeRenderer.endFrame();
        // Kept frames over white, hiding and drawing every quad.
        long pixels[2] = {0, 0};
        Pixels kept[2] = {Pixels(kW, kH), Pixels(kW, kH)};
        std::vector<PixelRect> clipped;
        for (int hiding = 0; hiding < 2; ++hiding) {
            // White is not what the scene gives inside the clips, and outside them it must
            // survive, so drawing past a clip is noticed.
            std::fill(kept[hiding].data.begin(), kept[hiding].data.end(), 0xFFFFFFFFu);
            // hiding is captured by value and picks this pass's own frame. The present callback
            // stores the clips in whole pixels, as the renderer really used them.
            SoftwareRenderer r([&, hiding] { return kept[hiding].target(); },
                               [&](const std::vector<PixelRect>& drawn, bool) { clipped = drawn; });
            r.setHidesCovered(hiding == 1);
            r.beginKeptFrame();
            // All quads are drawn again for each clip, within a single frame.
            for (const Rect& clip : c.clips) {
                r.clipTo(clip);
                draw(r, c.quads);
            }
            r.endFrame();
            pixels[hiding] = r.pixelsThisFrame();
        }
        // Makes sure that the clips were neither merged nor dropped, since the stored rectangles
        // decide below which pixels count as inside.
        ASSERT_EQ(clipped.size(), c.clips.size());
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const bool inside = std::any_of(clipped.begin(), clipped.end(), [&](const PixelRect& p) {
                    return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
                });
                // Inside a clip the pixel must be that of the whole drawing; outside it must still
                // be the white from the start, which at() returns without its top byte.
                const uint32_t want = inside ? whole.at(x, y) : 0xFFFFFFu;
                for (const Pixels& k : kept) {
                    if (k.at(x, y) != want && ++wrong <= 3) {
                        ADD_FAILURE() << (&k == &kept[1] ? "hiding" : "drawing all") << " at " << x << "," << y
                                      << ": " << std::hex << k.at(x, y) << " for " << want;
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        if (c.skipsSome) {
            // Equal pictures do not show that anything was saved; the count of filled pixels does.
            EXPECT_LT(pixels[1], pixels[0]) << "what lies under the hiding quad is skipped";
        } else {
            EXPECT_EQ(pixels[1], pixels[0]) << "nothing is skipped";
        }
    }
}
