// How a level run ends: the last swap's cascade counts at whatever frame it is
// made, no swap is taken once the limit reads 0, and a board that offers the
// player no move is dealt anew, or ends the level when nothing helps.
#include "blocks/BlockCreator.h"
#include "blocks/BlockCodes.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "support/PlayFixture.h"
#include "tools/bot/GreedyPlayer.h"

#include <cstdlib>
#include <functional>

using namespace engine;

namespace {

// A level run on an engine of its own at the fixtures' clock, so that every
// run of a level deals the same board and plays the same cascades.
class OwnRun {
public:
    explicit OwnRun(int level) : runtime_(options()) {
        if (!openLevelDirectly(level)) return;
        frames(30);
        if (run("press tutorial/button_skip.png") == HeadlessDriver::ok()) frames(30);
        run("press button/button_ok.png");
        play = runningPlay();
    }
    static RuntimeOptions options() {
        RuntimeOptions o;
        o.contentDir = NOMVALE_CONTENT_DIR;
        o.clock = 1000000;
        return o;
    }
    std::string run(const std::string& command) { return runtime_.driver().execute(command); }
    void frames(long n) { runtime_.driver().runFrames(n); }
    bool resting() const {
        return play->boardReady && play->atRest() && !play->swapPending && !play->refillPending &&
               play->isTouchEnabled();
    }
    bool settle(int cap = 1200) {
        for (int i = 0; i < cap && !resting(); ++i) frames(1);
        return resting();
    }
    static std::string point(int c, int r) {
        return std::to_string(BlockBatch::GAP_X + BlockBatch::BLOCKSIZE * c) + " " +
               std::to_string(BlockBatch::GAP_Y + BlockBatch::BLOCKSIZE * r);
    }
    // Down on one cell, and in the next frame onto its neighbour: the swap is
    // decided in that second frame. The release follows with the next frame.
    void swapByHand(int c1, int r1, int c2, int r2) {
        run("down " + point(c1, r1));
        frames(1);
        run("move " + point(c2, r2));
        frames(1);
        run("up " + point(c2, r2));
    }
    // A swap of two plain neighbours that makes no run: it bounces back, and
    // the per-frame loop starts again after the timer when the bounce ends.
    bool refuseOneSwap() {
        for (int c = 0; c + 1 < Play::BLOCKCOL; ++c) {
            for (int r = 0; r < Play::BLOCKROW; ++r) {
                const Block* a = play->board[c][r];
                const Block* b = play->board[c + 1][r];
                if (a->equipID != equip::kPlain || b->equipID != equip::kPlain || play->acceptsSwap(c, r, c + 1, r)) continue;
                swapByHand(c, r, c + 1, r);
                if (play->isTouchEnabled()) return false;  // it did not bounce
                return settle();
            }
        }
        return false;
    }
    // Runs frames until the level ends; notes whether the board was at rest
    // with nothing pending in the frame it ended.
    bool runToEnd(bool& endedAtRest, int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            frames(1);
            if (!play->animals->active) {
                endedAtRest = play->atRest() && !play->swapPending && !play->refillPending;
                return true;
            }
        }
        return false;
    }
    int fed() const {
        const AnimalSingle* s[3] = {play->animals->single1, play->animals->single2, play->animals->single3};
        int total = 0;
        for (int i = 0; i < play->animals->shownCount; ++i) total += s[i]->fruit;
        return total;
    }

    Play* play = nullptr;

private:
    HeadlessRuntime runtime_;
};

struct LastSwap {
    int scoreBefore = 0, fedBefore = 0;
    int score = 0, fed = 0;
    bool endedAtRest = false;
};

// The greedy swap made now by hand, and the level run on to its end.
LastSwap swapAndRunToEnd(OwnRun& r, const std::function<void()>& afterTheSwap) {
    LastSwap out;
    out.scoreBefore = Label::scoreVar;
    out.fedBefore = r.fed();
    auto s = bot::bestSwap(*r.play);
    EXPECT_TRUE(s.has_value());
    if (!s) return out;
    r.swapByHand(s->c1, s->r1, s->c2, s->r2);
    afterTheSwap();
    EXPECT_TRUE(r.runToEnd(out.endedAtRest)) << "the level never ended";
    out.score = Label::scoreVar;
    out.fed = r.fed();
    return out;
}

// Every phase reached the same last swap and ended only once its cascade was
// eaten, fed and scored: all alike.
void expectEveryPhaseEndsAlike(const std::vector<LastSwap>& phases) {
    ASSERT_EQ(phases.size(), 12u);
    for (size_t i = 0; i < phases.size(); ++i) {
        SCOPED_TRACE("phase " + std::to_string(i));
        EXPECT_EQ(phases[i].scoreBefore, phases[0].scoreBefore) << "every run reaches the same last swap";
        EXPECT_TRUE(phases[i].endedAtRest) << "the level ended before the cascade was eaten";
        EXPECT_GT(phases[i].score, phases[i].scoreBefore);
        EXPECT_GE(phases[i].fed, phases[i].fedBefore);
        EXPECT_EQ(phases[i].score, phases[0].score);
        EXPECT_EQ(phases[i].fed, phases[0].fed);
    }
}

// The last move of a move-limited level, after one refused swap and greedy
// swaps down to one move left, made at each of the twelve frames of the
// timer's 0.2 s period.
TEST(LastSwapTest, TheLastMovesCascadeCountsAtEveryFramePhase) {
    std::vector<LastSwap> phases;
    for (int phase = 0; phase < 12; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        OwnRun r(153);
        ASSERT_NE(r.play, nullptr);
        ASSERT_EQ(Label::labelDisplay, 0);
        ASSERT_TRUE(r.refuseOneSwap());
        while (Label::moveVar > 1) {
            ASSERT_TRUE(r.settle());
            auto s = bot::bestSwap(*r.play);
            ASSERT_TRUE(s.has_value());
            r.run("drag " + OwnRun::point(s->c1, s->r1) + " " + OwnRun::point(s->c2, s->r2));
        }
        ASSERT_TRUE(r.settle());
        ASSERT_TRUE(r.play->animals->active) << "the scenario needs the level still running";
        r.frames(phase);
        phases.push_back(swapAndRunToEnd(r, [] { EXPECT_EQ(Label::moveVar, 0) << "the last move was taken"; }));
    }
    expectEveryPhaseEndsAlike(phases);
}

// The same on a time-limited level: one refused swap, then a swap made on
// each of the twelve frames up to the tick that counts the last unit down.
TEST(LastSwapTest, ASwapInTheLastTimeUnitCountsAtEveryFramePhase) {
    std::vector<LastSwap> phases;
    for (int phase = 0; phase < 12; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        OwnRun r(8);
        ASSERT_NE(r.play, nullptr);
        ASSERT_EQ(Label::labelDisplay, 1);
        ASSERT_TRUE(r.refuseOneSwap());
        for (int i = 0; i < 60 * 120 && Label::timeVar > 1; ++i) r.frames(1);
        ASSERT_EQ(Label::timeVar, 1);
        // That frame's tick counted a unit down: the next does so seven ticks later.
        r.frames(82 - phase);
        ASSERT_TRUE(r.resting());
        phases.push_back(swapAndRunToEnd(r, [phase] {
            EXPECT_EQ(Label::timeVar, phase == 0 ? 0 : 1) << "the swap lands on the frame planned";
        }));
    }
    expectEveryPhaseEndsAlike(phases);
}

class LevelEndTest : public nvtest::PlayFixture {
protected:
    // The timer's end check waits 0.2 s; these tests stand in that wait.
    void holdTheTimer() { play->unschedule(&Play::timeloop); }
    void startTheTimer() { play->schedule(&Play::timeloop, 0.2f); }
    // Sets what the read-out of the level's limit shows, moves or time units.
    void showLeft(int left) {
        if (Label::labelDisplay == 1) {
            Label::timeVar = left;
            play->label->setTime(left);
        } else {
            Label::moveVar = left;
            play->label->setMove(left);
        }
    }
};

// Levels 1 and 2 limit moves and time; 0 and 1 are what is left of them.
struct LimitCase {
    const char* name;
    int level;
    int left;
    bool playable;
};
constexpr LimitCase kLimitCases[] = {
    {"no move left", 1, 0, false},
    {"one move left", 1, 1, true},
    {"no time left", 2, 0, false},
    {"one time unit left", 2, 1, true},
};

TEST_F(LevelEndTest, AnAcceptedSwapClosesTheBoardAtOnce) {
    open(1);
    auto rows = quietFive();
    rows[4] = "0 0 1 0 2";
    setBoard(rows);
    ASSERT_TRUE(play->boardReady);
    play->makeSwap(at(2, 0), at(3, 0));
    EXPECT_TRUE(play->swapPending);
    EXPECT_FALSE(play->boardReady) << "an end check before the next creep would judge a stale board";
}

TEST_F(LevelEndTest, AtTheLimitADragAcrossARunIsRefusedAndUsesNothing) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        open(c.level);
        holdTheTimer();
        const bool timed = Label::labelDisplay == 1;
        showLeft(c.left);
        auto rows = quietFive();
        rows[4] = "0 0 1 0 2";
        setBoard(rows);
        const int moves = Label::moveVar, time = Label::timeVar;
        drag(2, 0, 3, 0);
        if (c.playable) {
            EXPECT_TRUE(play->isTouchEnabled());
            EXPECT_EQ(Label::moveVar, timed ? moves : moves - 1);
            ASSERT_TRUE(settle());
            EXPECT_GT(Label::scoreVar, 0);
            continue;
        }
        EXPECT_FALSE(play->isTouchEnabled()) << "refused: it bounces back";
        frames(30);
        EXPECT_EQ(foodsOfRow(0), "0 0 1 0 2") << "the board is as it was";
        EXPECT_EQ(Label::moveVar, moves);
        EXPECT_EQ(Label::timeVar, time);
        EXPECT_EQ(Label::scoreVar, 0);
        EXPECT_TRUE(play->atRest());
        startTheTimer();
        frames(13);
        EXPECT_FALSE(play->animals->active) << "and the timer ends the level";
    }
}

// A rainbow touch uses no move, but past the limit it would still feed and
// score for free before the timer's end check.
TEST_F(LevelEndTest, AtTheLimitARainbowTouchEatsNothing) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        open(c.level);
        holdTheTimer();
        showLeft(c.left);
        auto rows = quietFive();
        rows[4] = "0r 0 1 0 2";
        setBoard(rows);
        const engine::Vec2 p = centre(0, 0);
        srand48(11);
        const long before = lrand48();
        srand48(11);
        run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
        EXPECT_EQ(at(0, 0) != nullptr && at(0, 0)->equipID == equip::kRainbow, !c.playable)
            << "the rainbow still stands";
        EXPECT_EQ(lrand48() == before, !c.playable) << "no food slot was drawn";
        if (c.playable) continue;
        EXPECT_TRUE(play->boardReady);
        EXPECT_EQ(Label::scoreVar, 0);
        startTheTimer();
        frames(13);
        EXPECT_FALSE(play->animals->active) << "and the timer ends the level";
    }
}

// Cells "S" and foods set so that no two pieces that can move stand side by side.
std::vector<std::string> isolatedFoods() {
    return {"0 S 1 S 2", "S 1 S 2 S", "2 S 0 S 1", "S 0 S 1 S", "1 S 2 S 0"};
}

TEST_F(LevelEndTest, ABoardWithoutAnyMoveEverEndsTheLevelAsLost) {
    open(1);
    setBoard(isolatedFoods());
    ASSERT_FALSE(play->playerCanMove());
    // Every reshuffle draws once a cell; the check itself draws nothing.
    srand48(7);
    play->findAndRemoveMatch();
    const long next = lrand48();
    srand48(7);
    for (int i = 0; i < Play::kMaxNestedShuffles * Play::BLOCKCOL * Play::BLOCKROW; ++i) lrand48();
    EXPECT_EQ(next, lrand48()) << "as many reshuffles as the bound allows, and no more";
    EXPECT_TRUE(play->noMoveLeft());
    EXPECT_TRUE(play->animals->active) << "the timer ends the level, at rest";
    ASSERT_TRUE(settle());
    frames(13);
    EXPECT_FALSE(play->animals->active);
    EXPECT_NE(run("tree").find("Level Failed"), std::string::npos);
    EXPECT_EQ(Label::moveVar, 10) << "no move was used";
}

// 5 x 5, foods 0 to 2, no run: the one swap that looks possible would slide
// the frozen 2 at (2, 4) down beside the pair of 2s at (0, 3) and (1, 3).
std::vector<std::string> onlyAFrozenSlide() {
    return {"0 1 2f2 0 1", "2 2 0 1 2", "2 0 1 2 0", "0 1 2 0 1", "1 2 0 1 2"};
}

TEST_F(LevelEndTest, ABoardWhoseOnlyMoveNeedsAFrozenFoodIsDealtAnewWhateverTheCounters) {
    open(1);
    setBoard(onlyAFrozenSlide());
    ASSERT_TRUE(play->lookForMatchDuplicate().empty());
    ASSERT_TRUE(play->lookForPossible()) << "the search counts the frozen slide";
    ASSERT_FALSE(play->playerCanMove()) << "but the player has no move";
    // Once a group of five was eaten the search alone never reshuffles again.
    play->fiveMatchCount = 1;
    play->tripleGroupCount = 3;
    play->findAndRemoveMatch();
    int flying = 0;
    for (auto& column : play->board)
        for (Block* b : column) flying += b->gemSprite->getPosition() == Vec2(0, 0);
    EXPECT_GT(flying, 0) << "the foods are dealt anew and fly in";
    ASSERT_TRUE(settle());
    EXPECT_TRUE(play->playerCanMove());
    EXPECT_FALSE(play->noMoveLeft());
}

}  // namespace
