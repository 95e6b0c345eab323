// Drawing only what changed: which rectangles a change damages, and that a
// still scene damages nothing and draws nothing.
#include "platform/Action.h"
#include "platform/BitmapLabel.h"
#include "platform/Damage.h"
#include "platform/Layer.h"
#include "platform/Particle.h"
#include "platform/Sprite.h"
#include "support/HeadlessFixture.h"

#include <algorithm>
#include <functional>

namespace engine {
// Found by argument lookup when a test prints a rectangle.
static std::ostream& operator<<(std::ostream& os, const Rect& r) {
    // Prints the origin, then the size: a 50 by 50 rectangle at 10, 10 comes out as (10,10 50x50).
    return os << "(" << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height << ")";
}
}  // namespace engine

using namespace engine;

namespace {

// Counts the quads and frames that reach the renderer.
class CountingRenderer final : public Renderer {
public:
    // Whole frames and kept frames are counted apart, so a test can tell a full redraw from a
    // partial one.
    void beginFrame() override { ++frames; }
    void beginKeptFrame() override { ++keptFrames; }
    // Adds up quads, not calls, so the total does not depend on how the quads are grouped into
    // batches.
    void drawQuads(const Texture*, const Vertex*, int quadCount, Blend) override { quads += quadCount; }
    void endFrame() override {}
    // Answers from a flag that is off by default; KeptFrameDamage turns it on before it builds its
    // director.
    bool keepsFrame() const override { return keeps; }
    // The areas pile up over the renderer's whole life, as no frame clears them. A test that
    // expects one clip must count from the start.
    void clipTo(const Rect& area) override { clips.push_back(area); }
    bool keeps = false;
    int frames = 0, keptFrames = 0;
    long quads = 0;
    std::vector<Rect> clips;
};

class DamageTest : public nvtest::HeadlessFixture {
protected:
    // A gem picture (the content's own) at `at`, at its own size.
    Sprite* gem(Node* parent, Vec2 at) {
        Sprite* s = Sprite::create("gem/gem0.png");
        s->setPosition(at);
        parent->addChild(s);
        return s;
    }
    // One frame; the damage it drew.
    std::vector<Rect> frame() {
        // Returns a copy of the list, so a result kept from one frame can still be compared after
        // the next has been drawn.
        director().drawFrame();
        return director().lastDamage();
    }
    static bool holds(const std::vector<Rect>& rects, const Rect& r) {
        // Looks for an equal rectangle: one that merely covers r, or a merged one, does not count.
        return std::find(rects.begin(), rects.end(), r) != rects.end();
    }
};

TEST_F(DamageTest, AStillSceneDamagesNothingAndDrawsNoFrame) {
    Scene* scene = startScene();
    for (int i = 0; i < 5; ++i) gem(scene, {100.0f + 90 * i, 300});
    BitmapLabel* label = BitmapLabel::create("12345", "font/geek.fnt");
    label->setPosition(360, 900);
    scene->addChild(label);
    // A new scene is drawn whole, so this frame has to be out of the way before stillness can be
    // tested.
    director().drawFrame();
    EXPECT_TRUE(director().lastDamageWasFull()) << "a new scene is drawn whole";
    for (int i = 0; i < 3; ++i) {
        director().tick();
        // Calls tick and render apart, unlike frame(), because the return value of render is what
        // tells that no frame was drawn.
        EXPECT_FALSE(director().render());
        EXPECT_TRUE(director().lastDamage().empty());
        EXPECT_FALSE(director().lastDamageWasFull());
    }
    // Setting what is already set is no change either.
    label->setString("12345");
    // The gems were added before the label, so children 0 to 2 are gems, and the first already
    // stands at (100, 300).
    scene->getChildren()[0]->setPosition(100, 300);
    scene->getChildren()[1]->setOpacity(255);
    scene->getChildren()[2]->setVisible(true);
    EXPECT_TRUE(frame().empty());
}

TEST_F(DamageTest, MovingOneSpriteDamagesExactlyItsOldAndNewBounds) {
    Scene* scene = startScene();
    // A bystander far from the moving gem: if it were damaged too, there would be more than two
    // rectangles.
    gem(scene, {500, 1000});
    Sprite* moving = gem(scene, {200, 300});
    // Uses up the full draw of the new scene, so that the next frame reports only the move.
    frame();
    // Must be read before setPosition, as the box follows the sprite's current place.
    const Rect before = moving->worldBoundingBox();
    moving->setPosition(260, 340);
    const Rect after = moving->worldBoundingBox();
    const std::vector<Rect> damage = frame();
    ASSERT_EQ(damage.size(), 2u);
    // The order counts as well: old bounds first, then new.
    EXPECT_EQ(damage[0], before);
    EXPECT_EQ(damage[1], after);
    EXPECT_FALSE(director().lastDamageWasFull());
    EXPECT_TRUE(frame().empty()) << "and nothing the frame after";
}

// Each change, from a scene at rest, damages these rectangles (by the bounds
// they had before and after the change).
TEST_F(DamageTest, EachKindOfChangeDamagesWhereItWasAndWhereItIs) {
    struct Case {
        const char* what;
        std::function<void(Node* parent, Sprite* s)> change;
        bool oldBounds, newBounds;
    };
    // Changes that leave nothing to see damage only the old bounds. Fading, tinting, flipping and
    // restacking do not move the sprite, so there the old and new bounds are one rectangle and
    // both flags ask for the same thing. The two parent cases never touch the sprite itself, yet
    // its world bounds must be damaged.
    const Case cases[] = {
        {"hidden", [](Node*, Sprite* s) { s->setVisible(false); }, true, false},
        {"faded", [](Node*, Sprite* s) { s->setOpacity(100); }, true, true},
        {"faded out", [](Node*, Sprite* s) { s->setOpacity(0); }, true, false},
        {"scaled", [](Node*, Sprite* s) { s->setScale(1.5f); }, true, true},
        {"tinted", [](Node*, Sprite* s) { s->setColor({255, 0, 0}); }, true, true},
        {"flipped", [](Node*, Sprite* s) { s->setFlipX(true); }, true, true},
        {"new picture", [](Node*, Sprite* s) { s->setTexture(Director::get()->textures().get("gem/gem1.png")); }, true,
         true},
        {"removed", [](Node* p, Sprite* s) { p->removeChild(s); }, true, false},
        {"parent moved", [](Node* p, Sprite*) { p->setPosition(30, 40); }, true, true},
        {"parent hidden", [](Node* p, Sprite*) { p->setVisible(false); }, true, false},
        {"restacked", [](Node* p, Sprite* s) { p->reorderChild(s, 5); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = startScene();
        Layer* parent = Layer::create();
        scene->addChild(parent);
        gem(scene, {600, 1100});  // stays as it is
        Sprite* s = gem(parent, {200, 300});
        // The "removed" case makes the parent let go of the sprite, whose bounds are still read
        // afterwards; this reference keeps it alive until the release below.
        s->retain();
        frame();
        const Rect before = s->worldBoundingBox();
        c.change(parent, s);
        // Taken right after the change and before the frame, so it is the place the frame is
        // expected to draw at.
        const Rect after = s->worldBoundingBox();
        const std::vector<Rect> damage = frame();
        EXPECT_FALSE(director().lastDamageWasFull());
        if (c.oldBounds) {
            EXPECT_TRUE(holds(damage, before)) << "old bounds " << before;
        }
        if (c.newBounds) {
            EXPECT_TRUE(holds(damage, after)) << "new bounds " << after;
        }
        // The checks above find missing damage, this one finds excess: a rectangle around the gem
        // at (600, 1100) or one joined from both bounds would fail here.
        for (const Rect& r : damage) EXPECT_TRUE(r == before || r == after) << "stray damage " << r;
        s->release();
    }
}

TEST_F(DamageTest, AddedNodesTextAndParticlesDamageWhatTheyDraw) {
    Scene* scene = startScene();
    BitmapLabel* label = BitmapLabel::create("1", "font/geek.fnt");
    label->setPosition(360, 640);
    scene->addChild(label);
    frame();

    // Going from one digit to four makes the new text wider, so the width comparison below also
    // shows that the old bounds come first in the list.
    label->setString("1000");
    const std::vector<Rect> text = frame();
    ASSERT_EQ(text.size(), 2u) << "a label damages its old and its new text";
    EXPECT_GT(text[1].size.width, text[0].size.width);

    // A node that was not there before has no old bounds, which leaves a single rectangle.
    Sprite* added = gem(scene, {100, 100});
    const std::vector<Rect> add = frame();
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0], added->worldBoundingBox());

    ParticleSystem* p = ParticleSystem::create(ParticleSystem::Preset::Flower, director().textures().get("gem/gem0.png"));
    p->setPosition(500, 500);
    p->setDuration(0.2f);
    scene->addChild(p);
    int damagedFrames = 0;
    // Each frame with damage adds one, since the bool counts as 0 or 1. The limit of 29 out of 30
    // allows for one frame without any.
    for (int i = 0; i < 30; ++i) damagedFrames += !frame().empty();
    EXPECT_GE(damagedFrames, 29) << "moving particles damage every frame";
}

TEST_F(DamageTest, AForeverAnimationDamagesOnlyWhileItMoves) {
    Scene* scene = startScene();
    Sprite* s = gem(scene, {300, 300});
    // One round lasts 0.25 + 0.25 + 1.0 = 1.5 s, and the second move undoes the first, so each
    // round starts from the same place.
    s->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25, {10, 0}), MoveBy::create(0.25, {-10, 0}), DelayTime::create(1.0))));
    frame();
    int damaged = 0;
    for (int i = 0; i < 90; ++i) damaged += !frame().empty();
    // 0.5 s of moving in each 1.5 s: about 30 of 90 frames.
    EXPECT_GE(damaged, 25);
    // The upper limit is the real test: if the running delay damaged the sprite too, the count
    // would come near 90. Five frames either way leave room for the edges of the moves.
    EXPECT_LE(damaged, 35);
}

// A director over a renderer that keeps its frame and counts what reaches it.
class KeptFrameDamage : public ::testing::Test {
protected:
    KeptFrameDamage() {
        // Set before the director is built, so that it finds a frame-keeping renderer from the
        // start.
        counting_.keeps = true;
        Services s;
        s.contentDir = NOMVALE_CONTENT_DIR;
        s.images = &images_;
        s.renderer = &counting_;
        director_ = std::make_unique<Director>(s);
        scene_ = Scene::create();
        director_->runWithScene(scene_);
    }
    Sprite* gem(Vec2 at) {
        Sprite* g = Sprite::create("gem/gem0.png");
        g->setPosition(at);
        scene_->addChild(g);
        return g;
    }

    // The image loader and the renderer are declared before the director, which is given pointers
    // to them: members are destroyed in reverse order, so both outlive it.
    HeaderImageLoader images_;
    CountingRenderer counting_;
    std::unique_ptr<Director> director_;
    Scene* scene_ = nullptr;
};

TEST_F(KeptFrameDamage, RedrawsOnlyTheDamagedAreaAndWhatOverlapsIt) {
    std::vector<Sprite*> row;
    // Six gems at x = 60, 180, 300, 420, 540 and 660, each drawn as one quad, which gives the
    // whole frame's count of 6.
    for (int i = 0; i < 6; ++i) row.push_back(gem({60.0f + 120 * i, 200}));
    director_->drawFrame();
    EXPECT_EQ(counting_.frames, 1) << "the first frame is whole";
    const long whole = counting_.quads;
    EXPECT_EQ(whole, 6);
    // Only the quads start again from zero; the frame counters and the clips run on, so the checks
    // below hold totals since the director was made.
    counting_.quads = 0;
    // The third gem, at x = 300, fades but stays where it is, so one clipped area is enough for
    // its old and new bounds.
    row[2]->setOpacity(128);
    director_->drawFrame();
    EXPECT_EQ(counting_.keptFrames, 1);
    ASSERT_EQ(counting_.clips.size(), 1u);
    EXPECT_TRUE(counting_.clips[0].intersects(row[2]->worldBoundingBox()));
    EXPECT_LT(counting_.quads, whole) << "sprites away from the change are not drawn again";
    EXPECT_GE(counting_.quads, 1);
    director_->tick();
    // With nothing changed since the last frame, render refuses and the kept-frame count stays at
    // 1.
    EXPECT_FALSE(director_->render());
    EXPECT_EQ(counting_.keptFrames, 1);
}

TEST_F(KeptFrameDamage, ChangesOffTheScreenDrawNothing) {
    Sprite* far = gem({360, 5000});
    director_->drawFrame();
    far->setPosition(360, 5100);
    director_->tick();
    EXPECT_FALSE(director_->render()) << "damage wholly off the screen needs no frame";
    // The damage list still names the old and new bounds: what lies off the screen is left out of
    // the drawing, not out of this list.
    EXPECT_EQ(director_->lastDamage().size(), 2u);
}

TEST(DamageMerge, JoinsNearRectanglesKeepsFarOnesApartAndClipsToTheScreen) {
    const Rect screen{0, 0, 720, 1280};
    struct Case {
        const char* what;
        std::vector<Rect> in;
        // The least and the most rectangles that may come out. A range is needed because the "too
        // many" case fixes only the limit, not how the joining is done.
        size_t fewest, most;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0},
        {"one", {{10, 10, 50, 50}}, 1, 1},
        {"overlapping", {{10, 10, 50, 50}, {40, 40, 50, 50}}, 1, 1},
        {"far apart", {{10, 10, 50, 50}, {600, 1100, 50, 50}}, 2, 2},
        {"off the screen", {{10, 2000, 50, 50}, {-300, 10, 50, 50}}, 0, 0},
        {"too many", {}, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Rect> in = c.in;
        if (std::string(c.what) == "too many") {
            // Twenty squares of 20 by 20 in five columns 150 apart and four rows 300 apart. None
            // touch, so only the limit of 6 passed to merge forces them together.
            for (int i = 0; i < 20; ++i) in.push_back(Rect(static_cast<float>(i % 5) * 150, static_cast<float>(i / 5) * 300, 20, 20));
        }
        // Whatever the list held before is replaced.
        std::vector<Rect> out(3, Rect(1, 1, 700, 1200));
        DamageTracker::merge(in, screen, 2, 6, out);
        EXPECT_GE(out.size(), c.fewest);
        EXPECT_LE(out.size(), c.most);
        for (const Rect& o : out) {
            EXPECT_GE(o.origin.x, 0);
            EXPECT_GE(o.origin.y, 0);
            EXPECT_LE(o.maxX(), 720);
            EXPECT_LE(o.maxY(), 1280);
        }
        // Every damaged point on the screen stays covered.
        for (const Rect& r : in) {
            const Rect on = r.intersection(screen);
            // A rectangle wholly outside the screen, such as the one from x = -300 to -250, has
            // nothing that must be covered.
            if (on.empty()) continue;
            // One output rectangle must hold the whole visible part; being covered by several
            // together would not pass.
            const bool covered = std::any_of(out.begin(), out.end(), [&](const Rect& o) {
                return o.origin.x <= on.origin.x && o.origin.y <= on.origin.y && o.maxX() >= on.maxX() &&
                       o.maxY() >= on.maxY();
            });
            EXPECT_TRUE(covered) << r;
        }
    }
}

TEST_F(DamageTest, TheDirectorIsIdleOnlyWhenNothingRunsOrWaits) {
    Scene* scene = startScene();
    Sprite* s = gem(scene, {100, 100});
    frame();
    EXPECT_TRUE(director().isIdle());
    s->runAction(MoveBy::create(0.1, {5, 0}));
    EXPECT_FALSE(director().isIdle());
    // At the 60 frames a second implied above, 8 frames are about 0.13 s, just past the 0.1 s of
    // the move.
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_TRUE(director().isIdle()) << "the action is done";
    // The touch is only queued here; the next frame takes it, after which the director is idle
    // again.
    director().queueTouch(TouchPhase::Began, {10, 10});
    EXPECT_FALSE(director().isIdle()) << "input waits";
    frame();
    EXPECT_TRUE(director().isIdle());
}

}  // namespace
