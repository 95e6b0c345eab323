// The lab's own random numbers, apart from the game's lrand48 stream so that a
// player's choices never change what the game deals. Fixed formulas, not the
// standard library's distributions, so that a seed gives the same run on any
// compiler.
#pragma once
#include <cmath>
#include <cstdint>

namespace lab {

// SplitMix64: one 64-bit state, every value of which is a good seed.
inline uint64_t mix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        const uint64_t v = mix64(state_);
        state_ += 0x9E3779B97F4A7C15ull;
        return v;
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Uniform in 0 .. n - 1 (n > 0).
    int below(int n) { return static_cast<int>(uniform() * n); }
    // Standard normal (Box-Muller, one value a call).
    double normal() {
        const double u1 = 1.0 - uniform();  // (0, 1]
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    uint64_t state_;
};

}  // namespace lab
