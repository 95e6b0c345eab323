// The small synthesizer behind every sound of the game: oscillators, envelopes,
// filters and noise, plus the effect and music renderers built from them.
// Everything is plain float mono; all randomness comes from seeded generators so
// that two runs write identical files.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

using Buffer = std::vector<float>;

constexpr double kTwoPi = 6.283185307179586476925286766559;

// xorshift32: tiny, fast and identical everywhere.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t nextU32() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double uniform() { return (nextU32() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1).
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t state_;
};

inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Phase-accumulating oscillator. Saw and pulse are band-limited with polyBLEP so
// high notes at 22 kHz do not alias into whistles.
class Osc {
public:
    explicit Osc(double startPhase = 0.0) : phase_(startPhase) {}
    float sine(double hz, double sr) { return static_cast<float>(std::sin(kTwoPi * advance(hz, sr))); }
    float saw(double hz, double sr) {
        const double dt = hz / sr;
        const double t = advance(hz, sr);
        return static_cast<float>(2.0 * t - 1.0 - blep(t, dt));
    }
    float pulse(double hz, double sr, double width) {
        const double dt = hz / sr;
        const double t = advance(hz, sr);
        double v = t < width ? 1.0 : -1.0;
        v += blep(t, dt);
        double t2 = t + 1.0 - width;
        t2 -= std::floor(t2);
        v -= blep(t2, dt);
        return static_cast<float>(v);
    }
    float triangle(double hz, double sr) {
        const double t = advance(hz, sr);
        return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
    }

private:
    // Returns the phase before stepping, in [0, 1).
    double advance(double hz, double sr) {
        const double p = phase_;
        phase_ += hz / sr;
        phase_ -= std::floor(phase_);
        return p;
    }
    static double blep(double t, double dt) {
        if (dt <= 0.0) return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    double phase_;
};

// Attack-decay-sustain-release level at time t (seconds) for a note held `gate` seconds.
inline float adsr(double t, double gate, double a, double d, double s, double r) {
    auto held = [&](double x) {
        if (x < a) return x / a;
        x -= a;
        if (x < d) return 1.0 - (1.0 - s) * (x / d);
        return s;
    };
    if (t < 0.0) return 0.0f;
    if (t < gate) return static_cast<float>(held(t));
    const double rel = t - gate;
    if (rel >= r) return 0.0f;
    const double k = 1.0 - rel / r;
    return static_cast<float>(held(gate) * k * k);
}

// Topology-preserving state-variable filter; cheap enough to retune every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out process(float x, double cutoffHz, double q, double sr) {
        const double fc = std::min(cutoffHz, sr * 0.45);
        const double g = std::tan(3.14159265358979323846 * fc / sr);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + g * a1 * v3;
        const double v2 = ic2_ + g * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        const double high = x - k * v1 - v2;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
    }
    float low(float x, double hz, double q, double sr) { return process(x, hz, q, sr).low; }
    float band(float x, double hz, double q, double sr) { return process(x, hz, q, sr).band; }
    float high(float x, double hz, double q, double sr) { return process(x, hz, q, sr).high; }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

inline size_t samplesFor(double seconds, int sr) { return static_cast<size_t>(std::lround(seconds * sr)); }

// Adds src into dst starting at `at`; when `wrap` the write wraps around the end,
// which is how loop tails land back at the loop's start.
inline void mixInto(Buffer& dst, const Buffer& src, size_t at, float gain, bool wrap) {
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

float peakOf(const Buffer& b);
float rmsOf(const Buffer& b);
void scaleTo(Buffer& b, float peak);
// Fades the first and last few milliseconds so a one-shot starts and ends at silence.
void fadeEdges(Buffer& b, int sr, double inMs, double outMs);

// Effects at kEffectRate, one renderer per effect name (without extension).
constexpr int kEffectRate = 44100;
Buffer renderEffect(const std::string& name);

// Music loops at kMusicRate; the result loops seamlessly end-to-start.
constexpr int kMusicRate = 22050;
Buffer renderMusic(const std::string& name);

}  // namespace synth
