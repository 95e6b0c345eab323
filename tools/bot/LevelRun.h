// One run of a level played by the greedy player, headless, from its target
// pop-up to its end, as the level bot and the survey tests play it. The run
// acts only on a resting board: the best accepted swap, else a rainbow food;
// it waits while the moves or the time read 0. It stops when the level ends,
// when the board rests with nothing to do and the level does not end (it
// never would), or at a cap of virtual time: a run never idles.
#pragma once
#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "frontend/LevelEntry.h"
#include "levels/Animal.h"
#include "platform/Runtime.h"
#include "tools/bot/GreedyPlayer.h"

#include <cmath>
#include <string>

namespace bot {

struct RunResult {
    bool opened = false;
    bool ended = false;        // the level ended, won or lost
    bool won = false;
    bool stuck = false;        // stopped: nothing to do at rest and the level went on
    bool capped = false;       // stopped: the cap of virtual time was reached
    int swaps = 0;
    int rainbows = 0;
    int restsWithoutMove = 0;  // rests of the running level with no accepted swap and no rainbow food
    long frames = 0;
};

// How long a resting board with nothing to do may wait for the timer to end
// the level: two of its 0.2 s ticks and a frame.
constexpr long kPatienceFrames = 25;
// Ten minutes of play: far beyond the longest limit of any level.
constexpr long kFrameCap = 60L * 600;

inline std::string cellPoint(int column, int row) {
    return std::to_string(BlockBatch::GAP_X + BlockBatch::BLOCKSIZE * column) + " " +
           std::to_string(BlockBatch::GAP_Y + BlockBatch::BLOCKSIZE * row);
}

inline bool limitReached() {
    return (Label::labelDisplay == 0 && Label::moveVar <= 0) || (Label::labelDisplay == 1 && Label::timeVar <= 0);
}

// The cell of a rainbow food on the board, if one stands.
inline bool findRainbow(const Play& play, int& column, int& row) {
    for (int c = 0; c < static_cast<int>(play.board.size()); ++c) {
        for (int r = 0; r < static_cast<int>(play.board[c].size()); ++r) {
            const Block* b = play.board[c][r];
            if (b && b->equipID == equip::kRainbow) {
                column = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

inline RunResult playLevel(engine::HeadlessRuntime& rt, int level, long frameCap = kFrameCap) {
    RunResult out;
    engine::HeadlessDriver& driver = rt.driver();
    engine::Director& director = rt.director();
    if (!openLevelDirectly(level)) return out;
    driver.runFrames(30);
    if (driver.execute("press tutorial/button_skip.png") == engine::HeadlessDriver::ok()) driver.runFrames(30);
    driver.execute("press button/button_ok.png");
    Play* play = runningPlay();
    if (!play || !play->animals || !play->isTouchEnabled()) return out;
    out.opened = true;

    const double start = director.totalTime();
    auto elapsed = [&] { return std::lround((director.totalTime() - start) / engine::Director::kFrame); };
    // Waiting frames are only ticked: nothing is looked at, so nothing needs drawing.
    auto wait = [&director] { director.tick(); };
    long restingSince = -1;  // the frame the board came to rest with nothing to do
    while (play->animals->active && elapsed() < frameCap) {
        const bool resting = play->boardReady && play->atRest() && !play->swapPending && !play->refillPending &&
                             play->isTouchEnabled();
        if (!resting) {
            restingSince = -1;
            wait();
            continue;
        }
        if (!limitReached()) {
            if (auto s = bestSwap(*play)) {
                driver.execute("drag " + cellPoint(s->c1, s->r1) + " " + cellPoint(s->c2, s->r2));
                ++out.swaps;
                restingSince = -1;
                continue;
            }
            int c = 0, r = 0;
            if (findRainbow(*play, c, r)) {
                driver.execute("tap " + cellPoint(c, r));
                ++out.rainbows;
                restingSince = -1;
                continue;
            }
        }
        if (restingSince < 0) {
            restingSince = elapsed();
            if (!play->playerCanMove()) ++out.restsWithoutMove;
        } else if (elapsed() - restingSince > kPatienceFrames) {
            out.stuck = true;
            break;
        }
        wait();
    }
    out.frames = elapsed();
    out.ended = !play->animals->active;
    out.capped = !out.ended && !out.stuck;
    out.won = out.ended && play->animals->isAllAnimalSatisfied();
    return out;
}

}  // namespace bot
