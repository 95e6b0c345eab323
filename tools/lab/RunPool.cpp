#include "tools/lab/RunPool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace lab {

namespace {

struct Slot {
    RunResult result;
    bool done;
};

// Shared with the run processes: each writes its own slot and nothing else.
class SharedSlots {
public:
    explicit SharedSlots(size_t count) : bytes_(std::max<size_t>(1, count) * sizeof(Slot)) {
        void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::runtime_error("no shared memory for the results of the runs");
        // Fresh anonymous pages read as zero: every slot starts not done.
        slots_ = static_cast<Slot*>(p);
    }
    ~SharedSlots() { munmap(slots_, bytes_); }
    SharedSlots(const SharedSlots&) = delete;
    SharedSlots& operator=(const SharedSlots&) = delete;
    Slot& operator[](size_t i) { return slots_[i]; }

private:
    size_t bytes_;
    Slot* slots_ = nullptr;
};

RunResult failedRun(const RunSetup& setup) {
    RunResult r;
    r.level = setup.level;
    r.run = setup.run;
    r.seed = setup.seed;
    r.player = setup.player;
    r.items = setup.items;
    r.end = RunEnd::Failed;
    return r;
}

}  // namespace

std::vector<RunResult> runAll(const std::vector<RunSetup>& setups, int jobs, LabContext& context,
                              const Progress& progress) {
    return runAll(setups.size(), [&setups](size_t i) { return setups[i]; }, jobs, context, progress);
}

std::vector<RunResult> runAll(size_t count, const SetupAt& setupAt, int jobs, LabContext& context,
                              const Progress& progress) {
    // Shared memory is not copied when a process forks; the parent's own heap is.
    SharedSlots slots(count);
    std::map<pid_t, size_t> running;
    size_t next = 0, finished = 0;
    jobs = std::max(1, jobs);
    std::fflush(nullptr);
    auto reap = [&](bool block) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, block ? 0 : WNOHANG);
        if (pid <= 0) return false;
        if (running.erase(pid)) {
            ++finished;
            if (progress) progress(finished, count);
        }
        return true;
    };
    while (next < count || !running.empty()) {
        if (next < count && static_cast<int>(running.size()) < jobs) {
            const size_t index = next++;
            const pid_t pid = fork();
            if (pid == 0) {
                slots[index].result = playRun(setupAt(index), context);
                slots[index].done = true;
                std::fflush(nullptr);
                _exit(0);
            }
            if (pid < 0) {
                // No process to be had: wait for one to end and try again.
                --next;
                if (!reap(true)) throw std::runtime_error("cannot start a process for a run");
                continue;
            }
            running[pid] = index;
            continue;
        }
        if (!reap(true) && errno != EINTR) break;
    }
    std::vector<RunResult> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) out.push_back(slots[i].done ? slots[i].result : failedRun(setupAt(i)));
    return out;
}

Range shardRange(size_t count, int k, int n) {
    if (n < 1 || k < 1 || k > n) return {0, 0};
    const size_t nn = static_cast<size_t>(n), kk = static_cast<size_t>(k);
    return {count * (kk - 1) / nn, count * kk / nn};
}

}  // namespace lab
