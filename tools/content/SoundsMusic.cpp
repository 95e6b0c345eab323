// The theme music: a tiny step sequencer playing written-out tunes on the
// instruments below. Every loop is a whole number of bars; notes that ring past
// the end are folded back onto the start, and the echo is computed around the
// loop, so the last sample leads straight into the first.
#include "Sounds.h"

#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

constexpr int SR = kMusicRate;
constexpr double kSr = SR;

// ---------------------------------------------------------------- instruments

using Instrument = Buffer (*)(double hz, double gate, float vel, Rng& rng);

// Instruments size this as gate plus their own tail, so a note is usually longer than its written
// length. render() mixes the overhang into whatever follows.
Buffer voiceBuffer(double seconds) { return Buffer(samplesFor(seconds, SR), 0.0f); }

double tOf(size_t i) { return static_cast<double>(i) / kSr; }

// Partials above this would fold back under Nyquist.
bool audible(double hz) { return hz < kSr * 0.45; }

Buffer leadSquare(double hz, double gate, float vel, Rng&) {
    const double rel = 0.08;
    // The buffer ends exactly where adsr() reaches zero, so this voice needs no fadeEdges(). The
    // same holds for the other voices sized gate + rel.
    Buffer b = voiceBuffer(gate + rel);
    // The second oscillator starts 0.3 of a cycle in, so the two pulses do not rise together on
    // the first sample.
    Osc a, c(0.3);
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        // The vibrato is off for the first 0.15 s and fades in over the next 0.2 s, so short notes
        // stay straight and long ones start to sing.
        const double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        const double f = hz * vib;
        const float v = 0.7f * a.pulse(f, kSr, 0.25) + 0.3f * c.pulse(f * 1.004, kSr, 0.5);
        // The filter opens 3000 Hz above its resting point and closes quickly. The resting point
        // is twice the note's pitch, so high notes do not come out duller than low ones.
        const double cutoff = hz * 2.0 + 3000.0 * std::exp(-t * 6.0);
        b[i] = vel * adsr(t, gate, 0.005, 0.12, 0.6, rel) * lp.low(v, cutoff, 0.9, kSr);
    }
    return b;
}

Buffer clarinet(double hz, double gate, float vel, Rng&) {
    const double rel = 0.1;
    Buffer b = voiceBuffer(gate + rel);
    Osc a;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double vib = 1.0 + 0.005 * std::sin(kTwoPi * 4.8 * t) * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
        // A pulse of width 0.5 is a square wave, which holds odd harmonics alone. That gives the
        // hollow tone, and the low-pass below softens it.
        const float v = a.pulse(hz * vib, kSr, 0.5);
        b[i] = vel * adsr(t, gate, 0.03, 0.15, 0.8, rel) * lp.low(v, 1100.0, 0.8, kSr);
    }
    return b;
}

Buffer oboe(double hz, double gate, float vel, Rng&) {
    const double rel = 0.1;
    Buffer b = voiceBuffer(gate + rel);
    Osc a;
    Svf formant, lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double vib = 1.0 + 0.007 * std::sin(kTwoPi * 5.5 * t) * std::clamp((t - 0.12) / 0.25, 0.0, 1.0);
        const float v = a.pulse(hz * vib, kSr, 0.15);
        // The band stays at 1150 Hz whatever the note, like the fixed resonance of an instrument's
        // body. If it followed hz, the nasal colour would move with the tune.
        const float nasal = formant.band(v, 1150.0, 1.6, kSr) * 1.2f + lp.low(v, 2200.0, 0.7, kSr) * 0.4f;
        b[i] = vel * adsr(t, gate, 0.03, 0.1, 0.85, rel) * nasal;
    }
    return b;
}

Buffer flute(double hz, double gate, float vel, Rng& rng) {
    const double rel = 0.12;
    Buffer b = voiceBuffer(gate + rel);
    Svf breath;
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double vib = 1.0 + 0.006 * std::sin(kTwoPi * 5.0 * t) * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
        phase += hz * vib / kSr;
        // Wrapping is harmless here because the overtones below are whole multiples of p. A
        // partial at a fractional ratio would need a phase of its own.
        phase -= std::floor(phase);
        const double p = kTwoPi * phase;
        double v = std::sin(p) + 0.2 * std::sin(2.0 * p) + 0.07 * std::sin(3.0 * p);
        // A breath of air near the second harmonic, mostly at the attack.
        const double air = 0.04 + 0.25 * std::exp(-t * 12.0);
        v += air * breath.band(rng.noise(), hz * 2.0, 6.0, kSr);
        b[i] = static_cast<float>(vel * adsr(t, gate, 0.06, 0.1, 0.8, rel) * v * 0.8);
    }
    return b;
}

Buffer marimba(double hz, double gate, float vel, Rng&) {
    // A struck bar has no release: gate just sets the length, and a very short note still gets
    // 0.65 s to ring out. The fade at the end covers the cut.
    Buffer b = voiceBuffer(std::max(gate, 0.15) + 0.5);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        double v = std::sin(kTwoPi * hz * t) * std::exp(-t * 7.0);
        // The overtones sit at non-whole ratios and die faster than the fundamental, which makes
        // the sound wooden. On high notes they drop out: the one at 9.2 is skipped above about
        // 1078 Hz.
        if (audible(hz * 3.93)) v += 0.35 * std::sin(kTwoPi * hz * 3.93 * t) * std::exp(-t * 28.0);
        if (audible(hz * 9.2)) v += 0.1 * std::sin(kTwoPi * hz * 9.2 * t) * std::exp(-t * 60.0);
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.002) * v);
    }
    fadeEdges(b, SR, 0.0, 20.0);
    return b;
}

Buffer kalimba(double hz, double gate, float vel, Rng& rng) {
    Buffer b = voiceBuffer(std::max(gate, 0.2) + 0.7);
    Svf tick;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        double v = std::sin(kTwoPi * hz * t) * std::exp(-t * 4.5);
        if (audible(hz * 6.1)) v += 0.25 * std::sin(kTwoPi * hz * 6.1 * t) * std::exp(-t * 35.0);
        // A noise tick at the pluck, down to 1/e after 2 ms. It draws from the voice's shared
        // generator, so repeated notes do not get identical ticks.
        v += 0.3 * tick.band(rng.noise(), 2500.0, 1.0, kSr) * std::exp(-t * 500.0);
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.001) * v);
    }
    fadeEdges(b, SR, 0.0, 30.0);
    return b;
}

Buffer steelDrum(double hz, double gate, float vel, Rng&) {
    Buffer b = voiceBuffer(gate + 0.6);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double p = kTwoPi * hz * t;
        // The modulation fades within the first tenths of a second, so the note starts metallic
        // and turns rounder. The separate overtones below die at their own rates.
        double v = std::sin(p + 1.2 * std::exp(-t * 12.0) * std::sin(2.0 * p)) * std::exp(-t * 3.5);
        if (audible(hz * 2.0)) v += 0.4 * std::sin(2.0 * p) * std::exp(-t * 6.0);
        if (audible(hz * 3.0)) v += 0.15 * std::sin(3.0 * p) * std::exp(-t * 10.0);
        // Past the gate the note is damped rather than cut. At the end of the 0.6 s tail this
        // factor is exp(-6), about 0.0025.
        const double rel = t > gate ? std::exp(-(t - gate) * 10.0) : 1.0;
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.002) * rel * v);
    }
    fadeEdges(b, SR, 0.0, 20.0);
    return b;
}

Buffer vibes(double hz, double gate, float vel, Rng&) {
    // The tail is 0.8 s, but the whole note is capped at 2 s, so the cap takes effect for gates
    // above 1.2 s.
    Buffer b = voiceBuffer(std::min(gate + 0.8, 2.0));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double trem = 1.0 - 0.3 * (0.5 + 0.5 * std::sin(kTwoPi * 5.5 * t));
        double v = std::sin(kTwoPi * hz * t) * std::exp(-t * 1.8) * trem;
        if (audible(hz * 4.0)) v += 0.2 * std::sin(kTwoPi * hz * 4.0 * t) * std::exp(-t * 8.0);
        const double rel = t > gate ? std::exp(-(t - gate) * 8.0) : 1.0;
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.003) * rel * v);
    }
    fadeEdges(b, SR, 0.0, 30.0);
    return b;
}

Buffer ePiano(double hz, double gate, float vel, Rng&) {
    const double rel = 0.15;
    Buffer b = voiceBuffer(gate + rel);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double p = kTwoPi * hz * t;
        // The index starts at 1.6 and settles at 0.2, so a hard, bright attack turns into a nearly
        // pure tone.
        const double index = 1.4 * std::exp(-t * 5.0) + 0.2;
        const double v = std::sin(p + index * std::sin(p)) * std::exp(-t * 1.5);
        // Falls in a straight line from 1 at the gate to 0 at the end of the buffer. It is squared
        // where it is used, which makes the release drop quickly and then ease into silence.
        const double r = t > gate ? 1.0 - (t - gate) / rel : 1.0;
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.003) * r * r * v);
    }
    return b;
}

// Glassy FM bell for the ice theme; it rings on whatever the note length.
Buffer glassBell(double hz, double gate, float vel, Rng&) {
    Buffer b = voiceBuffer(std::max(gate, 2.5));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double p = kTwoPi * hz * t;
        // High bells get less modulation so their sidebands stay below Nyquist.
        const double brightness = std::clamp(500.0 / hz, 0.1, 1.0);
        // For E6, about 1319 Hz, brightness is 0.38, so the index runs from about 0.87 down to
        // 0.11 instead of 2.3 down to 0.3.
        const double index = brightness * (2.0 * std::exp(-t * 3.0) + 0.3);
        const double v = std::sin(p + index * std::sin(3.5 * p)) * std::exp(-t * 1.2);
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.002) * v);
    }
    fadeEdges(b, SR, 0.0, 50.0);
    return b;
}

Buffer pluck(double hz, double gate, float vel, Rng&) {
    // Long notes are held to 0.75 s in all, since a plucked string has mostly died by then: exp(-5
    // * 0.75) is about 0.02.
    Buffer b = voiceBuffer(std::min(gate, 0.6) + 0.15);
    Osc a;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double cutoff = hz + 4000.0 * std::exp(-t * 18.0);
        const double rel = t > gate ? std::exp(-(t - gate) * 30.0) : 1.0;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t * 5.0) * rel;
        b[i] = static_cast<float>(vel * env * lp.low(a.saw(hz, kSr), cutoff, 1.0, kSr));
    }
    fadeEdges(b, SR, 0.0, 10.0);
    return b;
}

Buffer bass(double hz, double gate, float vel, Rng&) {
    const double rel = 0.06;
    Buffer b = voiceBuffer(gate + rel);
    Osc s, w;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        // The sine carries the pitch, and the saw, filtered at 500 Hz, adds just enough harmonics
        // to give the note an edge.
        const double v = 0.7 * s.sine(hz, kSr) + 0.3 * lp.low(w.saw(hz, kSr), 500.0, 0.8, kSr);
        b[i] = static_cast<float>(vel * adsr(t, gate, 0.005, 0.15, 0.75, rel) * v);
    }
    return b;
}

Buffer subBass(double hz, double gate, float vel, Rng&) {
    const double rel = 0.2;
    Buffer b = voiceBuffer(gate + rel);
    Osc s, w;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double v = 0.85 * s.sine(hz, kSr) + 0.15 * w.triangle(hz * 2.0, kSr);
        b[i] = static_cast<float>(vel * adsr(t, gate, 0.04, 0.3, 0.8, rel) * v);
    }
    return b;
}

Buffer pad(double hz, double gate, float vel, Rng& rng) {
    const double rel = 0.8;
    Buffer b = voiceBuffer(gate + rel);
    // Random starting phases keep the three saws from lining up at the start of a note, and make
    // repeated chords differ slightly. They use up three draws per note.
    Osc o1(rng.uniform()), o2(rng.uniform()), o3(rng.uniform());
    Svf lp;
    // Eight cents, a factor of about 1.0046. One saw sits above the note and one below by the same
    // ratio, so the chorus widens the note without moving its centre.
    const double detune = std::pow(2.0, 8.0 / 1200.0);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const float v = o1.saw(hz, kSr) + o2.saw(hz * detune, kSr) + o3.saw(hz / detune, kSr);
        b[i] = vel * adsr(t, gate, 0.4, 0.5, 0.8, rel) * lp.low(v / 3.0f, 1100.0, 0.7, kSr);
    }
    return b;
}

// ---------------------------------------------------------------- percussion

using Drum = Buffer (*)(float vel, Rng& rng);

Buffer kick(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.35);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        // The pitch drops from 120 Hz towards 45 Hz, with most of the fall in the first 30 ms or
        // so. That drop is the thump of the drum.
        phase += (45.0 + 75.0 * std::exp(-t * 35.0)) / kSr;
        const double click = t < 0.002 ? 0.3 * rng.noise() : 0.0;
        b[i] = static_cast<float>(vel * (std::sin(kTwoPi * phase) * std::exp(-t * 9.0) + click));
    }
    fadeEdges(b, SR, 0.0, 20.0);
    return b;
}

Buffer snare(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.25);
    Svf hp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double v = 0.5 * std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 25.0) +
                         0.8 * hp.high(rng.noise(), 1500.0, 0.7, kSr) * std::exp(-t * 16.0);
        b[i] = static_cast<float>(vel * v);
    }
    // The noise begins at full strength with no attack ramp of its own, so this drum asks for a
    // short fade-in. Drums that ramp up inside their loop pass 0.
    fadeEdges(b, SR, 0.2, 20.0);
    return b;
}

Buffer hat(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.07);
    Svf hp;
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = static_cast<float>(vel * hp.high(rng.noise(), 7000.0, 0.7, kSr) * std::exp(-tOf(i) * 70.0));
    }
    fadeEdges(b, SR, 0.2, 5.0);
    return b;
}

Buffer shaker(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.09);
    Svf bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double env = std::min(1.0, t / 0.008) * std::exp(-t * 45.0);
        b[i] = static_cast<float>(vel * env * bp.band(rng.noise(), 6000.0, 1.0, kSr));
    }
    fadeEdges(b, SR, 0.0, 5.0);
    return b;
}

Buffer tomAt(float vel, double hz, double decay) {
    Buffer b = voiceBuffer(0.4);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        phase += hz * (1.0 + 0.5 * std::exp(-t * 20.0)) / kSr;
        // Here decay is a rate per second, so a larger number is a shorter drum: tomHigh with 11
        // dies sooner than tomLow with 8. knockAt() uses it in the same way.
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.001) * std::sin(kTwoPi * phase) * std::exp(-t * decay));
    }
    fadeEdges(b, SR, 0.0, 20.0);
    return b;
}

Buffer tomLow(float vel, Rng&) { return tomAt(vel, 110.0, 8.0); }
Buffer tomHigh(float vel, Rng&) { return tomAt(vel, 185.0, 11.0); }

Buffer djembeBass(float vel, Rng&) {
    Buffer b = voiceBuffer(0.3);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        phase += 75.0 * (1.0 + 0.6 * std::exp(-t * 30.0)) / kSr;
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.001) * std::sin(kTwoPi * phase) * std::exp(-t * 10.0));
    }
    fadeEdges(b, SR, 0.0, 20.0);
    return b;
}

Buffer djembeSlap(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.15);
    Svf bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double v = 1.2 * bp.band(rng.noise(), 900.0, 1.2, kSr) * std::exp(-t * 35.0) +
                         0.5 * std::sin(kTwoPi * 330.0 * t) * std::exp(-t * 30.0);
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.0005) * v);
    }
    fadeEdges(b, SR, 0.0, 10.0);
    return b;
}

Buffer doumbekDum(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.45);
    double phase = 0.0;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        phase += 95.0 * (1.0 + 0.3 * std::exp(-t * 25.0)) / kSr;
        const double v = std::sin(kTwoPi * phase) * std::exp(-t * 6.0) +
                         0.3 * lp.low(rng.noise(), 600.0, 0.7, kSr) * std::exp(-t * 30.0);
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.001) * v);
    }
    fadeEdges(b, SR, 0.0, 20.0);
    return b;
}

Buffer doumbekTek(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.08);
    Svf bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double v = bp.band(rng.noise(), 3500.0, 1.0, kSr) * std::exp(-t * 60.0) +
                         0.4 * std::sin(kTwoPi * 700.0 * t) * std::exp(-t * 70.0);
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.0005) * v);
    }
    fadeEdges(b, SR, 0.0, 5.0);
    return b;
}

Buffer knockAt(float vel, double hz, double decay) {
    Buffer b = voiceBuffer(0.1);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        double v = std::sin(kTwoPi * hz * t) * std::exp(-t * decay);
        if (audible(hz * 2.71)) v += 0.4 * std::sin(kTwoPi * hz * 2.71 * t) * std::exp(-t * decay * 1.8);
        b[i] = static_cast<float>(vel * std::min(1.0, t / 0.0007) * v);
    }
    fadeEdges(b, SR, 0.0, 5.0);
    return b;
}

Buffer woodblock(float vel, Rng&) { return knockAt(vel, 1000.0, 45.0); }
Buffer clave(float vel, Rng&) { return knockAt(vel, 2500.0, 40.0); }
Buffer agogo(float vel, Rng&) { return knockAt(vel, 1750.0, 18.0); }

// A swamp frog: a buzzy low pulse through a vowel-like band, chopped into a croak.
Buffer frog(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.22);
    Osc o;
    Svf bp;
    // The pitch is drawn once per croak, so the frogs in a pattern sound like different animals.
    const double base = rng.range(85.0, 110.0);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        const double f = base * (1.0 - 0.25 * t / 0.22);
        const double chop = 0.5 + 0.5 * std::sin(kTwoPi * 28.0 * t);
        // The straight-line decay reaches zero at 0.22 s, the length of the buffer, so no fade is
        // needed. The same number also appears in the pitch drop and must change with it.
        const double env = std::min(1.0, t / 0.01) * (1.0 - t / 0.22);
        b[i] = static_cast<float>(vel * env * chop * 1.5 * bp.band(o.pulse(f, kSr, 0.2), 650.0, 2.0, kSr));
    }
    return b;
}

Buffer bubble(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.07);
    const double hz = rng.range(500.0, 1100.0);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = tOf(i);
        phase += hz * (1.0 + 2.2 * t / 0.07) / kSr;
        const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.025);
        b[i] = static_cast<float>(vel * env * std::sin(kTwoPi * phase));
    }
    fadeEdges(b, SR, 0.0, 5.0);
    return b;
}

Buffer sleigh(float vel, Rng& rng) {
    Buffer b = voiceBuffer(0.16);
    for (int k = 0; k < 6; ++k) {
        Svf bp;
        // Six grains start at random moments within the first 60 ms, each with its own filter and
        // centre frequency. Together they sound like a shaken cluster instead of a single hit.
        const size_t s0 = samplesFor(rng.range(0.0, 0.06), SR);
        const double fc = rng.range(7000.0, 9000.0);
        for (size_t j = 0; s0 + j < b.size(); ++j) {
            const double t = tOf(j);
            b[s0 + j] += static_cast<float>(vel * 1.5 * bp.band(rng.noise(), fc, 6.0, kSr) * std::exp(-t * 50.0));
        }
    }
    fadeEdges(b, SR, 0.0, 10.0);
    return b;
}

// ---------------------------------------------------------------- notation

struct Note {
    // Times are in steps from the start of the loop, and may be fractional. render() turns them
    // into samples, so changing the tempo leaves the notes alone.
    double step;
    double len;
    int midi;
};

int noteNameToMidi(const std::string& s) {
    // Semitones above C, indexed by letter from A. A and B are the high values because an octave
    // number changes at C, not at A.
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') throw std::invalid_argument("bad note " + s);
    int semis = kSemis[s[0] - 'A'];
    size_t i = 1;
    // The accidental is a lower-case b, so "Bb3" reads as the note B, then flat, then octave 3.
    // The i++ steps past the sign so that the octave is parsed from what remains.
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semis += s[i++] == '#' ? 1 : -1;
    if (i >= s.size()) throw std::invalid_argument("note without octave " + s);
    // C4 is 60 and A4 is 69, the note midiToHz() places at 440 Hz. "F#5" gives 12 * 6 + 5 + 1 =
    // 78.
    return 12 * (std::stoi(s.substr(i)) + 1) + semis;
}

// Bar lines are only for the reader.
std::string withoutBars(std::string text) {
    std::replace(text.begin(), text.end(), '|', ' ');
    return text;
}

// Splits "item:len" into the item and its length in steps (1 when not given).
std::pair<std::string, double> splitLength(const std::string& tok) {
    const size_t colon = tok.find(':');
    if (colon == std::string::npos) return {tok, 1.0};
    // The length is read as a double, so parts of a step are allowed. Text after the colon that is
    // not a number makes std::stod throw.
    return {tok.substr(0, colon), std::stod(tok.substr(colon + 1))};
}

// A tune written one token per event: "E5:2" is E5 for two steps, "C4+E4+G4"
// a chord, "-" holds what sounds, "." rests; "|" marks bars for the reader.
std::vector<Note> tune(const std::string& text, int steps) {
    std::vector<Note> notes;
    // Indices of the notes a following "-" will lengthen. They are indices rather than pointers
    // because push_back may move the notes.
    std::vector<size_t> sounding;
    double pos = 0.0;
    std::istringstream in(withoutBars(text));
    std::string tok;
    while (in >> tok) {
        const auto [item, len] = splitLength(tok);
        if (item == ".") {
            // After a rest there is nothing left to hold, so a "-" that follows just passes time.
            sounding.clear();
        } else if (item == "-") {
            // Lengthens the notes already written instead of striking new ones: "C5:2 -:2" becomes
            // one C5 of four steps.
            for (size_t k : sounding) notes[k].len += len;
        } else {
            sounding.clear();
            std::istringstream chord(item);
            std::string name;
            while (std::getline(chord, name, '+')) {
                sounding.push_back(notes.size());
                notes.push_back({pos, len, noteNameToMidi(name)});
            }
        }
        // Advances once per token, so all notes of a chord share one start and a chord takes no
        // longer than a single note.
        pos += len;
    }
    // Catches a bar written too short or too long, which would shift all that follows against the
    // other voices. The sum is rounded because fractional lengths may not add up exactly.
    if (static_cast<int>(std::lround(pos)) != steps) {
        throw std::invalid_argument("tune lasts " + std::to_string(pos) + " steps, loop has " + std::to_string(steps));
    }
    return notes;
}

// Plays `pattern` once per chord, naming notes by their place in the chord:
// r root, 3 third, 5 fifth, 7 seventh, 8 octave, 10 third and 12 fifth an octave
// up, c the whole triad.
std::vector<Note> overChords(const std::string& chords, const std::string& pattern, int octave, int steps) {
    struct Tok {
        std::string item;
        double len;
    };
    std::vector<Tok> toks;
    // Total length of the pattern, and so the time each chord gets. The pattern is parsed once,
    // then replayed for every chord.
    double slot = 0.0;
    {
        std::istringstream in(withoutBars(pattern));
        std::string tok;
        while (in >> tok) {
            const auto [item, len] = splitLength(tok);
            toks.push_back({item, len});
            slot += len;
        }
    }
    std::vector<Note> notes;
    // The chords are not passed through withoutBars(), so this list must hold chord names alone,
    // separated by spaces.
    std::istringstream in(chords);
    std::string chord;
    double pos = 0.0;
    while (in >> chord) {
        size_t i = 1;
        if (i < chord.size() && (chord[i] == '#' || chord[i] == 'b')) ++i;
        // The letter and any accidental are joined to the octave, so "Bb" in octave 2 is looked up
        // as "Bb2", which is 46.
        const int root = noteNameToMidi(chord.substr(0, i) + std::to_string(octave));
        const std::string quality = chord.substr(i);
        // What follows the root is read for a leading m. "Dm" is minor, while "A7" gets a major
        // third, and its 7 sounds only if the pattern asks for that degree.
        const bool minor = !quality.empty() && quality[0] == 'm';
        const int third = minor ? 3 : 4;
        // Ten semitones, a minor seventh, whatever the chord's quality.
        const int seventh = 10;
        // Starts empty for each chord, so a "-" at the head of the pattern cannot hold a note
        // across the chord change.
        std::vector<size_t> sounding;
        double at = pos;
        for (const Tok& t : toks) {
            std::vector<int> degrees;
            if (t.item == ".") {
                sounding.clear();
            } else if (t.item == "-") {
                for (size_t k : sounding) notes[k].len += t.len;
            } else if (t.item == "c") {
                degrees = {0, third, 7};
            } else if (t.item == "r") {
                degrees = {0};
            } else {
                const int d = std::stoi(t.item);
                // Semitones above the root, indexed by degree, with 0 marking degrees that are not
                // offered. Over Dm in octave 3, "10" gives 50 + 12 + 3 = 65, the F above.
                const int table[] = {0, 0, 0, third, 0, 7, 0, seventh, 12, 0, 12 + third, 0, 19};
                // The range test comes first so that the table is not read out of bounds. Degree 1
                // is let through because its 0 is a real offset, the root itself.
                if (d < 1 || d > 12 || (table[d] == 0 && d != 1)) throw std::invalid_argument("bad degree " + t.item);
                degrees = {table[d]};
            }
            if (!degrees.empty()) {
                sounding.clear();
                for (int d : degrees) {
                    sounding.push_back(notes.size());
                    notes.push_back({at, t.len, root + d});
                }
            }
            at += t.len;
        }
        pos += slot;
    }
    // Pattern length times number of chords must fill the loop: in home(), 8 chords of 16 steps
    // make 128.
    if (static_cast<int>(std::lround(pos)) != steps) {
        throw std::invalid_argument("chords last " + std::to_string(pos) + " steps, loop has " + std::to_string(steps));
    }
    return notes;
}

// ---------------------------------------------------------------- songs

struct Voice {
    Instrument instrument;
    std::vector<Note> notes;
    float gain;
};

// One character per step, repeated over the loop: x hit, o soft hit, . nothing.
struct Beat {
    Drum drum;
    // Characters other than the three above are dropped by render(), so bar lines may be used here
    // too.
    std::string pattern;
    float gain;
};

struct Song {
    // The songs fill the first five fields by position, so their order here must match those
    // initialisers.
    double beatsPerMinute;
    int stepsPerBeat;
    int steps;
    std::vector<Voice> voices;
    std::vector<Beat> beats;
    // The delay is counted in steps, so the echo stays in time with the music at any tempo. With
    // echoMix left at 0, render() skips the echo altogether.
    double echoSteps = 0.0;
    float echoFeedback = 0.0f;
    float echoMix = 0.0f;
};

// Quiet enough beside the effects, which the game plays at full volume while
// the music runs at its own (raised) volume.
constexpr float kMusicRms = 0.10f;
// Upper limit for the loudest sample. It takes over when a song has sharp peaks but a low average
// level.
constexpr float kMusicPeak = 0.70f;

Buffer render(const Song& song, uint32_t seed) {
    // Kept as a fraction. For home() it is 22050 * 60 / 128 / 4, about 2583.98 samples, and 128
    // steps make exactly 330750 samples, or 15 s.
    const double stepSamples = kSr * 60.0 / song.beatsPerMinute / song.stepsPerBeat;
    const size_t length = static_cast<size_t>(std::lround(song.steps * stepSamples));
    // Each start is rounded from its own position, not from the previous step, so rounding errors
    // do not pile up. The modulo covers a late start that rounds up to the loop's length.
    auto startOf = [&](double step) { return static_cast<size_t>(std::lround(step * stepSamples)) % length; };
    Buffer loop(length, 0.0f);
    uint32_t trackSeed = seed;
    for (const Voice& v : song.voices) {
        // Each track has its own random stream, so editing the notes of one voice leaves the noise
        // of the others as it was. Adding or removing a voice shifts the seeds of all tracks after
        // it, drums included.
        Rng rng(trackSeed += 0x1234567u);
        for (const Note& n : v.notes) {
            // The length is converted from steps to seconds because instruments work in seconds.
            // The returned buffer also holds the release, which can run over the next notes.
            const Buffer b = v.instrument(midiToHz(n.midi), n.len * stepSamples / kSr, 1.0f, rng);
            mixInto(loop, b, startOf(n.step), v.gain, true);
        }
    }
    for (const Beat& beat : song.beats) {
        Rng rng(trackSeed += 0x1234567u);
        std::string hits;
        for (char c : beat.pattern) {
            if (c == 'x' || c == 'o' || c == '.') hits.push_back(c);
        }
        // A pattern that did not fit a whole number of times would be cut off at the loop's end
        // and stumble on every repeat. In swamp(), 16, 32 and 64 characters all divide 64.
        if (hits.empty() || song.steps % static_cast<int>(hits.size()) != 0) {
            throw std::invalid_argument("beat pattern does not divide the loop: " + beat.pattern);
        }
        for (int s = 0; s < song.steps; ++s) {
            const char c = hits[static_cast<size_t>(s) % hits.size()];
            if (c == '.') continue;
            // A soft hit plays at half velocity. The generator runs on from hit to hit, so
            // repeated drum strokes with noise in them are not exact copies.
            const Buffer b = beat.drum(c == 'x' ? 1.0f : 0.5f, rng);
            mixInto(loop, b, startOf(s), beat.gain, true);
        }
    }
    if (song.echoMix > 0.0f) {
        // The echo of the loop's end sounds at its start: compute it around the
        // circle, twice, so the wrapped part has settled too.
        const size_t d = static_cast<size_t>(std::lround(song.echoSteps * stepSamples));
        Buffer echo(length, 0.0f);
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t n = 0; n < length; ++n) {
                // Steps back d samples around the circle. Adding length before subtracting keeps
                // the unsigned value from dropping below zero: with length 10 and d 3, sample 1
                // reads from (1 + 10 - 3) % 10 = 8.
                const size_t from = (n + length - d % length) % length;
                // On the first pass, samples near the start read echo values that are still zero.
                // The second pass reads the finished tail instead, which carries the feedback
                // across the seam.
                echo[n] = loop[from] + song.echoFeedback * echo[from];
            }
        }
        // The echo buffer holds delayed sound without the direct one, so the dry loop keeps its
        // level and echoMix sets how much is laid over it.
        for (size_t n = 0; n < length; ++n) loop[n] += song.echoMix * echo[n];
    }
    // Removes any constant offset. Narrow pulses bring one: at width 0.25 the wave is high for a
    // quarter of the time and averages -0.5. It must go before measuring, as it would count in
    // both rms and peak.
    double mean = 0.0;
    for (float v : loop) mean += v;
    mean /= static_cast<double>(length);
    for (float& v : loop) v -= static_cast<float>(mean);
    const float rms = rmsOf(loop);
    const float peak = peakOf(loop);
    // A silent loop would mean dividing by zero below, so it is returned unchanged.
    if (rms > 0.0f) {
        // The smaller gain wins, so neither target is exceeded. With rms 0.05 and peak 0.6, the
        // choice is between 2.0 and about 1.17, and the loop is scaled by 1.17.
        const float k = std::min(kMusicRms / rms, kMusicPeak / peak);
        for (float& v : loop) v *= k;
    }
    return loop;
}

// Bright and bouncy: the home screen and map.
Song home() {
    // Eight bars of 16 steps. The tune, the chord patterns and the beats are all checked against
    // this number, so a longer song needs all of them extended.
    const int steps = 128;
    const std::string chords = "C Am F G C Am F G";
    return {128.0, 4, steps,
            {{leadSquare,
              tune("E5:2 G5:2 C6:2 G5:2 A5:2 G5:2 E5:4 | C5:2 E5:2 A5:2 E5:2 G5:2 E5:2 C5:4 |"
                   "F5:2 A5:2 C6:2 A5:2 G5:2 F5:2 E5:2 D5:2 | D5:2 G5:2 B5:2 D6:2 B5:4 .:4 |"
                   "E5:2 G5:2 C6:2 E6:2 D6:2 C6:2 G5:4 | A5:2 C6:2 E6:2 C6:2 B5:2 A5:2 E5:4 |"
                   "A5:2 C6:2 F6:2 C6:2 A5:2 G5:2 F5:2 A5:2 | G5:4 B5:2 D6:2 G5:2 F5:2 E5:2 D5:2",
                   steps),
              0.30f},
             {bass, overChords(chords, "r:2 .:2 5:2 .:2 8:2 .:2 5:2 r:2", 2, steps), 0.45f},
             {pluck, overChords(chords, ".:2 c:2 .:2 c:2 .:2 c:2 .:2 c:2", 4, steps), 0.10f}},
            {{kick, "x.....x.x.......", 0.55f}, {snare, "....x.......x...", 0.30f}, {hat, "x.o.x.o.x.o.x.o.", 0.12f}}};
}

// Slow, murky and a little lazy, with frogs.
Song swamp() {
    // Four bars of 16 steps, with one chord per bar. The frog pattern is written out for the full
    // 64 steps, so the croaks do not repeat within the loop.
    const int steps = 64;
    const std::string chords = "Dm Bb Gm A7";
    Song s{76.0, 4, steps,
           {{clarinet,
             tune("D4:3 F4:1 A4:4 G4:2 F4:2 E4:2 F4:2 | D4:4 .:2 Bb3:2 C4:2 D4:2 F4:4 |"
                  "G4:3 Bb4:1 A4:2 G4:2 F4:4 D4:4 | E4:2 C#4:2 E4:2 G4:2 A4:6 .:2",
                  steps),
             0.32f},
            {bass, overChords(chords, "r:4 .:2 r:2 5:4 r:4", 2, steps), 0.5f},
            {pad, overChords(chords, "c:16", 3, steps), 0.10f}},
           {{kick, "x.........x.....", 0.45f},
            {frog, "........x.....o.|......x.........|........x.....o.|....x.....x.....", 0.35f},
            {shaker, "..o...o...o...o.", 0.10f},
            {bubble, "...o.......o..o.|.......o........", 0.10f}}};
    // Three steps of a four-step beat, about 0.59 s at this tempo, so the echoes fall between the
    // beats.
    s.echoSteps = 3.0;
    s.echoFeedback = 0.35f;
    s.echoMix = 0.25f;
    return s;
}

// Busy tribal drums under a marimba riff.
Song jungle() {
    const int steps = 128;
    const std::string chords = "Am Am G G F F G Em";
    return {132.0, 4, steps,
            {{marimba,
              tune("A4:2 C5:1 A4:1 E5:2 D5:2 C5:2 A4:2 G4:2 A4:2 | .:2 E5:1 E5:1 G5:2 E5:2 D5:2 C5:2 D5:4 |"
                   "G4:2 B4:1 G4:1 D5:2 C5:2 B4:2 G4:2 A4:2 B4:2 | .:2 D5:1 D5:1 G5:2 D5:2 B4:2 A4:2 G4:4 |"
                   "A4:2 C5:1 A4:1 F5:2 E5:2 C5:2 A4:2 C5:2 D5:2 | E5:3 D5:1 C5:2 A4:2 C5:2 D5:2 E5:4 |"
                   "D5:2 E5:1 D5:1 B4:2 G4:2 A4:2 B4:2 D5:2 E5:2 | G5:3 E5:1 D5:2 B4:2 E5:4 .:2 E4:2",
                   steps),
              0.38f},
             {bass, overChords(chords, "r:3 r:1 .:2 5:2 r:2 .:2 8:2 5:2", 2, steps), 0.45f},
             {marimba, overChords(chords, "r:2 8:2 5:2 8:2 r:2 8:2 5:2 8:2", 3, steps), 0.14f}},
            {{kick, "x.......x.......", 0.40f},
             {tomLow, "x.....x...x.....", 0.40f},
             {tomHigh, "....x.......x.x.", 0.30f},
             {shaker, "xoooxoooxoooxooo", 0.12f},
             {clave, "x..x..x...x.x...", 0.12f}}};
}

// A calm waltz of ripples and bubbles.
Song water() {
    // Eight bars of 12 steps, three beats of four steps each. The drum patterns are 12 characters
    // long to match.
    const int steps = 96;
    const std::string chords = "F Dm Bb C F Am Bb C";
    Song s{104.0, 4, steps,
           {{vibes,
             tune("A5:6 G5:2 F5:2 C5:2 | D5:6 E5:2 F5:4 | D5:4 F5:4 Bb5:4 | A5:6 G5:6 |"
                  "C6:6 A5:2 F5:2 A5:2 | E5:6 C5:2 E5:2 A5:2 | G5:4 F5:4 D5:4 | E5:4 G5:4 C5:4",
                  steps),
             0.35f},
            {ePiano, overChords(chords, "r:2 5:2 8:2 10:2 8:2 5:2", 3, steps), 0.20f},
            {subBass, overChords(chords, "r:8 5:4", 2, steps), 0.40f}},
           {{bubble, "x.....o...o.", 0.22f}, {shaker, "....o...o...", 0.08f}, {kick, "x...........", 0.28f}}};
    s.echoSteps = 3.0;
    s.echoFeedback = 0.4f;
    s.echoMix = 0.3f;
    return s;
}

// Sand and mystery: a reedy tune in the Hijaz mode over a goblet-drum rhythm.
Song desert() {
    const int steps = 128;
    // Plain "E" is a major chord, so the 3 in the plucked pattern plays G#, the same note the tune
    // leans on.
    const std::string chords = "E E Dm E F E Dm E";
    Song s{116.0, 4, steps,
           {{oboe,
             tune("E5:2 F5:1 E5:1 G#5:4 F5:2 E5:2 F5:2 G#5:2 | A5:4 G#5:2 F5:2 E5:8 |"
                  "D5:2 E5:1 D5:1 F5:4 E5:2 D5:2 C5:2 D5:2 | E5:4 F5:2 D5:2 E5:8 |"
                  "A5:2 B5:1 A5:1 C6:4 B5:2 A5:2 G#5:2 A5:2 | B5:4 A5:2 G#5:2 F5:4 E5:4 |"
                  "F5:2 G#5:2 A5:2 F5:2 E5:2 D5:2 C5:2 D5:2 | E5:12 .:4",
                  steps),
             0.30f},
            {pluck, overChords(chords, "r:2 .:1 r:1 5:2 r:2 8:2 5:2 r:2 3:2", 3, steps), 0.18f},
            {bass, overChords(chords, "r:4 .:2 r:2 r:4 5:4", 2, steps), 0.45f}},
           {{doumbekDum, "x.......x.......", 0.50f},
            {doumbekTek, "..x...x.....x.o.", 0.30f},
            {shaker, "..o...o...o...o.", 0.08f}}};
    s.echoSteps = 3.0;
    s.echoFeedback = 0.25f;
    s.echoMix = 0.2f;
    return s;
}

// Sunny calypso: steel drum, strummed chords, shakers.
Song beach() {
    const int steps = 128;
    const std::string chords = "G C D G Em C D D";
    return {140.0, 4, steps,
            {{steelDrum,
              tune("B4:2 D5:2 G5:3 F#5:1 G5:2 A5:2 B5:4 | C6:3 B5:1 A5:2 G5:2 E5:4 G5:4 |"
                   "F#5:2 A5:2 D6:3 C6:1 B5:2 A5:2 F#5:4 | G5:6 .:2 B5:2 A5:2 G5:2 D5:2 |"
                   "E5:2 G5:2 B5:3 A5:1 G5:2 E5:2 B4:4 | C5:2 E5:2 G5:3 F#5:1 E5:2 G5:2 C6:4 |"
                   "B5:3 A5:1 F#5:2 D5:2 E5:2 F#5:2 A5:4 | D6:3 C6:1 B5:2 A5:2 F#5:2 E5:2 D5:4",
                   steps),
              0.35f},
             {pluck, overChords(chords, "c:2 .:1 c:1 .:2 c:2 .:1 c:1 .:2 c:2 .:2", 4, steps), 0.12f},
             {bass, overChords(chords, "r:3 r:1 .:2 5:2 r:3 r:1 .:2 5:2", 2, steps), 0.45f}},
            {{kick, "x.......x.......", 0.45f},
             {shaker, "xoxoxoxoxoxoxoxo", 0.08f},
             {tomHigh, "......x.....x.x.", 0.22f},
             {woodblock, "....x.......x...", 0.12f}}};
}

// A lilting forest jig in 6/8 on flute and plucked strings.
Song tree() {
    const int steps = 96;
    const std::string chords = "D G Bm A D G A A";
    // Six steps to a beat and two beats to a bar of 12, so 66 beats a minute gives steps of about
    // 0.15 s.
    return {66.0, 6, steps,
            {{flute,
              tune("F#5:4 E5:2 D5:2 E5:2 F#5:2 | G5:4 A5:2 B5:6 | A5:4 F#5:2 D5:2 F#5:2 A5:2 | E5:6 .:2 C#5:2 E5:2 |"
                   "F#5:4 A5:2 D6:4 C#6:2 | B5:4 A5:2 G5:2 F#5:2 G5:2 | A5:4 G5:2 F#5:2 E5:2 C#5:2 | E5:4 C#5:2 A4:6",
                   steps),
              0.35f},
             {pluck, overChords(chords, "r:2 5:2 3:2 8:2 5:2 3:2", 3, steps), 0.16f},
             {bass, overChords(chords, "r:6 5:6", 2, steps), 0.40f}},
            {{woodblock, "x.....o.....", 0.18f}, {shaker, "..o.o...o.o.", 0.07f}, {kick, "x.....o.....", 0.30f}}};
}

// Savanna: kalimba over djembe and a 12/8 bell.
Song african() {
    const int steps = 96;
    const std::string chords = "C F Am G C F G G";
    // Three steps to a beat, so a bar of 12 steps holds four beats of triplets.
    return {120.0, 3, steps,
            {{kalimba,
              tune("E5:2 G5:1 E5:2 D5:1 C5:2 D5:1 E5:3 | F5:2 A5:1 F5:2 E5:1 C5:3 A4:3 |"
                   "E5:2 A5:1 G5:2 E5:1 D5:2 C5:1 A4:3 | G4:2 B4:1 D5:2 G5:1 F5:2 D5:1 B4:3 |"
                   "C5:2 E5:1 G5:2 C6:1 B5:2 G5:1 E5:3 | A5:2 C6:1 A5:2 F5:1 G5:2 A5:1 F5:3 |"
                   "D5:2 G5:1 B5:2 A5:1 G5:2 D5:1 B4:3 | D5:3 G5:3 F5:2 D5:1 B4:3",
                   steps),
              0.38f},
             {kalimba, overChords(chords, "r 5 8 5 3 5 r 5 8 10 8 5", 3, steps), 0.16f},
             {bass, overChords(chords, "r:3 .:3 5:2 r:1 8:3", 2, steps), 0.45f}},
            {{djembeBass, "x.....x.....", 0.45f},
             {djembeSlap, "..o..x..o..x", 0.30f},
             {agogo, "x.x.xx.x.x.x", 0.10f},
             {shaker, "oxxoxxoxxoxx", 0.06f}}};
}

// Ice: slow glass bells over a cold pad, sleigh bells far away.
Song artic() {
    const int steps = 64;
    const std::string chords = "Am F C G";
    Song s{64.0, 4, steps,
           {{glassBell, tune("E6:4 .:2 A5:2 B5:4 C6:4 | A5:6 G5:2 F5:4 E5:4 | G5:4 .:2 C6:2 E6:4 D6:4 | B5:8 D6:4 G5:4", steps),
             0.30f},
            {pad, overChords(chords, "c:16", 4, steps), 0.14f},
            {glassBell, overChords(chords, "r:2 5:2 8:2 10:2 12:2 10:2 8:2 5:2", 4, steps), 0.06f},
            {subBass, overChords(chords, "r:16", 2, steps), 0.35f}},
           {{sleigh, "o.......o.......", 0.12f}, {hat, "....o.......o...", 0.05f}}};
    // At 64 beats a minute, six steps are about 1.4 s. With the strong feedback the echo still
    // sounds at the loop's end, and the circular passes in render() carry it over to the start.
    s.echoSteps = 6.0;
    s.echoFeedback = 0.45f;
    s.echoMix = 0.35f;
    return s;
}

}  // namespace

Buffer renderMusic(const std::string& name) {
    struct Entry {
        const char* name;
        Song (*song)();
        uint32_t seed;
    };
    // The key must match exactly, including the spelling "artic". The seed is part of how a song
    // sounds: changing it alters the noise, the pad phases and the pitches of the frogs and
    // bubbles.
    static constexpr Entry kSongs[] = {
        {"home", home, 101},     {"swamp", swamp, 202},   {"jungle", jungle, 303},
        {"water", water, 404},   {"desert", desert, 505}, {"beach", beach, 606},
        {"tree", tree, 707},     {"african", african, 808}, {"artic", artic, 909},
    };
    for (const Entry& e : kSongs) {
        // Only the matching song is built, so a mistake in a tune's text shows up as an exception
        // when that song is rendered, not when the program starts.
        if (name == e.name) return render(e.song(), e.seed);
    }
    throw std::invalid_argument("no music named " + name);
}

}  // namespace synth
