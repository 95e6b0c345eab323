// The director's promise of quiet frames, on which a window sleeps: every tick
// it calls quiet must draw nothing and call nothing, and the promise must be
// long enough to be worth a sleep through the delays of forever animations.
#include "platform/Action.h"
#include "platform/Sprite.h"
#include "support/HeadlessFixture.h"

#include <functional>
#include <vector>

using namespace engine;

namespace {

struct QuietCase {
    const char* name;
    // Starts the animation on `sprite`; each call-back appends its frame to `calls`.
    std::function<void(Sprite* sprite, const std::function<void()>& call)> start;
    long cycle;         // frames of one round of the animation
    long quietAtLeast;  // frames a round that must be promised quiet
};

class QuietFramesTest : public nvtest::HeadlessFixture {
protected:
    void SetUp() override {
        scene = startScene();
        sprite = Sprite::create("gem/gem0.png");
        sprite->setPosition(360, 640);
        scene->addChild(sprite);
        director().drawFrame();
    }
    // One tick and its drawing; true when something was drawn.
    bool frame() {
        director().tick();
        ++now;
        return director().render();
    }
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    long now = 0;
};

TEST_F(QuietFramesTest, PromisedFramesDrawNothingAndCallNothing) {
    const QuietCase cases[] = {
        // The social badge: two fades, then a pause.
        {"fade, fade, wait",
         [](Sprite* s, const std::function<void()>&) {
             s->runAction(RepeatForever::create(
                 Sequence::create(FadeTo::create(0.3, 0), FadeTo::create(0.3, 255), DelayTime::create(0.7))));
         },
         78, 38},
        // The title: a wait on both sides of an elastic bounce, quiet across the restart.
        {"wait, bounce, wait",
         [](Sprite* s, const std::function<void()>&) {
             s->runAction(RepeatForever::create(Sequence::create(
                 DelayTime::create(0.5), ScaleTo::create(0.3, 1.1f, 0.9f), ScaleTo::create(0.15, 0.7f, 1.3f),
                 EaseElasticOut::create(ScaleTo::create(1.5, 1.0f, 1.0f)), DelayTime::create(3.5))));
         },
         357, 235},
        // The eyes: two blinks and a pause; a blink changes only when it flips.
        {"blink, blink, wait",
         [](Sprite* s, const std::function<void()>&) {
             s->runAction(RepeatForever::create(
                 Sequence::create(Blink::create(0.3, 1), Blink::create(0.3, 1), DelayTime::create(2.5))));
         },
         186, 170},
        {"a call after a wait, for ever",
         [](Sprite* s, const std::function<void()>& call) {
             s->runAction(
                 RepeatForever::create(Sequence::create(DelayTime::create(1.0), CallFunc::create([call] { call(); }))));
         },
         60, 55},
        {"a scheduled call twice a second",
         [](Sprite* s, const std::function<void()>& call) {
             s->scheduleKeyed(SelectorKey{7}, [call](float) { call(); }, 0.5f);
         },
         30, 27},
        {"side by side: a wait and a later fade",
         [](Sprite* s, const std::function<void()>&) {
             s->runAction(RepeatForever::create(
                 Spawn::create({DelayTime::create(2.0), Sequence::create(DelayTime::create(1.0), FadeTo::create(0.5, 0),
                                                                         FadeTo::create(0.5, 255))})));
         },
         120, 55},
        {"an animation of two pictures, 0.5 s each",
         [](Sprite* s, const std::function<void()>&) {
             Animation* a = Animation::create({"gem/gem1.png", "gem/gem2.png"}, 0.5);
             a->setRestoreOriginalFrame(true);
             s->runAction(RepeatForever::create(Animate::create(a)));
         },
         60, 50},
    };
    for (const QuietCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        now = 0;
        std::vector<long> calls;
        c.start(sprite, [&calls, this] { calls.push_back(now); });
        const long total = 4 * c.cycle;
        long promised = 0;
        while (now < total) {
            const int quiet = director().quietFrames(static_cast<int>(total - now));
            if (quiet == 0) {
                frame();
                continue;
            }
            const size_t callsBefore = calls.size();
            for (int k = 0; k < quiet; ++k) EXPECT_FALSE(frame()) << "frame " << now << " was promised quiet";
            EXPECT_EQ(calls.size(), callsBefore) << "a call in quiet frames up to " << now;
            promised += quiet;
        }
        // The first round may start mid-way: count the last three.
        EXPECT_GE(promised, 3 * c.quietAtLeast);
        EXPECT_LE(promised, total);
    }
}

TEST_F(QuietFramesTest, InputAPendingSceneOrAPausedDirectorDecide) {
    sprite->runAction(DelayTime::create(10));
    frame();
    EXPECT_EQ(director().quietFrames(100), 100);
    EXPECT_EQ(director().quietFrames(7), 7) << "no more than asked";
    director().queueTouch(TouchPhase::Began, {10, 10});
    EXPECT_EQ(director().quietFrames(100), 0) << "input waits for the next tick";
    frame();
    director().replaceScene(Scene::create());
    EXPECT_EQ(director().quietFrames(100), 0) << "a scene change waits for the next tick";
    frame();
    Node* n = Node::create();
    director().getRunningScene()->addChild(n);
    n->runAction(FadeTo::create(1, 0));
    frame();
    EXPECT_EQ(director().quietFrames(100), 0) << "a fade changes every frame";
    director().pause();
    EXPECT_EQ(director().quietFrames(100), 100) << "nothing runs while paused";
}

TEST_F(QuietFramesTest, WhatMovesUnderAHiddenNodeKeepsNothingAwakeButItsCallsDo) {
    Node* hidden = Node::create();
    scene->addChild(hidden);
    hidden->setVisible(false);
    Sprite* letter = Sprite::create("gem/gem1.png");
    hidden->addChild(letter);
    letter->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.3, 1.2f), ScaleTo::create(0.3, 1.0f))));
    frame();
    ASSERT_EQ(director().quietFrames(50), 50);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(frame());
    bool called = false;
    letter->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&called] { called = true; })));
    frame();
    EXPECT_EQ(director().quietFrames(50), 28) << "the call comes on the 30th frame from its start";
    hidden->setVisible(true);
    EXPECT_EQ(director().quietFrames(50), 0) << "shown, it bounces in view";
    EXPECT_FALSE(called);
}

}  // namespace
