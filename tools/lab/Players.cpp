/*
 * Provides the lab's players, which are given a Situation and return an index into its move list.
 * The greedy choice rates moves with worthOf and is shared by three of them: the human adds a
 * delay before it, and the Monte-Carlo player falls back on it when there is nothing to compare.
 * Players hold no state from one move to the next; random numbers come from the Rng passed in.
 */
#include "tools/lab/Players.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lab {

const char* nameOf(PlayerKind kind) {
    switch (kind) {
        case PlayerKind::Random: return "random";
        case PlayerKind::Greedy: return "greedy";
        case PlayerKind::Human: return "human";
        case PlayerKind::MonteCarlo: return "montecarlo";
    }
    return "?";
}

// Compares with what nameOf returns, so the spellings agree, but a new kind has to be added to
// this list by hand.
bool parsePlayer(const std::string& name, PlayerKind& out) {
    for (PlayerKind k : {PlayerKind::Random, PlayerKind::Greedy, PlayerKind::Human, PlayerKind::MonteCarlo}) {
        if (name == nameOf(k)) {
            out = k;
            return true;
        }
    }
    return false;
}

// Returns -1 for an empty list. The comparisons are strict, so the first of equal moves wins, and
// listMoves puts rainbows before swaps. With a swap feeding 3 and a rainbow feeding 0.5, a
// move-limited level gets the rainbow and a timed one the swap.
int greedyChoice(const Situation& s) {
    int best = -1, bestRainbow = -1;
    Worth bestWorth, bestRainbowWorth;
    for (int i = 0; i < s.moves.count; ++i) {
        const Worth w = worthOf(s.grid, s.hunger, s.moves.move[i], s.kinds);
        if (best < 0 || bestWorth < w) {
            best = i;
            bestWorth = w;
        }
        if (s.moves.move[i].kind == Move::Rainbow && (bestRainbow < 0 || bestRainbowWorth < w)) {
            bestRainbow = i;
            bestRainbowWorth = w;
        }
    }
    // Under a move limit a rainbow costs no move: fire it whenever it feeds at all.
    if (!s.timed && bestRainbow >= 0 && bestRainbowWorth.feed > 0) return bestRainbow;
    return best;
}

namespace {

class RandomPlayer final : public Player {
public:
    PlayerKind kind() const override { return PlayerKind::Random; }
    int choose(const Situation& s, Rng& rng) override { return rng.below(s.moves.count); }
};

class GreedyPlayer final : public Player {
public:
    PlayerKind kind() const override { return PlayerKind::Greedy; }
    int choose(const Situation& s, Rng&) override { return greedyChoice(s); }
};

class HumanPlayer final : public Player {
public:
    explicit HumanPlayer(const PlayerSettings& p) : settings_(p) {}
    PlayerKind kind() const override { return PlayerKind::Human; }
    // Log-normal around the mean: mostly near it, now and then a long look.
    int reactionFrames(Rng& rng) override {
        const double sigma = std::max(0.0, settings_.reactionSpread);
        // A log-normal has mean exp(mu + sigma^2 / 2), hence the subtraction. For mean 1 and sigma
        // 0.4, mu is -0.08: a draw of 0 gives 0.92 s, or 55 frames. The floor keeps the logarithm
        // finite when --delay is 0.
        const double mu = std::log(std::max(1e-3, settings_.reactionMean)) - sigma * sigma / 2;
        const double seconds = std::clamp(std::exp(mu + sigma * rng.normal()), 0.0, 10.0);
        return static_cast<int>(std::lround(seconds * 60));
    }
    int choose(const Situation& s, Rng&) override { return greedyChoice(s); }

private:
    PlayerSettings settings_;
};

class MonteCarloPlayer final : public Player {
public:
    // The Rollouts object is borrowed and must outlive the player; null makes it play greedily.
    MonteCarloPlayer(const PlayerSettings& p, Rollouts* r) : settings_(p), rollouts_(r) {}
    PlayerKind kind() const override { return PlayerKind::MonteCarlo; }
    int choose(const Situation& s, Rng& rng) override {
        if (!rollouts_ || s.moves.count == 1) return greedyChoice(s);
        // The most promising moves by immediate worth, the greedy one among them.
        std::vector<std::pair<Worth, int>> ranked;
        ranked.reserve(static_cast<size_t>(s.moves.count));
        for (int i = 0; i < s.moves.count; ++i) ranked.emplace_back(worthOf(s.grid, s.hunger, s.moves.move[i], s.kinds), i);
        // Best first; the stable sort keeps equal moves in list order, so which ones fall within
        // the width is repeatable.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
        // Relies on the list holding at least one move: clamp is undefined when its upper bound is
        // below the lower.
        const int width = std::clamp(settings_.width, 1, s.moves.count);
        int best = greedyChoice(s);
        double bestValue = -1;
        for (int k = 0; k < width; ++k) {
            const int i = ranked[static_cast<size_t>(k)].second;
            double total = 0;
            // Every rollout takes a fresh seed from rng, so changing the width or the number of
            // rollouts also shifts the later draws.
            for (int r = 0; r < std::max(1, settings_.rollouts); ++r)
                total += rollouts_->rollout(s.moves.move[i], settings_.depth, rng.next());
            const double value = total / std::max(1, settings_.rollouts);
            if (value > bestValue) {
                bestValue = value;
                best = i;
            }
        }
        return best;
    }

private:
    PlayerSettings settings_;
    Rollouts* rollouts_;
};

}  // namespace

// `rollouts` matters to the Monte-Carlo player alone. A value outside the enum gives null.
std::unique_ptr<Player> makePlayer(PlayerKind kind, const PlayerSettings& settings, Rollouts* rollouts) {
    switch (kind) {
        case PlayerKind::Random: return std::make_unique<RandomPlayer>();
        case PlayerKind::Greedy: return std::make_unique<GreedyPlayer>();
        case PlayerKind::Human: return std::make_unique<HumanPlayer>(settings);
        case PlayerKind::MonteCarlo: return std::make_unique<MonteCarloPlayer>(settings, rollouts);
    }
    return nullptr;
}

}  // namespace lab
