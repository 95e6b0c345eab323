// The moves a player can make on a board at rest and what each is worth at
// once. A swap counts only where the game would accept it: two neighbours,
// the first neither frozen, a stone nor a rainbow (touching a rainbow fires it),
// the second neither frozen nor a stone, and a run of three or more through
// one of the two moved pieces afterwards. Touching a rainbow food is always a
// move. Everything works on a Grid and allocates nothing.
#pragma once
#include "tools/lab/BoardView.h"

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

// True when the game would accept swapping the pieces of the two neighbouring cells.
bool swapAccepted(const Grid& g, int c1, int r1, int c2, int r2);
// Every accepted swap (each pair once, the left or lower piece first; both
// directions are the same swap) and every rainbow touch, in board order.
void listMoves(const Grid& g, MoveList& out);
// The immediate worth of a move; `kinds` is the number of food kinds dealt,
// from which a rainbow draws the food it eats.
Worth worthOf(const Grid& g, const Hunger& h, const Move& m, int kinds);

}  // namespace lab
