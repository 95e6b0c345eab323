#include "platform/FixedStep.h"

#include "platform/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Vsync hands over whole display frames give or take some jitter; counting
// those as exact frames keeps one tick per shown frame instead of an
// occasional zero followed by two.
constexpr double kSnap = 0.0005;
// A hair of slack so that n frames added up in floating point still make n ticks.
constexpr double kSlack = 1e-9;

}  // namespace

int FixedStep::advance(double seconds, int most) {
    if (!(seconds > 0)) seconds = 0;
    most = std::max(most, kMaxTicks);
    for (int n = 1; n <= most; ++n) {
        if (std::abs(seconds - n * Director::kFrame) < kSnap) {
            seconds = n * Director::kFrame;
            break;
        }
    }
    accumulator_ += seconds;
    const double due = std::floor((accumulator_ + kSlack) / Director::kFrame);
    if (due > most) {
        accumulator_ = 0;
        return most;
    }
    accumulator_ -= due * Director::kFrame;
    if (accumulator_ < 0) accumulator_ = 0;
    return static_cast<int>(due);
}

void FixedStep::giveBack(int ticks) {
    if (ticks > 0) accumulator_ += ticks * Director::kFrame;
}

}  // namespace engine
