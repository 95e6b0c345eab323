// Every playable level played to its end by the greedy player, three runs of
// fixed clocks each, one test an area: whenever the board rests while the
// level runs the player has a move, and every run ends by the level's own
// rules, never left waiting on a board where nothing can happen.
#include "platform/Runtime.h"
#include "tools/bot/LevelRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kRunsPerLevel = 3;

class SurveyTest : public ::testing::TestWithParam<int> {};

TEST_P(SurveyTest, EveryRunEndsAndNoRestingBoardLeavesThePlayerWithoutAMove) {
    const int area = GetParam();
    int swaps = 0;
    for (int level = 8 * area + 1; level <= 8 * area + 8; ++level) {
        for (int run = 0; run < kRunsPerLevel; ++run) {
            engine::RuntimeOptions o;
            o.contentDir = NOMVALE_CONTENT_DIR;
            o.clock = 1000000 + run * 7919 + level;
            SCOPED_TRACE("level " + std::to_string(level) + " at clock " + std::to_string(*o.clock));
            engine::HeadlessRuntime rt(o);
            const bot::RunResult r = bot::playLevel(rt, level);
            ASSERT_TRUE(r.opened);
            EXPECT_EQ(r.restsWithoutMove, 0) << "the board rested with no accepted swap and no rainbow food";
            EXPECT_FALSE(r.stuck) << "the level did not end on a board where nothing could happen";
            EXPECT_FALSE(r.capped) << "the run idled to the cap after " << r.frames << " frames";
            EXPECT_TRUE(r.ended);
            swaps += r.swaps + r.rainbows;
        }
    }
    EXPECT_GT(swaps, 8 * kRunsPerLevel) << "the runs were played, not only opened";
}

std::string areaName(const ::testing::TestParamInfo<int>& info) { return std::string(1, char('A' + info.param)); }

INSTANTIATE_TEST_SUITE_P(Areas, SurveyTest, ::testing::Range(0, 23), areaName);

}  // namespace
