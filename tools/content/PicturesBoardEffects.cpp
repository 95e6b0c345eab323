// Frame animations: the ice that grows and bursts over a freshly frozen food, and the bubble's splash.
// Frames are 192 x 192 and shown at scale 1.5 centred on a cell, so one cell spans about 67 pixels here.
#include "PicturesBoard.h"

namespace board {
namespace {

// Draws two frame sequences as pictures, ice in iceFrame and water in waterFrame, and turns each
// frame into a save job. A frame is painted from its number alone: the number gives a progress
// value t, and sizes, positions and opacity follow from t. No state passes from one frame to the
// next, so smooth motion depends on the formulas meeting where one phase hands over to another.
// addEffectJobs fixes the number ranges, and the frame functions count on those ranges when they
// scale t.
constexpr int kFrame = 192;
constexpr float kMid = 96;

// Quadratic ease-out for t in 0..1: quick at first, then slowing to rest. Half way in, ease(0.5)
// is already 0.75. Above 1 the value would fall again.
float ease(float t) { return 1 - (1 - t) * (1 - t); }

// A sharp ice crystal spike from the centre outwards.
void spike(Canvas& c, float angle, float len, float width, Rgba col) {
    // (nx, ny) is the direction turned by a right angle, so width is half the thickness at the
    // root. The sides narrow to 0.7 of it at 80 % of the length, then close to the point.
    const float dx = std::cos(angle), dy = std::sin(angle), nx = -dy, ny = dx;
    c.fillPolygon({{kMid + nx * width, kMid + ny * width},
                   {kMid + dx * len * 0.8f + nx * width * 0.7f, kMid + dy * len * 0.8f + ny * width * 0.7f},
                   {kMid + dx * len, kMid + dy * len},
                   {kMid + dx * len * 0.8f - nx * width * 0.7f, kMid + dy * len * 0.8f - ny * width * 0.7f},
                   {kMid - nx * width, kMid - ny * width}},
                  solid(col));
}

// Frame i of 1..11.
Canvas iceFrame(int i) {
    Canvas c(kFrame, kFrame);
    const Rgba ice = Rgba::hex(0xBFF1FF), deep = Rgba::hex(0x5CC8F0);
    if (i <= 5) {
        // Crystals shoot out from the food and a block of ice closes round it.
        const float t = ease(float(i) / 5.f);
        // The crystals get a canvas of their own so that outline and glow take them as one shape,
        // before the ice block is laid on top.
        Canvas cr(kFrame, kFrame);
        for (int k = 0; k < 6; ++k) {
            // Six long spikes stand 60 degrees apart, the first pointing up because y grows
            // downwards. The short ones sit 30 degrees further on, in the gaps.
            const float a = float(k) * kPi / 3 - kPi / 2;
            spike(cr, a, 20 + 52 * t, 6 + 4 * t, ice);
            spike(cr, a + kPi / 6, 12 + 34 * t, 4 + 3 * t, deep.withAlpha(220));
        }
        cr.fillCircle(kMid, kMid, 10 + 18 * t, solid(ice.withAlpha(230)));
        cr.outline(2, Rgba::hex(0x2A86B8));
        cr.glow(6, Rgba(200, 245, 255), 1.2f);
        c.draw(cr, 0, 0);
        if (i >= 3) {
            // s is half the side of the block: about 19 in frame 3, 30 in frame 4 and 34 in frame
            // 5. Frame 6 carries on with 36, so the block does not jump.
            const float s = 34 * ease(float(i - 2) / 3.f);
            c.fillRoundRect(kMid - s, kMid - s, 2 * s, 2 * s, s * 0.3f, solid(Rgba::hex(0xDDF8FF, 140)));
            c.strokeRoundRect(kMid - s, kMid - s, 2 * s, 2 * s, s * 0.3f, 3, solid(Rgba(255, 255, 255, 230)));
        }
        return c;
    }
    if (i == 6) {
        // The flash as the ice sets.
        c.fillCircle(kMid, kMid, 78, radialGradient(kMid, kMid, 78, Rgba(255, 255, 255, 240), Rgba(190, 240, 255, 0)));
        c.fillRoundRect(kMid - 36, kMid - 36, 72, 72, 12, solid(Rgba::hex(0xE8FBFF, 220)));
        c.strokeRoundRect(kMid - 36, kMid - 36, 72, 72, 12, 3, solid(Rgba(255, 255, 255)));
        return c;
    }
    // Frames 7..11: shards fly apart, turning and fading, with a frosty ring.
    const float t = float(i - 6) / 5.f;
    // t runs from 0.2 to 1, so alpha goes from 211 down to 38. The last frame is faint but not
    // empty.
    const int alpha = int(255 * (1 - t * 0.85f));
    c.strokeCircle(kMid, kMid, 40 + 50 * t, 6 * (1 - t) + 1, solid(Rgba(255, 255, 255, alpha / 2)));
    // The same seed in each frame gives shard k the same angle, distance, size and spin
    // throughout. That holds only while each shard takes its four random values in the same order
    // in all frames.
    Lcg rnd(11);
    for (int k = 0; k < 12; ++k) {
        const float a = float(k) * 2 * kPi / 12 + rnd.range(-0.2f, 0.2f);
        const float d = 30 + (40 + rnd.range(0, 30)) * ease(t);
        const float x = kMid + std::cos(a) * d, y = kMid + std::sin(a) * d + 20 * t * t;
        const float s = rnd.range(6, 11) * (1 - 0.4f * t), rot = a + t * rnd.range(2, 5);
        // Fill and outline are joined on a separate canvas first, so the fade applies to the shard
        // as a whole.
        Canvas shard(kFrame, kFrame);
        shard.fillPolygon({{x + std::cos(rot) * s * 1.4f, y + std::sin(rot) * s * 1.4f},
                           {x + std::cos(rot + 2.2f) * s, y + std::sin(rot + 2.2f) * s},
                           {x + std::cos(rot + 3.8f) * s * 0.8f, y + std::sin(rot + 3.8f) * s * 0.8f}},
                          solid(k % 2 ? ice : Rgba(255, 255, 255)));
        shard.outline(1.5f, Rgba::hex(0x2A86B8));
        c.draw(shard, 0, 0, float(alpha) / 255.f);
    }
    // Steps of 1.3 radians spread the five twinkles unevenly round the centre, and they shrink
    // from radius 7.6 to 2.
    for (int k = 0; k < 5; ++k) {
        const float a = float(k) * 1.3f + 0.4f, d = 20 + 50 * t;
        const float x = kMid + std::cos(a) * d, y = kMid + std::sin(a) * d, r = 7 * (1 - t) + 2;
        c.fillPolygon(starShape(x, y, r, r * 0.25f, 4), solid(Rgba(255, 255, 255, alpha)));
    }
    return c;
}

// Frame i of 7..14 (the file numbers).
Canvas waterFrame(int i) {
    Canvas c(kFrame, kFrame);
    const int f = i - 7;  // 0..7
    const Rgba water = Rgba::hex(0x4FC3F7), foam = Rgba::hex(0xE1F7FF);
    const float ground = 120;
    // Ripples on the surface, widening and fading through the whole splash.
    for (int k = 0; k < 2; ++k) {
        // The second ripple starts 2.5 frames after the first. For f = 3 it has t = 0.07, while
        // for f = 2 t is negative and it is skipped. Frame 7 has no ripple at all.
        const float t = (float(f) - float(k) * 2.5f) / 7.f;
        if (t <= 0 || t > 1) continue;
        const int a = int(220 * (1 - t));
        c.strokeEllipse(kMid, ground, 20 + 70 * t, 7 + 22 * t, 4 * (1 - t) + 1.5f, solid(water.withAlpha(a)));
        c.strokeEllipse(kMid, ground - 1, 20 + 70 * t, 7 + 22 * t, 1.5f, solid(foam.withAlpha(a)));
    }
    if (f <= 4) {
        // The crown rises and falls back.
        const float h = f <= 2 ? 30.f + 22.f * float(f) : 74.f - 22.f * float(f - 2);
        const float w = 26 + 8 * float(f);
        Canvas crown(kFrame, kFrame);
        std::vector<Vec2> p{{kMid - w, ground}};
        const int spikes = 5;
        for (int k = 0; k <= spikes * 2; ++k) {
            const float x = kMid - w + 2 * w * float(k) / float(spikes * 2);
            // Of the eleven rim points the five odd ones are peaks and the even ones valleys. The
            // factor in the next line lowers the rim towards the sides, to about 0.55 at the
            // edges.
            const float up = (k % 2 == 1) ? h : h * 0.45f;
            p.push_back({x, ground - up * (1 - std::fabs(x - kMid) / (w * 2.2f))});
        }
        p.push_back({kMid + w, ground});
        addQuad(p, {kMid, ground + 16}, {kMid - w, ground});
        crown.fillPolygon(p, linearGradient(0, ground - h, water.shade(0.45f), 0, ground + 10, water.shade(-0.15f)));
        crown.outline(2, Rgba::hex(0x0E6BA8));
        crown.setAtop(true);
        crown.fillEllipse(kMid - w * 0.4f, ground - h * 0.5f, 4, h * 0.25f, solid(Rgba(255, 255, 255, 150)));
        crown.setAtop(false);
        c.draw(crown, 0, 0, f == 4 ? 0.6f : 1.f);
    }
    // Drops thrown up and out, falling back under gravity.
    if (f >= 1) {
        const float t = float(f - 1) / 6.f;
        for (int k = 0; k < 7; ++k) {
            // The middle drop goes straight up and the others fan out to both sides. Three launch
            // speeds, 95, 113 and 131, keep them from moving in one row.
            const float vx = (float(k) - 3) * 13, vy = 95 + 18 * float(k % 3);
            const float x = kMid + vx * t * 1.6f, y = ground - 30 - vy * t + 150 * t * t;
            // Drops that have sunk more than 10 below the surface are left out. In the last frame,
            // t = 1, the slowest reach y = 145 and vanish, while the others, at 127 and 109, are
            // still drawn.
            if (y > ground + 10) continue;
            const float r = 6.f - 0.4f * float(k % 3);
            Canvas d(kFrame, kFrame);
            d.fillCircle(x, y, r, solid(water));
            d.fillEllipse(x, y + r * 0.6f, r * 0.8f, r * 1.2f, solid(water));
            d.fillCircle(x - r * 0.35f, y - r * 0.3f, r * 0.3f, solid(Rgba(255, 255, 255, 220)));
            d.outline(1.5f, Rgba::hex(0x0E6BA8));
            c.draw(d, 0, 0, 1 - t * 0.5f);
        }
    }
    return c;
}

}  // namespace

// The jobs hold copies of outDir and i, so they can run after this function has returned. The
// water loop uses the file numbers 7..14 directly, and waterFrame takes the 7 off again.
void addEffectJobs(const std::string& outDir, std::vector<Job>& jobs) {
    for (int i = 1; i <= 11; ++i)
        jobs.push_back([outDir, i] { return save(iceFrame(i), outDir, "gem/iceanim/Ice" + std::to_string(i) + ".png"); });
    for (int i = 7; i <= 14; ++i)
        jobs.push_back(
            [outDir, i] { return save(waterFrame(i), outDir, "gem/wateranim/water" + std::to_string(i) + ".png"); });
}

}  // namespace board
