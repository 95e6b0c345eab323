// Turns real time into fixed 1/60 s ticks for the frame loops of the window
// backends.
#pragma once

namespace engine {

// A stall (a debugger, a dragged window, a modal message box, a tab in the
// background) yields at most kMaxTicks ticks and the rest of it is dropped, so
// the game never takes one giant step or races to catch up.
class FixedStep {
public:
    static constexpr int kMaxTicks = 5;
    // Adds the seconds since the last call; returns how many ticks are due.
    // A loop that slept through quiet ticks on purpose allows that many more.
    int advance(double seconds, int most = kMaxTicks);
    // Ticks counted due that are run later, on the next advance.
    void giveBack(int ticks);
    void reset() { accumulator_ = 0; }
    // Time already counted towards the next tick.
    double accumulator() const { return accumulator_; }

private:
    double accumulator_ = 0;
};

}  // namespace engine
