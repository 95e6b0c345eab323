// The splash logo, the title view (background, title art and the animals around the
// home buttons) and the three credits frames.
#include "PicturesUiKit.h"

#include <cmath>
#include <string>

namespace uikit {
namespace {

const Rgba kWhite(255, 255, 255);
const Rgba kInk = Rgba::hex(0x2A1A14);

// The rows are canvas rows, not offsets within a shape, so several shapes filled with one such
// paint are shaded as a single body. A shape drawn on a shifted layer must subtract the layer's
// offset from both rows, as splash() does with 420 - ly.
Paint vertical(float y0, Rgba top, float y1, Rgba bottom) { return linearGradient(0, y0, top, 0, y1, bottom); }

// ---------------------------------------------------------------- the logo

// "Nomvale" in bouncing letters of many colours, optionally with three foods above them.
Canvas logo(float k, bool foods) {
    // k scales the canvas and nearly every length below together: 1 gives 640 x 300. A length
    // added here without k would look right at one size only.
    const int w = int(640 * k), h = int(300 * k);
    Canvas letters(w, h);
    // The letter count is fixed at seven: tones, widths, angles and lifts are indexed by letter
    // and the loops run to 7. A word of another length needs all of them changed together.
    const std::string word = "Nomvale";
    const Tone* tones[7] = {&kRed, &kOrange, &kYellow, &kGreen, &kCyan, &kBlue, &kPurple};
    // Letters overlap a little; the whole word keeps clear of the edges for its two rims.
    float size = 150 * k;
    float total = 0;
    float widths[7];
    // The first pass measures the word at the starting size and shrinks the size if the word is
    // wider than the room. The second measures again, so widths and total belong to the size the
    // letters are drawn at. With k = 1 the room is 640 - 60 = 580, which leaves 30 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        total = 0;
        for (int i = 0; i < 7; ++i) {
            // Each letter advances by 93% of its measured width; this is what makes neighbours
            // overlap. The total is summed from the same reduced widths, so the word still comes
            // out centred.
            widths[i] = Canvas::textWidth(word.substr(size_t(i), 1), size) * 0.93f;
            total += widths[i];
        }
        const float room = float(w) - 60 * k;
        if (total > room) size *= room / total;
    }
    float x = (float(w) - total) / 2;
    const float angles[7] = {-0.12f, 0.06f, -0.05f, 0.08f, -0.06f, 0.1f, -0.08f};
    const float lifts[7] = {0, -10, 6, -8, 4, -12, 2};
    for (int i = 0; i < 7; ++i) {
        // Each letter gets a square canvas of its own, 1.4 times the text size, so it can be
        // tilted about its middle without its corners being cut off.
        const int side = int(size * 1.4f);
        Canvas g(side, side);
        const Tone& t = *tones[i];
        gradientText(g, word.substr(size_t(i), 1), float(side) / 2, float(side) / 2, size, t.light.shade(0.3f), t.base, t.rim, 0, 0, 0, 0);
        // Rows grow downwards, so a negative lift raises the letter: -12 puts it 12 * k above the
        // common line at 0.6 of the height.
        letters.drawTransformed(g, x + widths[i] / 2, float(h) * 0.6f + lifts[i] * k, 1, angles[i]);
        x += widths[i];
    }
    // The rims are added once the letters are joined, so they follow the whole word and do not cut
    // between overlapping letters. The order matters: the white ring goes around the ink one, and
    // together they take 14 * k of the 30 * k margin.
    letters.outline(7 * k, kInk);
    letters.outline(7 * k, kWhite);
    // Foods on top of the letters, tucked behind the white ring.
    Canvas c(w, h);
    if (foods) {
        foodIcon(c, 0, float(w) * 0.22f, float(h) * 0.3f, 96 * k);
        foodIcon(c, 3, float(w) * 0.56f, float(h) * 0.27f, 88 * k);
        foodIcon(c, 2, float(w) * 0.84f, float(h) * 0.33f, 92 * k);
    }
    // The shadow comes after both rims, so it follows the outer ring, and before the letters are
    // laid over the foods, so it falls on them too.
    letters.dropShadow(0, 8 * k, 6 * k, Rgba(0, 0, 0, 110));
    c.draw(letters, 0, 0);
    // Shine on the letters.
    for (Vec2 p : {Vec2{0.12f, 0.42f}, Vec2{0.47f, 0.45f}, Vec2{0.72f, 0.4f}})
        c.fillPolygon(starShape(float(w) * p.x, float(h) * p.y, 16 * k, 4 * k, 4), solid(Rgba(255, 255, 255, 230)));
    return c;
}

// ---------------------------------------------------------------- cartoon animals

void eye(Canvas& c, float x, float y, float r, float lookX = 0.2f, float lookY = 0.1f) {
    // lookX and lookY move the pupil by fractions of r: r = 16 with a look of -0.3, 0.1 shifts it
    // 4.8 left and 1.6 down. The highlight is placed relative to the pupil, so it stays at its
    // upper left wherever the eye looks.
    c.fillEllipse(x, y, r * 0.82f, r, solid(kWhite));
    c.fillCircle(x + r * lookX, y + r * lookY, r * 0.55f, solid(Rgba::hex(0x1A1420)));
    c.fillCircle(x + r * lookX - r * 0.18f, y + r * lookY - r * 0.2f, r * 0.2f, solid(kWhite));
}

// x and y are the centre of the circle the mouth is cut from, not a point on the mouth.
void smile(Canvas& c, float x, float y, float r, float width) {
    c.strokePolyline(arcPoints(x, y, r, 0.2f * kPi, 0.8f * kPi, 14), width, solid(kInk));
}

// All lengths are fractions of r, so the same face serves the home bear at 92 and the splash bear
// at 118. The ears reach furthest: 0.72 + 0.34 = 1.06 r to each side and 1.04 r above the centre.
// They are drawn first so that the head covers their inner edges.
void bearFace(Canvas& c, float x, float y, float r) {
    const Paint fur = radialGradient(x - r * 0.3f, y - r * 0.4f, r * 1.6f, Rgba::hex(0xC8864A), Rgba::hex(0x8A4E22));
    for (int side = -1; side <= 1; side += 2) {
        c.fillCircle(x + float(side) * r * 0.72f, y - r * 0.7f, r * 0.34f, fur);
        c.fillCircle(x + float(side) * r * 0.72f, y - r * 0.7f, r * 0.18f, solid(Rgba::hex(0xF2B8A0)));
    }
    c.fillCircle(x, y, r, fur);
    c.fillEllipse(x, y + r * 0.38f, r * 0.46f, r * 0.34f, solid(Rgba::hex(0xF6DCB6)));
    eye(c, x - r * 0.36f, y - r * 0.12f, r * 0.17f);
    eye(c, x + r * 0.36f, y - r * 0.12f, r * 0.17f);
    c.fillEllipse(x, y + r * 0.22f, r * 0.15f, r * 0.1f, solid(Rgba::hex(0x3A2016)));
    smile(c, x, y + r * 0.24f, r * 0.2f, r * 0.05f);
    c.fillEllipse(x - r * 0.62f, y + r * 0.22f, r * 0.14f, r * 0.08f, solid(Rgba::hex(0xFF8A9A, 150)));
    c.fillEllipse(x + r * 0.62f, y + r * 0.22f, r * 0.14f, r * 0.08f, solid(Rgba::hex(0xFF8A9A, 150)));
}

// The rim must come before the shadow: in the other order the ink would be drawn around the shadow
// as well. Everything passed in gets one common rim, so parts that need separate rims must be
// outlined on layers beforehand.
Canvas finishAnimal(Canvas c) {
    c.outline(4, kInk);
    c.dropShadow(0, 6, 6, Rgba(0, 0, 0, 70));
    return c;
}

// Peeks in from the left edge: the picture is centred 50 points off screen, so only its right
// 190 points show.
Canvas bear() {
    // The picture's centre, column 240, lies 50 left of the screen edge, so the edge falls on
    // column 290. The face spans 380 - 92 = 288 to 472 and is therefore in view, while the left
    // part of the body stays hidden.
    Canvas c(480, 460);
    const Paint fur = vertical(180, Rgba::hex(0xB8763C), 440, Rgba::hex(0x7A421C));
    c.fillEllipse(340, 340, 124, 100, fur);
    c.fillEllipse(372, 356, 62, 56, solid(Rgba::hex(0xE8C498)));
    // A paw raised to wave.
    c.fillEllipse(452, 262, 34, 46, fur, 0.4f);
    c.fillEllipse(458, 250, 18, 22, solid(Rgba::hex(0xF2C8A8)), 0.4f);
    // The face comes last because its lower edge, at 205 + 92 = 297, overlaps the body, whose top
    // is at 240.
    bearFace(c, 380, 205, 92);
    return finishAnimal(c);
}

// Peeks in from the left edge: only the right half shows.
Canvas zebra() {
    Canvas c(360, 460);
    Canvas z(360, 460);
    const Paint white = vertical(60, Rgba::hex(0xFFFFFF), 340, Rgba::hex(0xDADDE6));
    // Neck, head and ears; stripes are painted over them.
    z.fillEllipse(150, 372, 120, 70, white);
    // The neck is a plain quadrilateral; the ellipses for the chest and head cover its ends, so no
    // corners show there.
    z.fillPolygon({{110, 370}, {196, 196}, {262, 190}, {252, 372}}, white);
    z.fillEllipse(270, 168, 62, 80, white, 0.25f);
    z.fillEllipse(238, 92, 15, 32, white, -0.35f);
    z.fillEllipse(292, 86, 15, 32, white, 0.3f);
    // From here paint lands only where the zebra is already painted. The stripes can therefore run
    // past the neck and face and are trimmed to the outline.
    z.setAtop(true);
    const Paint black = solid(Rgba::hex(0x1E1E26));
    for (int i = 0; i < 8; ++i) {
        const float y = 120 + float(i) * 38;
        z.strokePolyline(smoothCurve({{130, y + 34}, {205, y}, {270, y + 14}}, 8), 12, black);
    }
    for (int i = 0; i < 3; ++i) {
        const float y = 128 + float(i) * 30;
        z.strokePolyline(smoothCurve({{300, y - 6}, {325, y + 4}, {345, y - 2}}, 6), 9, black);
    }
    // This has to be switched off before the mane, whose tips stick out beyond the neck and would
    // otherwise be cut away.
    z.setAtop(false);
    // Mane along the back of the neck.
    std::vector<Vec2> mane{{204, 90}};
    // Each step adds an outer tip and then an inner notch 22 further right and 20 lower, which
    // gives the saw-toothed edge. As t goes from 0 to 1 the pairs move 40 left and 230 down along
    // the neck; the three points after the loop close the shape on its inner side.
    for (int i = 0; i < 7; ++i) {
        const float t = float(i) / 6.f;
        mane.push_back({196 - 40 * t - 14, 110 + 230 * t - 10});
        mane.push_back({204 - 40 * t, 120 + 230 * t});
    }
    mane.push_back({150, 330});
    mane.push_back({196, 330});
    mane.push_back({240, 100});
    z.fillPolygon(mane, black);
    // The muzzle, eyes and inner ears follow the stripes so that no stripe crosses them.
    z.fillEllipse(312, 226, 48, 38, vertical(190, Rgba::hex(0x6A6A78), 264, Rgba::hex(0x34343E)), 0.2f);
    z.fillEllipse(300, 222, 6, 9, solid(Rgba::hex(0x14141A)));
    z.fillEllipse(330, 228, 6, 9, solid(Rgba::hex(0x14141A)));
    smile(z, 316, 232, 14, 4);
    eye(z, 262, 150, 17, 0.3f, 0.1f);
    eye(z, 306, 146, 15, 0.3f, 0.1f);
    z.fillEllipse(238, 96, 6, 18, solid(Rgba::hex(0xF2B8C0)), -0.35f);
    z.fillEllipse(292, 90, 6, 18, solid(Rgba::hex(0xF2B8C0)), 0.3f);
    c.draw(z, 0, 0);
    return finishAnimal(c);
}

// Peeks in from the right edge: only the left half shows.
Canvas penguin() {
    // The visible half is columns 0 to 150, so both eyes (74 and 118) and the beak (48 to 92) are
    // placed inside it.
    Canvas c(300, 340);
    const Paint navy = radialGradient(70, 130, 200, Rgba::hex(0x4A5A80), Rgba::hex(0x1A2038));
    c.fillEllipse(24, 232, 24, 56, navy, 0.6f);  // flipper, waving
    c.fillEllipse(110, 210, 86, 116, navy);
    c.fillEllipse(92, 236, 60, 86, vertical(150, Rgba::hex(0xFFFFFF), 320, Rgba::hex(0xDCE4EE)));
    c.fillEllipse(96, 160, 62, 44, vertical(120, Rgba::hex(0xFFFFFF), 200, Rgba::hex(0xE8EEF4)));
    eye(c, 74, 150, 16, -0.3f, 0.1f);
    eye(c, 118, 150, 16, -0.3f, 0.1f);
    c.fillPolygon({{48, 180}, {92, 170}, {92, 192}}, vertical(168, Rgba::hex(0xFFC24A), 194, Rgba::hex(0xF07A10)));
    c.fillEllipse(58, 196, 12, 7, solid(Rgba::hex(0xFF8A9A, 160)));
    c.fillEllipse(134, 196, 12, 7, solid(Rgba::hex(0xFF8A9A, 160)));
    c.fillEllipse(78, 314, 30, 12, solid(Rgba::hex(0xF58A1A)));
    c.fillEllipse(140, 314, 30, 12, solid(Rgba::hex(0xF58A1A)));
    return finishAnimal(c);
}

// Stands in the bottom-left corner: only the upper right quarter shows.
Canvas flamingo() {
    Canvas c(240, 560);
    const Paint pink = vertical(40, Rgba::hex(0xFFB0CC), 300, Rgba::hex(0xF0609A));
    // The legs start at row 290, inside the body ellipse drawn after them, so their upper ends are
    // covered. They run to the last row, so no lower ends are seen either.
    c.line(150, 290, 150, 560, 9, solid(Rgba::hex(0xE8708A)));
    c.line(172, 290, 178, 560, 9, solid(Rgba::hex(0xE8708A)));
    c.fillEllipse(160, 258, 72, 44, pink, -0.15f);
    c.fillPolygon({{96, 250}, {70, 232}, {80, 262}, {66, 280}, {104, 274}}, solid(Rgba::hex(0xF0609A)));
    c.fillEllipse(166, 252, 42, 24, solid(Rgba::hex(0xE84A88)), -0.2f);
    c.strokePolyline(smoothCurve({{112, 240}, {96, 190}, {124, 140}, {134, 96}, {122, 62}}, 10), 24, pink);
    // The head follows the neck stroke and hides its blunt end at (122, 62).
    c.fillCircle(130, 58, 28, vertical(30, Rgba::hex(0xFFC0D6), 86, Rgba::hex(0xF77AAA)));
    c.fillPolygon(smoothLoop({{150, 48}, {184, 58}, {196, 84}, {186, 104}, {178, 84}, {152, 74}}, 6), solid(Rgba::hex(0xFFF0E0)));
    c.fillPolygon(smoothLoop({{186, 82}, {198, 90}, {188, 106}, {180, 92}}, 4), solid(Rgba::hex(0x2A1A20)));
    eye(c, 134, 50, 10, 0.3f, 0.05f);
    c.fillEllipse(116, 70, 9, 5, solid(Rgba::hex(0xFF6A8A, 170)));
    return finishAnimal(c);
}

// A dragonfly hovering upright, head up; its closed eyelids are painted here and the open eyes
// are the separate "eyes" overlay that blinks over them (102 points above the picture centre).
constexpr float kFlyHeadX = 118, kFlyHeadY = 48;

Canvas dragonfly() {
    Canvas c(240, 300);
    Canvas wings(240, 300);
    for (int side = -1; side <= 1; side += 2) {
        const float sx = float(side);
        // Both the offset and the angle are multiplied by sx. That mirrors the wing; with the
        // angle left alone, both sides would tilt the same way.
        wings.fillEllipse(kFlyHeadX + sx * 60, 96, 64, 20, solid(Rgba::hex(0xC8F2FF, 170)), sx * -0.18f);
        wings.fillEllipse(kFlyHeadX + sx * 54, 128, 56, 17, solid(Rgba::hex(0xB8E8FF, 170)), sx * 0.22f);
    }
    // The wings have a layer to themselves so that their thin blue rim does not run around the
    // body. The veins are drawn after the rim and so get no outline of their own.
    wings.outline(3, Rgba::hex(0x2A5A7A));
    for (int side = -1; side <= 1; side += 2) {
        const float sx = float(side);
        wings.line(kFlyHeadX + sx * 10, 96, kFlyHeadX + sx * 118, 86, 1.5f, solid(Rgba::hex(0x4A8AB0, 160)));
        wings.line(kFlyHeadX + sx * 10, 128, kFlyHeadX + sx * 104, 140, 1.5f, solid(Rgba::hex(0x4A8AB0, 160)));
        wings.fillCircle(kFlyHeadX + sx * 100, 90, 4, solid(Rgba(255, 255, 255, 200)));
    }
    c.draw(wings, 0, 0);
    Canvas body(240, 300);
    const Paint teal = linearGradient(kFlyHeadX - 20, 0, Rgba::hex(0x6AE8D0), kFlyHeadX + 20, 0, Rgba::hex(0x1A9AA8));
    for (int i = 0; i < 7; ++i) {
        // The tail segments are 17 apart but 22 high, so they overlap by 5 and leave no gaps.
        // Their half-width falls from 13 to 6.4 at the tip.
        const float y = 140 + float(i) * 17, r = 13 - float(i) * 1.1f;
        body.fillEllipse(kFlyHeadX, y, r, 11, teal);
    }
    body.fillEllipse(kFlyHeadX, 104, 22, 28, teal);
    body.line(kFlyHeadX - 10, 22, kFlyHeadX - 22, 6, 3, solid(kInk));
    body.line(kFlyHeadX + 10, 22, kFlyHeadX + 22, 6, 3, solid(kInk));
    // The head is drawn over the antennae, whose lower ends at row 22 lie just inside its circle.
    body.fillCircle(kFlyHeadX, kFlyHeadY + 4, 34, radialGradient(kFlyHeadX - 10, kFlyHeadY - 8, 44, Rgba::hex(0x9AF6E4), Rgba::hex(0x1AA0B0)));
    for (int side = -1; side <= 1; side += 2)
        body.strokePolyline(arcPoints(kFlyHeadX + float(side) * 18, kFlyHeadY, 10, 0.15f * kPi, 0.85f * kPi, 10), 3.5f, solid(kInk));
    smile(body, kFlyHeadX, kFlyHeadY + 12, 10, 3);
    body.outline(4, kInk);
    c.draw(body, 0, 0);
    // Only the shadow is added here: wings and body already carry rims of different colour and
    // width, and finishAnimal() would put a second ink rim around both.
    c.dropShadow(0, 6, 6, Rgba(0, 0, 0, 60));
    return c;
}

// The eyes are 18 to either side of the middle, the same spacing as the closed lids in
// dragonfly(), so change the two together. Each white, 15 x 17 in half-axes, is larger than the
// lid arc of radius 10 and hides it while the eyes are open.
Canvas dragonflyEyes() {
    Canvas c(92, 52);
    for (int side = -1; side <= 1; side += 2) {
        const float x = 46 + float(side) * 18;
        c.fillEllipse(x, 24, 15, 17, solid(kWhite));
        c.fillCircle(x + 2, 27, 8, solid(Rgba::hex(0x1A1420)));
        c.fillCircle(x - 1, 23, 3, solid(kWhite));
    }
    c.outline(3, kInk);
    return c;
}

// ---------------------------------------------------------------- backgrounds

void sunRays(Canvas& c, float cx, float cy, float length, int count, Rgba colour) {
    for (int i = 0; i < count; ++i) {
        // A ray fills the first half of each step and the second half stays empty: 18 rays are 10
        // degrees wide with gaps of 10 degrees. Neighbours meet only at the centre, so the
        // translucent colour does not build up. With a count of 0 the loop is skipped and nothing
        // is divided by it.
        const float a0 = float(i) * 2 * kPi / float(count), a1 = a0 + kPi / float(count);
        c.fillPolygon({{cx, cy}, {cx + length * std::cos(a0), cy + length * std::sin(a0)}, {cx + length * std::cos(a1), cy + length * std::sin(a1)}},
                      solid(colour));
    }
}

void softCloud(Canvas& c, float x, float y, float k) {
    // The puffs are painted opaque on a separate layer and faded together. Fading them one by one
    // would show a darker or lighter patch wherever two overlap.
    Canvas cl(c.width(), c.height());
    const float puffs[5][3] = {{-60, 10, 34}, {-20, -12, 44}, {30, -16, 40}, {68, 6, 30}, {10, 14, 36}};
    for (const auto& p : puffs) cl.fillCircle(x + p[0] * k, y + p[1] * k, p[2] * k, solid(kWhite));
    cl.fade(0.85f);
    c.draw(cl, 0, 0);
}

void meadowFlowers(Canvas& c, Rng& rng, float y0, float y1, int count) {
    const Rgba petals[4] = {kWhite, Rgba::hex(0xFF8AC8), Rgba::hex(0xFFE45A), Rgba::hex(0xB08AFF)};
    for (int i = 0; i < count; ++i) {
        const float x = rng.range(0, float(c.width())), y = rng.range(y0, y1);
        // Flowers grow from radius 2 at y0 to 6 at y1, so lower ones look nearer; halfway down
        // they measure 4. y1 must differ from y0, or this divides by zero.
        const float r = 2 + 4 * (y - y0) / (y1 - y0);
        for (int k = 0; k < 5; ++k) {
            const float a = float(k) * 2 * kPi / 5;
            c.fillCircle(x + r * std::cos(a), y + r * std::sin(a), r * 0.75f, solid(petals[i % 4]));
        }
        c.fillCircle(x, y, r * 0.6f, solid(Rgba::hex(0xFFC23A)));
    }
}

// The title view: sky and sun behind the title, rolling hills, a meadow for the buttons and a
// pond in the lower right where the dragonfly hovers.
Canvas homeBackground() {
    const int w = 720, h = 1280;
    Canvas c(w, h);
    c.fillRect(0, 0, float(w), 700, linearGradient(0, 0, 0, 700, {{0.f, Rgba::hex(0x3AA0F5)}, {0.7f, Rgba::hex(0x9ADCFF)}, {1.f, Rgba::hex(0xE0F6FF)}}));
    sunRays(c, 360, 340, 900, 18, Rgba(255, 255, 255, 28));
    c.fillCircle(360, 340, 260, radialGradient(360, 340, 260, Rgba::hex(0xFFF8D0, 150), Rgba::hex(0xFFF8D0, 0)));
    softCloud(c, 110, 130, 1.0f);
    softCloud(c, 600, 90, 0.8f);
    softCloud(c, 640, 560, 0.7f);
    softCloud(c, 90, 520, 0.6f);
    c.fillPolygon(smoothLoop({{-60, 720}, {-60, 600}, {120, 560}, {260, 610}, {420, 570}, {600, 620}, {780, 580}, {780, 720}}, 8),
                  vertical(560, Rgba::hex(0xA8D8A8), 700, Rgba::hex(0x86C08A)));
    // This hill also covers rows 700 to 740, between the end of the sky and the start of the
    // meadow. Like the other hills it runs from -60 to 780, which keeps the curve's rounded ends
    // outside the picture.
    c.fillPolygon(smoothLoop({{-60, 820}, {-60, 680}, {180, 640}, {380, 690}, {560, 650}, {780, 700}, {780, 820}}, 8),
                  vertical(640, Rgba::hex(0x9CE06A), 800, Rgba::hex(0x6CC04A)));
    c.fillRect(0, 740, float(w), float(h) - 740, vertical(740, Rgba::hex(0x8ADC5A), float(h), Rgba::hex(0x3E9B2E)));
    c.fillPolygon(smoothLoop({{-60, 900}, {-60, 760}, {200, 730}, {420, 770}, {780, 740}, {780, 900}}, 8),
                  vertical(730, Rgba::hex(0x9AE668), 900, Rgba::hex(0x8ADC5A)));
    // Distant trees on the hills.
    for (Vec2 p : {Vec2{70, 640}, Vec2{150, 620}, Vec2{640, 660}, Vec2{560, 645}}) {
        c.fillRect(p.x - 4, p.y, 8, 24, solid(Rgba::hex(0x7A5A3A)));
        c.fillCircle(p.x, p.y - 8, 22, radialGradient(p.x - 8, p.y - 16, 30, Rgba::hex(0x8AD86A), Rgba::hex(0x3A9A3A)));
    }
    // Pond with reeds.
    c.fillEllipse(560, 1090, 230, 78, solid(Rgba::hex(0x2E8A3A)));
    c.fillEllipse(560, 1094, 218, 68, vertical(1030, Rgba::hex(0x7AD8FF), 1160, Rgba::hex(0x2A8AD0)));
    c.fillEllipse(520, 1080, 90, 10, solid(Rgba(255, 255, 255, 90)));
    c.fillEllipse(640, 1110, 60, 7, solid(Rgba(255, 255, 255, 70)));
    for (Vec2 p : {Vec2{470, 1096}, Vec2{690, 1100}}) {
        c.fillEllipse(p.x, p.y, 30, 11, solid(Rgba::hex(0x3AB04A)));
        c.fillCircle(p.x + 8, p.y - 4, 6, solid(Rgba::hex(0xFF9AC8)));
    }
    for (int i = 0; i < 7; ++i) {
        const float x = 356 + float(i) * 12 + (i > 3 ? 330.f : 0.f), top = 990 + float(i % 3) * 16;
        c.line(x, 1060, x + 4, top, 4, solid(Rgba::hex(0x3A8A2A)));
        if (i % 2 == 0) c.fillRoundRect(x - 1, top + 6, 10, 30, 5, solid(Rgba::hex(0x8A5A2A)));
    }
    // The fixed seed gives the same meadow on every run. Both patches draw from one generator, so
    // changing the first count also moves the flowers of the second. The first patch ends at row
    // 1000 because a flower there reaches about 10 further down, just short of the pond's top at
    // 1012.
    Rng rng(17);
    meadowFlowers(c, rng, 760, 1000, 70);
    meadowFlowers(c, rng, 1150, 1270, 30);
    return c;
}

// ---------------------------------------------------------------- splash

Canvas splash() {
    const int w = 720, h = 1280;
    Canvas c(w, h);
    c.fillRect(0, 0, float(w), float(h), radialGradient(360, 560, 900, Rgba::hex(0xFFE98A), Rgba::hex(0xFF8A2A)));
    sunRays(c, 360, 560, 1100, 20, Rgba(255, 255, 255, 36));
    // Foods around the logo.
    const float spots[8][3] = {{110, 240, 0}, {610, 230, 1}, {70, 880, 3}, {650, 860, 4}, {160, 1010, 5}, {560, 1020, 2}, {360, 160, 6}, {360, 960, 0}};
    // The third number of a spot is the food's index, stored as a float beside the position.
    for (const auto& s : spots) foodIcon(c, int(s[2]), s[0], s[1], 100);
    // A happy bear hugging an apple, above the name (drawn on a layer around it only).
    const int lx = 170, ly = 230;
    // Positions on this layer are page positions minus lx and ly: 360 - 170 = 190 is the layer's
    // middle. The bear needs a layer because the page behind it is already filled, and an outline
    // there would not follow the bear.
    Canvas bearLayer(380, 440);
    const Paint fur = vertical(420 - ly, Rgba::hex(0xB8763C), 640 - ly, Rgba::hex(0x7A421C));
    bearLayer.fillEllipse(360 - lx, 540 - ly, 140, 104, fur);
    bearLayer.fillEllipse(360 - lx, 566 - ly, 84, 66, solid(Rgba::hex(0xF0D2A8)));
    bearFace(bearLayer, 360 - lx, 380 - ly, 118);
    // The bear is outlined before the apple is added, and the arms go on last with their own rim.
    // This order puts the apple in front of the belly and the paws in front of the apple.
    bearLayer.outline(5, kInk);
    foodIcon(bearLayer, 0, 360 - lx, 552 - ly, 120);
    Canvas arms(380, 440);
    arms.fillEllipse(282 - lx, 548 - ly, 44, 30, fur, 0.5f);
    arms.fillEllipse(438 - lx, 548 - ly, 44, 30, fur, -0.5f);
    arms.outline(5, kInk);
    bearLayer.draw(arms, 0, 0);
    c.draw(bearLayer, lx, ly);
    const Canvas name = logo(1.05f, false);
    // The name is drawn after the bear because it starts at row 560 while the body reaches down to
    // 644; where they meet, the letters stay on top.
    c.draw(name, (w - name.width()) / 2, 560);
    // The studio line.
    c.fillRoundRect(190, 1120, 340, 76, 38, solid(Rgba::hex(0x3A1A50, 210)));
    c.strokeRoundRect(190, 1120, 340, 76, 38, 3, solid(Rgba(255, 255, 255, 160)));
    // The text is centred on 380, 20 right of the pill's middle at 190 + 340 / 2 = 360, which
    // leaves the left end free for the quill at 228 to 262.
    outlinedText(c, "Quillbyte", 380, 1158, 44, kWhite, Rgba::hex(0x1A0A2A), 3, 260, 2);
    // A little quill next to the studio name.
    c.fillPolygon(smoothLoop({{232, 1180}, {236, 1150}, {252, 1128}, {262, 1132}, {250, 1160}}, 6), solid(kWhite));
    c.line(228, 1186, 240, 1164, 3, solid(kWhite));
    return c;
}

// ---------------------------------------------------------------- credits

// The page itself, shared by the three frames.
Canvas creditsPage() {
    // The area around the panel stays transparent and the panel itself is slightly translucent, so
    // the stars that creditsFrame() paints first remain visible.
    Canvas c(720, 880);
    panelBody(c, 40, 30, 640, 820, 40, Rgba::hex(0xFFE07A), Rgba::hex(0xE08A1A), Rgba::hex(0x4E3C92, 235), Rgba::hex(0x2A1E5E, 235), 16);
    gradientText(c, "Credits", 360, 104, 74, Rgba::hex(0xFFF27A), Rgba::hex(0xF5A300), Rgba::hex(0x6A2A00), 7, 5, 500, 5);
    struct Line {
        const char* text;
        float y, size;
        Rgba colour;
    };
    const Rgba gold = Rgba::hex(0xFFE45A), soft = Rgba::hex(0xF2EEFF);
    // Each heading sits 42 above its text and 64 below the previous block. The last line at 710
    // leaves room for the foods, whose hop lifts them from 782 to 764.
    const Line lines[] = {
        {"Nomvale", 190, 50, kWhite},
        {"A game by Quillbyte", 238, 32, soft},
        {"Programming", 314, 36, gold},
        {"The Quillbyte code crew", 356, 30, soft},
        {"Art and Animation", 420, 36, gold},
        {"The Quillbyte art studio", 462, 30, soft},
        {"Sound and Music", 526, 36, gold},
        {"The Quillbyte sound lab", 568, 30, soft},
        {"Special Thanks", 632, 36, gold},
        {"Every player who feeds", 674, 30, soft},
        {"a hungry animal", 710, 30, soft},
    };
    for (const Line& l : lines) outlinedText(c, l.text, 360, l.y, l.size, l.colour, Rgba::hex(0x140A30), 3, 540, 2);
    return c;
}

// Three frames of the same page; only the twinkles and the hopping foods move.
Canvas creditsFrame(int frame) {
    // The language runs this initialisation once even if several threads arrive together, and the
    // page is only read afterwards. Nothing that depends on frame belongs in creditsPage().
    static const Canvas page = creditsPage();  // built once, whichever frame asks first
    const int w = 720, h = 880;
    Canvas c(w, h);
    c.fillRect(0, 0, float(w), float(h), vertical(0, Rgba::hex(0x3A2A8A), float(h), Rgba::hex(0x1A1040)));
    // The generator restarts from the same seed for each frame, so every star keeps its place. The
    // number of values drawn per star must not depend on frame, or the stars after it would jump.
    Rng rng(41);
    for (int i = 0; i < 70; ++i) {
        const float x = rng.range(0, float(w)), y = rng.range(0, float(h)), r = rng.range(1.5f, 4.5f);
        // The phase picks the one frame of 0, 1 and 2 in which this star is large and bright; in
        // the other two it is small and dim.
        const int phase = int(rng.range(0, 3));
        const int alpha = phase == frame ? 255 : 110;
        c.fillPolygon(starShape(x, y, r * (phase == frame ? 2.2f : 1.4f), r * 0.4f, 4), solid(Rgba(255, 255, 230, alpha)));
    }
    c.draw(page, 0, 0);
    const int kinds[5] = {0, 2, 3, 4, 1};
    for (int i = 0; i < 5; ++i) {
        // Foods 0 and 3 hop in frame 0, 1 and 4 in frame 1, and 2 in frame 2, so the hop travels
        // along the row.
        const float hop = (i % 3 == frame) ? -18.f : 0.f;
        foodIcon(c, kinds[i], 170 + float(i) * 95, 782 + hop, 62);
    }
    // The left heart swells in frame 1 and the right one in frame 2; in frame 0 both are at rest.
    heartIcon(c, 86, 104, 50 + (frame == 1 ? 8.f : 0.f));
    heartIcon(c, 634, 104, 50 + (frame == 2 ? 8.f : 0.f));
    return c;
}

}  // namespace

// Nothing is drawn here; each job keeps a function that generateUiPictures() calls later. The
// extension chooses the format there: the .jpg pictures fill their whole canvas, while those that
// need a transparent surround are .png.
void addHomeJobs(std::vector<PictureJob>& jobs) {
    jobs.push_back({"Default.jpg", splash});
    jobs.push_back({"Home/BG.jpg", homeBackground});
    jobs.push_back({"Home/title.png", [] { return logo(1.0f, true); }});
    jobs.push_back({"Home/bear.png", bear});
    jobs.push_back({"Home/penguin.png", penguin});
    jobs.push_back({"Home/zebra.png", zebra});
    jobs.push_back({"Home/flamingo.png", flamingo});
    jobs.push_back({"Home/capung.png", dragonfly});
    jobs.push_back({"Home/eyes.png", dragonflyEyes});
    // f is captured by value because the loop variable is gone by the time the job runs. Frames
    // count from 0 but file names from 1, so frame 0 becomes credits01.jpg.
    for (int f = 0; f < 3; ++f) jobs.push_back({"credits/credits0" + std::to_string(f + 1) + ".jpg", [f] { return creditsFrame(f); }});
}

}  // namespace uikit
