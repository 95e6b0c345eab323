#include "tools/lab/MoveSearch.h"

#include <algorithm>

namespace lab {

namespace {

bool breaksRun(const Piece& p) { return p.equip == equip::kStone || p.equip == equip::kRainbow || p.fruit < 0; }
bool canLead(const Piece& p) {
    return p.fruit >= 0 && p.equip != equip::kFrozen && p.equip != equip::kStone && p.equip != equip::kRainbow;
}
bool canFollow(const Piece& p) { return p.fruit >= 0 && p.equip != equip::kFrozen && p.equip != equip::kStone; }

// The board with two cells exchanged, read without copying it.
struct Swapped {
    const Grid& g;
    int c1, r1, c2, r2;
    const Piece& at(int c, int r) const {
        if (c == c1 && r == r1) return g.cell[c2][r2];
        if (c == c2 && r == r2) return g.cell[c1][r1];
        return g.cell[c][r];
    }
};

// The extent of the run through (c, r) along one axis: the cells from lo to hi.
template <class Board>
void runAlong(const Board& b, const Grid& g, int c, int r, int dc, int dr, int& lo, int& hi) {
    const Piece& p = b.at(c, r);
    lo = hi = 0;
    if (breaksRun(p)) return;
    auto same = [&](int cc, int rr) {
        if (!g.inside(cc, rr)) return false;
        const Piece& q = b.at(cc, rr);
        return !breaksRun(q) && q.fruit == p.fruit;
    };
    while (same(c + (lo - 1) * dc, r + (lo - 1) * dr)) --lo;
    while (same(c + (hi + 1) * dc, r + (hi + 1) * dr)) ++hi;
}

// Marks the cells of the runs of three or more through (c, r).
template <class Board>
void markRuns(const Board& b, const Grid& g, int c, int r, uint64_t& cells) {
    for (int axis = 0; axis < 2; ++axis) {
        const int dc = axis == 0 ? 1 : 0, dr = 1 - dc;
        int lo, hi;
        runAlong(b, g, c, r, dc, dr, lo, hi);
        if (hi - lo < 2) continue;
        for (int k = lo; k <= hi; ++k) cells |= uint64_t{1} << ((c + k * dc) * kMaxRows + (r + k * dr));
    }
}

// The food a set of eaten pieces gives the animals, capped as the game caps it.
struct Feeding {
    const Hunger& h;
    int delta[3] = {0, 0, 0};
    bool emptied[3] = {false, false, false};
    double score = 0;

    void eat(const Piece& p, bool byRainbow) {
        const int eater = h.eaterOf(p.fruit);
        const bool strongFrozen = p.equip == equip::kFrozen && p.minor > 1;
        score += 1;
        if (eater >= 0 && p.kind == kind::kBigPoison) {
            emptied[eater] = true;
            delta[eater] = 0;
        }
        // A rainbow feeds a strong frozen food too; a match does not.
        const bool feeds = byRainbow || !strongFrozen;
        if (eater >= 0 && feeds) delta[eater] += 1;
        if (p.equip == equip::kBonus) {
            score += 2;
            if (eater >= 0) delta[eater] += 2;
        } else if (p.equip == equip::kPoison) {
            score -= 3;
            if (eater >= 0) delta[eater] -= 3;
        }
    }
    double useful() const {
        double total = 0;
        for (int i = 0; i < h.count; ++i) {
            const int from = emptied[i] ? 0 : h.fed[i];
            const int to = std::clamp(from + delta[i], 0, h.need[i]);
            total += to - h.fed[i];
        }
        return total;
    }
};

// The board as the swap search reads it: the food of every cell as runs see
// it (-1 where a stone, a rainbow or a hole breaks them), in one array with a
// border of cells that match nothing, so that no scan tests the edges.
struct RunFoods {
    static constexpr int kStride = kMaxRows + 2;  // one column of the array
    static constexpr int kBorder = -2;
    int8_t food[(kMaxColumns + 2) * kStride];
    uint8_t leads[(kMaxColumns + 2) * kStride];    // may be the piece a touch picks up
    uint8_t follows[(kMaxColumns + 2) * kStride];  // may be the piece it is dragged onto

    static int index(int c, int r) { return (c + 1) * kStride + r + 1; }
    explicit RunFoods(const Grid& g) {
        for (int i = 0; i < (kMaxColumns + 2) * kStride; ++i) {
            food[i] = kBorder;
            leads[i] = follows[i] = 0;
        }
        for (int c = 0; c < g.columns; ++c) {
            for (int r = 0; r < g.rows; ++r) {
                const Piece& p = g.cell[c][r];
                const int i = index(c, r);
                food[i] = breaksRun(p) ? -1 : p.fruit;
                leads[i] = canLead(p);
                follows[i] = canFollow(p);
            }
        }
    }
    // Whether food f put at cell x, with food `of` put at the other cell o of
    // the swap, stands in a row or column of three or more.
    bool runAt(int x, int8_t f, int o, int8_t of) const {
        if (f < 0) return false;
        auto at = [&](int i) { return i == o ? of : food[i]; };
        // Without a neighbour of its food it cannot: most cells fail here.
        if (at(x - kStride) != f && at(x + kStride) != f && at(x - 1) != f && at(x + 1) != f) return false;
        int n = 1;
        for (int i = x - kStride; at(i) == f; i -= kStride) ++n;
        for (int i = x + kStride; at(i) == f; i += kStride) ++n;
        if (n >= 3) return true;
        n = 1;
        for (int i = x - 1; at(i) == f; --i) ++n;
        for (int i = x + 1; at(i) == f; ++i) ++n;
        return n >= 3;
    }
    bool swapMakesRun(int a, int b) const {
        return runAt(b, food[a], a, food[b]) || runAt(a, food[b], b, food[a]);
    }
};

}  // namespace

bool swapAccepted(const Grid& g, int c1, int r1, int c2, int r2) {
    return RunFoods(g).swapMakesRun(RunFoods::index(c1, r1), RunFoods::index(c2, r2));
}

void listMoves(const Grid& g, MoveList& out) {
    out.count = 0;
    const RunFoods foods(g);
    for (int c = 0; c < g.columns; ++c) {
        for (int r = 0; r < g.rows; ++r) {
            const int a = RunFoods::index(c, r);
            if (g.cell[c][r].equip == equip::kRainbow) out.add({Move::Rainbow, int8_t(c), int8_t(r), int8_t(c), int8_t(r)});
            // The neighbour to the right, then the one above; the border cells neither lead nor follow.
            for (const int step : {RunFoods::kStride, 1}) {
                const int b = a + step;
                const bool forward = foods.leads[a] && foods.follows[b];
                const bool backward = foods.leads[b] && foods.follows[a];
                if (!(forward || backward) || !foods.swapMakesRun(a, b)) continue;
                const int8_t c2 = static_cast<int8_t>(step == 1 ? c : c + 1), r2 = static_cast<int8_t>(step == 1 ? r + 1 : r);
                if (forward) out.add({Move::Swap, int8_t(c), int8_t(r), c2, r2});
                else out.add({Move::Swap, c2, r2, int8_t(c), int8_t(r)});
            }
        }
    }
}

Worth worthOf(const Grid& g, const Hunger& h, const Move& m, int kinds) {
    Worth w;
    if (m.kind == Move::Swap) {
        const Swapped s{g, m.c1, m.r1, m.c2, m.r2};
        uint64_t cells = 0;
        markRuns(s, g, m.c1, m.r1, cells);
        markRuns(s, g, m.c2, m.r2, cells);
        Feeding f{h};
        // In board order, column by column, as the bits stand.
        for (uint64_t bits = cells; bits; bits &= bits - 1) {
            const int i = __builtin_ctzll(bits);
            f.eat(s.at(i / kMaxRows, i % kMaxRows), false);
        }
        w.feed = f.useful();
        w.score = f.score;
        return w;
    }
    // A rainbow eats itself, then every food of a drawn slot but rainbows and stones.
    if (kinds < 1) return w;
    const Piece& self = g.cell[m.c1][m.r1];
    for (int slot = 0; slot < kinds; ++slot) {
        Feeding f{h};
        f.eat(Piece{self.fruit, equip::kPlain, 0, 0}, true);
        for (int c = 0; c < g.columns; ++c) {
            for (int r = 0; r < g.rows; ++r) {
                const Piece& p = g.cell[c][r];
                if (p.fruit == slot && p.equip != equip::kRainbow && p.equip != equip::kStone) f.eat(p, true);
            }
        }
        w.feed += f.useful();
        w.score += f.score;
    }
    w.feed /= kinds;
    w.score /= kinds;
    return w;
}

}  // namespace lab
