#include "tools/lab/MoveSearch.h"

#include "board/Play.h"

#include <algorithm>

namespace lab {

namespace {

bool breaksRun(const Piece& p) { return p.equip == equip::kStone || p.equip == equip::kRainbow || p.fruit < 0; }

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
        if (eater >= 0 && p.kind == kind::kClear) {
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

}  // namespace

void listMoves(const Play& play, const Grid& g, MoveList& out) {
    out.count = 0;
    for (int c = 0; c < g.columns; ++c) {
        for (int r = 0; r < g.rows; ++r) {
            if (g.cell[c][r].equip == equip::kRainbow) out.add({Move::Rainbow, int8_t(c), int8_t(r), int8_t(c), int8_t(r)});
        }
    }
    play.forEachAcceptedSwap([&](const BoardSwap& s) {
        // Touching a rainbow fires it: a pair with one is dragged from its other piece.
        const bool fromSecond = g.inside(s.c1, s.r1) && g.cell[s.c1][s.r1].equip == equip::kRainbow;
        if (out.count < kMaxMoves) {
            out.add(fromSecond ? Move{Move::Swap, int8_t(s.c2), int8_t(s.r2), int8_t(s.c1), int8_t(s.r1)}
                               : Move{Move::Swap, int8_t(s.c1), int8_t(s.r1), int8_t(s.c2), int8_t(s.r2)});
        }
        return true;
    });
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
