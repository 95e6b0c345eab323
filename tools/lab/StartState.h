// What a run changes in its process beyond its own runtime: the game's
// settings and counters, the level table (a variant rewrites a row, the home
// screen the lock), the food picture map and the lrand48 stream. Taken once
// before the first run of a process and put back before every run, so that
// the runs of one process start where a fresh process would.
#pragma once
#include "levels/DBFruit.h"
#include "levels/LevelRequirement.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lab {

class StartState {
public:
    // The state of this process now.
    static StartState take();
    // Puts this process back into the state taken.
    void restore() const;

private:
    std::vector<uint8_t> statics_;
    std::vector<std::optional<LevelRequirement>> records_;
    int locker_ = 0;
    DBFruit fruit_;
    std::array<unsigned short, 3> random_{};
};

}  // namespace lab
