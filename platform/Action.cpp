/*
 * Changes nodes over time. An action's step adds up frame time, turns it into a fraction t from 0
 * to 1 and passes that to update, which works the value out afresh from where the action began, so
 * rounding does not pile up over frames. Sequence, Spawn, Repeat and the easings drive the update
 * of inner actions with fractions of their own, and they retain those actions until they are
 * destroyed. An action must be started on its target before it is stepped, and a start resets it,
 * so it can run again. The quiet methods work out how long nothing will change.
 */
#include "platform/Action.h"

#include "platform/Director.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Frame times add up in floating point; an action whose time is within this of
// its end has ended, so that 132 frames of 1/60 s make exactly 2.2 s.
constexpr double kTimeEpsilon = 1e-7;

// The action comes back autoreleased; whoever keeps it must retain it, as the composites below do.
template <class T>
T* make(T* a) {
    a->autorelease();
    return a;
}

// Exactly at the end the target value itself, not a rounded sum; eased time may overshoot 1.
float lerp(float a, float b, double t) { return t == 1.0 ? b : static_cast<float>(a + (b - a) * t); }
}  // namespace

// ActionInterval

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// With a duration of 2 and 0.5 elapsed, t is 0.25. No duration gives 1 at once instead of a
// division by zero, and a time within the epsilon of the end is passed on as exactly 1, the value
// that lerp and the composites test for.
void ActionInterval::step(double dt) {
    elapsed_ += dt;
    double t = duration_ <= 0 ? 1.0 : elapsed_ / duration_;
    if (elapsed_ + kTimeEpsilon >= duration_) t = 1.0;
    update(std::clamp(t, 0.0, 1.0));
}

// This has to use the same test as step, so that an action stepped to its end has had its update
// with t at 1 before it counts as done.
bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

// quietUntil answers with a point on the action's own clock; taking off the elapsed time makes it
// a wait from now.
double ActionInterval::quietTime() const { return std::max(0.0, quietUntil(elapsed_) - elapsed_); }

// ActionInstant

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

// The frame time does not matter: one step does all the work.
void ActionInstant::step(double) {
    done_ = true;
    update(1);
}

// Moves, scales, fades

MoveTo* MoveTo::create(double duration, Vec2 to) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->to_ = to;
    return make(a);
}

// The starting point is read here and not in create, so a move inside a sequence begins where the
// step before it left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveTo::update(double t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

MoveBy* MoveBy::create(double duration, Vec2 by) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->by_ = by;
    return make(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

// The offset is added to the fixed starting point, not to the current position, so being called
// each frame does not add it twice.
void MoveBy::update(double t) {
    if (target_) target_->setPosition(lerp(from_.x, from_.x + by_.x, t), lerp(from_.y, from_.y + by_.y, t));
}

ScaleTo* ScaleTo::create(double duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->toX_ = scaleX;
    a->toY_ = scaleY;
    return make(a);
}

// Each axis keeps its own start, so a stretched node reaches the target scale smoothly on both.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!target_) return;
    target_->setScaleX(lerp(fromX_, toX_, t));
    target_->setScaleY(lerp(fromY_, toY_, t));
}

FadeTo* FadeTo::create(double duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return make(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

// Rounded, not cut off: halfway from 255 to 0 is 127.5 and gives 128.
void FadeTo::update(double t) {
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, t))));
}

FadeOut* FadeOut::create(double duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    return make(a);
}

// The fade runs from full opacity whatever the node had, so a node at 100 jumps to nearly 255 on
// the first frame. Use FadeTo to start from the current value.
void FadeOut::update(double t) {
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(255 * (1 - t))));
}

FadeIn* FadeIn::create(double duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    return make(a);
}

// Likewise this begins at 0 even when the node is already partly visible.
void FadeIn::update(double t) {
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(255 * t)));
}

Blink* Blink::create(double duration, int times) {
    auto* a = new Blink();
    a->initWithDuration(duration);
    // At least one blink, since update and quietUntil divide by the count.
    a->times_ = std::max(1, times);
    return make(a);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

// Each blink is hidden in its first half and visible in its second. With two blinks a slice is
// 0.5, so t = 0.2 hides the node, 0.3 shows it and 0.7 hides it again.
void Blink::update(double t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    const double slice = 1.0 / times_;
    const double m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

double Blink::quietUntil(double at) const {
    // Visibility can flip only at each half of a blink, and it is restored at the end.
    // At a half itself the flip is still to come: a flip needs a time past it.
    if (duration_ <= 0) return at;
    const double half = duration_ / (2.0 * times_);
    // With a duration of 1 and two blinks a half lasts 0.25, so from 0.3 the next flip is at 0.5.
    const double next = std::ceil((at - kTimeEpsilon) / half) * half;
    return std::clamp(next, at, duration_);
}

// A blink cut short could leave the node hidden, so its visibility is put back, and this comes
// before the base stop because it needs the target.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(double duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return make(a);
}

// Sequence

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = new Sequence();
    double start = 0;
    // Steps are laid end to end: durations of 0.5, 0 and 0.5 start at 0, 0.5 and 0.5 and last 1.0
    // together. Null entries are skipped.
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->steps_.push_back({a, start});
        start += a->getDuration();
    }
    s->initWithDuration(start);
    return make(s);
}

Sequence::~Sequence() {
    for (Step& s : steps_) s.action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    stopped_ = false;
    // No step is started yet; each waits for its time, so that it reads the node as the steps
    // before it have left it.
    for (Step& s : steps_) s.started = s.finished = false;
}

void Sequence::update(double t) {
    const double now = t >= 1 ? duration_ : t * duration_;
    // A call-back may stop this sequence (by removing its node); keep it alive and check.
    retain();
    // One long frame may finish several steps, so the loop goes on until it meets a step that is
    // not due or not over.
    for (Step& s : steps_) {
        if (stopped_) break;
        if (s.finished) continue;
        const double d = s.action->getDuration();
        // At the very end no step is skipped, even if rounding puts its start a little late.
        if (now + kTimeEpsilon < s.start && !(t >= 1)) break;
        if (!s.started) {
            s.started = true;
            s.action->startWithTarget(target_);
        }
        const bool ends = t >= 1 || now + kTimeEpsilon >= s.start + d;
        // A step that starts at 0.5 and lasts 0.5 gets 0.5 when the sequence is at 0.75.
        const double local = ends || d <= 0 ? 1.0 : std::clamp((now - s.start) / d, 0.0, 1.0);
        s.action->update(local);
        if (stopped_) break;
        if (!ends) break;
        // Marked before the stop, so that a stop of the whole sequence cannot stop this step a
        // second time.
        s.finished = true;
        s.action->stop();
    }
    release();
}

double Sequence::quietUntil(double at) const {
    // The first step from `at` on that may change something; a step whose end
    // has passed has changed all it will.
    for (const Step& s : steps_) {
        const double d = s.action->getDuration();
        if (at - kTimeEpsilon > s.start + d) continue;
        // A step counts time from its own start. One still to come is asked from 0, and its start
        // is added back to the answer; a step that never changes anything passes the question to
        // the next.
        const double q = s.action->quietUntil(std::max(0.0, at - s.start));
        if (q != kNever) return s.start + q;
    }
    return kNever;
}

bool Sequence::callsBack() const {
    return std::any_of(steps_.begin(), steps_.end(), [](const Step& s) { return s.action->callsBack(); });
}

void Sequence::stop() {
    // Set first, because this may be called from inside update, whose loop checks the flag and
    // breaks off.
    stopped_ = true;
    for (Step& s : steps_) {
        if (s.started && !s.finished) {
            s.finished = true;
            s.action->stop();
        }
    }
    ActionInterval::stop();
}

// Spawn

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = new Spawn();
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        // The spawn lasts as long as its longest action; shorter ones finish early and are then
        // left alone.
        longest = std::max(longest, a->getDuration());
    }
    s->finished_.assign(s->actions_.size(), false);
    s->initWithDuration(longest);
    return make(s);
}

Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        // All actions start together, so each reads the node before any of them has changed it.
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::update(double t) {
    const double now = t >= 1 ? duration_ : t * duration_;
    retain();
    // A call-back in one action may stop the spawn, so the target is tested again before the next
    // one. The retain above keeps the object alive meanwhile.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const double d = actions_[i]->getDuration();
        const bool ends = t >= 1 || now + kTimeEpsilon >= d;
        // In a spawn of 2 s, an inner action of 0.5 s gets 0.5 after 0.25 s.
        actions_[i]->update(ends || d <= 0 ? 1.0 : now / d);
        if (ends) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    release();
}

// All actions share the spawn's start, so the time needs no shifting; the earliest change wins,
// and actions past their end no longer count.
double Spawn::quietUntil(double at) const {
    double first = kNever;
    for (const FiniteTimeAction* a : actions_) {
        if (at - kTimeEpsilon > a->getDuration()) continue;
        first = std::min(first, a->quietUntil(at));
    }
    return first;
}

bool Spawn::callsBack() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const FiniteTimeAction* a) { return a->callsBack(); });
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

// Repeat

Repeat* Repeat::create(ActionInterval* action, int times) {
    auto* r = new Repeat();
    action->retain();
    r->inner_ = action;
    r->times_ = std::max(1, times);
    // The total is fixed here from the inner duration: 0.5 s three times makes 1.5 s.
    r->initWithDuration(action->getDuration() * r->times_);
    return make(r);
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::update(double t) {
    const double d = inner_->getDuration();
    const double now = t >= 1 ? duration_ : t * duration_;
    retain();
    // A long frame may end several rounds. With an inner action of 0.5 s and the time at 1.2, two
    // rounds are closed and the third gets (1.2 - 1.0) / 0.5 = 0.4.
    while (target_ && done_ < times_) {
        const double localEnd = (done_ + 1) * d;
        if (t >= 1 || now + kTimeEpsilon >= localEnd) {
            inner_->update(1);
            inner_->stop();
            ++done_;
            // Starting anew makes the inner action read the node again, so a repeated MoveBy goes
            // on from where the last round ended.
            if (done_ < times_ && target_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(d <= 0 ? 1.0 : (now - done_ * d) / d);
        break;
    }
    release();
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped.
    if (done_ < times_) inner_->stop();
    ActionInterval::stop();
}

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    action->retain();
    r->inner_ = action;
    return make(r);
}

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
    inner_->step(dt);
    // An inner action of no duration would loop for ever within one frame.
    if (inner_->isDone() && target_ && inner_->getDuration() > 0) {
        // Time past the end goes into the next round, so the rhythm does not drift: a 1 s action
        // at 1.03 begins again at 0.03. It must be read before the restart, which sets the elapsed
        // time to 0.
        const double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (over > kTimeEpsilon) inner_->step(over);
    }
}

double RepeatForever::quietTime() const {
    const double at = inner_->getElapsed();
    const double q = inner_->quietUntil(at);
    if (q != kNever) return std::max(0.0, q - at);
    // Quiet to the end of this round: the next one starts afresh.
    const double next = inner_->quietUntil(0);
    if (next == kNever) return kNever;
    // The rest of this round plus the first change of the next: 1.5 s into a 2 s action that first
    // changes at 0.3, the wait is 0.5 + 0.3 = 0.8.
    return std::max(0.0, inner_->getDuration() - at) + next;
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// CallFunc

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return make(a);
}

CallFunc::~CallFunc() {
    if (kept_) kept_->release();
}

// Holds the object until this action is destroyed, so that it is still there when the call comes.
void CallFunc::keep(Ref* object) {
    if (!object) return;
    object->retain();
    kept_ = object;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    // Cleared on each start, so a call inside a repeated sequence is made once a round.
    called_ = false;
}

void CallFunc::update(double) {
    if (called_) return;
    called_ = true;
    if (fn_) {
        auto fn = fn_;  // the call may release this action
        // The copy above saves the function, and this saves the action itself until the call has
        // returned.
        retain();
        fn();
        release();
    }
}

// Easing

EaseAction::~EaseAction() {
    if (inner_) inner_->release();
}

void EaseAction::initWithAction(ActionInterval* inner) {
    inner->retain();
    inner_ = inner;
    initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is started but not stepped: only its update is called, with eased time, so
    // its own elapsed time stays at 0.
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The end is passed as exactly 1 whatever the curve gives, so the inner action lands on its
// target.
void EaseAction::update(double t) { inner_->update(t >= 1 ? 1.0 : ease(t)); }

// Eased time runs at another pace: only an inner action that never changes is known to be quiet.
double EaseAction::quietUntil(double at) const { return inner_->quietUntil(0) == kNever ? kNever : at; }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, double period) {
    auto* e = new EaseElasticOut();
    e->initWithAction(inner);
    e->period_ = period;
    return make(e);
}

// The curve swings past the target and settles. With a period of 0.3, t = 0.1 gives 0.5 * sin(30
// degrees) + 1 = 1.25, a quarter too far. The shift of a quarter period makes the formula begin at
// 0.
double EaseElasticOut::ease(double t) const {
    if (t <= 0 || t >= 1) return t;
    const double s = period_ / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period_) + 1;
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) {
    auto* e = new EaseExponentialOut();
    e->initWithAction(inner);
    return make(e);
}

// Half the way is done at t = 0.1. At t = 1 the formula would stop 1/1024 short, so that case is
// answered directly.
double EaseExponentialOut::ease(double t) const { return t >= 1 ? 1.0 : 1 - std::pow(2.0, -10 * t); }

// Frame animation

Animation* Animation::create(std::vector<std::string> pictures, double delayPerFrame) {
    auto* a = new Animation();
    a->delay_ = delayPerFrame;
    // Without a director there are no textures to fetch, and the animation stays empty.
    if (Director* d = Director::get()) {
        for (const std::string& p : pictures) {
            Texture* t = d->textures().get(p);
            t->retain();
            a->frames_.push_back(t);
        }
    }
    return make(a);
}

Animation::~Animation() {
    for (Texture* t : frames_) t->release();
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    animation->retain();
    a->animation_ = animation;
    // Four pictures of 0.1 s each last 0.4 s; an empty animation lasts no time.
    a->initWithDuration(animation->delayPerFrame() * static_cast<double>(animation->frames().size()));
    return make(a);
}

Animate::~Animate() {
    animation_->release();
    if (original_) original_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No picture has this index, so the first update sets one.
    shown_ = -1;
    // A repeated animation starts many times, so the texture held from the last start is let go
    // before a new one is taken.
    if (original_) original_->release();
    original_ = nullptr;
    if (auto* s = dynamic_cast<Sprite*>(target); s && s->getTexture()) {
        original_ = s->getTexture();
        original_->retain();
    }
}

void Animate::update(double t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!s || frames.empty()) return;
    const int n = static_cast<int>(frames.size());
    // With four pictures t = 0.5 gives index 2. At t = 1 the product is 4, one past the last,
    // hence the limit.
    const int i = std::min(n - 1, static_cast<int>(t * n + kTimeEpsilon));
    if (i != shown_) {
        shown_ = i;
        s->setTexture(frames[i]);
    }
}

double Animate::quietUntil(double at) const {
    // The picture changes when the next frame's time comes, and may change back at the end.
    const int n = static_cast<int>(animation_->frames().size());
    const double delay = animation_->delayPerFrame();
    if (n == 0) return kNever;
    // The first step shows the first picture.
    if (!(delay > 0) || at <= kTimeEpsilon) return at;
    // With four pictures of 0.1 s, the time 0.25 falls on index 2, and the next change comes at
    // 0.3.
    const int shown = std::min(n - 1, static_cast<int>(at / delay + kTimeEpsilon));
    if (shown + 1 < n) return (shown + 1) * delay;
    // On the last picture only the return to the original can still change anything.
    return animation_->restoreOriginalFrame() ? duration_ : kNever;
}

// The texture is put back only if the animation asks for it; otherwise the last picture shown
// stays.
void Animate::stop() {
    if (auto* s = dynamic_cast<Sprite*>(target_); s && original_ && animation_->restoreOriginalFrame()) {
        s->setTexture(original_);
    }
    ActionInterval::stop();
}

}  // namespace engine
