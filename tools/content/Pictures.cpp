/*
 * Draws pictures on several threads at two levels: generatePictures runs the board and UI parts as
 * async tasks while the calling thread draws the icon, and runPictureJobs shares a job list among
 * worker threads. A job that returns false turns the common result false but leaves the remaining
 * jobs running.
 */
#include "Pictures.h"

#include "Generators.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

bool runPictureJobs(const std::vector<std::function<bool()>>& jobs) {
    // Jobs write disjoint files, so the order they run in does not change the output.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min<size_t>(cores, jobs.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < workers; ++t)
        threads.emplace_back([&] {
            // The atomic next++ hands an index to one worker alone, and a fast worker simply takes
            // more of them.
            for (size_t i = next++; i < jobs.size(); i = next++)
                if (!jobs[i]()) ok = false;
        });
    for (std::thread& t : threads) t.join();
    return ok;
}

bool generatePictures(const std::string& outDir) {
    auto board = std::async(std::launch::async, generateBoardPictures, outDir);
    auto ui = std::async(std::launch::async, generateUiPictures, outDir);
    const bool iconOk = generateIconPictures(outDir);
    const bool boardOk = board.get();
    const bool uiOk = ui.get();
    return boardOk && uiOk && iconOk;
}
