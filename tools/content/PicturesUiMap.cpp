// The area map: 26 stacked hills (three pictures, odd hills flipped), their trees and
// rocks, the area letters, level buttons, locks, the arrow and the finish scene.
#include "PicturesUiKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace uikit {
namespace {

constexpr int kHillW = 820, kHillH = 828;
const Rgba kWhite(255, 255, 255);

// Level buttons on an even hill, in points from the hill centre with y up; odd hills show the
// same rows mirrored, and since their picture is flipped too the path below fits both.
const Vec2 kRows[8] = {{-232, -155}, {-210, -35}, {-32, 25}, {-150, 120}, {20, 160}, {-30, 268}, {100, 295}, {170, 364}};
// Where the path comes in (the last two buttons of the hill below) and goes out (the first two
// buttons of the hill above), in this hill's frame.
const Vec2 kPathLead{-50, -257}, kPathIn{-120, -188}, kPathOut{282, 392}, kPathTrail{260, 517};

Vec2 hillPoint(Vec2 p) { return {float(kHillW) / 2 + p.x, float(kHillH) / 2 - p.y}; }

Paint vertical(float y0, Rgba top, float y1, Rgba bottom) { return linearGradient(0, y0, top, 0, y1, bottom); }

struct HillStyle {
    Rgba top, bottom, rim, patchLight, patchDark;
    std::vector<Vec2> crest;  // control points in image coordinates, left to right
};

HillStyle hillStyle(int variant) {
    // The crest is high on the left, where the trees stand on it, and falls to the right, where
    // the hill behind shows through and the area letter sits on the slope.
    switch (variant) {
    case 0:
        return {Rgba::hex(0xA6E868), Rgba::hex(0x3E9B2E), Rgba::hex(0x23621A), Rgba::hex(0xC8F58A), Rgba::hex(0x2F8424),
                {{-10, 34}, {90, 14}, {200, 6}, {300, 12}, {370, 26}, {450, 66}, {560, 134}, {680, 196}, {830, 246}}};
    case 1:
        return {Rgba::hex(0xC4EA62), Rgba::hex(0x5E9F22), Rgba::hex(0x3A6412), Rgba::hex(0xE2F88E), Rgba::hex(0x4E8A18),
                {{-10, 24}, {110, 6}, {220, 14}, {330, 26}, {430, 72}, {550, 146}, {690, 212}, {830, 236}}};
    default:
        return {Rgba::hex(0x8FE08E), Rgba::hex(0x2F915A), Rgba::hex(0x1A5A36), Rgba::hex(0xB6F2B0), Rgba::hex(0x237A48),
                {{-10, 40}, {100, 18}, {210, 6}, {310, 10}, {410, 44}, {530, 112}, {670, 184}, {830, 256}}};
    }
}

float distanceToPolyline(const std::vector<Vec2>& pts, float x, float y) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
        const float ex = x - (a.x + t * dx), ey = y - (a.y + t * dy);
        best = std::min(best, std::sqrt(ex * ex + ey * ey));
    }
    return best;
}

void flower(Canvas& c, float x, float y, float r, Rgba petal) {
    for (int i = 0; i < 5; ++i) {
        const float a = float(i) * 2 * kPi / 5;
        c.fillCircle(x + r * std::cos(a), y + r * std::sin(a), r * 0.75f, solid(petal));
    }
    c.fillCircle(x, y, r * 0.6f, solid(Rgba::hex(0xFFD23A)));
}

// The level path: a sandy road with a brown rim and pebbles.
void road(Canvas& c, const std::vector<Vec2>& path) {
    c.strokePolyline(path, 50, solid(Rgba(0, 0, 0, 40)));
    c.strokePolyline(path, 44, solid(Rgba::hex(0x9A6A34)));
    c.strokePolyline(path, 34, solid(Rgba::hex(0xEED196)));
    float run = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const float dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
        run += std::sqrt(dx * dx + dy * dy);
        if (run >= 30) {
            run = 0;
            c.fillEllipse(path[i].x, path[i].y, 7, 4.5f, solid(Rgba::hex(0xFFF1C8)), std::atan2(dy, dx));
        }
    }
}

Canvas hill(int variant) {
    const HillStyle st = hillStyle(variant);
    std::vector<Vec2> crest = smoothCurve(st.crest, 14);
    std::vector<Vec2> shape = crest;
    shape.push_back({float(kHillW) + 10, float(kHillH) + 10});
    shape.push_back({-10, float(kHillH) + 10});

    Canvas c(kHillW, kHillH);
    // A soft shade just above the crest darkens the hill behind, so the layers read apart.
    // Where the crest runs close to the picture's top the shade fades out before the edge,
    // or the edge would cut it into a band with a straight top.
    Canvas shade(kHillW, kHillH);
    softShadow(shade, 18, [&](Canvas& l, float k) {
        std::vector<Vec2> lifted = crest;
        for (Vec2& p : lifted) p = {p.x * k, (p.y + 4) * k};
        l.strokePolyline(lifted, 36 * k, solid(Rgba::hex(0x0A3A10, 115)));
    });
    Canvas fadeIn(kHillW, kHillH);
    fadeIn.fillRect(0, 0, float(kHillW), 44, vertical(0, kWhite.withAlpha(0), 44, kWhite));
    fadeIn.fillRect(0, 44, float(kHillW), float(kHillH) - 44, solid(kWhite));
    shade.maskWith(fadeIn);
    c.draw(shade, 0, 0);
    Canvas land(kHillW, kHillH);
    land.fillPolygon(shape, vertical(0, st.top, float(kHillH), st.bottom));
    land.setAtop(true);
    Rng rng(uint32_t(variant) * 977 + 11);
    // Mown stripes and patches of lighter and darker grass.
    for (int i = 0; i < 9; ++i) {
        const float y = 90 + float(i) * 90, tilt = rng.range(-0.25f, 0.25f) * 300;
        land.fillPolygon(smoothLoop({{-20, y - tilt - 14}, {float(kHillW) / 2, y - 26}, {float(kHillW) + 20, y + tilt - 14},
                                     {float(kHillW) + 20, y + tilt + 14}, {float(kHillW) / 2, y + 26}, {-20, y - tilt + 14}},
                                    6),
                         solid(Rgba(255, 255, 255, 18)));
    }
    for (int i = 0; i < 46; ++i) {
        const bool light = rng.next() < 0.5f;
        land.fillEllipse(rng.range(0, float(kHillW)), rng.range(30, float(kHillH)), rng.range(30, 90), rng.range(10, 26),
                         solid((light ? st.patchLight : st.patchDark).withAlpha(light ? 70 : 55)), rng.range(-0.3f, 0.3f));
    }
    // A light grass rim along the crest.
    land.strokePolyline(crest, 30, solid(st.patchLight.withAlpha(120)));
    land.strokePolyline(crest, 12, solid(Rgba(255, 255, 255, 70)));

    // The level path, painted only where this hill is opaque: above the crest the hill behind
    // paints the same stretch of path.
    std::vector<Vec2> route{hillPoint(kPathLead), hillPoint(kPathIn)};
    for (const Vec2& r : kRows) route.push_back(hillPoint(r));
    route.push_back(hillPoint(kPathOut));
    route.push_back(hillPoint(kPathTrail));
    const std::vector<Vec2> path = smoothCurve(route, 14);
    road(land, path);
    // Grass tufts and flowers, kept off the path.
    const Rgba petals[4] = {Rgba(255, 255, 255), Rgba::hex(0xFF8AC8), Rgba::hex(0xFFE45A), Rgba::hex(0xB08AFF)};
    for (int i = 0; i < 140; ++i) {
        const float x = rng.range(8, float(kHillW) - 8), y = rng.range(40, float(kHillH) - 8);
        if (distanceToPolyline(path, x, y) < 40) continue;
        if (i % 3 == 0) {
            flower(land, x, y, rng.range(3.5f, 5.5f), petals[i % 4]);
        } else {
            const Paint g = solid(st.patchDark.withAlpha(150));
            land.line(x, y, x - 5, y - 11, 2.5f, g);
            land.line(x, y, x + 1, y - 13, 2.5f, g);
            land.line(x, y, x + 6, y - 10, 2.5f, g);
        }
    }
    land.fillRect(0, float(kHillH) - 120, float(kHillW), 120,
                  vertical(float(kHillH) - 120, Rgba(0, 0, 0, 0), float(kHillH), Rgba(0, 0, 0, 40)));
    land.setAtop(false);
    land.strokePolyline(crest, 5, solid(st.rim));
    c.draw(land, 0, 0);
    return c;
}

// ---------------------------------------------------------------- trees and rocks

Canvas finishWithRim(Canvas c, float rim, Rgba colour, float shadowDy) {
    c.outline(rim, colour);
    if (shadowDy > 0) c.dropShadow(0, shadowDy, 5, Rgba(0, 0, 0, 80));
    return c;
}

void blobCanopy(Canvas& c, const std::vector<Vec2>& centres, float r, Rgba light, Rgba dark) {
    for (const Vec2& p : centres) c.fillCircle(p.x, p.y, r, radialGradient(p.x - r * 0.4f, p.y - r * 0.5f, r * 1.6f, light, dark));
    for (const Vec2& p : centres) c.fillCircle(p.x - r * 0.35f, p.y - r * 0.35f, r * 0.22f, solid(Rgba(255, 255, 255, 60)));
}

void trunk(Canvas& c, float x, float top, float bottom, float w) {
    c.fillPolygon({{x - w * 0.4f, top}, {x + w * 0.4f, top}, {x + w * 0.6f, bottom}, {x - w * 0.6f, bottom}},
                  linearGradient(x - w, 0, Rgba::hex(0xA8713C), x + w, 0, Rgba::hex(0x6A4020)));
}

Canvas tree(int kind) {
    switch (kind) {
    case 0: {  // round leafy tree
        Canvas c(160, 220);
        trunk(c, 80, 110, 214, 26);
        blobCanopy(c, {{52, 92}, {108, 92}, {80, 58}, {80, 110}, {50, 60}, {112, 62}}, 40, Rgba::hex(0x9BEA5A), Rgba::hex(0x2E8A22));
        return finishWithRim(c, 4, Rgba::hex(0x1E4A12), 0);
    }
    case 1: {  // pine
        Canvas c(140, 230);
        trunk(c, 70, 170, 224, 22);
        for (int i = 0; i < 3; ++i) {
            const float top = 8 + float(i) * 46, w = 52 + float(i) * 12, bottom = top + 82;
            c.fillPolygon(smoothLoop({{70, top}, {70 + w * 0.5f, bottom - 30}, {70 + w, bottom}, {70, bottom - 8}, {70 - w, bottom},
                                      {70 - w * 0.5f, bottom - 30}},
                                     6),
                          vertical(top, Rgba::hex(0x6ED67A), bottom, Rgba::hex(0x1E7A44)));
        }
        return finishWithRim(c, 4, Rgba::hex(0x10401E), 0);
    }
    case 2: {  // apple tree
        Canvas c(160, 220);
        trunk(c, 80, 110, 214, 26);
        blobCanopy(c, {{50, 90}, {110, 90}, {80, 56}, {80, 104}}, 44, Rgba::hex(0x8EE060), Rgba::hex(0x2A8A2E));
        const Vec2 apples[6] = {{52, 70}, {96, 50}, {118, 96}, {70, 110}, {42, 104}, {100, 118}};
        for (const Vec2& a : apples) {
            c.fillCircle(a.x, a.y, 8, radialGradient(a.x - 3, a.y - 3, 10, Rgba::hex(0xFF8A7A), Rgba::hex(0xD01818)));
            c.fillCircle(a.x - 3, a.y - 3, 2.2f, solid(Rgba(255, 255, 255, 200)));
        }
        return finishWithRim(c, 4, Rgba::hex(0x1E4A12), 0);
    }
    case 3: {  // poplar: a tall stack of leaf clumps
        Canvas c(120, 230);
        trunk(c, 60, 150, 224, 20);
        blobCanopy(c, {{60, 150}, {44, 124}, {76, 124}, {48, 94}, {72, 92}, {52, 64}, {68, 62}, {60, 36}}, 26,
                   Rgba::hex(0xC2F070), Rgba::hex(0x3E962A));
        return finishWithRim(c, 4, Rgba::hex(0x24501A), 0);
    }
    case 4: {  // autumn tree
        Canvas c(160, 220);
        trunk(c, 80, 112, 214, 24);
        blobCanopy(c, {{48, 88}, {112, 88}, {80, 54}, {80, 100}, {56, 56}, {106, 58}}, 38, Rgba::hex(0xFFD25A), Rgba::hex(0xE0701A));
        return finishWithRim(c, 4, Rgba::hex(0x6A3008), 0);
    }
    default: {  // blossom tree
        Canvas c(160, 220);
        trunk(c, 80, 112, 214, 24);
        blobCanopy(c, {{50, 90}, {110, 90}, {80, 58}, {80, 104}, {54, 58}, {108, 60}}, 38, Rgba::hex(0xFFD6EC), Rgba::hex(0xE86AA8));
        Rng rng(5);
        for (int i = 0; i < 16; ++i) flower(c, rng.range(30, 130), rng.range(30, 125), 3.5f, Rgba(255, 255, 255));
        return finishWithRim(c, 4, Rgba::hex(0x7A2450), 0);
    }
    }
}

Canvas rock(int kind, bool small) {
    const float w = small ? 66 : 92, h = small ? 48 : 64;
    // The top rises 0.85 h above the rock's middle: the canvas leaves room for it and the
    // rim, and grows as much below, so the middle stays where the hill places the picture.
    Canvas c(int(w) + 14, 2 * int(std::ceil(h * 0.85f + 8)));
    const float x = float(c.width()) / 2, y = float(c.height()) / 2 + 2;
    Rng rng(uint32_t(kind) * 31 + (small ? 7 : 3));
    std::vector<Vec2> ctrl;
    for (int i = 0; i < 7; ++i) {
        const float a = kPi + float(i) * kPi / 6;  // the top half, left to right
        ctrl.push_back({x + (w / 2) * std::cos(a) * rng.range(0.85f, 1.0f), y + (h * 0.85f) * std::sin(a) * rng.range(0.7f, 1.0f)});
    }
    ctrl.push_back({x + w * 0.42f, y + h * 0.32f});
    ctrl.push_back({x - w * 0.42f, y + h * 0.32f});
    const std::vector<Vec2> shape = smoothLoop(ctrl, 6);
    const Rgba tones[3][2] = {{Rgba::hex(0xD8DCE2), Rgba::hex(0x7C8594)},
                              {Rgba::hex(0xE2D2BC), Rgba::hex(0x8E7A62)},
                              {Rgba::hex(0xCCD6DA), Rgba::hex(0x6E7E88)}};
    c.fillPolygon(shape, radialGradient(x - w * 0.2f, y - h * 0.5f, w * 0.9f, tones[kind][0], tones[kind][1]));
    c.setAtop(true);
    c.fillEllipse(x - w * 0.18f, y - h * 0.32f, w * 0.18f, h * 0.08f, solid(Rgba(255, 255, 255, 110)), -0.2f);
    if (small) c.fillEllipse(x + w * 0.1f, y - h * 0.45f, w * 0.3f, h * 0.14f, solid(Rgba::hex(0x6CC24A, 200)), 0.1f);
    c.line(x + w * 0.1f, y - h * 0.1f, x + w * 0.22f, y + h * 0.1f, 2, solid(Rgba(0, 0, 0, 60)));
    c.setAtop(false);
    // Grass at the foot so the rock sits in the hill.
    const Paint g = solid(Rgba::hex(0x3E9B2E));
    for (int i = 0; i < 7; ++i) {
        const float gx = x - w * 0.45f + float(i) * w * 0.15f, gy = y + h * 0.32f;
        c.line(gx, gy, gx - 4, gy - 9, 2.5f, g);
        c.line(gx, gy, gx + 3, gy - 10, 2.5f, g);
    }
    return finishWithRim(c, 3, Rgba::hex(0x2E333C), 2);
}

// ---------------------------------------------------------------- letters, buttons, markers

Canvas areaLetter(int index) {
    const Tone* tones[8] = {&kRed, &kOrange, &kYellow, &kGreen, &kCyan, &kBlue, &kPurple, &kPink};
    const Tone& t = *tones[index % 8];
    Canvas c(150, 170);
    const std::string letter(1, char('A' + index));
    gradientText(c, letter, 75, 82, 132, t.light, t.base, t.rim, 7, 5, 132, 6);
    return c;
}

Canvas levelButton(bool pressed) {
    Canvas c(88, 92);
    discBody(c, 2, 2, 84, kBlue, pressed);
    return c;
}

// A locked level: a stone face over the whole button, so the level number under it
// (set a little right of the button's centre) cannot show beside the padlock.
Canvas smallLock() {
    Canvas c(88, 92);
    const float x = 44, y = 45;
    c.fillCircle(x, y + 2, 40, solid(Rgba::hex(0x1E2A44)));
    c.fillCircle(x, y, 39, radialGradient(x - 12, y - 16, 52, Rgba::hex(0x9AA6BC), Rgba::hex(0x4E5A72)));
    c.strokeCircle(x, y, 38, 3, solid(Rgba::hex(0x2A344C)));
    c.fillEllipse(x - 12, y - 20, 16, 7, solid(Rgba(255, 255, 255, 70)), -0.4f);
    lockIcon(c, x, y + 1, 54);
    return c;
}

// The gate's lock stands on the disabled play button: a chained board as wide as the
// button hides it, and the padlock hangs in front.
Canvas bigLock() {
    Canvas c(340, 250);
    const float cx = 170, cy = 125;
    Canvas board(340, 250);
    board.fillRoundRect(cx - 162, cy - 64, 324, 128, 30, vertical(cy - 64, Rgba::hex(0xB07A46), cy + 64, Rgba::hex(0x6A4020)));
    board.setAtop(true);
    for (int i = 0; i < 3; ++i) board.fillRect(cx - 170, cy - 40 + float(i) * 40, 340, 3, solid(Rgba(60, 30, 10, 90)));
    board.setAtop(false);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 4; ++k) {
            const float lx = cx + float(side) * (150 - float(k) * 24), ly = cy - 30 + float(k) * 20;
            board.strokeEllipse(lx, ly, 13, 8, 5, solid(Rgba::hex(0xC8CED8)), float(side) * -0.6f);
        }
    board.outline(4, Rgba::hex(0x3A1E08));
    c.draw(board, 0, 0);
    c.fillCircle(cx, cy + 10, 96, radialGradient(cx, cy + 10, 96, Rgba::hex(0xFFF2A0, 120), Rgba::hex(0xFFF2A0, 0)));
    lockIcon(c, cx, cy - 4, 200);
    return c;
}

Canvas arrowMarker() {
    // Pointing down; the tip stays clear of the level number under it.
    Canvas l(120, 160);
    l.fillPolygon({{60, 132}, {110, 72}, {80, 72}, {80, 12}, {40, 12}, {40, 72}, {10, 72}},
                  vertical(12, Rgba::hex(0xFFD84A), 132, Rgba::hex(0xFF4A1A)));
    l.fillRoundRect(46, 18, 10, 52, 5, solid(Rgba(255, 255, 255, 130)));
    l.outline(5, Rgba(255, 255, 255));
    l.outline(3, Rgba::hex(0x7A1A00));
    l.dropShadow(0, 5, 4, Rgba(0, 0, 0, 90));
    return l;
}

Canvas cloud() {
    Canvas c(260, 140);
    const Vec2 puffs[6] = {{62, 88}, {108, 60}, {158, 52}, {204, 84}, {130, 96}, {90, 100}};
    const float radii[6] = {42, 50, 46, 40, 44, 38};
    Canvas body(260, 140);
    for (int i = 0; i < 6; ++i) body.fillCircle(puffs[i].x, puffs[i].y, radii[i], solid(Rgba(255, 255, 255)));
    body.setAtop(true);
    body.fillRect(0, 70, 260, 70, vertical(70, Rgba::hex(0xFFFFFF, 0), 138, Rgba::hex(0xB8D8F0)));
    body.setAtop(false);
    c.draw(body, 0, 0);
    c.glow(8, Rgba(255, 255, 255), 0.6f);
    return c;
}

Canvas gate() {
    Canvas c(330, 310);
    const float ground = 300;
    Canvas g(330, 310);
    // Wooden doors under a stone arch, with two towers and flags.
    g.fillRect(78, 110, 174, ground - 110, solid(Rgba::hex(0x5A3A1E)));
    std::vector<Vec2> doors = arcPoints(165, 130, 80, kPi, 2 * kPi, 24);
    doors.push_back({245, ground});
    doors.push_back({85, ground});
    g.fillPolygon(doors, linearGradient(85, 0, Rgba::hex(0xC88A4A), 245, 0, Rgba::hex(0x8A5526)));
    for (int i = 1; i < 6; ++i) g.line(85 + float(i) * 26.7f, 70, 85 + float(i) * 26.7f, ground, 3, solid(Rgba::hex(0x6A4020)));
    g.line(165, 52, 165, ground, 4, solid(Rgba::hex(0x4A2A10)));
    for (float y : {150.f, 250.f}) g.fillRect(85, y, 160, 12, solid(Rgba::hex(0x4A4E58)));
    g.fillCircle(150, 200, 7, solid(Rgba::hex(0xFFD23A)));
    g.fillCircle(180, 200, 7, solid(Rgba::hex(0xFFD23A)));
    g.strokePolyline(arcPoints(165, 130, 90, kPi, 2 * kPi, 28), 22, solid(Rgba::hex(0xB8BEC8)));
    for (int i = 0; i <= 6; ++i) {
        const float a = kPi + float(i) * kPi / 6;
        g.line(165 + 80 * std::cos(a), 130 + 80 * std::sin(a), 165 + 100 * std::cos(a), 130 + 100 * std::sin(a), 2, solid(Rgba::hex(0x7C8594)));
    }
    for (int side = -1; side <= 1; side += 2) {
        const float tx = 165 + float(side) * 122;
        g.fillRect(tx - 36, 90, 72, ground - 90, linearGradient(tx - 36, 0, Rgba::hex(0xD6DAE2), tx + 36, 0, Rgba::hex(0x8C94A2)));
        for (int k = 0; k < 3; ++k) g.fillRect(tx - 36 + float(k) * 28, 72, 16, 20, solid(Rgba::hex(0xC4CAD4)));
        for (float y : {140.f, 190.f, 240.f}) g.line(tx - 36, y, tx + 36, y, 2, solid(Rgba::hex(0x7C8594)));
        g.fillRoundRect(tx - 9, 120, 18, 30, 9, solid(Rgba::hex(0x3A2A20)));
        g.line(tx, 72, tx, 22, 4, solid(Rgba::hex(0x5A3A1E)));
        g.fillPolygon({{tx, 22}, {tx + float(side) * 44, 32}, {tx, 44}}, solid(side < 0 ? Rgba::hex(0xFF4A4A) : Rgba::hex(0x3AA8FF)));
    }
    g.fillPolygon(starShape(165, 28, 24, 11, 5), vertical(4, Rgba::hex(0xFFF27A), 52, Rgba::hex(0xF59A00)));
    g.outline(4, Rgba::hex(0x2A2E36));
    c.draw(g, 0, 0);
    return c;
}

// The finish scene above the last hill: sky, a rainbow over the gate and a meadow at its feet.
Canvas finishScene() {
    const int w = 720, h = 1160;
    const float horizon = 548;  // the gate stands 150 above the picture's centre, its base here
    Canvas c(w, h);
    c.fillRect(0, 0, float(w), float(h),
               linearGradient(0, 0, 0, horizon, {{0.f, Rgba::hex(0x3A8AF0)}, {0.6f, Rgba::hex(0x8AD0FF)}, {1.f, Rgba::hex(0xE6F8FF)}}));
    c.fillCircle(110, 170, 120, radialGradient(110, 170, 120, Rgba::hex(0xFFF8C0, 200), Rgba::hex(0xFFF8C0, 0)));
    c.fillCircle(110, 170, 52, radialGradient(100, 160, 60, Rgba::hex(0xFFFFF0), Rgba::hex(0xFFE45A)));
    const Rgba bands[6] = {Rgba::hex(0xFF4A4A), Rgba::hex(0xFF9A1A), Rgba::hex(0xFFE03A),
                           Rgba::hex(0x4CD04A), Rgba::hex(0x3AA8FF), Rgba::hex(0xA85AFF)};
    Canvas rainbow(w, h);
    for (int i = 0; i < 6; ++i)
        rainbow.strokePolyline(arcPoints(360, horizon + 40, 330 - float(i) * 16, kPi, 2 * kPi, 64), 17, solid(bands[i]));
    rainbow.fade(0.55f);
    c.draw(rainbow, 0, 0);
    // Far mountains and near hills, then the meadow.
    c.fillPolygon(smoothLoop({{-40, horizon}, {-40, 420}, {80, 360}, {190, 430}, {300, 380}, {420, 440}, {560, 350}, {680, 420},
                              {760, 380}, {760, horizon}},
                             8),
                  vertical(350, Rgba::hex(0xA8C8F0), horizon, Rgba::hex(0xD8E8FA)));
    c.fillPolygon(smoothLoop({{-40, horizon + 20}, {-40, 470}, {120, 440}, {260, 490}, {460, 450}, {620, 480}, {760, 450},
                              {760, horizon + 20}},
                             8),
                  vertical(440, Rgba::hex(0x9ADC8A), horizon, Rgba::hex(0x6CBF5A)));
    c.fillRect(0, horizon, float(w), float(h) - horizon, vertical(horizon, Rgba::hex(0x8ADC5A), float(h), Rgba::hex(0x3E9B2E)));
    c.strokePolyline({{0, horizon}, {float(w), horizon}}, 4, solid(Rgba::hex(0xC8F58A)));
    // The road goes on from the last hill, whose crest hides where its own road leaves it,
    // up to the castle's door. The last hill (25, odd, so mirrored) stands at (W/2 + 50, 14050)
    // and this picture's centre at (W/2, 14450): a point (x, y) of that hill's picture is at
    // (820 - x, y + 566) here.
    auto fromLastHill = [](Vec2 hillRow) {
        const Vec2 p = hillPoint(hillRow);
        return Vec2{float(kHillW) - p.x, p.y + 566};
    };
    const std::vector<Vec2> path =
        smoothCurve({fromLastHill(kRows[4]), fromLastHill(kRows[5]), fromLastHill(kRows[6]), {250, 640}, {300, 584}, {360, horizon}}, 14);
    Rng rng(99);
    const Rgba petals[4] = {Rgba(255, 255, 255), Rgba::hex(0xFF8AC8), Rgba::hex(0xFFE45A), Rgba::hex(0xB08AFF)};
    for (int i = 0; i < 160; ++i) {
        const float y = rng.range(horizon + 10, float(h) - 10);
        const float size = 2.5f + (y - horizon) / 120;
        const float x = rng.range(6, float(w) - 6);
        if (distanceToPolyline(path, x, y) < 30) continue;
        flower(c, x, y, size, petals[i % 4]);
    }
    road(c, path);
    return c;
}

}  // namespace

void addMapJobs(std::vector<PictureJob>& jobs) {
    for (int v = 0; v < 3; ++v) {
        const std::string n = std::to_string(v + 1);
        jobs.push_back({"Map/bukit0" + n + ".png", [v] { return hill(v); }});
        jobs.push_back({"Map/pohon0" + n + ".png", [v] { return tree(v); }});
        jobs.push_back({"Map/pohon2_0" + n + ".png", [v] { return tree(v + 3); }});
        jobs.push_back({"Map/batu0" + n + ".png", [v] { return rock(v, false); }});
        jobs.push_back({"Map/batu2_0" + n + ".png", [v] { return rock(v, true); }});
    }
    for (int i = 0; i < 26; ++i) jobs.push_back({"Map/alfabet" + std::to_string(i) + ".png", [i] { return areaLetter(i); }});
    jobs.push_back({"Map/buttonLevel.png", [] { return levelButton(false); }});
    jobs.push_back({"Map/buttonLevel2.png", [] { return levelButton(true); }});
    jobs.push_back({"Map/lock.png", smallLock});
    jobs.push_back({"Map/bigLock.png", bigLock});
    jobs.push_back({"Map/panah.png", arrowMarker});
    jobs.push_back({"Map/cloud.png", cloud});
    jobs.push_back({"Map/gate.png", gate});
    jobs.push_back({"Map/BgFinish.png", finishScene});
}

}  // namespace uikit
