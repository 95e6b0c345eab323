// The one-shot effects. Each is short, starts and ends at silence and is levelled
// for the volume the game plays it at (timer and clock at 0.8, the rest at 1.0).
#include "Sounds.h"

#include <stdexcept>

namespace synth {
namespace {

constexpr int SR = kEffectRate;
constexpr double kSr = SR;
constexpr double kPi = 3.14159265358979323846;

// Starts at zero, so layers such as addBell() and addPing() can add themselves in with += and
// overlap freely.
Buffer blank(double seconds) { return Buffer(samplesFor(seconds, SR), 0.0f); }

size_t at(double seconds) { return samplesFor(seconds, SR); }

// Two-operator FM bell. Ratio 1 or 2 sounds like a bright mallet; odd ratios sound glassy.
void addBell(Buffer& b, double start, double hz, double amp, double decay, double ratio, double index) {
    const size_t s0 = at(start);
    // The bell runs to the end of the buffer unless it fades out first, so the caller's buffer
    // length sets how much ring is kept. A start past the end writes nothing.
    for (size_t i = s0; i < b.size(); ++i) {
        const double t = static_cast<double>(i - s0) / kSr;
        const double env = std::exp(-t / decay) * std::min(1.0, t / 0.002);
        // The attack ramp makes env zero at t = 0, so without the t > 0.01 test the loop would
        // stop on its first sample. After that, the cut comes at about 9.2 times decay: a decay of
        // 0.25 s rings for roughly 2.3 s.
        if (t > 0.01 && env < 1e-4) break;
        // The modulation dies about three times faster than the level, so the strike is bright and
        // the tail settles towards a plain sine.
        const double idx = index * std::exp(-t / (decay * 0.35));
        const double mod = std::sin(kTwoPi * hz * ratio * t);
        b[i] += static_cast<float>(amp * env * std::sin(kTwoPi * hz * t + idx * mod));
    }
}

// A short sine ping, the grain of every sparkle.
void addPing(Buffer& b, double start, double hz, double amp, double decay) {
    const size_t s0 = at(start);
    for (size_t i = s0; i < b.size(); ++i) {
        const double t = static_cast<double>(i - s0) / kSr;
        const double env = std::exp(-t / decay) * std::min(1.0, t / 0.001);
        // Same guard as in addBell(), shortened to suit the 1 ms attack: env starts at zero and
        // must have time to rise before it can end the loop.
        if (t > 0.005 && env < 1e-4) break;
        b[i] += static_cast<float>(amp * env * std::sin(kTwoPi * hz * t));
    }
}

// A bubble: a sine whose pitch jumps up as it closes, like air leaving water.
void addBubble(Buffer& b, double start, double hz, double length, double amp) {
    const size_t s0 = at(start);
    const size_t n = at(length);
    double phase = 0.0;
    for (size_t k = 0; k < n && s0 + k < b.size(); ++k) {
        const double t = static_cast<double>(k) / kSr;
        // Climbs in a straight line to 3.2 times the starting pitch: a 500 Hz bubble ends near
        // 1600 Hz.
        const double f = hz * (1.0 + 2.2 * t / length);
        // Phase is summed sample by sample because f changes. Computing sin(kTwoPi * f * t) with a
        // moving f would bend the pitch further than f says.
        phase += f / kSr;
        const double env = std::min(1.0, t / 0.003) * std::exp(-t / (length * 0.35));
        b[s0 + k] += static_cast<float>(amp * env * std::sin(kTwoPi * phase));
    }
}

// A quick exponential pitch sweep from f0 to f1, used for pops and plunks.
void addSweep(Buffer& b, double start, double f0, double f1, double sweep, double decay, double amp) {
    const size_t s0 = at(start);
    double phase = 0.0;
    for (size_t i = s0; i < b.size(); ++i) {
        const double t = static_cast<double>(i - s0) / kSr;
        const double env = std::min(1.0, t / 0.0015) * std::exp(-t / decay);
        if (t > 0.01 && env < 1e-4) break;
        // Interpolates by ratio, so the pitch moves evenly to the ear, then stays at f1 once the
        // sweep time is over. From 300 to 1150 Hz, the halfway point is about 587 Hz. Both
        // frequencies and sweep must be above zero.
        const double f = f0 * std::pow(f1 / f0, std::min(1.0, t / sweep));
        phase += f / kSr;
        b[i] += static_cast<float>(amp * env * std::sin(kTwoPi * phase));
    }
}

// Wood struck once: a pitched knock with a short noise click on top.
void addWoodblock(Buffer& b, double start, double hz, double amp, uint32_t seed) {
    Rng rng(seed);
    Svf bp;
    const size_t s0 = at(start);
    // By 0.12 s the knock has decayed by exp(-7.2), to under a thousandth, and its overtone by
    // more, so the fixed length cuts off nothing audible.
    const size_t n = at(0.12);
    for (size_t k = 0; k < n && s0 + k < b.size(); ++k) {
        const double t = static_cast<double>(k) / kSr;
        const double knock = std::sin(kTwoPi * hz * t) * std::exp(-t * 60.0) +
                             0.45 * std::sin(kTwoPi * hz * 2.71 * t) * std::exp(-t * 110.0);
        // The noise is centred an octave above the knock and falls to 1/e in under 2 ms, so it
        // colours the impact without being heard as hiss.
        const double click = bp.band(rng.noise(), hz * 2.0, 1.5, kSr) * std::exp(-t * 600.0);
        b[s0 + k] += static_cast<float>(amp * std::min(1.0, t / 0.0007) * (knock + 1.5 * click));
    }
}

void addSparkles(Buffer& b, uint32_t seed, int count, double from, double to, double amp) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        const double t0 = rng.range(from, to);
        // Later sparkles are quieter, from full level at `from` down to 0.3 at `to`. With a span
        // of 0.05 to 0.85, one at 0.45 gets 1 - 0.7 * 0.5 = 0.65. The span must not be empty,
        // since its length is the divisor.
        const double fade = 1.0 - 0.7 * (t0 - from) / (to - from);
        addPing(b, t0, rng.range(3500.0, 8500.0), amp * fade * rng.range(0.5, 1.0), rng.range(0.015, 0.04));
    }
}

Buffer click() {
    Buffer b = blank(0.045);
    Rng rng(11);
    Svf hp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSr;
        // The three layers die at different speeds: noise first, then the 2600 Hz ping, then the
        // 820 Hz body. That order makes it a hard tick with a small tone behind it.
        const double tick = hp.high(rng.noise(), 3200.0, 0.7, kSr) * std::exp(-t * 380.0);
        const double ping = std::sin(kTwoPi * 2600.0 * t) * std::exp(-t * 230.0);
        const double body = std::sin(kTwoPi * 820.0 * t) * std::exp(-t * 160.0);
        b[i] = static_cast<float>(0.55 * tick + 0.6 * ping + 0.3 * body);
    }
    fadeEdges(b, SR, 0.3, 6.0);
    // Levelling follows the fades, so it works on the samples that are really returned. The other
    // effects keep the same order.
    scaleTo(b, 0.7f);
    return b;
}

Buffer pop() {
    Buffer b = blank(0.22);
    addSweep(b, 0.0, 300.0, 1150.0, 0.06, 0.045, 1.0);
    // A second, softer sweep starts 50 ms in, higher than the first and while that one is still
    // dying, so the pop has a small double bounce.
    addSweep(b, 0.05, 520.0, 1550.0, 0.05, 0.035, 0.45);
    Rng rng(13);
    Svf hp;
    // Six milliseconds is about 265 samples, far inside the 0.22 s buffer, so this loop needs no
    // bounds check. Keep that true if either length changes.
    for (size_t i = 0; i < at(0.006); ++i) {
        const double t = static_cast<double>(i) / kSr;
        b[i] += static_cast<float>(0.3 * hp.high(rng.noise(), 2500.0, 0.7, kSr) * std::exp(-t * 700.0));
    }
    fadeEdges(b, SR, 0.5, 15.0);
    scaleTo(b, 0.8f);
    return b;
}

Buffer eat() {
    Buffer b = blank(0.48);
    // One generator serves all three bites, so each gets different noise. The filters and phase
    // are created inside the loop instead, so no ringing carries over from one bite to the next.
    Rng rng(23);
    const double starts[] = {0.0, 0.15, 0.30};
    const double pitches[] = {1.0, 0.85, 1.12};
    const double amps[] = {1.0, 0.8, 0.9};
    for (int k = 0; k < 3; ++k) {
        Svf body, crunch;
        double phase = 0.0;
        const size_t s0 = at(starts[k]);
        for (size_t j = 0; j < at(0.15) && s0 + j < b.size(); ++j) {
            const double t = static_cast<double>(j) / kSr;
            const double n = rng.noise();
            const double env = std::min(1.0, t / 0.004) * std::exp(-t * 28.0);
            // About three samples in ten pass at full strength and the rest at 0.15. This breaks
            // the smooth hiss into uneven grains for the crunch layer, while the body filter gets
            // the untouched noise.
            const double grit = rng.uniform() < 0.3 ? 1.0 : 0.15;
            // The tone drops to 60% of its pitch over the first 50 ms and then holds: the first
            // bite falls from 150 to 90 Hz.
            const double f = 150.0 * pitches[k] * (1.0 - 0.4 * std::min(1.0, t / 0.05));
            phase += f / kSr;
            const double v = env * (1.6 * body.band(static_cast<float>(n), 700.0 * pitches[k], 1.8, kSr) +
                                    0.6 * std::sin(kTwoPi * phase)) +
                             std::exp(-t * 45.0) * 0.6 * crunch.band(static_cast<float>(n * grit), 2800.0, 0.9, kSr);
            b[s0 + j] += static_cast<float>(amps[k] * v);
        }
    }
    fadeEdges(b, SR, 0.5, 20.0);
    scaleTo(b, 0.85f);
    return b;
}

Buffer specialEat() {
    Buffer b = blank(1.2);
    const int notes[] = {84, 88, 91, 96, 100};
    // Five bells climb 60 ms apart, and each rings a little longer than the one before, from 0.32
    // up to 0.48, so the top of the run lingers.
    for (int k = 0; k < 5; ++k) addBell(b, 0.06 * k, midiToHz(notes[k]), 0.5, 0.32 + 0.04 * k, 2.0, 1.2);
    addSparkles(b, 37, 28, 0.05, 0.85, 0.12);
    fadeEdges(b, SR, 0.5, 60.0);
    scaleTo(b, 0.8f);
    return b;
}

Buffer fire() {
    Buffer b = blank(1.05);
    Rng rng(41);
    Svf bp, lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSr;
        const float n = rng.noise();
        // Both halves equal 1 at 0.18 s, so the swell passes into the decay without a step.
        // Changing one 0.18 means changing all three.
        const double env = t < 0.18 ? std::pow(t / 0.18, 1.5) : std::exp(-(t - 0.18) * 3.2);
        const double fc = 400.0 + 2400.0 * (t < 0.25 ? t / 0.25 : std::exp(-(t - 0.25) * 2.5));
        b[i] = static_cast<float>(env * (1.6 * bp.band(n, fc, 1.2, kSr) + 0.9 * lp.low(n, 260.0, 0.7, kSr)));
    }
    // Crackles: single kicks ringing through a narrow band, thinning out as the flame dies.
    for (int k = 0; k < 45; ++k) {
        // The generator has already run once for each sample of the roar, so changing the effect's
        // length also gives a different set of crackles.
        const double t0 = rng.range(0.03, 0.95);
        const double amp = rng.range(0.25, 0.7) * (t0 < 0.3 ? 1.0 : std::exp(-(t0 - 0.3) * 2.0));
        const double fc = rng.range(1500.0, 4500.0);
        Svf ring;
        const size_t s0 = at(t0);
        for (size_t j = 0; j < at(0.012) && s0 + j < b.size(); ++j) {
            // Two non-zero samples set the filter going and the zeros after them let it ring by
            // itself. The sign alternates from crackle to crackle.
            const float kick = j < 2 ? (k % 2 ? 1.0f : -1.0f) : 0.0f;
            b[s0 + j] += static_cast<float>(amp * 3.5 * ring.band(kick, fc, 3.0, kSr));
        }
    }
    fadeEdges(b, SR, 1.0, 40.0);
    scaleTo(b, 0.85f);
    return b;
}

Buffer juice() {
    Buffer b = blank(0.95);
    Rng rng(53);
    Svf bp;
    const double slurp = 0.6;
    for (size_t i = 0; i < at(slurp); ++i) {
        const double t = static_cast<double>(i) / kSr;
        // Half a sine cycle brings the slurp from silence up to its peak at 0.3 s and back to
        // silence. It stays non-negative for t below slurp, which pow() with a fractional exponent
        // needs.
        const double env = std::pow(std::sin(kPi * t / slurp), 1.5);
        const double fc = 500.0 + 1400.0 * (t / slurp) + 250.0 * std::sin(kTwoPi * 11.0 * t);
        b[i] += static_cast<float>(0.9 * env * bp.band(rng.noise(), fc, 4.0, kSr));
    }
    for (int k = 0; k < 11; ++k) {
        // Bubbles are spaced 75 ms apart with up to 20 ms of jitter. The last starts by 0.82 s and
        // lasts 0.05 s, so it ends before the 0.95 s buffer does.
        const double t0 = 0.05 + 0.075 * k + rng.range(-0.02, 0.02);
        addBubble(b, t0, rng.range(350.0, 900.0), 0.05, rng.range(0.35, 0.6));
    }
    fadeEdges(b, SR, 1.0, 30.0);
    scaleTo(b, 0.8f);
    return b;
}

Buffer poison() {
    Buffer b = blank(1.0);
    Osc tone, sub;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSr;
        // Glides by ratio from 680 Hz to 160 Hz at 0.95 s, with a 6% wobble on top. The
        // oscillators accumulate phase, so the moving pitch causes no clicks.
        const double f = 680.0 * std::pow(160.0 / 680.0, t / 0.95) * (1.0 + 0.06 * std::sin(kTwoPi * 8.5 * t));
        const double v = 0.6 * lp.low(tone.pulse(f, kSr, 0.5), 1800.0, 1.2, kSr) + 0.4 * sub.sine(f * 0.5, kSr);
        // Release starts at 0.8 s and takes 0.18 s, so the tone is silent at 0.98 s, just inside
        // the buffer.
        const double env = adsr(t, 0.8, 0.02, 0.1, 0.85, 0.18);
        const double trem = 0.8 + 0.2 * std::sin(kTwoPi * 17.0 * t);
        b[i] = static_cast<float>(v * env * trem);
    }
    fadeEdges(b, SR, 1.0, 10.0);
    scaleTo(b, 0.6f);
    return b;
}

Buffer potion() {
    Buffer b = blank(1.4);
    const double ratios[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};
    // One phase for each entry of ratios. This size, the table and the inner loop's bound must
    // change together.
    double phases[7] = {};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSr;
        // The whole chord rises by 0.6 of an octave, a factor of about 1.52, so its 660 Hz root
        // ends near 1000 Hz.
        const double glide = std::pow(2.0, 0.6 * t / 1.4);
        double v = 0.0;
        for (int k = 0; k < 7; ++k) {
            phases[k] += 660.0 * ratios[k] * glide / kSr;
            // Wrapping is harmless because each partial has its own phase. A single shared phase
            // could not be wrapped, as ratios like 1.25 would jump at the wrap.
            phases[k] -= std::floor(phases[k]);
            const double trem = 0.6 + 0.4 * std::sin(kTwoPi * (5.0 + 1.3 * k) * t + k);
            v += trem * std::sin(kTwoPi * phases[k]) / (1.0 + 0.4 * k);
        }
        b[i] = static_cast<float>(0.3 * v * adsr(t, 0.9, 0.25, 0.3, 0.7, 0.5));
    }
    addSparkles(b, 67, 30, 0.1, 1.1, 0.35);
    fadeEdges(b, SR, 1.0, 40.0);
    scaleTo(b, 0.75f);
    return b;
}

Buffer dive() {
    Buffer b = blank(1.1);
    Rng rng(71);
    addSweep(b, 0.0, 320.0, 110.0, 0.08, 0.05, 0.7);
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSr;
        const double fc = 7000.0 * std::exp(-t * 4.0) + 400.0;
        double env = std::min(1.0, t / 0.006) * std::exp(-t * 5.5);
        // A second burst joins at 80 ms, when the first has fallen to about 0.64. Adding 0.35
        // brings the level back near 1 before both die away.
        if (t > 0.08) env += 0.35 * std::exp(-(t - 0.08) * 9.0);
        b[i] += static_cast<float>(0.8 * env * lp.low(rng.noise(), fc, 0.8, kSr));
    }
    for (int k = 0; k < 9; ++k) {
        const double t0 = 0.25 + 0.08 * k + rng.range(-0.02, 0.02);
        addBubble(b, t0, rng.range(600.0, 1400.0), 0.04, 0.35 * (1.0 - k / 12.0));
    }
    fadeEdges(b, SR, 0.5, 40.0);
    scaleTo(b, 0.85f);
    return b;
}

// Heard five times a second in the last seconds, so it is short and a little quieter.
Buffer timer() {
    Buffer b = blank(0.13);
    Osc sq, body;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSr;
        const double v = 0.6 * lp.low(sq.pulse(1480.0, kSr, 0.5), 4500.0, 0.7, kSr) + 0.4 * body.sine(1480.0, kSr);
        // The 0.1 s gate and 0.025 s release end at 0.125 s, so the beep closes by itself inside
        // the 0.13 s buffer.
        b[i] = static_cast<float>(v * adsr(t, 0.1, 0.003, 0.02, 0.8, 0.025));
    }
    fadeEdges(b, SR, 0.5, 2.0);
    scaleTo(b, 0.45f);
    return b;
}

Buffer clock() {
    Buffer b = blank(0.45);
    addWoodblock(b, 0.0, 2200.0, 1.0, 73);
    // The second knock is lower and slightly softer, the tock after the tick, and has its own seed
    // so that its click is not a copy.
    addWoodblock(b, 0.28, 1450.0, 0.85, 79);
    fadeEdges(b, SR, 0.3, 10.0);
    scaleTo(b, 0.7f);
    return b;
}

// The sad trombone: four falling "wah"s, the last one long and wobbling.
Buffer failed() {
    Buffer b = blank(2.75);
    const int notes[] = {55, 54, 53, 52};
    const double starts[] = {0.0, 0.48, 0.96, 1.44};
    const double gates[] = {0.40, 0.40, 0.40, 1.0};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        Osc o1, o2;
        Svf lp;
        const size_t s0 = at(starts[k]);
        // The extra 0.25 s leaves room for the 0.22 s release. It also runs the first three notes
        // past the start of the next, so the samples are added rather than assigned.
        const size_t n = at(gates[k] + 0.25);
        for (size_t j = 0; j < n && s0 + j < b.size(); ++j) {
            const double t = static_cast<double>(j) / kSr;
            // Each note begins 0.6 of a semitone flat and slides up to pitch, with most of the
            // slide done in the first 40 ms.
            const double scoop = std::pow(2.0, -0.6 / 12.0 * std::exp(-t * 25.0));
            const double vib = last ? 1.0 + 0.012 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t / 0.3) : 1.0;
            const double f = midiToHz(notes[k]) * scoop * vib;
            const double s = 0.6 * o1.saw(f, kSr) + 0.4 * o2.saw(f * 1.003, kSr);
            const double env = adsr(t, gates[k], 0.03, 0.1, 0.85, 0.22);
            // The short notes open and close the filter once. The last one repeats the movement
            // 2.5 times a second, and the -kPi / 2 offset starts it at its lowest point, 0.6 - 0.4
            // = 0.2.
            const double wah = last ? 0.6 + 0.4 * std::sin(kTwoPi * 2.5 * t - kPi / 2.0)
                                    : std::sin(kPi * std::min(1.0, t / (gates[k] + 0.1)));
            const double cutoff = 300.0 + 1500.0 * wah * env;
            b[s0 + j] += static_cast<float>(0.5 * env * lp.low(static_cast<float>(s), cutoff, 1.5, kSr));
        }
    }
    fadeEdges(b, SR, 1.0, 40.0);
    scaleTo(b, 0.8f);
    return b;
}

// The splash jingle: a rising C major arpeggio, a skip back and a ringing chord.
Buffer logo() {
    Buffer b = blank(2.3);
    struct Hit {
        double t;
        int midi;
        double decay;
    };
    const Hit melody[] = {{0.00, 79, 0.25}, {0.12, 84, 0.25}, {0.24, 88, 0.25}, {0.36, 91, 0.3},
                          {0.60, 88, 0.25}, {0.72, 91, 0.35}, {0.96, 84, 0.9},  {0.96, 88, 0.9},
                          {0.96, 91, 0.9},  {0.96, 96, 0.9}};
    for (const Hit& h : melody) {
        // Each melody hit is two bells: a full one, and a faint one with a ratio of 4 and half the
        // decay that brightens just the strike.
        addBell(b, h.t, midiToHz(h.midi), 0.32, h.decay, 1.0, 1.6);
        addBell(b, h.t, midiToHz(h.midi), 0.08, h.decay * 0.5, 4.0, 0.8);
    }
    const Hit bass[] = {{0.0, 48, 0.3}, {0.36, 55, 0.3}, {0.96, 48, 0.8}};
    for (const Hit& h : bass) addBell(b, h.t, midiToHz(h.midi), 0.45, h.decay, 1.0, 2.0);
    // Quiet ticks on the 0.12 s grid that the melody also follows. The eighth falls at 0.84 s, one
    // step before the chord at 0.96 s.
    for (int k = 0; k < 8; ++k) addWoodblock(b, 0.12 * k, 3000.0, 0.08, 83 + static_cast<uint32_t>(k));
    addSparkles(b, 89, 20, 0.96, 1.7, 0.1);
    fadeEdges(b, SR, 0.5, 80.0);
    scaleTo(b, 0.85f);
    return b;
}

Buffer coin() {
    Buffer b = blank(0.6);
    Osc sq, sine, shine;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSr;
        // The jump is up a fourth, from B5 to E6. All three oscillators run on through it and keep
        // their phase, so the waveform does not restart.
        const double f = t < 0.075 ? 987.77 : 1318.51;
        const double v = 0.45 * lp.low(sq.pulse(f, kSr, 0.5), 6000.0, 0.7, kSr) + 0.45 * sine.sine(f, kSr) +
                         0.15 * shine.sine(f * 2.0, kSr);
        const double env = std::min(1.0, t / 0.002) * (t < 0.075 ? 1.0 : std::exp(-(t - 0.075) * 6.0));
        b[i] = static_cast<float>(v * env);
    }
    fadeEdges(b, SR, 0.3, 20.0);
    scaleTo(b, 0.7f);
    return b;
}

}  // namespace

Buffer renderEffect(const std::string& name) {
    struct Entry {
        const char* name;
        Buffer (*render)();
    };
    // Names are matched exactly, including case, and the table mixes "click" with "Pop". A new
    // effect needs a row here to be reachable.
    static constexpr Entry kEffects[] = {
        {"click", click},   {"Pop", pop},         {"eat", eat},       {"specialEat", specialEat},
        {"Fire", fire},     {"Juice", juice},     {"Poison", poison}, {"Potion", potion},
        {"Dive", dive},     {"Timer", timer},     {"Clock", clock},   {"failed", failed},
        {"Logo", logo},     {"coin", coin},
    };
    for (const Entry& e : kEffects) {
        if (name == e.name) return e.render();
    }
    // An unknown name throws instead of returning silence, so a misspelt effect cannot pass
    // unnoticed as an empty sound.
    throw std::invalid_argument("no effect named " + name);
}

}  // namespace synth
