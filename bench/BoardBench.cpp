// The board's logic in microseconds: the scans and the move searches on a
// resting 7 x 7 board, the greedy player's choice, one shaped scan with its
// removal pass, and a whole cascade from one swap until the board rests.
// Each also reports the heap allocations it makes per iteration.
#include "bench/Allocations.h"
#include "blocks/Block.h"
#include "blocks/BlockCodes.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "frontend/LevelEntry.h"
#include "platform/Runtime.h"
#include "tools/bot/GreedyPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

struct Board7 {
    Board7() : runtime(options()) {
        openLevelDirectly(6);  // 7 x 7, five foods, a time limit
        play = runningPlay();
        // The per-frame loop only: the timer would end the level in the middle of a long run.
        if (play) play->schedule(&Play::mainloop, 0.01f);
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
    bool resting() const { return play->boardReady && play->atRest() && !play->swapPending && !play->refillPending; }
    // Runs frames until the board rests; false if it does not within the cap.
    bool settle(int cap = 2000) {
        for (int i = 0; i < cap && !resting(); ++i) runtime.director().tick();
        return resting();
    }
    // A resting board from a seeded deal: its passes have eaten every run.
    bool restingDeal(long seed) {
        deal(seed);
        return settle();
    }
    engine::HeadlessRuntime runtime;
    Play* play = nullptr;
};

// The swaps the game accepts, found the plain way: swap, scan the whole board, swap back.
int acceptedSwapsByPlainScan(Play& play) {
    int found = 0;
    auto consider = [&](int c1, int r1, int c2, int r2) {
        if (c2 >= Play::BLOCKCOL || r2 >= Play::BLOCKROW) return;
        Block* x = play.board[c1][r1];
        Block* y = play.board[c2][r2];
        if (x->equipID == equip::kFrozen || x->equipID == equip::kStone || y->equipID == equip::kFrozen ||
            y->equipID == equip::kStone)
            return;
        play.swapBlock(x, y);
        bool through = false;
        for (const auto& g : play.lookForMatchDuplicate()) {
            for (const Block* p : g) through = through || p == x || p == y;
        }
        play.swapBlock(x, y);
        found += through;
    };
    for (int c = 0; c < Play::BLOCKCOL; ++c) {
        for (int r = 0; r < Play::BLOCKROW; ++r) {
            consider(c, r, c + 1, r);
            consider(c, r, c, r + 1);
        }
    }
    return found;
}

// Foods in diagonal stripes of five: no two equal foods in line within
// three cells, so neither a run nor a move anywhere; every search scans it all.
void dealWithoutMoves(Play& play) {
    for (int c = 0; c < Play::BLOCKCOL; ++c) {
        for (int r = 0; r < Play::BLOCKROW; ++r) play.board[c][r]->setSprite((c + 2 * r) % 5);
    }
}

// Runs `body` on a resting board and reports the allocations of one call.
template <class Body>
void onRestingBoard(benchmark::State& state, Body body, bool withoutMoves = false) {
    Board7 b;
    if (!b.play || !b.restingDeal(3)) {
        state.SkipWithError("the dealt board never came to rest");
        return;
    }
    if (withoutMoves) {
        dealWithoutMoves(*b.play);
        if (b.play->lookForPossible() || b.play->hasAcceptedSwap() || !b.play->atRest()) {
            state.SkipWithError("the striped board has a move");
            return;
        }
    }
    body(*b.play);  // warms up whatever the call keeps between calls
    const long before = bench::allocationsSoFar();
    for (auto _ : state) body(*b.play);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocationsSoFar() - before) / static_cast<double>(state.iterations()));
}

void BM_PlainScan(benchmark::State& state) {
    onRestingBoard(state, [](Play& p) { benchmark::DoNotOptimize(p.lookForMatchDuplicate()); });
}
BENCHMARK(BM_PlainScan);

void BM_ShapedScanAtRest(benchmark::State& state) {
    onRestingBoard(state, [](Play& p) { benchmark::DoNotOptimize(p.lookForMatch()); });
}
BENCHMARK(BM_ShapedScanAtRest);

void BM_PossibleMoveSearch(benchmark::State& state) {
    onRestingBoard(state, [](Play& p) { benchmark::DoNotOptimize(p.lookForPossible()); });
}
BENCHMARK(BM_PossibleMoveSearch);

void BM_PossibleMoveSearchWithoutMoves(benchmark::State& state) {
    onRestingBoard(state, [](Play& p) { benchmark::DoNotOptimize(p.lookForPossible()); }, true);
}
BENCHMARK(BM_PossibleMoveSearchWithoutMoves);

void BM_AcceptedSwapsByPlainScan(benchmark::State& state) {
    onRestingBoard(state, [](Play& p) { benchmark::DoNotOptimize(acceptedSwapsByPlainScan(p)); });
}
BENCHMARK(BM_AcceptedSwapsByPlainScan);

void BM_AcceptedSwaps(benchmark::State& state) {
    onRestingBoard(state, [](Play& p) {
        benchmark::DoNotOptimize(p.forEachAcceptedSwap([](const BoardSwap&) { return true; }));
    });
}
BENCHMARK(BM_AcceptedSwaps);

void BM_AnyAcceptedSwapWithoutMoves(benchmark::State& state) {
    onRestingBoard(state, [](Play& p) { benchmark::DoNotOptimize(p.hasAcceptedSwap()); }, true);
}
BENCHMARK(BM_AnyAcceptedSwapWithoutMoves);

void BM_GreedyChoice(benchmark::State& state) {
    onRestingBoard(state, [](Play& p) { benchmark::DoNotOptimize(bot::bestSwap(p)); });
}
BENCHMARK(BM_GreedyChoice);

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
        if (!b.settle()) {
            state.SkipWithError("the cascade of a pass never came to rest");
            break;
        }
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
        if (!b.restingDeal(seed++)) {
            state.SkipWithError("the dealt board never came to rest");
            break;
        }
        // The first swap that makes a run; the cascade is every frame's logic until rest.
        Block* first = nullptr;
        Block* second = nullptr;
        for (int c = 0; c + 1 < Play::BLOCKCOL && !first; ++c) {
            for (int r = 0; r < Play::BLOCKROW && !first; ++r) {
                Block* x = b.play->board[c][r];
                Block* y = b.play->board[c + 1][r];
                b.play->swapBlock(x, y);
                bool through = false;
                for (const auto& g : b.play->lookForMatchDuplicate()) {
                    for (const Block* p : g) through = through || p == x || p == y;
                }
                b.play->swapBlock(x, y);
                if (through) {
                    first = x;
                    second = y;
                }
            }
        }
        if (!first) {
            state.ResumeTiming();
            continue;
        }
        const int score = Label::scoreVar;
        state.ResumeTiming();
        b.play->makeSwap(first, second);
        int ticks = 0;
        for (; ticks < 2000 && !b.resting(); ++ticks) b.runtime.director().tick();
        state.PauseTiming();
        // The swap's own pass ate a run and a last pass found none: the ratio
        // has gained at least one group and two ends of pass.
        if (!b.resting() || Label::scoreVar <= score || Label::scoreRatio < 4) {
            state.SkipWithError("the swap's cascade did not run to rest");
            break;
        }
        frames += ticks;
        ++cascades;
        state.ResumeTiming();
    }
    if (cascades == 0 && !state.error_occurred()) state.SkipWithError("no board offered a swap");
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / std::max(1L, cascades));
    state.counters["cascades"] = static_cast<double>(cascades);
}
BENCHMARK(BM_CascadeFromOneSwap)->Unit(benchmark::kMicrosecond);

}  // namespace
