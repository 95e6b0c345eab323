// The board's logic in microseconds: one shaped scan with its removal pass on
// a full 7 x 7 board, and a whole cascade from one swap until the board rests.
#include "board/Block.h"
#include "board/Label.h"
#include "board/Play.h"
#include "frontend/LevelEntry.h"
#include "platform/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct Board7 {
    Board7() : runtime(options()) {
        openLevelDirectly(6);  // 7 x 7, five foods
        play = runningPlay();
    }
    static engine::RuntimeOptions options() {
        engine::RuntimeOptions o;
        o.contentDir = NOMVALE_CONTENT_DIR;
        o.clock = 1000000;
        return o;
    }
    // Gives every piece a fresh plain food, runs and all, for the next pass to eat.
    void deal(long seed) {
        srand48(seed);
        for (auto& column : play->board) {
            for (Block* b : column) b->setSprite(static_cast<int>(lrand48() % 5));
        }
        play->refillPending = true;
    }
    // A swap makes a run through one of its two pieces.
    bool acceptable(Block* x, Block* y) {
        play->swapBlock(x, y);
        bool through = false;
        for (const auto& g : play->lookForMatchDuplicate()) {
            for (const Block* p : g) through = through || p == x || p == y;
        }
        play->swapBlock(x, y);
        return through;
    }
    void settle() {
        for (int i = 0; i < 2000 && !(play->boardReady && play->atRest()); ++i) runtime.director().tick();
    }
    engine::HeadlessRuntime runtime;
    Play* play = nullptr;
};

void BM_ShapedScanAndRemovalPass(benchmark::State& state) {
    Board7 b;
    long seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        b.deal(seed++);
        b.play->refillPending = false;
        state.ResumeTiming();
        b.play->findAndRemoveMatch();
        state.PauseTiming();
        b.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShapedScanAndRemovalPass)->Unit(benchmark::kMicrosecond);

void BM_CascadeFromOneSwap(benchmark::State& state) {
    Board7 b;
    long seed = 1;
    long frames = 0, cascades = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.deal(seed++);
        b.settle();
        // The first swap that makes a run; the cascade is every frame's logic until rest.
        Block* first = nullptr;
        Block* second = nullptr;
        for (int c = 0; c + 1 < Play::BLOCKCOL && !first; ++c) {
            for (int r = 0; r < Play::BLOCKROW && !first; ++r) {
                Block* x = b.play->board[c][r];
                Block* y = b.play->board[c + 1][r];
                if (b.acceptable(x, y)) {
                    first = x;
                    second = y;
                }
            }
        }
        state.ResumeTiming();
        if (!first) continue;
        ++cascades;
        b.play->makeSwap(first, second);
        for (int i = 0; i < 2000 && (b.play->swapPending || !b.play->boardReady || !b.play->atRest()); ++i) {
            b.runtime.director().tick();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / std::max(1L, cascades));
    state.counters["cascades"] = static_cast<double>(cascades);
}
BENCHMARK(BM_CascadeFromOneSwap)->Unit(benchmark::kMicrosecond);

}  // namespace
