// Timing of actions and the scheduler in whole 1/60 s frames.
#include "platform/Action.h"
#include "platform/Sprite.h"
#include "support/HeadlessFixture.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// SetUp puts one plain node into the started scene. Tests hang actions on it and advance with
// frames(n), where one frame is 1/60 s, so a duration in seconds times 60 gives the frame to
// expect.
class ActionTest : public nvtest::HeadlessFixture {
protected:
    void SetUp() override {
        scene = startScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Frames run until `done` turns true, at most `limit`.
    long framesUntil(const bool& done, long limit = 2000) {
        // The flag comes in by reference, so a callback run inside frames(1) can change it between
        // checks. Counting starts at 1 and the check follows the frame, so a flag that is already
        // true still costs one frame.
        for (long f = 1; f <= limit; ++f) {
            frames(1);
            if (done) return f;
        }
        // No case expects -1, so a timeout fails the caller's comparison.
        return -1;
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// The action is built through a function, so it is made just before it runs and not together with
// the table. endFrame counts from 1.
struct TimingCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    long endFrame;
};

TEST_F(ActionTest, SequencesEndOnTheFrameTheirDurationsAddUpTo) {
    // The splash row lasts 2.2 + 0.5 + 0.5 = 3.2 s, which is 192 frames. A zero delay still needs
    // one frame, the same as a delay of exactly one frame.
    const TimingCase cases[] = {
        {"one delay", [] { return DelayTime::create(2.2); }, 132},
        {"splash logo", [] { return Sequence::create(DelayTime::create(2.2), FadeOut::create(0.5), DelayTime::create(0.5)); }, 192},
        {"bounce there and back", [] { return Sequence::create(MoveTo::create(0.2, {10, 0}), MoveTo::create(0.2, {0, 0})); }, 24},
        {"delay of one frame", [] { return DelayTime::create(1.0 / 60); }, 1},
        {"instant only", [] { return Sequence::create(DelayTime::create(0)); }, 1},
        {"repeat three times", [] { return Repeat::create(DelayTime::create(0.1), 3); }, 18},
    };
    for (const auto& c : cases) {
        bool done = false;
        int calls = 0;
        node->runAction(Sequence::create(c.make(), CallFunc::create([&] {
                                             done = true;
                                             ++calls;
                                         })));
        EXPECT_EQ(framesUntil(done), c.endFrame) << c.name;
        // Half a second more would expose a callback that fires again after the sequence has
        // ended.
        frames(30);
        EXPECT_EQ(calls, 1) << c.name;
    }
}

TEST_F(ActionTest, MovesScalesAndFadesEndExactlyAtTheirTargets) {
    node->setPosition(3, 7);
    node->setOpacity(10);
    // The three actions run side by side on different properties. The longest takes 0.7 s, or 42
    // frames, so the 60 frames below leave time for all of them to finish.
    node->runAction(EaseElasticOut::create(MoveTo::create(0.5, {100.3f, 200.7f})));
    node->runAction(EaseExponentialOut::create(ScaleTo::create(0.7, 1.3f, 0.45f)));
    node->runAction(FadeTo::create(0.3, 200));
    float highestX = 0;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        highestX = std::max(highestX, node->getPositionX());
    }
    // These comparisons are exact, so the last step must land on the target itself, not on a sum
    // of rounded steps.
    EXPECT_EQ(node->getPosition(), Vec2(100.3f, 200.7f));
    EXPECT_EQ(node->getScaleX(), 1.3f);
    EXPECT_EQ(node->getScaleY(), 0.45f);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_GT(highestX, 100.3f) << "elastic easing overshoots before it settles";
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, EasingCurvesStartAndEndOnTheirEnds) {
    auto* elastic = EaseElasticOut::create(DelayTime::create(1), 0.3);
    auto* expo = EaseExponentialOut::create(DelayTime::create(1));
    for (EaseAction* e : {static_cast<EaseAction*>(elastic), static_cast<EaseAction*>(expo)}) {
        EXPECT_EQ(e->ease(0), 0);
        EXPECT_EQ(e->ease(1), 1);
    }
    // The expected value is 0.96875. The curve 1 - 2^(-10t), which fits it, reaches only about
    // 0.999 at t = 1, so the exact 1 demanded above does not follow from that formula alone.
    EXPECT_NEAR(expo->ease(0.5), 1 - std::pow(2, -5), 1e-12);
    EXPECT_GT(elastic->ease(0.15), 1.0);
}

TEST_F(ActionTest, MoveByAndFadeOutStartFromWhereTheNodeIs) {
    node->setPosition(10, 10);
    // The second move must read the position when it starts, not when it is created: x goes 10,
    // 15, 20. Using the creation position would end at 15.
    node->runAction(Sequence::create(MoveBy::create(0.1, {5, -5}), MoveBy::create(0.1, {5, -5})));
    node->runAction(Sequence::create(FadeIn::create(0.1), FadeOut::create(0.2)));
    frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(15, 5));
    EXPECT_EQ(node->getOpacity(), 255);
    // The fade-out covers frames 7 to 18, while the second move is already over at frame 12.
    frames(12);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.0, 4));
    int changes = 0;
    bool last = node->isVisible();
    for (int f = 0; f < 60; ++f) {
        frames(1);
        if (node->isVisible() != last) ++changes;
        last = node->isVisible();
    }
    EXPECT_TRUE(node->isVisible());
    // Four blinks are four times off and four times on.
    EXPECT_EQ(changes, 8);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTime) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++calls; }))));
    frames(600);
    // A round lasts 15 frames, and 600 / 15 = 40. Losing one frame at each restart would give only
    // 37.
    EXPECT_EQ(calls, 40);
}

TEST_F(ActionTest, FrameAnimationShowsEachPictureAndRestoresTheFirst) {
    Sprite* s = Sprite::create("gem/gem0.png");
    scene->addChild(s);
    Animation* a = Animation::create({"gem/gem1.png", "gem/gem2.png", "gem/gem3.png"}, 0.1);
    a->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(a));
    // A picture stays for 6 frames. The checks fall on frames 1, 7, 13 and 19, just past each
    // switch, and the last is after the 18-frame animation has ended.
    frames(1);
    EXPECT_EQ(s->getTexture()->name(), "gem/gem1.png");
    frames(6);
    EXPECT_EQ(s->getTexture()->name(), "gem/gem2.png");
    frames(6);
    EXPECT_EQ(s->getTexture()->name(), "gem/gem3.png");
    frames(6);
    EXPECT_EQ(s->getTexture()->name(), "gem/gem0.png");
}

TEST_F(ActionTest, StopAndPauseFreezeActions) {
    node->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    // The returned set is what resumeTargets needs later, so it has to be kept.
    const std::set<Node*> paused = director().actionManager().pauseAllRunningActions();
    EXPECT_EQ(paused, std::set<Node*>{node});
    frames(30);
    EXPECT_EQ(node->getPositionX(), 30);
    director().actionManager().resumeTargets(paused);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);

    node->runAction(MoveTo::create(1, {0, 0}));
    frames(1);
    node->stopAllActions();
    const float x = node->getPositionX();
    frames(10);
    EXPECT_EQ(node->getPositionX(), x);
}

TEST_F(ActionTest, PausedDirectorStopsTimeButNotTheFrameCount) {
    node->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    director().pause();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 30);
    // The move continues with half its time left. Jumping ahead by the paused half second would
    // put it at 60 at once.
    director().resume();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);
}

// The counters live in the test, because they are read after the object is gone.
struct Poked : Node {
    Poked(int& pokes_, bool& destroyed_) : pokes(pokes_), destroyed(destroyed_) {}
    ~Poked() override { destroyed = true; }
    void poke() { ++pokes; }
    int& pokes;
    bool& destroyed;
};

TEST_F(ActionTest, ACallKeepsItsObjectAliveAfterTheObjectLeftTheTree) {
    int pokes = 0;
    bool destroyed = false;
    auto* target = new Poked(pokes, destroyed);
    target->autorelease();
    scene->addChild(target);
    // The sequence runs on node, so removing target with clean-up does not stop it. The call is
    // due on frame 6, within the 11 frames run below.
    node->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create(target, &Poked::poke)));
    scene->removeChild(target, true);
    frames(1);
    EXPECT_FALSE(destroyed) << "the waiting call holds it";
    frames(10);
    EXPECT_EQ(pokes, 1);
    EXPECT_TRUE(destroyed) << "and lets it go once done";
}

class SchedulerTest : public nvtest::HeadlessFixture {};

struct Ticker : Node {
    void tick(float) { ++ticks; }
    void other(float) { ++others; }
    int ticks = 0, others = 0;
};

TEST_F(SchedulerTest, IntervalsAverageOutOverFrames) {
    Scene* scene = startScene();
    // 3600 frames are 60 s, so 0.2 s gives 300 calls. An interval shorter than a frame, such as
    // 0.01 s, fires once per frame: 3600 times, not 6000.
    struct Case {
        float interval;
        int expected;
    } cases[] = {{0.2f, 300}, {0.01f, 3600}, {1.0f, 60}, {0.05f, 1200}, {0.0f, 3600}};
    for (const Case& c : cases) {
        auto* t = new Ticker();
        t->autorelease();
        scene->addChild(t);
        t->schedule(&Ticker::tick, c.interval);
        frames(3600);
        EXPECT_EQ(t->ticks, c.expected) << "interval " << c.interval;
        scene->removeChild(t, true);
    }
}

TEST_F(SchedulerTest, UnscheduleAndPauseStopCalls) {
    Scene* scene = startScene();
    auto* t = new Ticker();
    t->autorelease();
    scene->addChild(t);
    t->schedule(&Ticker::tick, 0.01f);
    t->schedule(&Ticker::other, 0.01f);
    frames(10);
    t->unschedule(&Ticker::tick);
    frames(10);
    EXPECT_EQ(t->ticks, 10);
    EXPECT_EQ(t->others, 20);
    t->pauseSchedulerAndActions();
    frames(10);
    EXPECT_EQ(t->others, 20);
    t->resumeSchedulerAndActions();
    frames(10);
    // Paused time is not made up for: 30 calls, not 40.
    EXPECT_EQ(t->others, 30);
    // Clean-up on removal stops it for good.
    t->retain();
    scene->removeChild(t, true);
    // Putting the node back shows that its schedule is gone, not merely idle while it was outside
    // the tree. The extra reference is dropped only once the scene holds the node again.
    scene->addChild(t);
    t->release();
    frames(10);
    EXPECT_EQ(t->others, 30);
}

TEST_F(SchedulerTest, ACallThatSchedulesItselfAgainRunsToItsEnd) {
    Scene* scene = startScene();
    Node* n = Node::create();
    scene->addChild(n);
    const SelectorKey key{7};
    std::vector<std::string> heard;
    std::function<void(float)> second = [&heard, word = std::string(40, 'b')](float) { heard.push_back(word); };
    // Its own words are read after the call has replaced itself.
    n->scheduleKeyed(key, [&, n, word = std::string(40, 'a')](float) {
        // Using the same key replaces the function that is now running, so its captured word must
        // survive until it returns.
        n->scheduleKeyed(key, second, 0);
        heard.push_back(word);
    }, 0);
    frames(3);
    // The replacement first runs on the next frame: one a-word, then two b-words in three frames.
    EXPECT_EQ(heard, (std::vector<std::string>{std::string(40, 'a'), std::string(40, 'b'), std::string(40, 'b')}));
}

}  // namespace
