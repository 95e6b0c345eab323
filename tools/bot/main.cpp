// nomvale-bot: plays levels headless with the greedy player and reports how
// often each is won, so that a level designer sees which levels are too hard.
//   nomvale-bot [--from N] [--to N] [--runs R] [--clock EPOCH]
#include "board/BlockBatch.h"
#include "board/Label.h"
#include "board/Play.h"
#include "frontend/LevelEntry.h"
#include "levels/Animal.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "tools/bot/GreedyPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool atRest(Play& play) { return play.boardReady && play.atRest() && !play.swapPending; }

// One run of a level; true when it was won.
bool playOnce(engine::HeadlessRuntime& rt, int level) {
    engine::HeadlessDriver& driver = rt.driver();
    if (!openLevelDirectly(level)) return false;
    driver.runFrames(30);
    if (driver.execute("press tutorial/button_skip.png") == engine::HeadlessDriver::ok()) driver.runFrames(30);
    driver.execute("press button/button_ok.png");
    Play* play = runningPlay();
    if (!play) return false;
    for (int frame = 0; frame < 60 * 600 && play->animals->active; ++frame) {
        if (atRest(*play) && play->isTouchEnabled()) {
            if (auto s = bot::bestSwap(*play)) {
                auto centre = [](int c, int r) {
                    return std::to_string(BlockBatch::GAP_X + BlockBatch::BLOCKSIZE * c) + " " +
                           std::to_string(BlockBatch::GAP_Y + BlockBatch::BLOCKSIZE * r);
                };
                driver.execute("drag " + centre(s->c1, s->r1) + " " + centre(s->c2, s->r2));
            }
        }
        driver.runFrames(1);
    }
    return play->animals->isAllAnimalSatisfied();
}

}  // namespace

int main(int argc, char** argv) {
    int from = 1, to = 184, runs = 5;
    long long clock = 1000000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* v = argv[i + 1];
        if (!std::strcmp(argv[i], "--from")) from = std::atoi(v);
        else if (!std::strcmp(argv[i], "--to")) to = std::atoi(v);
        else if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(v);
        else if (!std::strcmp(argv[i], "--clock")) clock = std::atoll(v);
    }
    engine::setLogLevel(engine::LogLevel::Error);
    int hardest = 0;
    for (int level = from; level <= to; ++level) {
        int wins = 0;
        for (int run = 0; run < runs; ++run) {
            // A fresh engine a run: each play screen seeds the deal from the virtual clock.
            engine::RuntimeOptions o;
            o.contentDir = engine::findContentDir();
            o.clock = clock + run * 7919 + level;
            engine::HeadlessRuntime rt(o);
            wins += playOnce(rt, level);
        }
        std::printf("level %3d: won %d of %d\n", level, wins, runs);
        if (wins == 0) ++hardest;
    }
    std::printf("%d levels the greedy player never won\n", hardest);
    return 0;
}
