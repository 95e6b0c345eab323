// Play-screen scenery: the eleven theme landscapes (720 x 400, shown above the board behind the
// animals), the soil under the board and the bars at the top of the play and map screens.
#include "PicturesBoard.h"

namespace board {
namespace {

// Paints the scenery pictures in code, one function per finished Canvas, and queues jobs that
// render and save them. A landscape is built from back to front: sky first, then hills and props,
// then the ground and the small details, so a later shape hides what it overlaps and the order of
// calls decides what seems near. Helpers draw straight onto the canvas they are given, or onto a
// scratch layer when an outline or shading must stay with one object. Each picture that uses
// chance seeds its own generator with a fixed value, so an added or removed draw shifts the random
// values that follow it in that picture.
constexpr float W = 720, H = 400;
// The animals stand on this line (50 points above the picture's lower edge).
constexpr float kGround = 350;

using Stops = std::vector<std::pair<float, Rgba>>;

// Covers the whole picture, so it has to be the first call of a theme. Stop positions are
// fractions of the height: 0.6 lies at y = 240. The stops arrive by value, which lets them be
// moved into the gradient.
void sky(Canvas& c, Stops stops) { c.fillRect(0, 0, W, H, linearGradient(0, 0, 0, H, std::move(stops))); }

// A wavy horizon from x = 0 to W, closed along the bottom of the picture.
std::vector<Vec2> ridge(float baseY, float amp, float phase, float freq) {
    // The outline has 97 points along the horizon, 7.5 units apart (720 / 96), and then two
    // corners.
    std::vector<Vec2> p;
    for (int i = 0; i <= 96; ++i) {
        const float x = W * float(i) / 96;
        // The weights 0.6, 0.3 and 0.1 add up to 1, so the line never strays more than amp from
        // baseY: hill(230, 22) stays between 208 and 252. The minus makes a positive wave rise, as
        // y grows downwards. The uneven multiples 2.3 and 5.1 keep the bumps from looking regular.
        const float y = baseY - amp * (0.6f * std::sin(freq * x + phase) + 0.3f * std::sin(2.3f * freq * x + 1.7f * phase) +
                                       0.1f * std::sin(5.1f * freq * x + 0.3f * phase));
        p.push_back({x, y});
    }
    // These corners lie 2 units below the picture, which keeps the closing edge out of sight.
    p.push_back({W, H + 2});
    p.push_back({0, H + 2});
    return p;
}

// The gradient starts at baseY - amp, the highest point the ridge can reach, and ends at the
// picture's foot. Colour thus depends on height in the picture, and a dip in the ridge begins with
// a slightly deeper tone than a crest.
void hill(Canvas& c, float baseY, float amp, float phase, float freq, Rgba top, Rgba bottom) {
    c.fillPolygon(ridge(baseY, amp, phase, freq), linearGradient(0, baseY - amp, top, 0, H, bottom));
}

// The glow, 2.2 times as wide as the disc, is painted first and fades to nothing at its rim. The
// disc's own gradient is centred 0.3 r up and to the left, which makes it look lit from there.
void sun(Canvas& c, float x, float y, float r, Rgba col) {
    c.fillCircle(x, y, r * 2.2f, radialGradient(x, y, r * 2.2f, col.withAlpha(120), col.withAlpha(0)));
    c.fillCircle(x, y, r, radialGradient(x - r * 0.3f, y - r * 0.3f, r * 1.3f, col.shade(0.5f), col));
}

// The cloud is put together opaque on its own layer and only then drawn with alpha. Painted
// straight onto the sky with alpha, the four overlapping shapes would show through one another.
void cloud(Canvas& c, float x, float y, float s, int alpha = 255) {
    Canvas l{int(W), int(H)};
    const Rgba white(255, 255, 255);
    l.fillEllipse(x, y, 46 * s, 16 * s, solid(white));
    l.fillCircle(x - 22 * s, y - 6 * s, 18 * s, solid(white));
    l.fillCircle(x + 4 * s, y - 14 * s, 24 * s, solid(white));
    l.fillCircle(x + 28 * s, y - 4 * s, 16 * s, solid(white));
    // In atop mode the blue-grey underside colours only what the layer already holds. The
    // rectangle is far wider than the puffs (160 s against 92 s) and would otherwise appear as a
    // box around them.
    l.setAtop(true);
    l.fillRect(x - 80 * s, y - 2 * s, 160 * s, 30 * s, linearGradient(0, y - 4 * s, Rgba(210, 225, 240, 0), 0, y + 16 * s, Rgba(190, 208, 230)));
    l.setAtop(false);
    c.draw(l, 0, 0, float(alpha) / 255.f);
}

// x is the trunk's middle, base the foot and h the full height; the other measures of the tree
// follow from h, apart from the thickness of the snow on the hems.
void pine(Canvas& c, float x, float base, float h, Rgba col, bool snow) {
    c.fillRect(x - h * 0.05f, base - h * 0.2f, h * 0.1f, h * 0.2f, solid(Rgba::hex(0x5D3A1E)));
    for (int k = 0; k < 3; ++k) {
        // The tiers overlap, and a lower one covers the hem of the one above. For h = 100 they
        // span 100 to 55, 78 to 35 and 56 to 15 units above the foot, with half-widths of 20, 30
        // and 40. The lowest 15 units leave the trunk in view.
        const float top = base - h + float(k) * h * 0.22f, bot = base - h * 0.15f - float(2 - k) * h * 0.2f;
        const float w = h * (0.2f + 0.1f * float(k));
        const std::vector<Vec2> tri{{x, top}, {x + w, bot}, {x - w, bot}};
        c.fillPolygon(tri, linearGradient(x - w, 0, col.shade(0.15f), x + w, 0, col.shade(-0.25f)));
        if (snow) {
            // The cap takes the upper 35 per cent of the tier. A triangle widens evenly, so at
            // that depth its half-width is also 0.35 w, and the cap's outer corners meet the
            // slanting sides exactly.
            const float sh = (bot - top) * 0.35f;
            c.fillPolygon({{x, top}, {x + w * 0.35f, top + sh}, {x + w * 0.1f, top + sh * 0.8f}, {x - w * 0.15f, top + sh},
                           {x - w * 0.35f, top + sh}},
                          solid(Rgba(250, 252, 255)));
            c.fillEllipse(x, bot - 2, w * 0.9f, 3.5f, solid(Rgba(250, 252, 255)));
        }
    }
}

// The trunk goes straight onto the picture and the crown is laid over its upper end. For h = 100
// the trunk stops 60 above the foot, while the middle leaf circle reaches down to about 52, so no
// gap can open between them.
void roundTree(Canvas& c, float x, float base, float h, Rgba leaves, Rgba trunk = Rgba::hex(0x6D4424)) {
    c.fillPolygon({{x - h * 0.06f, base}, {x + h * 0.06f, base}, {x + h * 0.035f, base - h * 0.6f}, {x - h * 0.035f, base - h * 0.6f}},
                  solid(trunk));
    // The three leaf circles share a layer so that the outline follows their joint edge instead of
    // ringing each circle.
    Canvas l{int(W), int(H)};
    const float r = h * 0.26f, cy = base - h * 0.68f;
    l.fillCircle(x, cy - r * 0.4f, r, solid(leaves));
    l.fillCircle(x - r * 0.8f, cy + r * 0.2f, r * 0.8f, solid(leaves));
    l.fillCircle(x + r * 0.8f, cy + r * 0.15f, r * 0.85f, solid(leaves));
    shadeBody(l, x, cy, r * 1.6f, leaves, 0.7f);
    l.outline(2, leaves.shade(-0.5f));
    c.draw(l, 0, 0);
}

void palm(Canvas& c, float x, float base, float h, float lean) {
    // The trunk outline climbs the left side and comes back down the right one. The second curve
    // must run downwards, or the joined polygon would cross itself. The width shrinks from 14
    // units at the foot to 5 at the top; a negative lean bends the palm to the left.
    std::vector<Vec2> trunk{{x - 7, base}};
    addQuad(trunk, {x + lean * 0.2f, base - h * 0.5f}, {x + lean, base - h});
    std::vector<Vec2> other{{x + lean + 5, base - h}};
    addQuad(other, {x + lean * 0.2f + 12, base - h * 0.5f}, {x + 7, base});
    trunk.insert(trunk.end(), other.begin(), other.end());
    c.fillPolygon(trunk, linearGradient(x - 8, 0, Rgba::hex(0xA87442), x + 8, 0, Rgba::hex(0x6D4424)));
    for (int k = 1; k < 8; ++k) {
        const float t = float(k) / 8;
        // The rings approximate the trunk's bend with t squared instead of evaluating the curve
        // again. Counting from 1 to 7 of 8 leaves the root and the crown without a ring.
        const float px = x + lean * t * t, py = base - h * t;
        c.line(px - 7, py, px + 6, py - 3, 1.6f, solid(Rgba::hex(0x5A3818)));
    }
    const float tx = x + lean, ty = base - h;
    for (int k = 0; k < 6; ++k) {
        // Six fronds are spread in steps of 36 degrees over the upper half circle, where the sine
        // is mostly negative and so points up. The added h * 0.14 lets the tips hang: the
        // outermost ones end below the trunk's top, the middle ones slightly above it.
        const float a = -kPi + float(k) * kPi / 5 + 0.1f;
        const float ex = tx + std::cos(a) * h * 0.45f, ey = ty + std::sin(a) * h * 0.2f + h * 0.14f;
        std::vector<Vec2> f{{tx, ty}};
        addQuad(f, {tx + std::cos(a) * h * 0.3f, ty - h * 0.12f}, {ex, ey}, 10);
        // The return curve runs a little lower and ends 4 units under the starting point, which
        // gives the frond its thickness.
        std::vector<Vec2> back{{ex, ey}};
        addQuad(back, {tx + std::cos(a) * h * 0.25f, ty - h * 0.02f}, {tx, ty + 4}, 10);
        f.insert(f.end(), back.begin(), back.end());
        c.fillPolygon(f, solid(k % 2 ? Rgba::hex(0x2E9D3A) : Rgba::hex(0x43B649)));
    }
    // These come last because they cover the point where the fronds meet.
    c.fillCircle(tx - 4, ty + 6, 5, solid(Rgba::hex(0x6D4C2E)));
    c.fillCircle(tx + 5, ty + 7, 5, solid(Rgba::hex(0x5D3F24)));
}

// A pure silhouette: trunk, boughs and crown share one flat colour, so their overlaps vanish and
// neither a layer nor an outline is needed. The crown is wider than the tree is tall, about 186
// units for h = 150.
void acacia(Canvas& c, float x, float base, float h, Rgba col) {
    c.line(x, base, x + 4, base - h * 0.6f, h * 0.06f, solid(col));
    c.line(x + 4, base - h * 0.6f, x - h * 0.35f, base - h * 0.85f, h * 0.035f, solid(col));
    c.line(x + 4, base - h * 0.6f, x + h * 0.4f, base - h * 0.88f, h * 0.035f, solid(col));
    c.fillEllipse(x, base - h * 0.92f, h * 0.62f, h * 0.11f, solid(col));
    c.fillEllipse(x - h * 0.25f, base - h * 0.98f, h * 0.3f, h * 0.08f, solid(col));
    c.fillEllipse(x + h * 0.28f, base - h * 0.99f, h * 0.28f, h * 0.07f, solid(col));
}

void cactus(Canvas& c, float x, float base, float h) {
    // Stem, arms and the short pieces joining them are merged on a layer, so shading and outline
    // treat them as one body.
    Canvas l{int(W), int(H)};
    const Rgba g = Rgba::hex(0x4CAF50);
    // Widths derive from the height, so a cactus keeps its shape at different sizes: h = 130 gives
    // a stem 20.8 wide. The corner radius of w / 2 makes the stem's ends fully round.
    const float w = h * 0.16f;
    l.fillRoundRect(x - w / 2, base - h, w, h, w / 2, solid(g));
    l.fillRoundRect(x - w * 1.7f, base - h * 0.62f, w * 0.7f, h * 0.32f, w * 0.35f, solid(g));
    l.fillRoundRect(x - w * 1.7f, base - h * 0.36f, w * 1.4f, w * 0.6f, w * 0.3f, solid(g));
    l.fillRoundRect(x + w, base - h * 0.75f, w * 0.7f, h * 0.36f, w * 0.35f, solid(g));
    l.fillRoundRect(x + w * 0.2f, base - h * 0.45f, w * 1.5f, w * 0.6f, w * 0.3f, solid(g));
    shadeBody(l, x, base - h * 0.5f, h * 0.5f, g, 0.7f);
    l.outline(2, Rgba::hex(0x1F5A22));
    c.draw(l, 0, 0);
    // The spines are drawn after the layer has been merged, so they get no outline of their own.
    // They start at 15 to 83 per cent of the height, in steps of 17.
    for (int k = 0; k < 5; ++k) c.line(x - w * 0.1f, base - h * (0.15f + 0.17f * float(k)), x + w * 0.1f, base - h * (0.18f + 0.17f * float(k)), 1.2f, solid(Rgba::hex(0x1F5A22, 160)));
}

// Takes the caller's generator by reference and draws three numbers per tuft. Changing count
// therefore also moves whatever the caller places at random afterwards.
void grassTufts(Canvas& c, Lcg& rnd, float y0, float y1, int count, Rgba col) {
    for (int k = 0; k < count; ++k) {
        const float x = rnd.range(0, W), y = rnd.range(y0, y1), h = rnd.range(6, 14);
        // Three blades grow from one root: the middle one at full height, the outer two at three
        // quarters of it and leaning out by 0.4 h.
        for (int b = -1; b <= 1; ++b)
            c.line(x, y, x + float(b) * h * 0.4f, y - h * (b == 0 ? 1.f : 0.75f), 2, solid(col));
    }
}

void flowers(Canvas& c, Lcg& rnd, float y0, float y1, int count) {
    const Rgba petals[] = {Rgba::hex(0xFFFFFF), Rgba::hex(0xFFEB3B), Rgba::hex(0xFF6F91), Rgba::hex(0xB388FF)};
    for (int k = 0; k < count; ++k) {
        const float x = rnd.range(0, W), y = rnd.range(y0, y1), r = rnd.range(3, 5);
        // Colours go round in turn instead of by chance, so no number is drawn for them and the
        // four appear about equally often.
        const Rgba p = petals[k % 4];
        for (int i = 0; i < 5; ++i) {
            // Petal centres sit at distance r, 72 degrees apart, so neighbours are about 1.18 r
            // from each other. With a radius of 0.7 r the petals overlap and close the ring around
            // the heart.
            const float a = float(i) * 2 * kPi / 5;
            c.fillCircle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7f, solid(p));
        }
        c.fillCircle(x, y, r * 0.55f, solid(Rgba::hex(0xFFA000)));
    }
}

void reed(Canvas& c, float x, float base, float h) {
    c.line(x, base, x + 3, base - h, 2.5f, solid(Rgba::hex(0x6B8E23)));
    c.fillRoundRect(x + 0.5f, base - h + 6, 6, 20, 3, solid(Rgba::hex(0x6D4424)));
    // The leaf leaves the foot, bends to a tip on the left and returns to the foot 3 units further
    // right, forming a closed sliver.
    std::vector<Vec2> leaf{{x, base}};
    addQuad(leaf, {x - 6, base - h * 0.5f}, {x - 14, base - h * 0.7f});
    addQuad(leaf, {x - 2, base - h * 0.45f}, {x + 3, base});
    c.fillPolygon(leaf, solid(Rgba::hex(0x7CB342)));
}

void seaweed(Canvas& c, float x, float base, float h, Rgba col) {
    std::vector<Vec2> p;
    for (int i = 0; i <= 20; ++i) {
        const float t = float(i) / 20;
        // The sway is multiplied by t, so it is zero at the root and grows towards the tip; the
        // plant stays anchored at x.
        p.push_back({x + std::sin(t * 7) * 7 * t, base - h * t});
    }
    c.strokePolyline(p, 7, solid(col));
    for (int i = 2; i < 20; i += 4) {
        c.fillEllipse(p[size_t(i)].x + (i % 8 ? 6.f : -6.f), p[size_t(i)].y, 7, 3, solid(col), i % 8 ? -0.5f : 0.5f);
    }
}

void iceberg(Canvas& c, float x, float base, float w, float h) {
    Canvas l{int(W), int(H)};
    l.fillPolygon({{x - w / 2, base}, {x - w * 0.3f, base - h * 0.6f}, {x - w * 0.1f, base - h}, {x + w * 0.08f, base - h * 0.75f},
                   {x + w * 0.25f, base - h * 0.85f}, {x + w / 2, base}},
                  solid(Rgba::hex(0xF4FBFF)));
    l.setAtop(true);
    // The shaded side reuses the peak and the right-hand corners of the white shape, so both must
    // be changed together. Atop mode keeps its edge from spilling over the berg.
    l.fillPolygon({{x - w * 0.1f, base - h}, {x + w * 0.08f, base - h * 0.75f}, {x + w * 0.25f, base - h * 0.85f}, {x + w / 2, base},
                   {x, base}},
                  solid(Rgba::hex(0xA9D8F0)));
    l.setAtop(false);
    l.outline(2, Rgba::hex(0x5A9CC0));
    c.draw(l, 0, 0);
}

void fence(Canvas& c, float x0, float x1, float base) {
    const Rgba wood = Rgba::hex(0xC98E55), dark = Rgba::hex(0x7A4E26);
    c.fillRect(x0, base - 34, x1 - x0, 6, solid(wood));
    c.fillRect(x0, base - 18, x1 - x0, 6, solid(wood));
    // Posts follow every 34 units and cover the rails drawn before them. The last one need not
    // fall on x1: from 380 to 700 it stands at 686, and the rails run 14 units beyond it.
    for (float x = x0; x <= x1; x += 34) {
        c.fillPolygon({{x - 5, base}, {x + 5, base}, {x + 5, base - 42}, {x, base - 48}, {x - 5, base - 42}}, solid(wood));
        // The stroke starts and ends at the foot without closing, so no dark line is drawn along
        // the ground.
        c.strokePolyline({{x - 5, base}, {x - 5, base - 42}, {x, base - 48}, {x + 5, base - 42}, {x + 5, base}}, 1.5f, solid(dark));
    }
}

// s scales the measures around the foot point: at s = 1 the stem is 12 high and the cap's top lies
// 20 above base, at s = 1.2 it lies 24 above.
void mushroom(Canvas& c, float x, float base, float s) {
    c.fillRoundRect(x - 4 * s, base - 12 * s, 8 * s, 12 * s, 3 * s, solid(Rgba::hex(0xFFF3E0)));
    c.fillEllipse(x, base - 12 * s, 12 * s, 8 * s, solid(Rgba::hex(0xE53935)));
    c.fillRect(x - 13 * s, base - 12 * s, 26 * s, 5 * s, solid(Rgba::hex(0xFFF3E0)));
    c.fillCircle(x - 5 * s, base - 16 * s, 2 * s, solid(Rgba(255, 255, 255)));
    c.fillCircle(x + 4 * s, base - 17 * s, 1.8f * s, solid(Rgba(255, 255, 255)));
}

// The strip the animals stand on: the picture's foot.
void groundStrip(Canvas& c, float y, Rgba top, Rgba bottom, float wave = 4) {
    // Fixed phase and frequency give the strip the same kind of wave in each theme that uses it; y
    // and wave alone set its height and swing. Things drawn before the call lose their feet behind
    // it, things drawn after it stand on top.
    c.fillPolygon(ridge(y, wave, 1.3f, 0.03f), linearGradient(0, y, top, 0, H, bottom));
    // The second pass repeats the same ridge and lights only pixels above y + 3, which leaves a
    // thin pale band along the crest. Both calls need equal arguments, or the light would part
    // from the edge.
    c.fillPolygon(ridge(y, wave, 1.3f, 0.03f), [=](float, float py) {
        return Rgba(255, 255, 255, py < y + 3 ? 60 : 0);
    });
}

// ------------------------------------------------------------------ the eleven themes

Canvas swamp() {
    Canvas c{int(W), int(H)};
    Lcg rnd(1);
    sky(c, {{0, Rgba::hex(0x8FC7B0)}, {0.6f, Rgba::hex(0xD8E8C0)}, {1, Rgba::hex(0xC7D9A8)}});
    hill(c, 230, 22, 0.5f, 0.02f, Rgba::hex(0x6E9B72), Rgba::hex(0x557F5A));
    // Twelve trees, 60 apart and each shifted by up to 15, so the row looks uneven yet has no
    // large hole.
    for (float x = 20; x < W; x += 60) roundTree(c, x + rnd.range(-15, 15), 268, rnd.range(90, 130), Rgba::hex(0x4E7D4F));
    // Murky water with lily pads.
    c.fillRect(0, 290, W, 110, linearGradient(0, 290, Rgba::hex(0x5E7F4A), 0, 400, Rgba::hex(0x3E5A30)));
    // A streak starts at 600 at the latest and is at most 120 long, so it ends within the picture.
    for (int k = 0; k < 6; ++k) c.fillRect(rnd.range(0, W - 120), rnd.range(300, 390), rnd.range(40, 120), 2, solid(Rgba(255, 255, 255, 40)));
    // A dead tree on the left.
    const Rgba bark = Rgba::hex(0x4A3A2A);
    // The branches start inside the trunk, which hides their blunt ends: at y = 210 the trunk's
    // middle is near x = 79 and the first branch begins at 80.
    c.line(70, 330, 84, 150, 16, solid(bark));
    c.line(80, 210, 30, 170, 7, solid(bark));
    c.line(82, 190, 130, 150, 6, solid(bark));
    c.line(84, 160, 96, 120, 5, solid(bark));
    for (int k = 0; k < 9; ++k) {
        const float x = rnd.range(140, W - 40), y = rnd.range(318, 392);
        c.fillEllipse(x, y, 18, 7, solid(Rgba::hex(0x6DBE45)));
        // The notch in the pad is no real cut but a wedge painted in a green that lies between the
        // two colours of the water.
        c.fillPolygon({{x, y}, {x + 18, y - 2}, {x + 16, y + 4}}, solid(Rgba::hex(0x4E6A36)));
        if (k % 3 == 0) c.fillPolygon(starShape(x - 4, y - 4, 7, 3, 6), solid(Rgba::hex(0xF48FB1)));
    }
    // Twelve reeds on the right, from x = 560 to 714, are taller on average than those on the
    // left.
    for (float x = 560; x < 720; x += 14) reed(c, x + rnd.range(-4, 4), 350, rnd.range(70, 110));
    for (float x = 150; x < 230; x += 14) reed(c, x, 345, rnd.range(60, 90));
    for (int k = 0; k < 14; ++k) {
        const float x = rnd.range(0, W), y = rnd.range(120, 300);
        // A faint wide disc under a small bright one gives the glow. They come last, so they shine
        // in front of trees and reeds.
        c.fillCircle(x, y, 5, solid(Rgba(255, 250, 150, 70)));
        c.fillCircle(x, y, 2, solid(Rgba(255, 255, 200, 230)));
    }
    return c;
}

Canvas jungle() {
    Canvas c{int(W), int(H)};
    Lcg rnd(2);
    sky(c, {{0, Rgba::hex(0xBFE8A0)}, {1, Rgba::hex(0xF2F7C8)}});
    sun(c, 560, 90, 34, Rgba::hex(0xFFF59D));
    const Rgba greens[] = {Rgba::hex(0x7CC35A), Rgba::hex(0x4FA043), Rgba::hex(0x2F7D32)};
    for (int layer = 0; layer < 3; ++layer) {
        Canvas l{int(W), int(H)};
        // The three layers start at y = 200, 250 and 300 and grow darker as they come nearer.
        const float base = 200 + 50 * float(layer);
        for (float x = -20; x < W + 40; x += 46) {
            const float r = rnd.range(34, 52);
            l.fillCircle(x + rnd.range(-12, 12), base + rnd.range(-14, 10), r, solid(greens[layer]));
        }
        // Filling from the circles' centre line down to the foot leaves only the bumpy upper edge
        // of the foliage visible.
        l.fillRect(0, base, W, H - base, solid(greens[layer]));
        shadeBody(l, W / 2, base, 400, greens[layer], 0.3f);
        l.outline(2, greens[layer].shade(-0.4f));
        c.draw(l, 0, 0);
    }
    // Vines and big leaves hanging from the canopy.
    for (int k = 0; k < 9; ++k) {
        const float x = 30 + float(k) * 80 + rnd.range(-20, 20), len = rnd.range(90, 200);
        std::vector<Vec2> v{{x, 0}};
        addQuad(v, {x + 20, len * 0.5f}, {x - 5, len});
        c.strokePolyline(v, 3, solid(Rgba::hex(0x3E7B27)));
        for (int j = 1; j < 5; ++j) {
            // The highest index used is 8, so addQuad has to leave at least nine points in v when
            // called without a step count.
            const Vec2 p = v[size_t(j * 2)];
            c.fillEllipse(p.x + 6, p.y, 8, 4, solid(Rgba::hex(0x5FB346)), 0.6f);
        }
    }
    // Both palms lean inwards and have their foot at 360, below the ground strip's line at 340.
    // The strip drawn next therefore buries the lowest part of the trunks.
    palm(c, 60, 360, 230, 40);
    palm(c, 670, 360, 200, -35);
    groundStrip(c, 340, Rgba::hex(0x3E8E2F), Rgba::hex(0x2B5E1F));
    for (int k = 0; k < 12; ++k) {
        const float x = rnd.range(0, W);
        // Subtracting a negative lowers the outer leaves: the five stand at 348, 346, 344, 346 and
        // 348, tilted further the farther they are from the middle.
        for (int j = -2; j <= 2; ++j) c.fillEllipse(x + float(j) * 7, 344 - std::fabs(float(j)) * -2, 12, 4, solid(Rgba::hex(0x5BBF4A)), float(j) * 0.5f);
    }
    flowers(c, rnd, 350, 395, 10);
    return c;
}

Canvas water() {
    Canvas c{int(W), int(H)};
    Lcg rnd(3);
    sky(c, {{0, Rgba::hex(0x7FDBF5)}, {0.5f, Rgba::hex(0x2A9BD8)}, {1, Rgba::hex(0x125E9E)}});
    // Light shafts from the surface.
    for (int k = 0; k < 5; ++k) {
        const float x = 80 + float(k) * 140;
        // A shaft widens from 50 units at the surface to 90 at the bottom. Painted before rocks
        // and sand, it stays behind them.
        c.fillPolygon({{x, 0}, {x + 50, 0}, {x + 130, H}, {x + 40, H}}, solid(Rgba(255, 255, 255, 28)));
    }
    c.fillRect(0, 0, W, 14, solid(Rgba(255, 255, 255, 60)));
    // Distant rocks, then the sandy floor.
    hill(c, 300, 30, 1.f, 0.015f, Rgba::hex(0x2C6E9A), Rgba::hex(0x1D5580));
    groundStrip(c, 340, Rgba::hex(0xF2D59A), Rgba::hex(0xC9A56A), 6);
    for (int k = 0; k < 10; ++k) c.fillEllipse(rnd.range(0, W), rnd.range(355, 395), rnd.range(5, 12), rnd.range(3, 5), solid(Rgba::hex(0xB08850)));
    const Rgba weeds[] = {Rgba::hex(0x2E9D3A), Rgba::hex(0x66BB6A), Rgba::hex(0x1B7D3A)};
    // The roots at 352 lie below the strip's line at 340, so the plants must follow groundStrip to
    // be seen growing out of the sand.
    for (int k = 0; k < 12; ++k) seaweed(c, rnd.range(0, W), 352, rnd.range(60, 140), weeds[k % 3]);
    // Coral.
    for (float x : {140.f, 520.f}) {
        const Rgba coral = Rgba::hex(x < 300 ? 0xFF7F6B : 0xFF6FB5);
        // The arms begin on the stem or at the end of an earlier arm, so the strokes join into one
        // branching shape.
        c.line(x, 350, x, 300, 9, solid(coral));
        c.line(x, 320, x - 22, 290, 7, solid(coral));
        c.line(x, 315, x + 24, 282, 7, solid(coral));
        c.line(x - 22, 290, x - 26, 272, 6, solid(coral));
        c.line(x + 24, 282, x + 30, 266, 6, solid(coral));
    }
    for (int k = 0; k < 26; ++k) {
        const float x = rnd.range(0, W), y = rnd.range(20, 330), r = rnd.range(2, 7);
        c.strokeCircle(x, y, r, 1.5f, solid(Rgba(255, 255, 255, 150)));
        // A glint up and to the left, scaled with the bubble's radius, makes the ring look round.
        c.fillCircle(x - r * 0.3f, y - r * 0.3f, r * 0.3f, solid(Rgba(255, 255, 255, 180)));
    }
    return c;
}

Canvas desert() {
    Canvas c{int(W), int(H)};
    Lcg rnd(4);
    sky(c, {{0, Rgba::hex(0x7EC8F0)}, {0.55f, Rgba::hex(0xFFE2A8)}, {1, Rgba::hex(0xFFC27A)}});
    sun(c, 600, 100, 40, Rgba::hex(0xFFE066));
    // A mesa on the horizon.
    c.fillPolygon({{60, 250}, {90, 190}, {230, 190}, {260, 250}}, solid(Rgba::hex(0xD98C5F)));
    c.fillRect(90, 190, 140, 8, solid(Rgba::hex(0xE8A77A)));
    hill(c, 270, 20, 0.3f, 0.012f, Rgba::hex(0xF5C77E), Rgba::hex(0xE8AE62));
    hill(c, 320, 26, 2.1f, 0.01f, Rgba::hex(0xF7D08A), Rgba::hex(0xE9B46A));
    // The two large cacti have their feet at or below 350 and are sunk into the strip drawn after
    // them. The small one at 300 stands higher up and so reads as farther away.
    cactus(c, 110, 352, 130);
    cactus(c, 640, 350, 100);
    cactus(c, 420, 300, 46);
    groundStrip(c, 345, Rgba::hex(0xF9DC9C), Rgba::hex(0xE5B470));
    for (int k = 0; k < 8; ++k) {
        const float x = rnd.range(0, W), y = rnd.range(355, 392), r = rnd.range(6, 12);
        c.fillEllipse(x, y, r, r * 0.6f, solid(Rgba::hex(0xB8865A)));
        c.fillEllipse(x - r * 0.2f, y - r * 0.2f, r * 0.5f, r * 0.25f, solid(Rgba::hex(0xD6A97C)));
    }
    return c;
}

Canvas beach() {
    Canvas c{int(W), int(H)};
    Lcg rnd(5);
    sky(c, {{0, Rgba::hex(0x4FB3F0)}, {1, Rgba::hex(0xCDEFFF)}});
    sun(c, 120, 80, 30, Rgba::hex(0xFFF176));
    cloud(c, 330, 90, 1.1f);
    cloud(c, 560, 140, 0.8f);
    // The sea with lines of surf.
    c.fillRect(0, 220, W, 110, linearGradient(0, 220, Rgba::hex(0x1E88E5), 0, 330, Rgba::hex(0x4DD0E1)));
    for (int k = 0; k < 8; ++k) {
        const float y = 235 + float(k) * 12;
        c.fillRect(rnd.range(0, W - 140), y, rnd.range(60, 160), 2.5f, solid(Rgba(255, 255, 255, 120)));
    }
    // White foam fills everything from about 318 down, and the sand drawn next at 325 covers all
    // but a narrow band. The two edges have different waves, so the surf varies in width.
    c.fillPolygon(ridge(318, 6, 0.7f, 0.05f), solid(Rgba(255, 255, 255, 220)));
    groundStrip(c, 325, Rgba::hex(0xFBE3A6), Rgba::hex(0xEBC57E), 5);
    palm(c, 620, 360, 250, -60);
    // A beach umbrella.
    c.line(200, 372, 214, 262, 4, solid(Rgba::hex(0x8D6E63)));
    for (int k = 0; k < 5; ++k) {
        // Five panels of 36 degrees run from pi to 2 pi, which is the upper half because y points
        // down. They meet at (214, 262), the tip of the pole. Red takes the even panels and so
        // both outer ones.
        const float a0 = kPi + float(k) * kPi / 5, a1 = a0 + kPi / 5;
        c.fillPolygon({{214, 262}, {214 + 70 * std::cos(a0), 262 + 30 * std::sin(a0)}, {214 + 70 * std::cos(a1), 262 + 30 * std::sin(a1)}},
                      solid(k % 2 ? Rgba::hex(0xFFFFFF) : Rgba::hex(0xE53935)));
    }
    for (int k = 0; k < 5; ++k) {
        const float x = rnd.range(30, W - 30), y = rnd.range(360, 392);
        if (k % 2)
            c.fillPolygon(starShape(x, y, 8, 4, 5), solid(Rgba::hex(0xFF8A65)));
        else
            c.fillEllipse(x, y, 7, 5, solid(Rgba::hex(0xFFF3E0)));
    }
    return c;
}

Canvas tree() {
    Canvas c{int(W), int(H)};
    Lcg rnd(6);
    sky(c, {{0, Rgba::hex(0x8ED6F5)}, {1, Rgba::hex(0xE3F6E0)}});
    hill(c, 290, 20, 1.4f, 0.02f, Rgba::hex(0x9ED37F), Rgba::hex(0x7DBE62));
    for (float x = 30; x < W; x += 90) roundTree(c, x + rnd.range(-20, 20), 300, rnd.range(90, 120), Rgba::hex(0x73B85A));
    // Two great trunks framing the scene, with a canopy across the top.
    const Rgba bark = Rgba::hex(0x7A4E2A);
    for (float x : {40.f, 680.f}) {
        c.fillPolygon({{x - 44, H}, {x + 44, H}, {x + 26, 0}, {x - 26, 0}}, linearGradient(x - 40, 0, bark.shade(0.2f), x + 40, 0, bark.shade(-0.3f)));
        // The bark marks sit in three columns, 12 units apart, and move 50 down with each step,
        // staying well inside the trunk's narrowest half-width of 26.
        for (int k = 0; k < 6; ++k) c.line(x - 14 + float(k % 3) * 12, 60 + float(k) * 50, x - 10 + float(k % 3) * 12, 90 + float(k) * 50, 2, solid(bark.shade(-0.45f)));
    }
    Canvas canopy{int(W), int(H)};
    // Centres are 40 apart and the radius is at least 40, so neighbouring circles overlap and the
    // sky cannot show between them. The row starts and ends outside the picture to cover its
    // corners.
    for (float x = -30; x < W + 30; x += 40) canopy.fillCircle(x, rnd.range(10, 40), rnd.range(40, 58), solid(Rgba::hex(0x3E9B3A)));
    shadeBody(canopy, W / 2, 0, 360, Rgba::hex(0x3E9B3A), 0.5f);
    canopy.outline(2, Rgba::hex(0x1F5A22));
    c.draw(canopy, 0, 0);
    // A rope swing.
    c.line(300, 40, 300, 230, 2, solid(Rgba::hex(0xC8A06A)));
    c.line(380, 40, 380, 230, 2, solid(Rgba::hex(0xC8A06A)));
    // The seat starts 4 units above the ropes' ends and sticks out 10 on both sides, so it hides
    // where they stop.
    c.fillRoundRect(290, 226, 100, 10, 4, solid(Rgba::hex(0x8D5A2B)));
    groundStrip(c, 340, Rgba::hex(0x76C150), Rgba::hex(0x4E9A34));
    grassTufts(c, rnd, 350, 398, 40, Rgba::hex(0x3F8A2A));
    mushroom(c, 120, 372, 1.2f);
    mushroom(c, 600, 380, 1.f);
    return c;
}

Canvas african() {
    Canvas c{int(W), int(H)};
    Lcg rnd(7);
    sky(c, {{0, Rgba::hex(0x6A4C93)}, {0.45f, Rgba::hex(0xF28C48)}, {0.75f, Rgba::hex(0xFFC25E)}, {1, Rgba::hex(0xFFD98A)}});
    // The sun's lower edge would be at 310, but the hill painted next, around y = 275, hides it,
    // which makes the sun stand on the horizon.
    sun(c, 380, 240, 70, Rgba::hex(0xFFE08A));
    hill(c, 275, 18, 0.8f, 0.01f, Rgba::hex(0xB4634A), Rgba::hex(0x9E5240));
    const Rgba shadow = Rgba::hex(0x4A2A2A);
    // Smaller trees have higher feet, 300, 296 and 290, which suggests distance. The strip at 318
    // stays clear of them.
    acacia(c, 150, 300, 150, shadow);
    acacia(c, 560, 296, 110, shadow);
    acacia(c, 660, 290, 60, shadow);
    // Birds against the sky.
    for (int k = 0; k < 5; ++k) {
        const float x = 420 + float(k) * 30 + rnd.range(-8, 8), y = 80 + rnd.range(-20, 20);
        std::vector<Vec2> b{{x - 8, y}};
        // Two arcs joined at the body make a bird 16 units wide with both wings raised.
        addQuad(b, {x - 4, y - 5}, {x, y});
        addQuad(b, {x + 4, y - 5}, {x + 8, y});
        c.strokePolyline(b, 1.8f, solid(shadow));
    }
    groundStrip(c, 318, Rgba::hex(0xE0B454), Rgba::hex(0xB9883A), 6);
    for (int k = 0; k < 90; ++k) {
        const float x = rnd.range(0, W), y = rnd.range(322, 398), h = rnd.range(10, 22);
        // Roots start at 322 and blades are up to 22 tall, so some rise past the strip's edge and
        // break its line.
        c.line(x, y, x + rnd.range(-4, 4), y - h, 1.6f, solid(Rgba::hex(0xC59A3E)));
    }
    return c;
}

Canvas grassland() {
    Canvas c{int(W), int(H)};
    Lcg rnd(8);
    sky(c, {{0, Rgba::hex(0x48A9F0)}, {1, Rgba::hex(0xD6F0FF)}});
    sun(c, 620, 70, 32, Rgba::hex(0xFFF176));
    cloud(c, 130, 100, 1.2f);
    cloud(c, 420, 70, 0.9f);
    cloud(c, 560, 170, 0.6f, 220);
    hill(c, 250, 30, 0.2f, 0.011f, Rgba::hex(0x9CD67A), Rgba::hex(0x86C465));
    hill(c, 295, 26, 2.4f, 0.014f, Rgba::hex(0x7CC653), Rgba::hex(0x62AE40));
    roundTree(c, 90, 270, 110, Rgba::hex(0x4FA043));
    roundTree(c, 610, 280, 80, Rgba::hex(0x4FA043));
    // The posts' feet at 332 are close to the strip's line at 330, so the strip has to come
    // afterwards for the fence to look planted.
    fence(c, 380, 700, 332);
    groundStrip(c, 330, Rgba::hex(0x6CC04A), Rgba::hex(0x4A9A32));
    // Fifty tufts use up 150 numbers before the flowers are placed, so another count here
    // rearranges the flowers too.
    grassTufts(c, rnd, 340, 398, 50, Rgba::hex(0x3F8A2A));
    flowers(c, rnd, 340, 395, 24);
    return c;
}

Canvas artic() {
    Canvas c{int(W), int(H)};
    Lcg rnd(9);
    sky(c, {{0, Rgba::hex(0x0E2A5A)}, {0.6f, Rgba::hex(0x3E77B8)}, {1, Rgba::hex(0xA9D2F0)}});
    // Aurora ribbons.
    for (int k = 0; k < 3; ++k) {
        std::vector<Vec2> a;
        for (int i = 0; i <= 40; ++i) {
            const float x = W * float(i) / 40;
            a.push_back({x, 70 + float(k) * 22 + 24 * std::sin(x * 0.012f + float(k))});
        }
        // Every ribbon is blurred on a layer of its own; blurring the picture itself would soften
        // the sky and the ribbons already there.
        Canvas l{int(W), int(H)};
        l.strokePolyline(a, 14, solid(k == 1 ? Rgba::hex(0x8CFFC8, 150) : Rgba::hex(0x5CE0A0, 110)));
        l.blur(8);
        c.draw(l, 0, 0);
    }
    for (int k = 0; k < 40; ++k) c.fillCircle(rnd.range(0, W), rnd.range(0, 150), rnd.range(0.8f, 1.8f), solid(Rgba(255, 255, 255, 200)));
    c.fillRect(0, 250, W, 150, linearGradient(0, 250, Rgba::hex(0x1C5C9A), 0, 400, Rgba::hex(0x0F3F73)));
    // The feet at 262 and 258 lie just below the sea's upper edge at 250, so the bergs stand in
    // the water and not on the horizon.
    iceberg(c, 160, 262, 200, 110);
    iceberg(c, 560, 258, 140, 70);
    for (int k = 0; k < 5; ++k) c.fillRect(rnd.range(0, W - 100), rnd.range(265, 300), rnd.range(40, 100), 2, solid(Rgba(255, 255, 255, 70)));
    groundStrip(c, 320, Rgba::hex(0xF4FBFF), Rgba::hex(0xC2E0F2), 7);
    for (int k = 0; k < 6; ++k) c.fillEllipse(rnd.range(0, W), rnd.range(350, 395), rnd.range(20, 50), 3, solid(Rgba::hex(0xA8CDE6)));
    return c;
}

Canvas woodland() {
    Canvas c{int(W), int(H)};
    Lcg rnd(10);
    sky(c, {{0, Rgba::hex(0xF6C79A)}, {1, Rgba::hex(0xFBE9C6)}});
    hill(c, 250, 26, 0.4f, 0.013f, Rgba::hex(0xB9C98A), Rgba::hex(0xA2B575));
    // Trees pick from the four colours with int(range(0, 3.99)), which gives 0 to 3. Fallen leaves
    // use k % 3 and so leave out the green.
    const Rgba autumn[] = {Rgba::hex(0xE98B2A), Rgba::hex(0xD9552B), Rgba::hex(0xC9A227), Rgba::hex(0x7DA040)};
    for (float x = 10; x < W; x += 52) {
        // With steps of 52 the remainder goes 1, 2, 0 and repeats, so every third tree is a pine:
        // those at 114, 270, 426 and 582. Another start or step changes this rhythm.
        if (int(x) % 3 == 0)
            pine(c, x + rnd.range(-10, 10), 300, rnd.range(110, 150), Rgba::hex(0x2F6B3A), false);
        else
            roundTree(c, x + rnd.range(-10, 10), 305, rnd.range(100, 140), autumn[int(rnd.range(0, 3.99f))]);
    }
    groundStrip(c, 326, Rgba::hex(0x9AB456), Rgba::hex(0x6F8A38));
    // A winding path and fallen leaves.
    c.fillPolygon({{300, 400}, {420, 400}, {380, 326}, {350, 326}}, solid(Rgba::hex(0xC9A46A)));
    for (int k = 0; k < 30; ++k)
        c.fillEllipse(rnd.range(0, W), rnd.range(335, 398), 4, 2.2f, solid(autumn[k % 3]), rnd.range(0, 3));
    mushroom(c, 90, 370, 1.3f);
    mushroom(c, 110, 378, 0.9f);
    mushroom(c, 640, 372, 1.1f);
    return c;
}

Canvas snowland() {
    Canvas c{int(W), int(H)};
    Lcg rnd(11);
    sky(c, {{0, Rgba::hex(0x9CB8D8)}, {1, Rgba::hex(0xE6EEF7)}});
    hill(c, 240, 30, 0.9f, 0.012f, Rgba::hex(0xE9F1FA), Rgba::hex(0xCFDDEC));
    for (float x = 0; x < W; x += 48) pine(c, x + rnd.range(-10, 10), 280 + rnd.range(-6, 6), rnd.range(80, 120), Rgba::hex(0x2E6B5A), true);
    hill(c, 300, 18, 2.2f, 0.016f, Rgba::hex(0xF7FAFF), Rgba::hex(0xDCE7F3));
    // These two near pines reach below 340, so the last ground strip hides their feet.
    pine(c, 60, 360, 200, Rgba::hex(0x25604E), true);
    pine(c, 660, 350, 170, Rgba::hex(0x25604E), true);
    // A snowman.
    Canvas s{int(W), int(H)};
    s.fillCircle(560, 322, 26, solid(Rgba(252, 253, 255)));
    s.fillCircle(560, 282, 18, solid(Rgba(252, 253, 255)));
    shadeBody(s, 560, 300, 40, Rgba(240, 246, 255), 0.5f);
    s.outline(2, Rgba::hex(0x8FA8C8));
    c.draw(s, 0, 0);
    c.fillCircle(554, 278, 2.2f, solid(Rgba::hex(0x222222)));
    c.fillCircle(566, 278, 2.2f, solid(Rgba::hex(0x222222)));
    c.fillPolygon({{560, 284}, {576, 288}, {560, 289}}, solid(Rgba::hex(0xFF8A1C)));
    c.fillRoundRect(540, 294, 40, 7, 3, solid(Rgba::hex(0xE53935)));
    groundStrip(c, 340, Rgba::hex(0xFFFFFF), Rgba::hex(0xD6E4F2));
    // Snowflakes come last so that they fall in front of the whole scene.
    for (int k = 0; k < 70; ++k) c.fillCircle(rnd.range(0, W), rnd.range(0, 390), rnd.range(1.2f, 3.2f), solid(Rgba(255, 255, 255, 220)));
    return c;
}

// A softening veil at the picture's foot, so the scene melts into the soil under the board.
void foot(Canvas& c) {
    // Brown rises from clear to an alpha of 120 over the lowest 14 units. It has to be applied to
    // a finished landscape, since paint added later would cover it.
    c.fillRect(0, H - 14, W, 14, linearGradient(0, H - 14, Rgba(70, 40, 20, 0), 0, H, Rgba(70, 40, 20, 120)));
}

// ------------------------------------------------------------------ soil and bars

Canvas underEarth() {
    Canvas c(720, 1280);
    c.fillRect(0, 0, 720, 1280, linearGradient(0, 0, 0, 1280, {{0, Rgba::hex(0x9B6A3C)}, {0.5f, Rgba::hex(0x85552D)}, {1, Rgba::hex(0x5E3A1C)}}));
    Lcg rnd(21);
    // Faint strata and scattered pebbles.
    for (int k = 0; k < 9; ++k) {
        // The bands begin near y = 440 and follow every 95 units, each shifted by up to 20; the
        // ninth lies around 1200.
        const float y = 440 + float(k) * 95 + rnd.range(-20, 20);
        std::vector<Vec2> band;
        for (int i = 0; i <= 48; ++i) band.push_back({720.f * float(i) / 48, y + 10 * std::sin(float(i) * 0.5f + float(k))});
        // Dark and light bands take turns, and the low alpha of 30 keeps them faint against the
        // gradient.
        c.strokePolyline(band, rnd.range(8, 20), solid(Rgba(k % 2 ? 60 : 180, k % 2 ? 35 : 120, k % 2 ? 15 : 70, 30)));
    }
    for (int k = 0; k < 140; ++k) {
        const float x = rnd.range(0, 720), y = rnd.range(0, 1280), r = rnd.range(3, 10);
        c.fillEllipse(x, y, r, r * 0.7f, solid(Rgba::hex(0x6E4524, 150)), rnd.range(0, 3));
        c.fillEllipse(x - r * 0.2f, y - r * 0.25f, r * 0.5f, r * 0.3f, solid(Rgba::hex(0xB98A5A, 120)), rnd.range(0, 3));
    }
    for (int k = 0; k < 400; ++k) c.fillCircle(rnd.range(0, 720), rnd.range(0, 1280), rnd.range(0.8f, 1.8f), solid(Rgba(40, 20, 5, 60)));
    // Vignette at the sides keeps the eye on the board.
    c.fillRect(0, 0, 720, 1280, [](float x, float) {
        // d is 0 in the middle and 1 at the sides. Squaring it keeps the centre clear: halfway
        // out, at x = 180, the alpha is only 22, against 90 at the edge.
        const float d = std::fabs(x - 360) / 360;
        return Rgba(30, 15, 5, int(90 * d * d));
    });
    return c;
}

// A wooden board hanging from the top edge of the screen (only its lower corners show).
Canvas topBoard(int w, int h) {
    Canvas c(w, h);
    const Rgba wood = Rgba::hex(0x7A4A24);
    const float fw = float(w), fh = float(h);
    // The board starts 20 units above the canvas with a corner radius of 20, so its upper corners
    // are cut off. It ends at fh - 8, which is 72 for a height of 80, and leaves room below for
    // the shadow.
    c.fillRoundRect(4, -20, fw - 8, fh + 12, 20, linearGradient(0, 0, wood.shade(0.2f), 0, fh, wood.shade(-0.2f)));
    // Grain and sheen are held to the wood by atop mode. It is switched off before the strokes,
    // since the outer one straddles the board's edge and would lose its outer half.
    c.setAtop(true);
    // The width is the seed, so the boards of 250 and 360 get different grain.
    Lcg rnd{uint32_t(w)};
    for (int k = 0; k < 6; ++k) {
        const float y = rnd.range(8, fh - 14);
        c.line(rnd.range(10, fw * 0.3f), y, rnd.range(fw * 0.6f, fw - 10), y + rnd.range(-2, 2), 1.5f, solid(wood.shade(-0.35f).withAlpha(120)));
    }
    c.fillRect(0, fh - 16, fw, 4, solid(Rgba(255, 255, 255, 40)));
    c.setAtop(false);
    c.strokeRoundRect(9, -20, fw - 18, fh + 2, 16, 2, solid(Rgba::hex(0xD9A25E, 200)));
    c.strokeRoundRect(4, -20, fw - 8, fh + 12, 20, 2.5f, solid(Rgba::hex(0x3A1F0A)));
    // The shadow is added last, when wood and borders form the complete shape that casts it.
    c.dropShadow(0, 3, 5, Rgba(0, 0, 0, 110));
    return c;
}

Canvas statusBar() {
    Canvas c(720, 100);
    // From top to bottom: wood down to 86, with a light strip over its last 6 units, a dark edge
    // to 89 and a shadow that fades out at 100. The wood's alpha of 245 lets a trace of the
    // background through.
    c.fillRect(0, 0, 720, 86, linearGradient(0, 0, Rgba::hex(0x8A5529, 245), 0, 86, Rgba::hex(0x5E3416, 245)));
    c.fillRect(0, 80, 720, 6, solid(Rgba::hex(0xD9A25E)));
    c.fillRect(0, 86, 720, 3, solid(Rgba::hex(0x3A1F0A)));
    c.fillRect(0, 89, 720, 11, linearGradient(0, 89, Rgba(0, 0, 0, 90), 0, 100, Rgba(0, 0, 0, 0)));
    Lcg rnd(31);
    for (int k = 0; k < 8; ++k) {
        // Grain starts no lower than 72 and drifts by at most 2, so it stays clear of the light
        // strip at 80.
        const float y = rnd.range(8, 72);
        c.line(rnd.range(0, 300), y, rnd.range(400, 720), y + rnd.range(-2, 2), 1.5f, solid(Rgba(40, 20, 5, 60)));
    }
    return c;
}

}  // namespace

// Appends to jobs and paints nothing itself; a picture comes into being only when its job runs.
// The jobs share no changing state from here, as each builds its own canvas and generator.
void addSceneJobs(const std::string& outDir, std::vector<Job>& jobs) {
    using Maker = Canvas (*)();
    // The names become file names under Theme/, so altering a spelling here changes the path of
    // the picture written.
    const std::vector<std::pair<const char*, Maker>> themes = {
        {"swamp", swamp},   {"jungle", jungle},       {"water", water},  {"desert", desert},
        {"beach", beach},   {"tree", tree},           {"african", african}, {"grassland", grassland},
        {"artic", artic},   {"woodland", woodland},   {"snowland", snowland},
    };
    for (const auto& [name, make] : themes) {
        const std::string file = std::string("Theme/") + name + ".png";
        // name and make are structured bindings, which a C++17 lambda may not capture. The job
        // therefore holds plain copies, which also outlive this loop and the caller's outDir.
        const Maker m = make;
        jobs.push_back([outDir, file, m] {
            Canvas c = m();
            foot(c);
            return save(c, outDir, file);
        });
    }
    // Soil and bars skip foot(), which is measured for a landscape 400 units high.
    jobs.push_back([outDir] { return save(underEarth(), outDir, "under_earth.png"); });
    jobs.push_back([outDir] { return save(topBoard(250, 80), outDir, "barGame.png"); });
    jobs.push_back([outDir] { return save(topBoard(360, 80), outDir, "barGame2.png"); });
    jobs.push_back([outDir] { return save(statusBar(), outDir, "barStatus.png"); });
}

}  // namespace board
