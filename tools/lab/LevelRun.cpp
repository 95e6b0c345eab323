/*
 * Plays one level from opening to end in the headless engine and returns a record of how it went.
 * playRun builds a Run, which sets the clock to the seed, opens the level by driver commands and
 * then loops: tick while the board moves, wait out the player's reaction, list the moves, send the
 * chosen one as touches. What it sends is logged, so that a run ending in neither win nor loss can
 * be dumped and given to replayScript. The level table, Label and BlockCreator are shared by the
 * whole process, which is why a rollout forks and plays on in the copy.
 */
#include "tools/lab/LevelRun.h"

#include "blocks/BlockBatch.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "blocks/BlockCreator.h"
#include "frontend/Home.h"
#include "frontend/HomeCommands.h"
#include "frontend/LevelEntry.h"
#include "levels/Animal.h"
#include "levels/Database.h"
#include "board/PopUp.h"
#include "platform/Layer.h"
#include "tools/lab/BoardView.h"
#include "tools/lab/LabRuntime.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace lab {

namespace {

constexpr int kFramesPerSecond = 60;
// No honest run lasts longer: 67 moves at a few seconds each, or 60 time units.
constexpr int kMaxRunFrames = 20 * 60 * kFramesPerSecond;
// A cascade that has not come to rest in this long never will.
constexpr int kMaxBusyFrames = 2 * 60 * kFramesPerSecond;
// The timer ends a level within 0.2 s of its limit being reached at rest.
constexpr int kMaxEndingFrames = 5 * kFramesPerSecond;
// A swap the lab thought the game would take, refused this often in a row, is a lab fault.
constexpr int kMaxRefusals = 3;
const std::string kOk = "{\"ok\":true}";

// Indexed by RunEnd in nameOf and turned back by position in parseRunEnd, so the order must be
// that of the enum.
const char* const kEndNames[] = {"won", "lost", "nomove", "stalled", "capped", "failed"};

// Driver commands in the order they were made, with runs of frames merged
// into one step: a script the driver replays exactly. Touches come with every
// move and the script is read only when a run is dumped, so they are kept as
// numbers and written out as text only then.
class ActionLog {
public:
    // Frames are just added up here; flush turns them into one entry when something else happens
    // or the text is wanted.
    void frames(int n) { pending_ += n; }
    void command(const std::string& line) {
        // The frames before the command must be entered first, or the replay would send it too
        // early.
        flush();
        commands_.push_back(line);
        // An index, not a pointer, since commands_ may move its strings as it grows.
        entries_.push_back({Entry::Command, {}, 0, commands_.size() - 1});
    }
    void touch(engine::TouchPhase phase, engine::Vec2 at) {
        flush();
        entries_.push_back({Entry::Touch, at, 0, static_cast<size_t>(phase)});
    }
    std::string text() {
        flush();
        std::string out;
        for (const Entry& e : entries_) {
            char line[96];
            switch (e.kind) {
                case Entry::Frames:
                    // Frames become seconds: 12 frames are written as "step 0.200000", a single
                    // one as "step 0.016667".
                    std::snprintf(line, sizeof line, "step %.6f\n", e.frames / static_cast<double>(kFramesPerSecond));
                    out += line;
                    break;
                case Entry::Command:
                    out += commands_[e.index];
                    out += '\n';
                    break;
                case Entry::Touch: {
                    const auto phase = static_cast<engine::TouchPhase>(e.index);
                    const char* verb = phase == engine::TouchPhase::Began   ? "down"
                                       : phase == engine::TouchPhase::Moved ? "move"
                                                                            : "up";
                    std::snprintf(line, sizeof line, "%s %g %g\n", verb, static_cast<double>(e.at.x),
                                  static_cast<double>(e.at.y));
                    out += line;
                    break;
                }
            }
        }
        return out;
    }
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

private:
    struct Entry {
        enum Kind { Frames, Command, Touch } kind;
        engine::Vec2 at;
        long frames;
        size_t index;  // of the command, or the touch's phase
    };
    void flush() {
        if (pending_ == 0) return;
        entries_.push_back({Entry::Frames, {}, pending_, 0});
        pending_ = 0;
    }
    std::vector<Entry> entries_;
    std::vector<std::string> commands_;
    long pending_ = 0;
    bool enabled_ = true;
};

// Cell (0, 0) lies at (GAP_X, GAP_Y) itself; each further column or row adds one BLOCKSIZE.
engine::Vec2 cellCentre(int c, int r) {
    return {static_cast<float>(BlockBatch::GAP_X + BlockBatch::BLOCKSIZE * c),
            static_cast<float>(BlockBatch::GAP_Y + BlockBatch::BLOCKSIZE * r)};
}

// The lab's own driver command: the home screen with the start pop-up of a
// level open, as a level button on the map leaves it.
void addLabCommands(engine::HeadlessDriver& driver) {
    driver.addCommand("launch", [](const engine::HeadlessDriver::Args& a) {
        long long n = 0;
        // A level without a record is refused here, before the scene is replaced.
        if (a.size() != 1 || !engine::HeadlessDriver::parseInt(a[0], n) || !Database::dbl.level(static_cast<int>(n)))
            return engine::HeadlessDriver::error("usage: launch LEVEL (a level with a record)");
        engine::Director::get()->replaceSceneAtOnce(Home::scene());
        Home* home = runningHome();
        if (!home) return engine::HeadlessDriver::error("the home screen did not open");
        home->menuPlayCallback();
        home->menuLevelCallback(static_cast<int>(n));
        return engine::HeadlessDriver::ok();
    });
}

// The number of the area that opens with this level, or -1 when none does: 9 gives 0, 17 gives 1,
// 10 gives -1. open uses it to set area_N in the store.
int gateOf(int level) { return level >= 9 && (level - 9) % 8 == 0 ? (level - 9) / 8 : -1; }

class Run final : public Rollouts {
public:
    // The player kind is mixed in from bit 40, above the 32 bits of a seed from seedFor. Two kinds
    // of player on one seed thus get the same clock but random numbers of their own.
    Run(const RunSetup& setup, LabContext& context)
        : setup_(setup),
          own_(makeRuntime(context)),
          runtime_(*own_),
          rng_(mix64(setup.seed ^ (static_cast<uint64_t>(setup.player) << 40) ^ 0x6c6162ull)) {
        // The runtime has run no frame yet: its clock reads the seed at the deal.
        runtime_.director().setWallClock(static_cast<std::time_t>(setup.seed));
        result_.level = setup.level;
        result_.run = setup.run;
        result_.seed = setup.seed;
        result_.player = setup.player;
        result_.items = setup.items;
        result_.variant = setup.variant;
    }

    RunResult play() {
        Home::SoundSetting = false;
        if (!open()) {
            finish(RunEnd::Failed, "the level did not open");
            return result_;
        }
        player_ = makePlayer(setup_.player, setup_.settings, this);
        // A budget of -1 never counts down to 0, so the run goes on until the level ends or a
        // guard stops it.
        stop(loop(*player_, -1));
        return result_;
    }

    // A copy of this process plays the move and `depth` greedy moves after it
    // with refills drawn afresh (the real future stays unknown) and reports.
    double rollout(const Move& first, int depth, uint64_t seed) override {
        int fds[2];
        if (pipe(fds) != 0) return 0;
        // Buffered output would otherwise be copied into the child along with the rest of its
        // memory.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return 0;
        }
        if (pid == 0) {
            close(fds[0]);
            // Without a new seed the child would carry on the parent's drand48 sequence, and the
            // player would be judging moves by the refills that really come.
            srand48(static_cast<long>(seed & 0x7fffffff));
            // The parent's script must hold what the parent did. Switching the log off also keeps
            // dump from writing in the child.
            log_.setEnabled(false);
            const double value = playOut(first, depth);
            ssize_t ignored = write(fds[1], &value, sizeof value);
            (void)ignored;
            // _exit leaves without running destructors or exit handlers, which belong to the
            // parent's copy of the program.
            _exit(0);
        }
        // The parent must close its writing end, or read would wait for ever on a child that died
        // before writing.
        close(fds[1]);
        double value = 0;
        const ssize_t got = read(fds[0], &value, sizeof value);
        close(fds[0]);
        int status = 0;
        // Collects the child so that no zombie is left behind; a wait broken by a signal is taken
        // up again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A child that sent no whole double counts as 0, the same as a rollout that fed nothing.
        return got == static_cast<ssize_t>(sizeof value) ? value : 0;
    }

private:
    // Why loop returned. Budget belongs to rollouts; the others are turned into a RunEnd by stop.
    enum class Step { Ended, NoMove, Stalled, Capped, Budget };

    // Driver commands go through the driver, as a script would send them.
    bool exec(const std::string& line) {
        // Logged before it is carried out and whatever the answer, so a refused command is in the
        // script as well.
        if (log_.enabled()) log_.command(line);
        return runtime_.driver().execute(line) == kOk;
    }
    void tick() {
        runtime_.director().tick();
        if (log_.enabled()) log_.frames(1);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    void touch(engine::TouchPhase phase, engine::Vec2 p) {
        runtime_.director().queueTouch(phase, p);
        if (log_.enabled()) log_.touch(phase, p);
    }

    // Brings the game to the point where the board takes touches, and returns false if a needed
    // step fails. With items it goes through the home screen and start pop-up; without, it uses
    // the driver's level command directly. The variant must be applied before either, because the
    // level is set up from the record.
    bool open() {
        LevelRequirement* record = Database::dbl.level(setup_.level);
        // Level 185 only ever shows its coming-soon pop-up.
        if (!record || setup_.level >= DBLevel::kLevelCount) return false;
        // This process's copy of the table: changing it touches no other run.
        applyVariant(setup_.variant, *record);
        if (setup_.items.any()) {
            // As a player who bought the items: the market levels stored, the
            // area open, then the start pop-up, its item buttons and play.
            for (int code = 0; code < kItems; ++code) {
                const int level = setup_.items.level[static_cast<size_t>(code)];
                // The answers to set and to the item buttons below are not checked; noteStart
                // reads from the game which items really came on.
                if (level > 0) exec(std::string("set ") + itemKey(code) + " " + std::to_string(level));
            }
            if (gateOf(setup_.level) >= 0) exec("set area_" + std::to_string(gateOf(setup_.level)) + " true");
            if (!exec("launch " + std::to_string(setup_.level))) return false;
            ticks(12);
            const int offered[4] = {record->itemType1, record->itemType2, record->itemType3, record->itemType4};
            // itemDisplay says how many of the four slots are in use; the clamp keeps the index
            // inside offered.
            for (int b = 0; b < std::clamp(record->itemDisplay, 0, 4); ++b) {
                const int code = offered[b];
                if (code >= 0 && code < kItems && setup_.items.level[static_cast<size_t>(code)] > 0)
                    exec(std::string("press ") + itemPicture(code));
            }
            if (!exec("press button/button_play.png")) return false;
            // The deal is seeded from the clock's whole seconds: it must still read the run's seed.
            if (runtime_.director().frames() >= kFramesPerSecond) return false;
            // Gives the scene change 0.6 s; if it is still under way after that, the run fails.
            ticks(36);
            if (runtime_.director().inTransition()) return false;
        } else {
            if (!exec("level " + std::to_string(setup_.level))) return false;
        }
        play_ = runningPlay();
        if (!play_) return false;
        // The pop-in of a pop-up is far enough on after 0.2 s for its buttons to take a press.
        ticks(12);
        if (play_->tutorial && exec("press tutorial/button_skip.png")) ticks(12);
        if (!exec("press button/button_ok.png")) return false;
        result_.timed = Label::labelDisplay != 0;
        // The limit is read from the game, not from the record, so it holds whatever the items
        // added by now.
        limit_ = result_.timed ? Label::timeVar : Label::moveVar;
        result_.allowed = limit_;
        noteStart();
        // Frames are counted from here, so the time spent in pop-ups is not part of the run's
        // length.
        startFrame_ = runtime_.director().frames();
        return play_->isTouchEnabled();
    }

    // What the run starts from: the items switched on and the deal.
    void noteStart() {
        const bool on[kItems] = {BlockCreator::USE_TIME, BlockCreator::USE_MOVE, BlockCreator::USE_FIRE,
                                 BlockCreator::USE_POTION, BlockCreator::USE_JUICE};
        for (int code = 0; code < kItems; ++code) {
            // An item can be on without being in the plan, when the level forces it; it is then
            // noted at level 1.
            if (on[code]) result_.picked.level[static_cast<size_t>(code)] = std::max(1, setup_.items.level[static_cast<size_t>(code)]);
        }
        Grid grid;
        readGrid(*play_, grid);
        // 32-bit FNV-1a over the low byte of each value, so -1 goes in as 255. Size, cell order
        // and the four fields all shape the hash: changing any of them makes new hashes differ
        // from those in older results.
        uint32_t h = 2166136261u;
        auto add = [&h](int v) { h = (h ^ static_cast<uint32_t>(v & 0xff)) * 16777619u; };
        add(grid.columns);
        add(grid.rows);
        for (int c = 0; c < grid.columns; ++c) {
            for (int r = 0; r < grid.rows; ++r) {
                const Piece& p = grid.cell[c][r];
                add(p.fruit);
                add(p.equip);
                add(p.kind);
                add(p.minor);
            }
        }
        result_.deal = h;
    }

    bool ended() const { return !play_->animals || !play_->animals->active; }
    // All three must hold before a move is chosen: the board is settled, no swap is waiting and
    // touches are taken.
    bool atRest() const { return play_->boardReady && !play_->swapPending && play_->isTouchEnabled(); }
    bool limitReached() const { return result_.timed ? Label::timeVar <= 0 : Label::moveVar <= 0; }

    // Sends a move as a finger would: down on the first cell, for a swap a drag to the second, one
    // frame for the game to see it, then up. Any other kind is a tap on one cell.
    void act(const Move& m) {
        const engine::Vec2 a = cellCentre(m.c1, m.r1);
        touch(engine::TouchPhase::Began, a);
        if (m.kind == Move::Swap) touch(engine::TouchPhase::Moved, cellCentre(m.c2, m.r2));
        tick();
        touch(engine::TouchPhase::Ended, m.kind == Move::Swap ? cellCentre(m.c2, m.r2) : a);
        // A rainbow is counted as taken without asking the game; a swap counts when the game has
        // it pending after the tick.
        if (m.kind == Move::Rainbow) {
            ++result_.rainbows;
            refusals_ = 0;
        } else if (play_->swapPending) {
            ++result_.swaps;
            refusals_ = 0;
        } else {
            // Refusals add up until a move is taken; loop gives up at the third in a row.
            ++refusals_;
        }
    }

    // Plays until the level ends, or something stops it; with a budget, also
    // stops at rest once that many moves are made.
    Step loop(Player& player, int budget) {
        int busy = 0, restingSince = -1, wait = 0, ending = 0;
        Grid grid;
        Hunger hunger;
        MoveList moves;
        while (!ended()) {
            const int now = static_cast<int>(runtime_.director().frames() - startFrame_);
            if (now > kMaxRunFrames) return Step::Capped;
            if (!atRest()) {
                // A board that starts moving again cancels the wait; the next rest draws a new
                // reaction time.
                restingSince = -1;
                if (++busy > kMaxBusyFrames) return Step::Stalled;
                tick();
                continue;
            }
            busy = 0;
            readHunger(*play_, hunger);
            // Here the level is decided but the game has not closed it yet. No move may be made
            // now, so the loop ticks, for 300 such frames at most.
            if (limitReached() || hunger.fedTotal() == hunger.needTotal() || play_->noMoveLeft()) {
                // The timer ends the level at its next tick.
                if (++ending > kMaxEndingFrames) return Step::Stalled;
                tick();
                continue;
            }
            ending = 0;
            // Tested at rest and after the ending, so a rollout's last cascade is played out and a
            // win it brings is still seen.
            if (budget == 0) return Step::Budget;
            if (restingSince < 0) {
                restingSince = now;
                // Drawn once per rest. With a wait of 30 and rest at frame 100, frames 100 to 129
                // pass and the move comes at 130.
                wait = player.reactionFrames(rng_);
            }
            if (now - restingSince < wait) {
                tick();
                continue;
            }
            readGrid(*play_, grid);
            listMoves(*play_, grid, moves);
            // The game did not report the board as stuck, yet the lab finds nothing to play: kept
            // as an end of its own.
            if (moves.count == 0) return Step::NoMove;
            const Situation s{grid, hunger, moves, BlockCreator::NUMBER_OF_GEM, result_.timed};
            const int choice = player.choose(s, rng_);
            act(moves.move[choice]);
            if (refusals_ >= kMaxRefusals) return Step::Stalled;
            // Only a positive budget counts down; -1 stays as it is and means no bound.
            if (budget > 0) --budget;
            restingSince = -1;
        }
        return Step::Ended;
    }

    // Runs in the forked child. A win is worth 1 plus the share of the limit left, so 5 moves left
    // of 20 give 1.25; otherwise the value is the share fed, so 12 of 30 give 0.4. Quicker wins
    // thus rank above slower ones.
    double playOut(const Move& first, int depth) {
        Hunger hunger;
        act(first);
        // The greedy player gets no Rollouts, so a rollout can't fork rollouts of its own.
        auto greedy = makePlayer(PlayerKind::Greedy, setup_.settings, nullptr);
        // The first move is already made, so depth 0 just waits for the board to settle.
        loop(*greedy, std::max(0, depth));
        readHunger(*play_, hunger);
        if (ended() && play_->animals->isAllAnimalSatisfied()) {
            const int left = result_.timed ? Label::timeVar : Label::moveVar;
            return 1.0 + static_cast<double>(std::max(0, left)) / std::max(1, limit_);
        }
        return hunger.needTotal() > 0 ? static_cast<double>(hunger.fedTotal()) / hunger.needTotal() : 0;
    }

    // Fills in the result and settles win or loss: stop passes Lost for every level that ended,
    // and the animals decide whether it was a win. When no level opened, play_ is null and the
    // counts keep their defaults.
    void finish(RunEnd end, const char* why) {
        result_.end = end;
        if (play_) {
            Hunger hunger;
            readHunger(*play_, hunger);
            result_.fed = hunger.fedTotal();
            result_.wanted = hunger.needTotal();
            // Clamped because the counter may stand below zero at the end.
            result_.left = std::max(0, result_.timed ? Label::timeVar : Label::moveVar);
            result_.frames = static_cast<int32_t>(runtime_.director().frames() - startFrame_);
            if (end == RunEnd::Lost && play_->animals && play_->animals->isAllAnimalSatisfied()) result_.end = RunEnd::Won;
        }
        result_.won = result_.end == RunEnd::Won;
        if (result_.end != RunEnd::Won && result_.end != RunEnd::Lost) dump(why ? why : nameOf(result_.end));
        else if (setup_.dumpAlways) dump("asked for");
    }

    void stop(Step step) {
        switch (step) {
            case Step::Ended: finish(RunEnd::Lost, nullptr); break;  // turned into a win above when it was one
            case Step::NoMove: finish(RunEnd::NoMove, "at rest with no move the game would take"); break;
            case Step::Stalled: finish(RunEnd::Stalled, "the run stopped getting anywhere"); break;
            case Step::Capped: finish(RunEnd::Capped, "the run went on past the longest time a run may take"); break;
            // Can't come from play, whose budget of -1 never reaches 0; it is here to complete the
            // switch.
            case Step::Budget: finish(RunEnd::Failed, "a rollout budget ended a full run"); break;
        }
    }

    void dump(const char* why) {
        if (setup_.stallDir.empty() || !log_.enabled()) return;
        std::error_code ec;
        std::filesystem::create_directories(setup_.stallDir, ec);
        char name[96];
        // Level, run and player make the name, so a later run with the same three overwrites the
        // file.
        std::snprintf(name, sizeof name, "level-%d-run-%d-%s.txt", setup_.level, setup_.run, nameOf(setup_.player));
        std::ofstream out(std::filesystem::path(setup_.stallDir) / name);
        // Asked of the driver directly, not through exec, so that the query stays out of the
        // script.
        std::string board = play_ ? runtime_.driver().execute("board") : "null";
        // Lines with # are skipped on replay except "# seed", which replayScript needs. The
        // closing "board" makes the last answer of a replay the board to compare with the one
        // noted above it.
        out << "# nomvale-lab " << nameOf(result_.end) << ": " << why << "\n"
            << "# level " << setup_.level << ", run " << setup_.run << ", player " << nameOf(setup_.player)
            << ", items " << setup_.items.text() << "\n"
            << "# seed " << setup_.seed << "\n"
            << "# replay: nomvale-lab --replay FILE"
            << (setup_.items.any() ? "" : "  (or: nomvale --headless --clock SEED < FILE)") << "\n"
            << "# board at the stop: " << board << "\n"
            << log_.text() << "board\n";
    }

    RunSetup setup_;
    // Must stay declared before runtime_, which is bound to the object it owns.
    std::unique_ptr<LabRuntime> own_;
    LabRuntime& runtime_;
    Rng rng_;
    RunResult result_;
    ActionLog log_;
    std::unique_ptr<Player> player_;
    // Null until open has found the running level; finish and dump check it for that reason.
    Play* play_ = nullptr;
    long startFrame_ = 0;
    int limit_ = 0;
    int refusals_ = 0;
};

}  // namespace

// Changes the record in place, and Needs scales what it finds, so applying it twice scales twice.
void applyVariant(const Variant& variant, LevelRequirement& r) {
    const int v = variant.value;
    switch (variant.field) {
        case Variant::None: break;
        case Variant::Limit: (r.labelDisplay != 0 ? r.timeVar : r.moveVar) = v; break;
        case Variant::Need1: r.hewan1FruitNeed = v; break;
        case Variant::Need2: r.hewan2FruitNeed = v; break;
        case Variant::Need3: r.hewan3FruitNeed = v; break;
        case Variant::Needs:
            // value is a percentage, rounded half up and held at 1 or more: 15 at 50 gives 8, 3 at
            // 10 gives 1.
            for (int* need : {&r.hewan1FruitNeed, &r.hewan2FruitNeed, &r.hewan3FruitNeed})
                *need = std::max(1, static_cast<int>(std::lround(*need * v / 100.0)));
            break;
    }
}

std::string Variant::text() const {
    // Indexed by the field's value, so the order must follow Variant::Field.
    static const char* const names[] = {"-", "limit", "need1", "need2", "need3", "needs"};
    if (field == None) return "-";
    return std::string(names[field]) + "=" + std::to_string(value);
}

// The reverse of Variant::text: "limit=12" gives {Limit, 12}. On false, out is untouched.
bool parseVariant(const std::string& text, Variant& out) {
    if (text == "-") {
        out = Variant{};
        return true;
    }
    static const std::pair<const char*, Variant::Field> fields[] = {
        {"limit", Variant::Limit}, {"need1", Variant::Need1}, {"need2", Variant::Need2},
        {"need3", Variant::Need3}, {"needs", Variant::Needs}};
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    for (const auto& [name, field] : fields) {
        if (text.compare(0, eq, name) != 0 || eq != std::strlen(name)) continue;
        char* end = nullptr;
        const long v = std::strtol(text.c_str() + eq + 1, &end, 10);
        // Refuses an empty value, trailing characters and numbers outside 1 to 100000, including
        // those strtol had to cut to the range of long.
        if (end == text.c_str() + eq + 1 || *end != '\0' || v < 1 || v > 100000) return false;
        out = {field, static_cast<int>(v)};
        return true;
    }
    return false;
}

const char* nameOf(RunEnd end) { return kEndNames[static_cast<int>(end)]; }

bool parseRunEnd(const std::string& name, RunEnd& out) {
    for (int i = 0; i < static_cast<int>(std::size(kEndNames)); ++i) {
        if (name == kEndNames[i]) {
            out = static_cast<RunEnd>(i);
            return true;
        }
    }
    return false;
}

uint32_t seedFor(uint64_t base, int level, int run) {
    // The level sits above the low 32 bits, so level 3, run 5 goes in as 0x300000005 and can't be
    // confused with level 5, run 3. The same three inputs give the same seed in any process.
    const uint64_t h = mix64(mix64(base) ^ (static_cast<uint64_t>(level) << 32) ^ static_cast<uint64_t>(run));
    // A plausible clock: a second of the years 2001 to 2033.
    return 1000000000u + static_cast<uint32_t>(h % 1000000000u);
}

// Leaves the variant in the process's level table, so each run should have a process of its own.
RunResult playRun(const RunSetup& setup, LabContext& context) {
    Run run(setup, context);
    return run.play();
}

// The clock starts at 0; the caller must set it before the first frame, as Run does.
std::unique_ptr<LabRuntime> makeRuntime(LabContext& context) {
    auto runtime = std::make_unique<LabRuntime>(context.pictures, context.contentDir, 0);
    // Made on first use and kept in the context, so later runtimes, and processes forked after
    // this, needn't read the font again.
    if (!context.fonts) context.fonts = std::make_shared<FontBook>(context.pictures, context.contentDir);
    const char* const font = "font/geek.fnt";
    runtime->director().fonts().put(font, context.fonts->get(font));
    addLabCommands(runtime->driver());
    return runtime;
}

// Plays a dumped script in a fresh runtime and returns the answer to its last command. Answers
// before that are dropped, and a command that fails does not stop the replay.
std::string replayScript(const std::string& script, LabContext& context, std::string& error) {
    std::istringstream in(script);
    long long seed = -1;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Must come before the skipping of # lines. If several lines name a seed, the last one
        // counts.
        if (line.rfind("# seed ", 0) == 0) seed = std::atoll(line.c_str() + 7);
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    if (seed < 0) {
        error = "the script names no seed (a line \"# seed N\")";
        return {};
    }
    // The seed is the clock from the start, so the deal falls in the same second as in the run
    // that was dumped.
    LabRuntime runtime(context.pictures, context.contentDir, static_cast<std::time_t>(seed));
    addLabCommands(runtime.driver());
    Home::SoundSetting = false;
    std::string answer;
    for (const std::string& line : lines) answer = runtime.driver().execute(line);
    return answer;
}

}  // namespace lab
