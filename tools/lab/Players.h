// The players of the lab. Each looks at the board at rest and picks one of the
// moves the game would take; the run then makes it through the play screen's
// touch handlers. Every player draws from the lab's own random numbers, never
// from the game's.
//   random      any accepted move, uniformly
//   greedy      the move that feeds the hungry animals most at once, then the
//               best score; touches a rainbow food when that pays
//   human       the greedy choice after a reaction delay drawn for every move
//   montecarlo  short rollouts of the most promising moves: for telling
//               whether a level can be won at all
#pragma once
#include "tools/lab/MoveSearch.h"
#include "tools/lab/Random.h"

#include <memory>
#include <string>

namespace lab {

enum class PlayerKind : uint8_t { Random, Greedy, Human, MonteCarlo };

const char* nameOf(PlayerKind kind);
// False for a name that is no player.
bool parsePlayer(const std::string& name, PlayerKind& out);

struct PlayerSettings {
    double reactionMean = 1.0;  // human: mean seconds from rest to move
    double reactionSpread = 0.4;  // human: sigma of the log-normal delay
    int width = 8;                // montecarlo: moves tried (best by immediate worth)
    int rollouts = 4;             // montecarlo: rollouts per move tried
    int depth = 3;                // montecarlo: greedy moves after the tried one
};

struct Situation {
    const Grid& grid;
    const Hunger& hunger;
    const MoveList& moves;
    int kinds;   // food kinds dealt
    bool timed;  // the level is limited by time
};

// Plays a move and what follows in a copy of the running game and says how
// good the outcome was (won: above 1; otherwise the share of the food fed).
class Rollouts {
public:
    virtual ~Rollouts() = default;
    virtual double rollout(const Move& first, int depth, uint64_t seed) = 0;
};

class Player {
public:
    virtual ~Player() = default;
    virtual PlayerKind kind() const = 0;
    // Frames of virtual time the player waits once the board is at rest.
    virtual int reactionFrames(Rng&) { return 0; }
    // The index of the chosen move in s.moves (which holds at least one).
    virtual int choose(const Situation& s, Rng& rng) = 0;
};

std::unique_ptr<Player> makePlayer(PlayerKind kind, const PlayerSettings& settings, Rollouts* rollouts);

// The greedy choice, shared by the greedy, human and Monte-Carlo players.
int greedyChoice(const Situation& s);

}  // namespace lab
