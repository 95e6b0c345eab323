/*
 * Plays many runs in parallel in forked worker processes and returns their results in index order.
 * Workers draw indices from a counter in shared memory and send a message over their own pipe
 * before and after each run; the parent polls the pipes, stores results and replaces workers while
 * runs remain. A run whose worker dies is played once more in a new process and is reported as
 * failed after a second death.
 */
#include "tools/lab/RunPool.h"

#include "tools/lab/StartState.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace lab {

namespace {

// What a worker tells the parent, one whole message a write: a pipe hands
// over writes of up to PIPE_BUF bytes unbroken.
struct Message {
    // Started goes out before the run is played, so the parent knows which run was lost if the
    // worker dies in it.
    enum Kind : uint8_t { Started, Finished } kind;
    size_t index;
    // Must make sense in another process. A plain pointer would pass the check below, yet its
    // address would mean nothing to the parent.
    RunResult result;
};
// Sent as its bytes, in one write that the pipe keeps whole.
static_assert(std::is_trivially_copyable_v<Message>);
static_assert(sizeof(Message) <= PIPE_BUF);

// The next run not yet taken, shared by the workers.
class SharedCounter {
public:
    SharedCounter() {
        // A shared anonymous mapping stays common to parent and children across fork, whereas
        // ordinary memory would give each process its own count. It has to exist before the first
        // fork.
        void* p = mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::runtime_error("no shared memory to hand out the runs");
        next_ = new (p) Counter(0);
    }
    ~SharedCounter() { munmap(next_, sizeof(Counter)); }
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;
    // Returns the old value, so no two workers get the same index. The count runs past the end: 10
    // runs and 4 workers that all finish leave it at 14.
    size_t take() { return next_->fetch_add(1); }
    // Only a snapshot: a worker may take the last run right after. A worker started in vain finds
    // nothing to take and exits.
    size_t peek() const { return next_->load(); }

private:
    using Counter = std::atomic<size_t>;
    static_assert(Counter::is_always_lock_free, "the counter is shared between processes");
    Counter* next_ = nullptr;
};

// Carries over what identifies the run, so a failure can still be matched to its setup.
RunResult failedRun(const RunSetup& setup) {
    RunResult r;
    r.level = setup.level;
    r.run = setup.run;
    r.seed = setup.seed;
    r.player = setup.player;
    r.items = setup.items;
    r.variant = setup.variant;
    r.end = RunEnd::Failed;
    return r;
}

bool writeWhole(int fd, const Message& m) {
    const char* p = reinterpret_cast<const char*>(&m);
    size_t left = sizeof m;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// False at the end of the pipe (the worker is gone), or with a part of a message.
bool readWhole(int fd, Message& m) {
    char* p = reinterpret_cast<char*>(&m);
    size_t left = sizeof m;
    while (left > 0) {
        const ssize_t n = read(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A worker's life: the run it was given first, if any, then runs taken from
// the counter until none is left.
[[noreturn]] void work(std::optional<size_t> first, size_t count, SharedCounter& counter, const SetupAt& setupAt,
                       LabContext& context, const StartState& start, int out) {
    // Restores the state the parent took before any fork ahead of each run, so a result does not
    // hang on what this worker played earlier.
    auto play = [&](size_t index) {
        Message m{Message::Started, index, {}};
        if (!writeWhole(out, m)) _exit(1);
        start.restore();
        m.result = playRun(setupAt(index), context);
        m.kind = Message::Finished;
        // Pushes out buffered output before the run is reported, as _exit would drop it.
        std::fflush(nullptr);
        if (!writeWhole(out, m)) _exit(1);
    };
    if (first) play(*first);
    for (size_t index = counter.take(); index < count; index = counter.take()) play(index);
    std::fflush(nullptr);
    // Leaves without the exit handlers and static destructors inherited from the parent.
    _exit(0);
}

struct Worker {
    pid_t pid;
    int fd;                         // the read end of its pipe
    std::optional<size_t> current;  // the run it plays now
};

}  // namespace

std::vector<RunResult> runAll(const std::vector<RunSetup>& setups, int jobs, LabContext& context,
                              const Progress& progress) {
    return runAll(setups.size(), [&setups](size_t i) { return setups[i]; }, jobs, context, progress);
}

std::vector<RunResult> runAll(size_t count, const SetupAt& setupAt, int jobs, LabContext& context,
                              const Progress& progress) {
    std::vector<std::optional<RunResult>> results(count);
    std::vector<uint8_t> deaths(count, 0);
    std::deque<size_t> again;  // runs whose worker died, to be played once more in a fresh one
    std::vector<Worker> workers;
    SharedCounter counter;
    // Taken before the first fork, so all workers hold the same one.
    const StartState start = StartState::take();
    size_t finished = 0;
    // Never more workers than runs, and at least one: 8 jobs for 3 runs give 3. With no runs the
    // upper bound stays 1, as clamp needs, and no worker is started.
    const size_t most = std::clamp<size_t>(static_cast<size_t>(std::max(1, jobs)), 1, std::max<size_t>(1, count));

    auto spawn = [&](std::optional<size_t> first) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // Otherwise text still buffered would be copied into the child and written twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        if (pid == 0) {
            close(fds[0]);
            for (const Worker& w : workers) close(w.fd);
            work(first, count, counter, setupAt, context, start, fds[1]);
        }
        // While the parent held this end, the pipe would never report its end after the worker
        // died, and later children would inherit it as well.
        close(fds[1]);
        // A repeated run counts as current at once, so a death before its Started message is still
        // charged to it.
        workers.push_back({pid, fds[0], first});
        return true;
    };
    auto workLeft = [&] { return !again.empty() || counter.peek() < count; };

    while (true) {
        while (workers.size() < most && workLeft()) {
            std::optional<size_t> first;
            if (!again.empty()) first = again.front();
            // The index leaves the queue only after a successful start, so a failed fork loses
            // nothing. With other workers alive the loop carries on with fewer and tries again
            // next round.
            if (!spawn(first)) {
                if (workers.empty()) throw std::runtime_error("cannot start a process for the runs");
                break;
            }
            if (first) again.pop_front();
        }
        if (workers.empty()) break;

        std::vector<pollfd> watch;
        for (const Worker& w : workers) watch.push_back({w.fd, POLLIN, 0});
        if (poll(watch.data(), watch.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("cannot wait for the runs");
        }
        // Goes backwards because a dead worker is erased on the way; the lower indices still match
        // those in watch.
        for (size_t k = workers.size(); k-- > 0;) {
            if (watch[k].revents == 0) continue;
            Worker& w = workers[k];
            Message m;
            if (readWhole(w.fd, m) && m.index < count) {
                if (m.kind == Message::Started) {
                    w.current = m.index;
                } else {
                    results[m.index] = m.result;
                    w.current.reset();
                    ++finished;
                    if (progress) progress(finished, count);
                }
                continue;
            }
            // The pipe ended: the worker is gone, or going.
            close(w.fd);
            int status = 0;
            // Collects the dead process so that no zombie remains. The status is not consulted: a
            // missing result is what marks a run as lost.
            while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (w.current && !results[*w.current]) {
                const size_t lost = *w.current;
                // The first death queues the run again; the second gives it up and counts it as
                // finished, leaving its result empty.
                if (++deaths[lost] < 2) {
                    again.push_back(lost);
                } else {
                    ++finished;
                    if (progress) progress(finished, count);
                }
            }
            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }

    std::vector<RunResult> out;
    out.reserve(count);
    // Slots still empty become failed runs, so the output has exactly count entries and entry i
    // belongs to setup i.
    for (size_t i = 0; i < count; ++i) out.push_back(results[i] ? *results[i] : failedRun(setupAt(i)));
    return out;
}

// k counts from 1. Each part ends where the next begins, so together the parts cover all runs
// once: 10 runs in 3 parts give 0 to 3, 3 to 6 and 6 to 10, the end not included. A k or n out of
// range gives an empty part.
Range shardRange(size_t count, int k, int n) {
    if (n < 1 || k < 1 || k > n) return {0, 0};
    const size_t nn = static_cast<size_t>(n), kk = static_cast<size_t>(k);
    return {count * (kk - 1) / nn, count * kk / nn};
}

}  // namespace lab
