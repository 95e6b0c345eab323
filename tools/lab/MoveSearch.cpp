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

template <class Board>
bool inRun(const Board& b, const Grid& g, int c, int r) {
    int lo, hi;
    runAlong(b, g, c, r, 1, 0, lo, hi);
    if (hi - lo >= 2) return true;
    runAlong(b, g, c, r, 0, 1, lo, hi);
    return hi - lo >= 2;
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

}  // namespace

// Whether a piece moved into (c, r) from (fc, fr) has a piece of its food
// beside it there: without one it cannot stand in a run.
bool hasCompany(const Grid& g, const Piece& p, int c, int r, int fc, int fr) {
    if (breaksRun(p)) return false;
    const int around[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
    for (const auto& n : around) {
        if ((n[0] == fc && n[1] == fr) || !g.inside(n[0], n[1])) continue;
        const Piece& q = g.cell[n[0]][n[1]];
        if (q.fruit == p.fruit && !breaksRun(q)) return true;
    }
    return false;
}

bool swapAccepted(const Grid& g, int c1, int r1, int c2, int r2) {
    // Most neighbours on a board at rest fail this at once.
    if (!hasCompany(g, g.cell[c1][r1], c2, r2, c1, r1) && !hasCompany(g, g.cell[c2][r2], c1, r1, c2, r2)) return false;
    const Swapped s{g, c1, r1, c2, r2};
    return inRun(s, g, c1, r1) || inRun(s, g, c2, r2);
}

void listMoves(const Grid& g, MoveList& out) {
    out.count = 0;
    for (int c = 0; c < g.columns; ++c) {
        for (int r = 0; r < g.rows; ++r) {
            const Piece& p = g.cell[c][r];
            if (p.equip == equip::kRainbow) out.add({Move::Rainbow, int8_t(c), int8_t(r), int8_t(c), int8_t(r)});
            const int next[2][2] = {{c + 1, r}, {c, r + 1}};
            for (const auto& n : next) {
                if (!g.inside(n[0], n[1])) continue;
                const Piece& q = g.cell[n[0]][n[1]];
                const bool forward = canLead(p) && canFollow(q);
                const bool backward = canLead(q) && canFollow(p);
                if (!(forward || backward) || !swapAccepted(g, c, r, n[0], n[1])) continue;
                if (forward) out.add({Move::Swap, int8_t(c), int8_t(r), int8_t(n[0]), int8_t(n[1])});
                else out.add({Move::Swap, int8_t(n[0]), int8_t(n[1]), int8_t(c), int8_t(r)});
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
        for (int c = 0; c < g.columns; ++c) {
            for (int r = 0; r < g.rows; ++r) {
                if (cells & (uint64_t{1} << (c * kMaxRows + r))) f.eat(s.at(c, r), false);
            }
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
