// Actions change a node over time. Time is counted in seconds of frames, so a
// sequence of delays ends on the frame its durations add up to; every action
// ends exactly at its target value. A running action keeps its node alive.
#pragma once
#include "platform/Geometry.h"
#include "platform/Ref.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class Node;
class Texture;

class Action : public Ref {
public:
    // "Nothing changes for ever" in the quiet-time answers below.
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    // t from 0 to 1: the state of the action at that share of its duration.
    virtual void update(double t) = 0;
    // Seconds from now during which stepping this action changes nothing and
    // calls nothing (a delay, the pause between two blinks): 0 when its next
    // step may change something. An answer may be short, never long.
    virtual double quietTime() const { return 0; }
    // May call game code (a call-back) rather than only change its node.
    virtual bool callsBack() const { return true; }
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    // The earliest time of this action's own clock, from `at` on, at which a
    // step may change something, or kNever when nothing changes from `at`
    // to its end, the end included.
    virtual double quietUntil(double at) const { return at; }

protected:
    double duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    double quietTime() const override;
    bool callsBack() const override { return false; }

protected:
    void initWithDuration(double d) { duration_ = d; }
    double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }
    double quietUntil(double) const override { return 0; }

private:
    bool done_ = false;
};

class MoveTo final : public ActionInterval {
public:
    static MoveTo* create(double duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Vec2 from_, to_;
};

class MoveBy final : public ActionInterval {
public:
    static MoveBy* create(double duration, Vec2 by);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Vec2 from_, by_;
};

class ScaleTo final : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

// From full opacity to none, whatever the opacity was.
class FadeOut final : public ActionInterval {
public:
    static FadeOut* create(double duration);
    void update(double t) override;
};

// From none to full opacity.
class FadeIn final : public ActionInterval {
public:
    static FadeIn* create(double duration);
    void update(double t) override;
};

// Toggles visibility `times` times; restores the visibility it found when it ends.
class Blink final : public ActionInterval {
public:
    static Blink* create(double duration, int times);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    double quietUntil(double at) const override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(double duration);
    void update(double) override {}
    double quietUntil(double) const override { return kNever; }
};

// Runs its actions one after another; time left over by one goes to the next.
class Sequence final : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    double quietUntil(double at) const override;
    bool callsBack() const override;

private:
    struct Step {
        FiniteTimeAction* action;
        double start;
        bool started = false;
        bool finished = false;
    };
    std::vector<Step> steps_;
    bool stopped_ = false;
};

// Runs its actions side by side for as long as the longest.
class Spawn final : public ActionInterval {
public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    double quietUntil(double at) const override;
    bool callsBack() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

class Repeat final : public ActionInterval {
public:
    static Repeat* create(ActionInterval* action, int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    bool callsBack() const override { return inner_->callsBack(); }

private:
    ActionInterval* inner_ = nullptr;
    int times_ = 1;
    int done_ = 0;
};

class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void update(double) override {}
    bool isDone() const override { return false; }
    void stop() override;
    double quietTime() const override;
    bool callsBack() const override { return inner_->callsBack(); }

private:
    ActionInterval* inner_ = nullptr;
};

// Calls a function once. The object form keeps its object alive while it waits.
class CallFunc final : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    template <class T>
    static CallFunc* create(T* object, void (T::*fn)()) {
        auto* a = create([object, fn] { (object->*fn)(); });
        a->keep(object);
        return a;
    }
    ~CallFunc() override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    void keep(Ref* object);
    std::function<void()> fn_;
    Ref* kept_ = nullptr;
    bool called_ = false;
};

// Easing wrappers: the inner action runs on a curved time.
class EaseAction : public ActionInterval {
public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    virtual double ease(double t) const = 0;
    double quietUntil(double at) const override;
    bool callsBack() const override { return inner_->callsBack(); }

protected:
    void initWithAction(ActionInterval* inner);
    ActionInterval* inner_ = nullptr;
};

class EaseElasticOut final : public EaseAction {
public:
    static EaseElasticOut* create(ActionInterval* inner, double period = 0.3);
    double ease(double t) const override;

private:
    double period_ = 0.3;
};

class EaseExponentialOut final : public EaseAction {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    double ease(double t) const override;
};

// A frame animation of pictures shown `delay` seconds each.
class Animation : public Ref {
public:
    static Animation* create(std::vector<std::string> pictures, double delayPerFrame);
    ~Animation() override;
    const std::vector<Texture*>& frames() const { return frames_; }
    double delayPerFrame() const { return delay_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool restoreOriginalFrame() const { return restore_; }

private:
    std::vector<Texture*> frames_;
    double delay_ = 0.1;
    bool restore_ = false;
};

// Plays an Animation on a sprite; restores the original picture at the end when the animation asks.
class Animate final : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    double quietUntil(double at) const override;

private:
    Animation* animation_ = nullptr;
    Texture* original_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
