// Runs played one after another in a worker: each plays as it would in a
// process of its own, whatever the runs before it changed (items bought, a
// row of the table swept, another player), and a worker that dies costs the
// batch only the run it was playing.
#include "support/PlatformTestSupport.h"
#include "platform/Log.h"
#include "tools/lab/LabRuntime.h"
#include "tools/lab/RunPool.h"

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

using namespace lab;

struct LabPool : ::testing::Test {
    LabPool() : context{pictures, NOMVALE_CONTENT_DIR} {
        engine::setLogLevel(engine::LogLevel::Error);
        pictures.preload(context.contentDir);
    }
    ~LabPool() override { engine::setLogLevel(engine::LogLevel::Info); }
    static RunSetup setup(int level, int run, PlayerKind player, const std::string& items = "", Variant variant = {}) {
        RunSetup s;
        s.level = level;
        s.run = run;
        s.seed = seedFor(3, level, run);
        s.player = player;
        std::string message;
        if (!items.empty()) {
            EXPECT_TRUE(parseItems(items, s.items, message)) << message;
        }
        s.variant = variant;
        return s;
    }
    // Each run alone in a worker of its own: what a fresh process plays.
    std::vector<RunResult> alone(const std::vector<RunSetup>& setups) {
        std::vector<RunResult> out;
        for (const RunSetup& s : setups) out.push_back(runAll({s}, 1, context, {}).front());
        return out;
    }
    PictureSizes pictures;
    LabContext context;
};

TEST_F(LabPool, ARunAfterOthersInItsWorkerPlaysAsInAFreshProcess) {
    // Level 57 offers items and is fixed at 10 time units: the sweep's limit
    // and the bought items must not reach the plain runs after them.
    const std::vector<RunSetup> setups = {
        setup(57, 0, PlayerKind::Greedy, "time=3,fire=2", {Variant::Limit, 8}),
        setup(57, 0, PlayerKind::Greedy),
        setup(1, 1, PlayerKind::Human),
        setup(105, 2, PlayerKind::Random, "move=2"),
        setup(16, 0, PlayerKind::Greedy, "", {Variant::Needs, 50}),
        setup(16, 0, PlayerKind::Greedy),
        setup(1, 1, PlayerKind::Human),
    };
    const std::vector<RunResult> fresh = alone(setups);
    EXPECT_EQ(fresh[0].allowed, 8);
    EXPECT_EQ(fresh[1].allowed, 10);
    for (int jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        const std::vector<RunResult> together = runAll(setups, jobs, context, {});
        ASSERT_EQ(together.size(), setups.size());
        for (size_t i = 0; i < setups.size(); ++i) {
            EXPECT_NE(together[i].end, RunEnd::Failed) << i;
            EXPECT_EQ(together[i], fresh[i]) << "run " << i << " of level " << setups[i].level;
        }
    }
}

TEST_F(LabPool, AWorkerThatDiesCostsOnlyTheRunItPlayed) {
    std::vector<RunSetup> setups;
    for (int run = 0; run < 6; ++run) setups.push_back(setup(2 + run % 3, run, PlayerKind::Greedy));
    const std::vector<RunResult> clean = runAll(setups, 2, context, {});
    struct Case {
        const char* name;
        bool diesAgain;  // false: only its first worker dies
    };
    for (const Case& c : {Case{"once", false}, Case{"every time", true}}) {
        SCOPED_TRACE(c.name);
        nvtest::TempDir dir;
        const std::string mark = dir / "died";
        constexpr size_t kDoomed = 3;
        // The setup is made in the worker that plays the run: there it kills
        // its worker. (The parent makes the setups of failed runs again.)
        const pid_t parent = getpid();
        const SetupAt setupAt = [&](size_t i) {
            if (i == kDoomed && getpid() != parent && (c.diesAgain || !std::filesystem::exists(mark))) {
                std::ofstream(mark) << "x";
                std::raise(SIGKILL);
            }
            return setups[i];
        };
        size_t lastDone = 0, lastTotal = 0;
        const std::vector<RunResult> got = runAll(setups.size(), setupAt, 2, context, [&](size_t done, size_t total) {
            lastDone = done;
            lastTotal = total;
        });
        ASSERT_EQ(got.size(), setups.size());
        EXPECT_TRUE(std::filesystem::exists(mark));
        EXPECT_EQ(lastDone, setups.size());
        EXPECT_EQ(lastTotal, setups.size());
        for (size_t i = 0; i < setups.size(); ++i) {
            if (i == kDoomed && c.diesAgain) {
                EXPECT_EQ(got[i].end, RunEnd::Failed);
                EXPECT_EQ(got[i].level, setups[i].level);
                EXPECT_EQ(got[i].seed, setups[i].seed);
            } else {
                EXPECT_EQ(got[i], clean[i]) << i;
            }
        }
    }
}

}  // namespace
