// One run of one level by one player: a fresh headless engine at the run's
// seed, the level opened as a player opens it (through the start pop-up when
// items are bought), and the player's moves made as touches on the play
// screen, in virtual time, until the level ends. A run that stops getting
// anywhere is stopped and its board, seed and actions are written out as a
// driver script that replays it.
#pragma once
#include "tools/lab/Items.h"
#include "tools/lab/Players.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class LevelRequirement;

namespace lab {

class PictureSizes;

enum class RunEnd : uint8_t {
    Won,
    Lost,
    NoMove,   // at rest with no move the game would take, and the game not ending the level
    Stalled,  // the board never came to rest again
    Capped,   // still running after the longest time a run may take
    Failed,   // the level did not open, or the run's process died
};
const char* nameOf(RunEnd end);
bool parseRunEnd(const std::string& name, RunEnd& out);

// One field of the level's record set to another value for the run: what a
// sweep of a limit or a need tries.
struct Variant {
    // Needs: every animal's need scaled to `value` per cent (at least 1).
    enum Field : uint8_t { None, Limit, Need1, Need2, Need3, Needs };
    Field field = None;
    int value = 0;
    // "-", or "limit=12", "need1=40", "needs=120": a CSV cell.
    std::string text() const;
    bool operator==(const Variant&) const = default;
};
bool parseVariant(const std::string& text, Variant& out);
// Puts the variant into a level's record.
void applyVariant(const Variant& v, LevelRequirement& record);

struct RunSetup {
    int level = 1;
    int run = 0;        // index among the runs of the level
    uint32_t seed = 0;  // the virtual clock at the deal: the deal and every refill follow from it
    PlayerKind player = PlayerKind::Greedy;
    PlayerSettings settings;
    ItemPlan items;
    Variant variant;
    std::string stallDir;  // where stalled runs are written; empty: nowhere
    bool dumpAlways = false;  // write the run's script even when it ended well
};

// Fixed size and plain, so that a worker can hand it over through a pipe.
struct RunResult {
    int32_t level = 0;
    int32_t run = 0;
    uint32_t seed = 0;
    PlayerKind player = PlayerKind::Greedy;
    ItemPlan items;
    Variant variant;
    bool timed = false;
    int32_t allowed = 0;   // the moves or time units the level gave
    bool won = false;
    RunEnd end = RunEnd::Failed;
    int32_t left = 0;      // moves or time units left at the end
    int32_t swaps = 0;     // accepted swaps made
    int32_t rainbows = 0;  // rainbow foods touched
    int32_t frames = 0;    // virtual frames from the start of play to the end
    int32_t fed = 0;       // food the animals got, at most what they wanted
    int32_t wanted = 0;    // food the animals wanted
    ItemPlan picked;       // the items on at the start of play (their market levels)
    uint32_t deal = 0;     // a hash of the board dealt: equal for runs that met the same deal
    bool operator==(const RunResult&) const = default;
};

// The seed of run `run` of a level: the same for every player, item plan and
// version of the table, so that all of them meet the same deals.
uint32_t seedFor(uint64_t base, int level, int run);

class LabRuntime;

class FontBook;

struct LabContext {
    LabContext(PictureSizes& pictureSizes, std::string content)
        : pictures(pictureSizes), contentDir(std::move(content)) {}
    PictureSizes& pictures;
    std::string contentDir;
    // The font every runtime starts with, read by the first one built.
    std::shared_ptr<FontBook> fonts;
};

// Plays one run in this process on a runtime of its own. The game's statics
// and lrand48 are the process's: call it in a fresh process, or put them back
// first (see RunPool and StartState).
RunResult playRun(const RunSetup& setup, LabContext& context);
// A runtime that has run no frame, with the lab's commands and the font read.
std::unique_ptr<LabRuntime> makeRuntime(LabContext& context);

// Replays a driver script written for a stalled run and returns the answer to
// its last command (the board).
std::string replayScript(const std::string& script, LabContext& context, std::string& error);

}  // namespace lab
