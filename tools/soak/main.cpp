// nomvale-soak: plays the game at random for a long time and checks it.
//
//   nomvale-soak play [--runs N] [--jobs J] [--batch B] [--seed S]
//       Random play over the screens and every level, the board checked at
//       every rest; each batch of runs in a process of its own, so that a
//       crash or a sanitizer report is counted and the soak goes on.
//   nomvale-soak durability [--kills N] [--seed S]
//       Starts the game, writes or wins, kills it at a random moment, starts
//       it again and compares every acknowledged value.
//
// Both print their figures and exit non-zero when anything broke.
#include "blocks/BlockBatch.h"
#include "blocks/Label.h"
#include "board/Play.h"
#include "frontend/AppDelegate.h"
#include "frontend/HomeCommands.h"
#include "frontend/LevelEntry.h"
#include "levels/Animal.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/Runtime.h"
#include "tools/bot/GreedyPlayer.h"
#include "tools/soak/Invariants.h"
#include "tools/soak/JsonCheck.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The command line: a mode and its numbers.
struct Args {
    // The initial values are the defaults of options not given. from and count are used by a
    // worker alone: they name the runs of its batch.
    long runs = 200, batch = 25, kills = 100, from = 0, count = 1;
    int jobs = 4;
    long long seed = 1;
};

std::string tempFolder() {
    std::string pattern = (fs::temp_directory_path() / "nomvale-soak-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string itself, so the pattern must be
    // writable. An empty result means that no folder could be made.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// ---------------------------------------------------------------- play

constexpr int kLevels = 184;

// Plays one headless game through its driver. Breaks are gathered rather than thrown, so that one
// run can report several. The random generator is shared with playRun, so one seed fixes the order
// of every choice in the run.
class Player {
public:
    Player(engine::HeadlessRuntime& rt, std::mt19937& rng) : rt_(rt), rng_(rng) {}

    // Runs one command through the driver; its answer must be one JSON value.
    std::string run(const std::string& command) {
        std::string answer = rt_.driver().execute(command);
        if (!soak::JsonCheck::valid(answer)) breakOf("the answer to \"" + command + "\" is not JSON: " + answer.substr(0, 200));
        return answer;
    }
    void breakOf(const std::string& what) { breaks.push_back(what); }

    // Gives 0 to n - 1, so n must be at least 1; callers with a list check that it is not empty
    // first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Presses one of the buttons a player could press now, if there is one.
    void pressSomething() {
        std::vector<std::string> pictures;
        if (engine::Scene* scene = engine::Director::get()->getRunningScene()) collect(scene, pictures);
        if (pictures.empty()) return;
        run("press " + pictures[pick(static_cast<int>(pictures.size()))]);
    }

    void frames(int n) { rt_.driver().runFrames(n); }

    // Lets the board come to rest and checks it there.
    void settleAndCheck() {
        // The screen is asked for again on each turn because a frame may have closed it. A board
        // still moving after 900 frames is left unchecked and does not count as a rest.
        for (int i = 0; i < 900; ++i) {
            Play* play = runningPlay();
            if (!play) return;
            if (soak::atRest(*play)) {
                std::vector<std::string> found;
                soak::checkCells(*play, found);
                soak::checkRuns(*play, found);
                // Counters count while the level runs: not before its start (a
                // retried level shows the last run's until then), not while
                // paused, not after its end. A bomb can take the last move
                // below 0 at rest; the end-of-level check, every 0.2 s, puts
                // it back to 0.
                const auto running = [&] {
                    return play->animals && play->animals->active && play->isTouchEnabled() && !Play::PauseGamePlay &&
                           !engine::Director::get()->isPaused();
                };
                std::vector<std::string> counters;
                if (running()) soak::checkCounters(*play, counters);
                // A bad counter is reported only if a second look 15 frames later still finds it,
                // which gives the end-of-level check time to act. running() is asked again because
                // the level may have stopped in between.
                if (!counters.empty()) {
                    frames(15);
                    counters.clear();
                    if (running()) soak::checkCounters(*play, counters);
                }
                found.insert(found.end(), counters.begin(), counters.end());
                if (!found.empty()) {
                    // The board as it stood, top row first, food/equip/strength a cell.
                    std::string rows;
                    // Row 0 is the bottom of the board, so the rows are written from the highest
                    // down.
                    for (int r = Play::BLOCKROW - 1; r >= 0; --r) {
                        rows += r == Play::BLOCKROW - 1 ? " (board:" : " |";
                        for (int c = 0; c < Play::BLOCKCOL; ++c) {
                            const Block* b = play->board[c][r];
                            rows += b ? " " + std::to_string(b->fruitType) + "/" + std::to_string(b->equipID) + "/" +
                                            std::to_string(b->minorID)
                                      : " -";
                        }
                    }
                    // Each finding carries the whole board with it and stays on one line, because
                    // soakPlay reads the output of a worker line by line.
                    for (std::string& f : found) f += rows + ")";
                }
                for (const std::string& b : found) breakOf(b);
                ++rests;
                return;
            }
            frames(1);
        }
    }

    void swap() {
        Play* play = runningPlay();
        if (!play || !play->animals) return;
        auto centre = [](int c, int r) {
            return std::to_string(BlockBatch::GAP_X + BlockBatch::BLOCKSIZE * c) + " " +
                   std::to_string(BlockBatch::GAP_Y + BlockBatch::BLOCKSIZE * r);
        };
        std::optional<bot::Swap> s;
        // Three swaps in four are the greedy player's choice when the board is at rest. The rest,
        // and those where it finds nothing or the board still moves, are random, so that input
        // during a cascade is tried too.
        if (pick(4) != 0 && soak::atRest(*play)) s = bot::bestSwap(*play);
        if (!s) {
            // The partner is the next cell across or up, or the one before it at the last column
            // or row, so both cells stay on the board.
            const int c = pick(Play::BLOCKCOL), r = pick(Play::BLOCKROW);
            const bool across = pick(2) == 0;
            s = bot::Swap{c, r, across ? c + (c + 1 < Play::BLOCKCOL ? 1 : -1) : c,
                          across ? r : r + (r + 1 < Play::BLOCKROW ? 1 : -1)};
        }
        run("drag " + centre(s->c1, s->r1) + " " + centre(s->c2, s->r2));
    }

    void randomAction() {
        // Of 100 rolls, 69 swap, 3 tap anywhere, 2 press a button, 5 wait up to 19 frames, 1 goes
        // back, 2 visit the background, 2 ask for the tree or the board, 2 ask for the store, 2
        // move a finger about and 12 wait 1 to 120 frames. The taps run from -20 to 739 across and
        // to 1299 up, so some fall outside the area the finger moves in.
        const int roll = pick(100);
        if (roll < 69) swap();
        else if (roll < 72) run("tap " + std::to_string(pick(760) - 20) + " " + std::to_string(pick(1320) - 20));
        else if (roll < 74) pressSomething();
        else if (roll < 79) frames(pick(20));
        else if (roll < 80) run("back");
        else if (roll < 82) {
            run("background");
            frames(pick(30));
            run("foreground");
        } else if (roll < 84) run(pick(2) ? "tree" : "board");
        else if (roll < 86) run("store");
        else if (roll < 88) {
            // A finger that goes down and wanders: what frantic input looks like.
            run("down " + std::to_string(pick(720)) + " " + std::to_string(pick(1280)));
            run("move " + std::to_string(pick(720)) + " " + std::to_string(pick(1280)));
            // Half the time the finger is not lifted, so the next actions meet a touch that is
            // still down.
            if (pick(2)) run("up " + std::to_string(pick(720)) + " " + std::to_string(pick(1280)));
        } else {
            frames(1 + pick(120));
        }
    }

    std::vector<std::string> breaks;
    long rests = 0;

private:
    // Walks the whole tree below the node, children first. A button counts only when it sits
    // directly in a menu and both of them take touches; a picture used by two buttons is listed
    // twice and so is picked more often.
    static void collect(engine::Node* node, std::vector<std::string>& out) {
        for (engine::Node* child : node->getChildren()) collect(child, out);
        auto* item = dynamic_cast<engine::MenuItemImage*>(node);
        auto* menu = item ? dynamic_cast<engine::Menu*>(item->getParent()) : nullptr;
        if (item && menu && item->isEnabled() && item->isVisibleOnScreen() && menu->isEnabled() &&
            menu->isTouchEnabled())
            out.push_back(item->normalPicture());
    }

    engine::HeadlessRuntime& rt_;
    std::mt19937& rng_;
};

// One level run; what broke is printed as "break" lines.
void playRun(long index, long long seed) {
    // Runs go round the levels: index 0 plays level 1, index 183 level 184, and index 184 level 1
    // again. The default 200 runs therefore play every level once and the first 16 twice.
    const int level = 1 + static_cast<int>(index % kLevels);
    // The generator depends on the seed and the run's index alone, not on the batch or process, so
    // a broken run can be played again by itself. Seed 1 and index 5 give 1000008.
    std::mt19937 rng(static_cast<unsigned>(seed * 1000003 + index));
    const std::string data = tempFolder();
    engine::RuntimeOptions o;
    o.contentDir = engine::findContentDir();
    // The clock is fixed by the same two numbers, so that a replay starts at the same time too.
    o.clock = 1000000 + seed + index * 7919;
    o.storePath = data + "/progress.sqlite";
    {
        // The runtime, the app and the player live in an inner block so that they are gone before
        // the folder with their store is removed.
        engine::HeadlessRuntime rt(o);
        AppDelegate app;
        rt.director().setApplication(&app);
        rt.director().launch();
        addGameCommands(rt.driver());
        addHomeCommands(rt.driver());
        Player p(rt, rng);
        p.run("store");
        // Now and then the long way: the splash, the home screen and its menus first.
        if (p.pick(4) == 0) {
            p.frames(250);
            for (int i = 0, n = p.pick(12); i < n; ++i) {
                p.pressSomething();
                p.frames(p.pick(60));
            }
        }
        // A level that does not open is noted as a break, and the run still goes on to its report
        // line.
        if (p.run("level " + std::to_string(level)) != engine::HeadlessDriver::ok())
            p.breakOf("level " + std::to_string(level) + " did not open");
        p.frames(30);
        // The skip button need not be there, so a refused press is no break, and the extra frames
        // are run only when it was pressed.
        if (p.run("press tutorial/button_skip.png") == engine::HeadlessDriver::ok()) p.frames(30);
        p.run("press button/button_ok.png");
        // Stays "unfinished" when 60 actions end neither the level nor the screen.
        const char* outcome = "unfinished";
        for (int action = 0; action < 60; ++action) {
            // Fetched anew for each action, since the last one may have left the level.
            Play* play = runningPlay();
            if (!play) {
                outcome = "left";
                break;
            }
            if (play->animals && !play->animals->active) {
                outcome = play->animals->isAllAnimalSatisfied() ? "won" : "lost";
                break;
            }
            p.randomAction();
            p.settleAndCheck();
        }
        // Whatever the level came to, play on a little from there: pop-ups, home, retry.
        for (int i = 0, n = p.pick(6); i < n; ++i) {
            p.frames(30 + p.pick(60));
            p.pressSomething();
            p.settleAndCheck();
        }
        p.run("log");
        // The store began in a fresh folder, so every value in it was written during this run, and
        // the bounds can be strict.
        soak::checkProgress(rt.director().store().all(), p.breaks);
        // soakPlay counts the lines that begin with "break " and reads the "run" line below with
        // sscanf, so the wording here and there must change together.
        for (const std::string& b : p.breaks) std::printf("break %ld level %d: %s\n", index, level, b.c_str());
        std::printf("run %ld level %d rests %ld %s\n", index, level, p.rests, outcome);
        // Standard output is a pipe here and is buffered. Without the flush, a crash in a later
        // run would take the lines of the finished ones with it.
        std::fflush(stdout);
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}

// Returns 0 even when invariants broke, since those travel as "break" lines. That leaves a
// non-zero status to mean that the process itself failed.
int worker(const Args& a) {
    engine::setLogLevel(engine::LogLevel::Off);
    for (long i = a.from; i < a.from + a.count; ++i) playRun(i, a.seed);
    return 0;
}

// The parent's side of one worker: its process, the reading end of its output, the file that takes
// its errors, and the runs it was given.
struct Batch {
    pid_t pid = -1;
    FILE* out = nullptr;
    std::string errFile;
    long from = 0, count = 0;
};

int soakPlay(const Args& a, const char* self) {
    const long runs = a.runs;
    const int jobs = a.jobs;
    const long batch = a.batch;
    const long long seed = a.seed;
    const std::string scratch = tempFolder();
    long next = 0, done = 0, crashes = 0, reports = 0, breaks = 0, rests = 0;
    std::set<int> levels;
    std::map<std::string, long> outcomes;
    std::vector<Batch> running;
    auto start = [&] {
        Batch b;
        b.from = next;
        // The last batch takes what is left: 210 runs in batches of 25 make eight full ones and
        // one of 10.
        b.count = std::min(batch, runs - next);
        next += b.count;
        b.errFile = scratch + "/batch-" + std::to_string(b.from) + ".err";
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        b.pid = fork();
        if (b.pid == 0) {
            // The worker's output goes into the pipe and its errors into a file, so sanitizer text
            // cannot mix with the lines read below.
            dup2(pipeFds[1], 1);
            const int err = open(b.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            close(pipeFds[0]);
            const std::string from = std::to_string(b.from), count = std::to_string(b.count), s = std::to_string(seed);
            execl(self, self, "worker", "--from", from.c_str(), "--count", count.c_str(), "--seed", s.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves the output buffers copied from the
            // parent unwritten, and 127 makes the parent count a crash.
            _exit(127);
        }
        // The parent has to give up its writing end, or fgets below would never see the end of the
        // worker's output.
        close(pipeFds[1]);
        b.out = fdopen(pipeFds[0], "r");
        running.push_back(b);
    };
    // Goes on until every run has been handed out and every started worker has been read and
    // waited for.
    while (next < runs || !running.empty()) {
        while (next < runs && static_cast<int>(running.size()) < jobs) start();
        // Read the oldest batch to its end (the others keep running meanwhile).
        Batch b = running.front();
        // A place is freed only when the oldest batch is done, even if a younger one ends sooner.
        running.erase(running.begin());
        char line[4096];
        while (std::fgets(line, sizeof line, b.out)) {
            long index = 0, restCount = 0;
            int level = 0;
            char outcome[32] = {};
            // All four fields must be read for a run to count. The width 31 leaves room for the
            // closing zero in outcome.
            if (std::sscanf(line, "run %ld level %d rests %ld %31s", &index, &level, &restCount, outcome) == 4) {
                ++done;
                rests += restCount;
                levels.insert(level);
                ++outcomes[outcome];
                if (done % 1000 == 0) {
                    std::printf("... %ld of %ld runs\n", done, runs);
                    std::fflush(stdout);
                }
            } else if (std::strncmp(line, "break ", 6) == 0) {
                ++breaks;
                std::fputs(line, stdout);
            }
        }
        std::fclose(b.out);
        int status = 0;
        // Its output is at an end, so the worker is ending too. The wait collects its status and
        // leaves no zombie behind.
        waitpid(b.pid, &status, 0);
        const bool crashed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        std::ifstream err(b.errFile);
        int found = 0;
        // The errors are searched whatever the status was, because a process can print a "runtime
        // error:" line and still end with 0.
        for (std::string l; std::getline(err, l);) {
            if (l.find("ERROR: AddressSanitizer") != std::string::npos || l.find("runtime error:") != std::string::npos ||
                l.find("ERROR: LeakSanitizer") != std::string::npos)
                ++found;
        }
        reports += found;
        if (crashed || found) {
            crashes += crashed;
            std::printf("batch from run %ld: %s, %d sanitizer report lines; see %s\n", b.from,
                        crashed ? "crashed" : "ended", found, b.errFile.c_str());
        } else {
            // Only the file of a batch with nothing to report goes; the others are named in the
            // message above and stay for reading.
            std::remove(b.errFile.c_str());
        }
        std::fflush(stdout);
    }
    // Asking the map for an outcome that did not occur adds it with 0, so every figure prints.
    std::printf("runs %ld (won %ld, lost %ld, left %ld, unfinished %ld), levels %zu, rests checked %ld\n", done,
                outcomes["won"], outcomes["lost"], outcomes["left"], outcomes["unfinished"], levels.size(), rests);
    std::printf("runs %ld, crashes %ld, sanitizer reports %ld, invariant breaks %ld\n", done, crashes, reports, breaks);
    // The folder is kept when a printed message points to a file in it.
    if (!crashes && !reports) {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
    // Fewer finished runs than asked for is a failure as well, even when no crash or break was
    // counted.
    return crashes || reports || breaks || done < runs ? 1 : 0;
}

// ---------------------------------------------------------------- durability

class Game {
public:
    Game(const std::string& binary, const std::string& data, long long clock) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            // The child lets go of the parent's ends of both pipes, so that only the parent holds
            // them.
            close(in[1]);
            close(out[0]);
            const std::string c = std::to_string(clock);
            execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", data.c_str(), "--clock", c.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent drops the child's ends, so that answer() meets the end of the stream once the
        // game is dead instead of waiting for ever.
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Game() { kill(); }
    void send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        // Without the flush the command would stay in this process and the game would not see it.
        std::fflush(to_);
    }
    // Gives the next unread line. At the end of the stream it returns what it has, which may be an
    // empty string.
    std::string answer() {
        std::string line;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }
    // Answers come in the order of the commands, so this fits only when no earlier answer is still
    // unread.
    std::string ask(const std::string& line) {
        send(line);
        return answer();
    }
    // SIGKILL cannot be caught, so the game gets no chance to save or close anything, which is the
    // point of the test. A second call does nothing, so the destructor may follow an explicit
    // kill.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        // Waits until the process is really gone, because the next game opens the same data
        // folder.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        to_ = from_ = nullptr;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// The driver's `store` answer, flat: key to its JSON value text.
std::map<std::string, std::string> parseStore(const std::string& json) {
    std::map<std::string, std::string> out;
    // Starts after the opening brace and relies on an answer without spaces, and on values without
    // commas or closing braces. {"myCoin":5,"tutor2":true} gives myCoin as "5" and tutor2 as
    // "true"; {} and an empty answer give an empty map.
    size_t at = 1;
    while (at < json.size() && json[at] == '"') {
        const size_t keyEnd = json.find('"', at + 1);
        const size_t valueEnd = json.find_first_of(",}", keyEnd + 2);
        if (keyEnd == std::string::npos || valueEnd == std::string::npos) break;
        out[json.substr(at + 1, keyEnd - at - 1)] = json.substr(keyEnd + 2, valueEnd - keyEnd - 2);
        at = valueEnd + 1;
    }
    return out;
}

// The moves that win level 1 from its first swap, as the driver takes them.
std::vector<std::string> winLevelOne() {
    std::vector<std::string> lines = {"level 1", "step 0.5", "press tutorial/button_skip.png", "step 0.5",
                                      "press button/button_ok.png"};
    // The rows are written top first, so row 4 - r turns them round for r counted from the bottom.
    // The lowest, 0 0 1 0 3, is one swap short of a run: trading its third and fourth foods gives
    // 0 0 0 1 3.
    const char* rows[5] = {"3 4 5 3 4", "4 5 3 4 5", "5 3 4 5 3", "3 4 5 3 4", "0 0 1 0 3"};
    // The board is laid anew in each round because the swap before it has changed the cells.
    for (int round = 0; round < 5; ++round) {
        for (int r = 0; r < 5; ++r) {
            const std::string row = rows[4 - r];
            for (int c = 0; c < 5; ++c)
                lines.push_back("cell " + std::to_string(c) + " " + std::to_string(r) + " 0 0 1 " + row[2 * c]);
        }
        lines.push_back("drag 360 280 460 280");
        lines.push_back("step 3");
    }
    return lines;
}

int durability(const Args& a, const char* self) {
    const long kills = a.kills;
    std::mt19937 rng(static_cast<unsigned>(a.seed));
    // The game is expected beside this program, which is why main passes the resolved path.
    const std::string binary = (fs::path(self).parent_path() / "nomvale").string();
    // One folder serves every round: what a killed game left in it is what the next one must find.
    const std::string data = tempFolder();
    const char* keys[] = {"myCoin", "myDiamond", "DBStars", "Locker", "data_time", "data_move", "data_fruit",
                          "data_fire", "data_potion", "getMoney1", "tutor2", "area_0", "area_7", "Star10", "Star183"};
    // What must be there after the next start: each key's acknowledged value,
    // and the values that may have landed since (sent, not yet answered).
    std::map<std::string, std::string> acked;
    std::map<std::string, std::set<std::string>> inFlight;
    std::set<std::string> wild;  // written by a win that was cut short: any value at least the acknowledged one
    long lost = 0, damaged = 0, acknowledged = 0, wins = 0;
    // One start more than there are kills: the last round only checks what the kill before it
    // left.
    for (long round = 0; round <= kills; ++round) {
        Game game(binary, data, 1000000 + round);
        const std::string storeAnswer = game.ask("store");
        const std::string log = game.ask("log");
        if (log.find("messageBox") != std::string::npos) {
            ++damaged;
            std::printf("round %ld: the start told the player: %s\n", round, log.c_str());
        }
        for (const auto& e : fs::directory_iterator(data)) {
            if (e.path().filename().string().find(".damaged-") != std::string::npos) {
                ++damaged;
                std::printf("round %ld: %s appeared\n", round, e.path().c_str());
                // Removed so that the same damage is not counted again in the next round.
                fs::remove(e.path());
            }
        }
        const auto stored = parseStore(storeAnswer);
        for (const auto& [key, value] : acked) {
            auto it = stored.find(key);
            const std::string now = it == stored.end() ? "(absent)" : it->second;
            const bool flag = value == "true" || value == "false";
            // After a win that was cut short a flag may turn true but not go back, and a number
            // may only rise: with 300 acknowledged, 350 passes and 250 is lost.
            const bool grew = flag ? now == "true" || value == "false"
                                   : now != "(absent)" && std::atoll(now.c_str()) >= std::atoll(value.c_str());
            // A value holds if it is the acknowledged one, one that was sent but not answered, or,
            // for a key that a cut-off win may have written, one that grew.
            const bool ok = now == value || inFlight[key].count(now) || (wild.count(key) && grew);
            if (!ok) {
                ++lost;
                std::printf("round %ld: %s is %s, acknowledged %s\n", round, key.c_str(), now.c_str(), value.c_str());
            }
        }
        // What the game reports now becomes the new base, so a loss is counted once, and an
        // unanswered write that landed is expected from here on.
        acked = stored;
        inFlight.clear();
        wild.clear();
        if (round == kills) break;

        std::vector<std::string> lines;
        std::vector<std::pair<std::string, std::string>> sets;  // key and value of each line, empty for others
        const bool win = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
        if (win) {
            for (const std::string& l : winLevelOne()) {
                lines.push_back(l);
                sets.emplace_back();
            }
            // The answer to this shows the store after the win, and reading it is what makes the
            // win acknowledged.
            lines.push_back("store");
            sets.emplace_back();
        } else {
            const int n = std::uniform_int_distribution<int>(1, 30)(rng);
            for (int i = 0; i < n; ++i) {
                const std::string key = keys[std::uniform_int_distribution<int>(0, std::size(keys) - 1)(rng)];
                // The prefix must stand at the very start, so Star10 is a flag while DBStars is
                // not.
                const bool isFlag = key.rfind("area_", 0) == 0 || key.rfind("Star", 0) == 0 || key == "getMoney1" ||
                                    key == "tutor2";
                // Values the game can reach, so that a win only ever adds to them.
                const int most = key.rfind("data_", 0) == 0 ? 5 : key == "DBStars" || key == "Locker" ? 184 : 5000;
                const std::string value = isFlag ? (rng() % 2 ? "true" : "false")
                                                 : std::to_string(std::uniform_int_distribution<int>(0, most)(rng));
                lines.push_back("set " + key + " " + value);
                sets.emplace_back(key, value);
            }
        }
        // Everything is sent before any answer is read, so that the kill can strike while the game
        // still has commands to work through.
        for (const std::string& l : lines) game.send(l);
        // Read a random number of answers, then kill: the game is somewhere in the rest.
        const int all = static_cast<int>(lines.size());
        // Half of the wins are read to the end, so that complete ones are tested as well;
        // otherwise any number of answers from none to all is read.
        const int read = win && rng() % 2 ? all : std::uniform_int_distribution<int>(0, all)(rng);
        int i = 0;
        for (; i < read; ++i) {
            const std::string answer = game.answer();
            // Only a set that was answered with ok becomes a promise. Later answers for the same
            // key replace earlier ones, as the writes do.
            if (!sets[i].first.empty() && answer == "{\"ok\":true}") {
                acked[sets[i].first] = sets[i].second;
                inFlight[sets[i].first].clear();
                ++acknowledged;
            }
            if (win && lines[i] == "store") {
                for (const auto& [k, v] : parseStore(answer)) acked[k] = v;
                ++wins;
            }
        }
        // The game may have carried out any of the unread commands, so every value sent is
        // allowed: with 40 acknowledged and 70 and 10 unread, 40, 70 and 10 all pass.
        for (; i < static_cast<int>(lines.size()); ++i)
            if (!sets[i].first.empty()) inFlight[sets[i].first].insert(sets[i].second);
        // The values a win writes are not known here, so its keys are marked and the next round
        // accepts any growth in them.
        if (win && read < static_cast<int>(lines.size()))
            for (const char* k : {"myCoin", "myDiamond", "DBStars", "Locker", "Star0"}) wild.insert(k);
        game.kill();
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    std::printf("kills %ld, acknowledged writes %ld, wins acknowledged %ld, values lost %ld, stores damaged %ld\n",
                kills, acknowledged, wins, lost, damaged);
    return lost || damaged ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the game at random for a long time and checks it; exits non-zero when anything broke.",
                 "nomvale-soak"};
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", "nomvale-soak " NOMVALE_VERSION, "print the version and exit");
    // Exactly one mode must be named; without one the parse fails, and the help is printed with
    // status 2.
    app.require_subcommand(1);
    Args a;
    // A whole number in [low, high]; the help names the range in the option's own text.
    const auto within = [](long long low, long long high) { return CLI::Range(low, high).description(""); };
    CLI::App* play = app.add_subcommand("play", "random play over the screens and every level, the board checked at "
                                                "every rest; each batch of runs in a process of its own");
    play->add_option("--runs", a.runs, "level runs in all, 1 or more (default 200)")
        ->check(within(1, 100000000))
        ->type_name("N");
    play->add_option("--jobs", a.jobs, "batches at once, 1 to 256 (default 4)")->check(within(1, 256))->type_name("J");
    play->add_option("--batch", a.batch, "runs a process plays, 1 or more (default 25)")
        ->check(within(1, 1000000))
        ->type_name("B");
    CLI::App* durable = app.add_subcommand("durability", "start the game, write or win, kill it at a random moment, "
                                                         "start it again and compare every acknowledged value");
    durable->add_option("--kills", a.kills, "kills in all (default 100)")->check(within(0, 10000000))->type_name("N");
    // One batch of `play`, started by play itself.
    CLI::App* work = app.add_subcommand("worker", "")->group("");
    work->add_option("--from", a.from)->check(within(0, 1000000000));
    work->add_option("--count", a.count)->check(within(1, 1000000));
    for (CLI::App* mode : {play, durable, work})
        mode->add_option("--seed", a.seed, "base of the random choices (default 1)")
            ->check(within(0, 1LL << 62))
            ->type_name("S");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // Help and version arrive as a Success, which is itself a kind of ParseError, so it must
        // be caught first to end with status 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "nomvale-soak: %s\n%s", e.what(), app.help().c_str());
        return 2;
    }
    // Writing to a game that has died would otherwise end this process with SIGPIPE; ignored, it
    // is only a failed write.
    signal(SIGPIPE, SIG_IGN);
    if (work->parsed()) return worker(a);
    // Starting workers needs no more than the link itself. The durability mode looks for the game
    // in this program's folder, so there the link is resolved to the real path.
    if (play->parsed()) return soakPlay(a, "/proc/self/exe");
    std::error_code ec;
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    return durability(a, self.c_str());
}
