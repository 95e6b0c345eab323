// A level run from its start to its result: the coin formula, the writes of a
// win, a win and a loss played through the driver, the timer, the pause
// panel and the interstitial rule.
#include "blocks/BlockCreator.h"
#include "frontend/Home.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "platform/Store.h"
#include "tools/bot/GreedyPlayer.h"
#include "support/PlayFixture.h"
#include "support/RecordingStore.h"
#include "support/Json.h"

using namespace engine;

namespace {

// The expected values spell out the sum: level times moves left, plus a tenth of the score, plus
// the base coins, plus 10 when the level equals the locker. A new star doubles it before the
// level's divisor applies. The worked example gives 1 * 6 + 30 / 10 + 100 = 109, doubled and
// halved back to 109. Division drops the fraction, so 100 at level 81 pays 33. A replay with the
// star already won is capped after dividing: 4000 / 2 = 2000 becomes 800 at level 30.
TEST(CoinRewardTest, FollowsTheFormulaThroughTiersCapsAndDamping) {
    struct Case {
        const char* name;
        int level, left, score, coin;
        bool starNew, starBefore;
        int locker, starsAfter, expected;
    } cases[] = {
        {"the worked example", 1, 6, 30, 100, true, false, 0, 1, 109},
        {"four left: no star, no bonus", 1, 4, 30, 100, false, false, 0, 0, (4 + 3 + 100) / 2},
        {"five left at the furthest level", 7, 5, 50, 100, true, false, 7, 1, (35 + 5 + 100 + 10) * 2 / 2},
        {"star won before, five left", 7, 5, 50, 100, false, true, 0, 1, (35 + 5 + 100) / 2},
        {"level 80 is the last to divide by 2", 80, 0, 0, 100, false, false, 0, 0, 50},
        {"level 81 is the first to divide by 3", 81, 0, 0, 100, false, false, 0, 0, 33},
        {"tier up to 104 divides by 3", 90, 0, 0, 100, false, false, 0, 0, 33},
        {"tier up to 112 divides by 4", 112, 0, 0, 100, false, false, 0, 0, 25},
        {"tier up to 136 divides by 5", 130, 0, 0, 100, false, false, 0, 0, 20},
        {"tier up to 168 divides by 6", 168, 0, 0, 120, false, false, 0, 0, 20},
        {"tier up to 192 divides by 7", 184, 0, 0, 140, false, false, 0, 0, 20},
        {"tier up to 208 divides by 8", 208, 0, 0, 160, false, false, 0, 0, 20},
        {"above 208 nothing", 209, 0, 0, 100, false, false, 0, 0, 100},
        {"replay cap up to 112", 30, 0, 0, 4000, false, true, 0, 0, 800},
        {"replay cap above 112", 130, 0, 0, 10000, false, true, 0, 0, 500},
        {"no cap when the star is new", 30, 5, 0, 4000, true, false, 0, 1, (150 + 4000) * 2 / 2},
        {"veteran damping", 1, 0, 0, 200, false, false, 0, 111, 175},
        {"no damping at 110 stars", 1, 0, 0, 200, false, false, 0, 110, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play::coinReward(c.level, c.left, c.score, c.coin, c.starNew, c.starBefore, c.locker, c.starsAfter),
                  c.expected)
            << c.name;
    }
}

using nvtest::RecordingStore;

// These tests drive a real level through text commands and read the outcome from the node tree,
// the store, the event log and static counters.
class PlayFlowTest : public nvtest::PlayFixture {
protected:
    void SetUp() override {
        // Statics outlive a test, so each one starts from known values. The coin totals expected
        // below rely on a base of 100.
        Home::interstitialAdsCount = 0;
        Play::COIN = 100;
        BlockCreator::USE_TIME = BlockCreator::USE_MOVE = BlockCreator::USE_FIRE = false;
    }
    bool treeHas(const std::string& text) { return run("tree").find(text) != std::string::npos; }
    std::string store() { return run("store"); }
    // Plays the greedy bot until the level ends or `swaps` swaps are made.
    void playOut(int swaps) {
        // Each round waits for rest and then for one timer tick, because that tick may end the
        // level. The second check of active keeps the bot from swapping on a finished level.
        for (int i = 0; i < swaps && play->animals->active; ++i) {
            ASSERT_TRUE(settle());
            frames(12);  // a tick of the timer sees the board at rest
            if (!play->animals->active) break;
            auto s = bot::bestSwap(*play);
            ASSERT_TRUE(s.has_value()) << "no swap to make";
            drag(s->c1, s->r1, s->c2, s->r2);
        }
        // The last swap may still be cascading, and the result panel appears only after the board
        // rests and a tick has passed.
        settle();
        frames(30);
    }
    int storedInt(const std::string& key, int fallback) { return director().store().getIntegerForKey(key, fallback); }
};

TEST_F(PlayFlowTest, AWinWritesStarCoinsAndLockerInOrder) {
    open(1);
    RecordingStore recorder(director().store());
    // The recorder goes in after the level has opened, so the list holds only the writes of the
    // win. The other services are passed back unchanged.
    director().attach(&director().audio(), &recorder, &director().phone(), &director().social());
    // Six moves left and a score of 30 repeat the worked example of the coin test, which pays 109.
    Label::moveVar = 6;
    Label::scoreVar = 30;
    // Level 1 asks for 15 foods, so this meets the goal without a swap and the next tick ends the
    // level.
    play->animals->addFruit(0, 15);
    frames(12);
    // The whole list is compared, so an extra, missing or reordered write fails. The star and its
    // counters are flushed before the coins, and the unlock comes last. 1109 is the starting 1000
    // plus 109.
    EXPECT_EQ(recorder.writes, (std::vector<std::string>{"Star0=true", "DBStars=1", "myDiamond=1", "flush",
                                                          "myCoin=1109", "flush", "Locker=1", "flush"}));
    EXPECT_TRUE(treeHas("\"text\":\"Level Completed\""));
    EXPECT_TRUE(treeHas("\"text\":\"109\""));
    EXPECT_FALSE(play->animals->active);
    EXPECT_FALSE(play->isTouchEnabled());
    EXPECT_EQ(Play::COIN, 100) << "the pop-up hands the reward back";
}

TEST_F(PlayFlowTest, ALevelWonByPlayPaysOnceForTheStarAndTheUnlock) {
    open(1);
    playOut(10);
    ASSERT_TRUE(treeHas("\"text\":\"Level Completed\"")) << "the bot could not win level 1";
    const int coins = storedInt("myCoin", 0);
    EXPECT_GT(coins, 1000);
    EXPECT_EQ(storedInt("Locker", 0), 1);
    const bool star = director().store().getBoolForKey("Star0", false);
    // More than four moves left earns the star. How many the bot leaves is not fixed, so the test
    // derives the expectation from the counter.
    EXPECT_EQ(star, Label::moveVar > 4);
    EXPECT_EQ(storedInt("DBStars", 0), star ? 1 : 0);
    EXPECT_EQ(storedInt("myDiamond", 0), star ? 1 : 0);

    open(1);
    playOut(10);
    ASSERT_TRUE(treeHas("\"text\":\"Level Completed\""));
    EXPECT_GT(storedInt("myCoin", 0), coins);
    EXPECT_EQ(storedInt("Locker", 0), 1);
    // Only an upper bound holds here: either run may be the one that earns the star, but it must
    // not count twice.
    EXPECT_LE(storedInt("DBStars", 0), 1);
    EXPECT_LE(storedInt("myDiamond", 0), 1);
}

TEST_F(PlayFlowTest, ALostLevelPaysFiftyAndRetryKeepsTheItems) {
    open(1);
    // With one move left, a single swap uses up the level before 15 foods can be fed.
    Label::moveVar = 1;
    play->label->setMove(1);
    BlockCreator::USE_MOVE = true;
    playOut(1);
    ASSERT_TRUE(treeHas("\"text\":\"Level Failed\""));
    EXPECT_TRUE(treeHas("/15\""));
    EXPECT_EQ(storedInt("myCoin", 0), 1050);
    EXPECT_EQ(run("press button/button_retry.png"), "{\"ok\":true}");
    frames(60);
    EXPECT_TRUE(BlockCreator::USE_MOVE);
    // Retry starts a new level, so the old pointer must be replaced before anything reads the
    // board.
    play = runningPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(Label::moveVar, 10);

    frames(30);
    // The result is not checked, so the test goes on whether or not there is a tutorial to skip.
    // The start panel after it must be there.
    run("press tutorial/button_skip.png");
    frames(30);
    ASSERT_EQ(run("press button/button_ok.png"), "{\"ok\":true}");
    Label::moveVar = 1;
    playOut(1);
    ASSERT_TRUE(treeHas("\"text\":\"Level Failed\""));
    // The second loss adds another 50 to the 1050. Leaving for home then drops the item that retry
    // had kept.
    EXPECT_EQ(storedInt("myCoin", 0), 1100);
    EXPECT_EQ(run("press button/button_home.png"), "{\"ok\":true}");
    EXPECT_FALSE(BlockCreator::USE_MOVE);
}

TEST_F(PlayFlowTest, TimeCountsDownEveryOnePointFourSecondsWithItsSounds) {
    open(2);
    ASSERT_EQ(Label::labelDisplay, 1);
    ASSERT_EQ(Label::timeVar, 30);
    // Read and discarded, so that the next reading counts only the sounds made from here on.
    run("log");
    frames(24);  // two ticks: the first unit goes on the second
    EXPECT_EQ(Label::timeVar, 29);
    EXPECT_TRUE(treeHas("\"text\":\"Time: 29\""));
    EXPECT_EQ(nvtest::soundsIn(nvtest::loggedEvents(run("log")), "sound/Clock.ogg"), 1);
    // A tick is 12 frames and a unit of time takes seven, so 84 frames, 1.4 seconds, bring exactly
    // one more unit.
    frames(84);
    EXPECT_EQ(Label::timeVar, 28);
    Label::timeVar = 5;
    run("log");
    // Five ticks, fewer than a unit needs, yet five sounds: the low-time warning plays on each
    // tick, not on each unit.
    frames(60);
    const nvtest::Json log = nvtest::loggedEvents(run("log"));
    EXPECT_EQ(nvtest::soundsIn(log, "sound/Timer.ogg"), 5) << log.dump();
    EXPECT_EQ(nvtest::soundsIn(log, "sound/Clock.ogg"), 0) << "no clock from 5 down";
}

TEST_F(PlayFlowTest, TheEndWaitsForTheBoardToRest) {
    open(2);
    auto s = bot::bestSwap(*play);
    ASSERT_TRUE(s.has_value());
    drag(s->c1, s->r1, s->c2, s->r2);
    // Time runs out while the swap is still moving, so the end condition already holds throughout
    // the loop below.
    Label::timeVar = 0;
    int framesBusy = 0;
    // The limit of 600 frames keeps a board that never rests from hanging the test.
    while (!play->boardReady && framesBusy < 600) {
        EXPECT_TRUE(play->animals->active) << "ended during the cascade";
        frames(1);
        ++framesBusy;
    }
    // One full tick of 12 frames and one to spare, enough for the timer to find the board at rest.
    frames(13);
    EXPECT_FALSE(play->animals->active);
    EXPECT_TRUE(treeHas("Level Failed"));
}

TEST_F(PlayFlowTest, PauseWorksOnlyDuringTheRunAndFreezesIt) {
    openOnly(2);
    EXPECT_TRUE(nvtest::parseJson(run("press button/button_pause.png")).contains("error")) << "before play starts";
    frames(30);
    ASSERT_EQ(run("press button/button_ok.png"), "{\"ok\":true}");
    auto s = bot::bestSwap(*play);
    ASSERT_TRUE(s.has_value());
    // The pause must catch pieces in motion, or unchanged positions would prove nothing.
    drag(s->c1, s->r1, s->c2, s->r2);
    run("log");
    ASSERT_EQ(run("press button/button_pause.png"), "{\"ok\":true}");
    EXPECT_TRUE(Play::PauseGamePlay);
    EXPECT_EQ(nvtest::countHolding(nvtest::loggedEvents(run("log")), {{"kind", "musicPause"}}), 1);
    std::vector<Vec2> where;
    for (auto& column : play->board)
        for (Block* b : column) where.push_back(b->gemSprite->getPosition());
    const int time = Label::timeVar;
    // Longer than the 84 frames of a time unit, so a timer still running would show in the count.
    frames(120);
    // The index follows the same column order in which the positions were stored.
    size_t i = 0;
    for (auto& column : play->board)
        for (Block* b : column) EXPECT_EQ(b->gemSprite->getPosition(), where[i++]);
    EXPECT_EQ(Label::timeVar, time);
    ASSERT_EQ(run("press button/resume1.png"), "{\"ok\":true}");
    EXPECT_FALSE(Play::PauseGamePlay);
    EXPECT_EQ(nvtest::countHolding(nvtest::loggedEvents(run("log")), {{"kind", "musicResume"}}), 1);
    EXPECT_TRUE(settle());
    frames(90);
    EXPECT_LT(Label::timeVar, time);

    BlockCreator::USE_FIRE = true;
    ASSERT_EQ(run("press button/button_pause.png"), "{\"ok\":true}");
    ASSERT_EQ(run("press button/exit1.png"), "{\"ok\":true}");
    EXPECT_FALSE(BlockCreator::USE_FIRE);
    EXPECT_TRUE(treeHas("\"type\":\"Home\""));
    // The flag is static, so it is cleared here lest a pause carry over into later tests.
    Play::PauseGamePlay = false;
}

TEST_F(PlayFlowTest, ThePauseButtonIsDeadAfterTheEnd) {
    open(1);
    play->animals->addFruit(0, 15);
    frames(12);
    ASSERT_FALSE(play->animals->active);
    EXPECT_TRUE(nvtest::parseJson(run("press button/button_pause.png")).contains("error"));
}

TEST_F(PlayFlowTest, EveryFifthRunShowsAnInterstitialAtTheTarget) {
    for (int count : {4, 5, 6, 10}) {
        // The counter is set directly, so 5 and 10 must show the advertisement while 4 and 6 must
        // not.
        Home::interstitialAdsCount = count;
        run("log");
        openOnly(2);
        const bool shown = nvtest::countHolding(nvtest::loggedEvents(run("log")), {{"method", "showInterstitial"}}) > 0;
        EXPECT_EQ(shown, count % 5 == 0) << count;
    }
    Home::interstitialAdsCount = 0;
}

}  // namespace

namespace {

class AbsurdProgressTest : public nvtest::PlayFixture {};

TEST_F(AbsurdProgressTest, AbsurdStoredValuesNeitherCrashNorCorrupt) {
    struct Case {
        const char* key;
        int stored;
        int coinsAfterWin;  // -1: only check that nothing overflowed
    } cases[] = {
        {"myCoin", -5000, -1},
        {"myCoin", 2147483647, 2147483647},
        {"Locker", 999, -1},
        {"Locker", -7, -1},
        {"DBStars", 2147483647, -1},
        {"myDiamond", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        // The store carries over between cases: the Locker cases start with the full myCoin left
        // by the second one.
        run(std::string("set ") + c.key + " " + std::to_string(c.stored));
        open(1);
        play->animals->addFruit(0, 15);
        frames(12);
        ASSERT_FALSE(play->animals->active) << "the win went through";
        const int coins = director().store().getIntegerForKey("myCoin", 1000);
        // A sum past 2147483647 that wrapped would turn up negative. The second case must stay
        // exactly at that limit.
        EXPECT_GE(coins, 0);
        if (c.coinsAfterWin >= 0) {
            EXPECT_EQ(coins, c.coinsAfterWin);
        }
        EXPECT_GE(director().store().getIntegerForKey("DBStars", 0), 0);
        EXPECT_LE(director().store().getIntegerForKey("Locker", 0), 999);
    }
}

}  // namespace

namespace {

class PauseDuringBounceTest : public nvtest::PlayFixture {};

TEST_F(PauseDuringBounceTest, ResumeLeavesTheBoardClosedUntilTheBounceEnds) {
    open(1);
    setBoard(quietFive());
    // The quiet board has no match for this swap, so the pieces go back, and touch stays closed
    // meanwhile.
    drag(0, 0, 1, 0);  // refused: it bounces for 0.4 s
    ASSERT_FALSE(play->isTouchEnabled());
    ASSERT_EQ(run("press button/button_pause.png"), "{\"ok\":true}");
    // A second of pause outlasts the bounce. If it ran on while paused, or if resume simply
    // reopened touch, the check after resuming would fail.
    frames(60);
    ASSERT_EQ(run("press button/resume1.png"), "{\"ok\":true}");
    EXPECT_FALSE(play->isTouchEnabled()) << "the bounce is not over";
    // The bounce lasts 24 frames, so 30 see it out.
    frames(30);
    EXPECT_TRUE(play->isTouchEnabled());
    EXPECT_TRUE(settle());
    Play::PauseGamePlay = false;
}

}  // namespace
