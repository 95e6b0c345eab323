/*
 * Runs the game in fixed steps. tick() hands out the queued input, advances actions and the
 * scheduler, swaps in a waiting scene and lastly releases the pooled references; render() redraws
 * what changed. A scene asked for while another runs waits in next_ until that point of the tick,
 * so the running scene is not torn down under its own handlers. The director owns one reference
 * each to the running scene, the waiting scene and the menu holding the touch.
 */
#include "platform/Director.h"

#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/Renderer.h"
#include "platform/Social.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {
Director* currentDirector = nullptr;

// Layers in drawing order (the last one drawn is on top).
void collectLayers(Node* node, std::vector<Layer*>& out) {
    const auto& kids = node->getChildren();
    size_t i = 0;
    // Relies on the children standing in ascending z order: with -2, 0 and 3, the first is
    // collected before the node's own layer and the other two after it.
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) collectLayers(kids[i], out);
    if (Layer* layer = node->asLayer()) out.push_back(layer);
    for (; i < kids.size(); ++i) collectLayers(kids[i], out);
}
}  // namespace

Director::Director(Services services)
    : services_(std::move(services)),
      textures_(*services_.images, services_.contentDir),
      fonts_(textures_),
      systemEpoch_(std::time(nullptr)) {
    currentDirector = this;
}

Director::~Director() {
    if (touchMenu_) touchMenu_->release();
    touchMenu_ = nullptr;
    if (next_) next_->release();
    next_ = nullptr;
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    drainPool();
    if (currentDirector == this) currentDirector = nullptr;
}

Director* Director::get() { return currentDirector; }

void Director::makeCurrent() { currentDirector = this; }

bool Director::launch() { return app_ && app_->applicationDidFinishLaunching(); }

void Director::enterBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void Director::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

std::time_t Director::wallClock() const {
    if (services_.virtualEpoch) return *services_.virtualEpoch + static_cast<std::time_t>(std::floor(totalTime()));
    return std::time(nullptr);
}

void Director::setWallClock(std::time_t now) {
    // Inverse of wallClock(), with the same rounding: setting 1000 at 12.7 seconds stores 988, and
    // reading gives 988 + 12 again.
    services_.virtualEpoch = now - static_cast<std::time_t>(std::floor(totalTime()));
}

void Director::messageBox(const std::string& title, const std::string& message) {
    JsonWriter json;
    json.beginObject().field("kind", "messageBox").field("title", title).field("message", message).endObject();
    events_.record(json.str());
    if (services_.messageBox) services_.messageBox(title, message);
}

void Director::runWithScene(Scene* scene) {
    if (!scene || running_) return;
    scene->retain();
    running_ = scene;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Retained before the earlier request is let go: asking twice for the same scene could
    // otherwise free it. The last request wins.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    sendCleanupToScene_ = true;
}

bool Director::inTransition() const {
    return dynamic_cast<TransitionFade*>(running_) != nullptr ||
           dynamic_cast<TransitionFade*>(next_) != nullptr;
}

void Director::setNextScene() {
    Scene* incoming = next_;
    // Emptied first, so that a scene asked for by the callbacks below waits for the next tick
    // instead of being lost. The reference passes on to running_.
    next_ = nullptr;
    const bool runningIsTransition = dynamic_cast<TransitionFade*>(running_) != nullptr;
    const bool newIsTransition = dynamic_cast<TransitionFade*>(incoming) != nullptr;
    // A touch held across a scene change belongs to nothing any more.
    if (touchMenu_) {
        touchMenu_->touchCancelled();
        touchMenu_->release();
        touchMenu_ = nullptr;
    }
    touchDown_ = false;
    Scene* old = running_;
    // A transition coming in leaves the old scene entered, without onExit or cleanup.
    if (!newIsTransition && old) {
        old->onExit();
        if (sendCleanupToScene_) old->cleanup();
    }
    running_ = incoming;
    // A scene that follows a transition gets no enter calls here; those are left to the
    // transition.
    if (!runningIsTransition) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    if (old) old->release();
    // Only after the old scene's release can pictures that it alone held go.
    if (!newIsTransition) textures_.removeUnused();
}

void Director::queueTouch(TouchPhase phase, Vec2 designPoint) {
    input_.push_back({InputEvent::Kind::Touch, phase, designPoint});
}

void Director::queueBackKey() { input_.push_back({InputEvent::Kind::Back, TouchPhase::Began, {}}); }

void Director::deliver(const InputEvent& e) {
    // Touches and keys during a scene transition would reach a screen that is leaving.
    if (!running_ || inTransition()) return;
    if (e.kind == InputEvent::Kind::Touch) {
        dispatchTouch(e.phase, e.point);
        return;
    }
    std::vector<Layer*> layers;
    collectLayers(running_, layers);
    // Held by reference, since a handler may take layers off the tree; isRunning() is asked again
    // before each call. Every enabled layer gets the key, topmost first, and none can stop it.
    std::vector<RefPtr<Layer>> keep(layers.rbegin(), layers.rend());
    for (auto& l : keep) {
        if (l->isRunning() && l->isKeypadEnabled()) l->onKeyBack();
    }
}

void Director::dispatchTouch(TouchPhase phase, Vec2 point) {
    if (phase == TouchPhase::Began && touchDown_) {
        // A second press without a release: end the first touch where it was.
        dispatchTouch(TouchPhase::Ended, touch_.location);
    }
    // Moves and releases without a press are dropped, such as those of a finger still down after a
    // scene change cleared touchDown_.
    if (phase != TouchPhase::Began && !touchDown_) return;

    touch_.location = point;
    if (phase == TouchPhase::Began) {
        touch_.startLocation = point;
        touchDown_ = true;
    }
    if (phase == TouchPhase::Ended) touchDown_ = false;

    if (phase != TouchPhase::Began && touchMenu_) {
        // Keeps the menu alive through the call, as the director's own reference is given up
        // before touchEnded().
        RefPtr<Menu> menu(touchMenu_);
        if (phase == TouchPhase::Ended) {
            touchMenu_->release();
            touchMenu_ = nullptr;
        }
        if (menu->isRunning()) {
            if (phase == TouchPhase::Moved) menu->touchMoved(touch_);
            else menu->touchEnded(touch_);
        }
        return;
    }

    std::vector<Layer*> layers;
    collectLayers(running_, layers);
    std::vector<RefPtr<Layer>> topFirst(layers.rbegin(), layers.rend());
    if (phase == TouchPhase::Began) {
        // Menus are asked before the other layers, wherever those stand. The first to accept takes
        // the whole touch, up to its end, and other layers see none of it.
        for (auto& l : topFirst) {
            auto* menu = dynamic_cast<Menu*>(l.get());
            if (menu && menu->isRunning() && menu->touchBegan(touch_)) {
                menu->retain();
                touchMenu_ = menu;
                return;
            }
        }
    }
    const std::vector<Touch> touches{touch_};
    for (auto& l : topFirst) {
        // Menus get touches only through the capture above. The other layers share theirs: every
        // enabled one is called, not just the top one.
        if (dynamic_cast<Menu*>(l.get()) || !l->isRunning() || !l->isTouchEnabled()) continue;
        switch (phase) {
            case TouchPhase::Began: l->onTouchesBegan(touches); break;
            case TouchPhase::Moved: l->onTouchesMoved(touches); break;
            case TouchPhase::Ended: l->onTouchesEnded(touches); break;
        }
    }
}

void Director::tick() {
    ++frames_;
    while (!input_.empty()) {
        // Copied and removed before delivery: a handler may queue more input, which this same loop
        // then delivers.
        const InputEvent e = input_.front();
        input_.pop_front();
        deliver(e);
    }
    if (services_.social) services_.social->deliver();
    // Pausing stops only these two; input, social deliveries and scene changes go on.
    if (!paused_) {
        actions_.update(kFrame);
        scheduler_.update(kFrame);
    }
    if (next_) setNextScene();
    drainPool();
}

bool Director::render() {
    Renderer& r = *services_.renderer;
    if (drawEveryFrame_) {
        damage_.clear();
        lastFull_ = true;
        lastDamage_.clear();
        r.beginFrame();
        if (running_) running_->visit(r, Affine{}, 255);
        r.endFrame();
        return true;
    }
    r.prepareFrame();
    damage_.collect(running_, &r);
    // Ahead of the early return, so that frames without damage count towards the next sweep too.
    sweepPictures();
    lastFull_ = damage_.full();
    lastDamage_ = damage_.rects();
    if (!damage_.any()) return false;
    damage_.clear();
    if (lastFull_ || !r.keepsFrame()) {
        r.beginFrame();
        if (running_) running_->visit(r, Affine{}, 255);
        r.endFrame();
        return true;
    }
    const Rect screen{0, 0, kDesignWidth, kDesignHeight};
    // Areas are widened to whole points: with a margin of 1, a span from 10.4 to 30.4 becomes 9 to
    // 32. At most six remain, each costing one walk of the tree below.
    DamageTracker::merge(lastDamage_, screen, r.damageMargin(), 6, areas_);
    // Off-screen changes (a letter bouncing far up the map) need no drawing at all.
    if (areas_.empty()) return false;
    r.beginKeptFrame();
    for (const Rect& area : areas_) {
        r.clipTo(area);
        // Pixels the clip takes in only in part are drawn again too: so must be what covers them.
        const Rect reach = r.clipReach(area);
        if (running_) running_->visit(r, Affine{}, 255, &reach);
    }
    r.endFrame();
    return true;
}

namespace {
// Notes the pictures that the visible tree would draw, without drawing.
class PictureCollector final : public Renderer {
public:
    void beginFrame() override {}
    void endFrame() override {}
    void drawQuads(const Texture* texture, const Vertex*, int, Blend) override {
        if (texture) shown.insert(texture);
    }
    std::unordered_set<const Texture*> shown;
};
// About a second between looks at which pictures are still shown.
constexpr long kSweepEvery = 60;
}  // namespace

void Director::sweepPictures() {
    if (!textures_.decodesLate() || ++rendersSinceSweep_ < kSweepEvery) return;
    rendersSinceSweep_ = 0;
    PictureCollector c;
    if (running_) running_->visit(c, Affine{}, 255);
    textures_.dropPixelsNotShown(c.shown);
}

bool Director::isIdle() const {
    return input_.empty() && !next_ && pool_.empty() && (paused_ || (!actions_.hasRunning() && !scheduler_.hasRunning()));
}

int Director::quietFrames(int most) const {
    if (most <= 0 || !input_.empty() || next_ || !pool_.empty() || (services_.social && services_.social->hasDue()))
        return 0;
    if (paused_) return most;
    const double quiet = std::min(actions_.quietTime(), scheduler_.quietTime());
    if (quiet == Action::kNever) return most;
    // Tick k is quiet when all of it ends before the quiet time does; the
    // margin keeps sums of frame times that round up on the safe side.
    const double ticks = std::ceil((quiet - 1e-6) / kFrame) - 1;
    // With 2.5 frames of quiet the count is 2; with exactly 3 it is also 2, as the third tick ends
    // on the moment itself. With none it is -1, hence the test.
    if (!(ticks > 0)) return 0;
    return ticks >= most ? most : static_cast<int>(ticks);
}

void Director::drainPool() {
    while (!pool_.empty()) {
        // Taken out in batches, since a release may destroy an object whose destructor adds to the
        // pool; the loop ends once a pass adds nothing.
        std::vector<Ref*> batch;
        batch.swap(pool_);
        for (Ref* r : batch) r->release();
    }
}

}  // namespace engine
