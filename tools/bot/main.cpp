// nomvale-bot: plays levels headless with the greedy player and reports how
// often each is won, so that a level designer sees which levels are too hard.
//   nomvale-bot [--from N] [--to N] [--runs R] [--clock EPOCH]
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "tools/bot/LevelRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
    int hardest = 0, stopped = 0;
    for (int level = from; level <= to; ++level) {
        int wins = 0;
        std::string notes;
        for (int run = 0; run < runs; ++run) {
            // A fresh engine a run: each play screen seeds the deal from the virtual clock.
            engine::RuntimeOptions o;
            o.contentDir = engine::findContentDir();
            o.clock = clock + run * 7919 + level;
            engine::HeadlessRuntime rt(o);
            const bot::RunResult r = bot::playLevel(rt, level);
            wins += r.won;
            // A run that could not end is stopped, never waited out, and said so.
            const char* note = !r.opened                ? "did not open"
                               : r.stuck                ? "stopped, no move left and no end"
                               : r.capped               ? "stopped at the time cap"
                               : r.restsWithoutMove > 0 ? "rested on a board with no move"
                                                        : nullptr;
            if (note) notes += " [run " + std::to_string(run) + ": " + note + "]";
            stopped += !r.opened || r.stuck || r.capped;
        }
        std::printf("level %3d: won %d of %d%s\n", level, wins, runs, notes.c_str());
        if (wins == 0) ++hardest;
    }
    std::printf("%d levels the greedy player never won\n", hardest);
    if (stopped) std::printf("%d runs stopped before their level ended\n", stopped);
    return stopped ? 1 : 0;
}
