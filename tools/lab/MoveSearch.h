// The moves a player can make on a board at rest and what each is worth at
// once. The swaps are the ones the board itself says it accepts; touching a
// rainbow food is always a move. Nothing here allocates.
#pragma once
#include "tools/lab/BoardView.h"

class Play;

namespace lab {

struct Move {
    enum Kind : uint8_t { Swap, Rainbow };
    Kind kind = Swap;
    int8_t c1 = 0, r1 = 0;  // the piece touched first (the rainbow itself)
    int8_t c2 = 0, r2 = 0;  // the neighbour it is dragged onto (swaps only)
    bool operator==(const Move&) const = default;
};

// Horizontal and vertical neighbours: at most 2 * 7 * 6 swaps, and a rainbow on every cell.
constexpr int kMaxMoves = 2 * kMaxColumns * kMaxRows + kMaxColumns * kMaxRows;

struct MoveList {
    Move move[kMaxMoves];
    int count = 0;
    void add(const Move& m) { move[count++] = m; }
};

// What a move feeds at once, as the first removal pass of the game would:
// food an animal still wants (capped by what it still wants), then the score.
struct Worth {
    double feed = 0;   // useful food (an expectation for a rainbow, whose food is drawn)
    double score = 0;  // pieces eaten, bonus foods worth more, poison less
    bool operator<(const Worth& o) const { return feed != o.feed ? feed < o.feed : score < o.score; }
};

// Every rainbow touch, in board order, then every swap the play screen accepts
// (each pair once, as the board lists them), dragged from the piece a touch
// can pick up. `g` is the same board, read by readGrid.
void listMoves(const Play& play, const Grid& g, MoveList& out);
// The immediate worth of a move; `kinds` is the number of food kinds dealt,
// from which a rainbow draws the food it eats.
Worth worthOf(const Grid& g, const Hunger& h, const Move& m, int kinds);

}  // namespace lab
