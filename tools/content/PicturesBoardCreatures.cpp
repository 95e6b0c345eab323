// Animal figures that are not mammal or bird portraits: sea creatures, insects, reptiles and a few
// odd ones. Each is drawn on a 160 x 152 layer and finished like the portraits.
#include "PicturesBoardAnimals.h"

namespace board::animals {
namespace {

// Packs a colour code with a separate alpha. Leaving `a` out gives an opaque colour, while
// translucent parts pass it, such as 170 for the see-through fish body.
Rgba hex(uint32_t v, int a = 255) { return Rgba::hex(v, a); }
const Rgba kDark(40, 28, 30);
const Rgba kWhite(255, 255, 255);

// A tube along `pts` whose width goes from w0 to w1.
void tube(Canvas& c, const std::vector<Vec2>& pts, float w0, float w1, Rgba col) {
    // Writing `i + 1 < size` instead of `i < size - 1` keeps the unsigned arithmetic from wrapping
    // on an empty list, so zero or one point draws nothing.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The divisor is the index of the last segment, so that segment gets exactly w1. Five
        // points make four segments with t = 0, 1/3, 2/3 and 1. With two points the max() avoids
        // dividing by zero and the single segment uses w0.
        const float t = float(i) / float(std::max<size_t>(pts.size() - 2, 1));
        // Each segment has one constant width, so the taper is a row of small steps. Fewer points
        // make the steps coarser.
        c.line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, w0 + (w1 - w0) * t, solid(col));
    }
}

// Samples one cubic from `a` to `e` into a point list, mostly as input for tube(). The list is
// seeded with `a` because addCubic takes no start point and carries on from what the list already
// holds.
std::vector<Vec2> curve(Vec2 a, Vec2 c1, Vec2 c2, Vec2 e, int n = 16) {
    std::vector<Vec2> p{a};
    addCubic(p, c1, c2, e, n);
    return p;
}

// Front-on face centred on x, with everything else derived from the eye spread and radius. For the
// octopus (80, 66, spread 17, r 9) the eyes sit at x 63 and 97, the mouth at y 78 with width 15.3,
// and the cheeks at x 57.6 and 102.4. Call it on the merged canvas after the body is drawn, or the
// body will cover it.
void face(Canvas& c, float x, float y, float spread, float r, Rgba mouth = kDark) {
    // The two looks have opposite signs, which turns both pupils towards the middle.
    eye(c, x - spread, y, r, 0.2f);
    eye(c, x + spread, y, r, -0.2f);
    smile(c, x, y + r + 3, spread * 0.9f, mouth);
    blush(c, x - spread - r * 0.6f, y + r * 1.3f, 5);
    blush(c, x + spread + r * 0.6f, y + r * 1.3f, 5);
}

// Side-on eye with a smile behind the mouth corner, for fish and reptiles facing left.
void sideFace(Canvas& c, float ex, float ey, float r, float mx, float my, float mw) {
    // A negative look sends the pupil to the left, the way these figures face.
    eye(c, ex, ey, r, -0.4f);
    std::vector<Vec2> s{{mx, my}};
    // y grows downwards, so the control point below the ends makes the curve a smile. With mx 38,
    // my 84 and mw 16 it runs from (38, 84) through control (46, 89.6) to (54, 83.2).
    addQuad(s, {mx + mw * 0.5f, my + mw * 0.35f}, {mx + mw, my - mw * 0.05f}, 8);
    c.strokePolyline(s, 2.2f, solid(kDark));
    blush(c, mx + mw * 0.9f, my + 6, 5);
}

// ------------------------------------------------------------------ sea

Canvas angelfish() {
    // The scheme used by most figures here: parts that lie behind go on `c` first, the body is
    // built on its own layer, and that layer is then drawn over them. Stripes and shading applied
    // to the body layer therefore leave the fins alone, and the body hides the fin roots. Face and
    // outline come last.
    Canvas c = figureLayer();
    const Rgba body = hex(0xFFD54F);
    c.fillPolygon({{70, 36}, {96, 4}, {104, 40}}, solid(hex(0xFFB300)));       // top fin
    c.fillPolygon({{70, 116}, {100, 148}, {106, 110}}, solid(hex(0xFFB300)));  // bottom fin
    c.fillPolygon({{118, 76}, {150, 50}, {144, 76}, {150, 102}}, solid(hex(0xFFB300)));
    Canvas b = figureLayer();
    b.fillEllipse(80, 76, 46, 42, solid(body));
    // The stripes are plain rectangles from y 20 to 140, while the body spans only y 34 to 118.
    // Atop mode limits the paint to pixels the body already covers, so the stripes end at its
    // edge. Switch it off again before drawing anything meant to extend the shape.
    b.setAtop(true);
    for (float x : {76.f, 102.f}) b.fillRect(x, 20, 10, 120, solid(hex(0x2A2024)));
    b.setAtop(false);
    shadeBody(b, 80, 76, 50, body, 0.6f);
    c.draw(b, 0, 0);
    sideFace(c, 56, 66, 9, 38, 84, 16);
    finishFigure(c, body);
    return c;
}

Canvas dolphin() {
    Canvas c = figureLayer();
    const Rgba body = hex(0x5B9BD5), belly = hex(0xDCEBF7);
    Canvas b = figureLayer();
    // The outline is one continuous path, in which each curve starts where the previous one ended,
    // so the calls can't be reordered. It runs from the snout over the back, round the tail fluke
    // and along the underside to (18, 78) again, which closes the shape.
    std::vector<Vec2> p{{18, 78}};
    addCubic(p, {30, 66}, {50, 40}, {90, 40});
    addCubic(p, {120, 40}, {138, 70}, {132, 108});
    // The fluke hangs on a stalk 10 wide, between (132, 108) and (122, 108). Move either point and
    // the neighbouring body curve has to follow.
    addQuad(p, {150, 112}, {156, 128});
    addQuad(p, {138, 124}, {124, 132});
    addQuad(p, {126, 118}, {122, 108});
    addCubic(p, {110, 80}, {80, 84}, {44, 86});
    addQuad(p, {28, 88}, {18, 78});
    b.fillPolygon(p, solid(body));
    b.fillPolygon({{84, 42}, {100, 14}, {108, 44}}, solid(body));
    // Drawn without atop mode, so the belly ellipse, reaching down to about y 92, can bulge past
    // the underside curve and become part of the silhouette.
    b.fillEllipse(62, 84, 32, 8, solid(belly), -0.05f);
    b.fillEllipse(84, 88, 14, 7, solid(body.shade(-0.2f)), 0.6f);  // flipper
    shadeBody(b, 80, 60, 60, body, 0.6f);
    c.draw(b, 0, 0);
    sideFace(c, 50, 64, 7.5f, 22, 80, 20);
    finishFigure(c, body);
    return c;
}

Canvas shark() {
    Canvas c = figureLayer();
    const Rgba body = hex(0x7D8C9A), belly = hex(0xF2F4F6);
    Canvas b = figureLayer();
    // Back, tail fin and underside form one path ending at its starting point (10, 86). The dorsal
    // and side fins are added to the same layer so that they are shaded along with the body.
    std::vector<Vec2> p{{10, 86}};
    addCubic(p, {20, 60}, {60, 52}, {110, 62});
    addQuad(p, {136, 66}, {146, 48});
    addQuad(p, {150, 80}, {148, 110});
    addQuad(p, {136, 96}, {112, 96});
    addCubic(p, {80, 110}, {30, 110}, {10, 86});
    b.fillPolygon(p, solid(body));
    b.fillPolygon({{64, 58}, {84, 20}, {94, 62}}, solid(body));
    b.fillPolygon({{62, 100}, {84, 124}, {80, 100}}, solid(body.shade(-0.15f)));
    // The belly ellipse spans x 4 to 116 and y 88 to 116, well outside the tapering underside, so
    // it relies on atop mode to be trimmed to the body. The gill lines share that mode.
    b.setAtop(true);
    b.fillEllipse(60, 102, 56, 14, solid(belly));
    for (int i = 0; i < 3; ++i) b.line(62 + float(i) * 6, 74, 60 + float(i) * 6, 88, 1.6f, solid(body.shade(-0.4f)));
    b.setAtop(false);
    shadeBody(b, 80, 70, 70, body, 0.6f);
    c.draw(b, 0, 0);
    // A toothy grin.
    std::vector<Vec2> m{{18, 92}};
    addQuad(m, {34, 100}, {48, 92});
    c.strokePolyline(m, 2.2f, solid(kDark));
    // Four teeth spaced 6.5 apart. The first starts at x 22 and the last ends at 47.5, which keeps
    // the row within the mouth curve from 18 to 48.
    for (int i = 0; i < 4; ++i) c.fillPolygon({{22 + float(i) * 6.5f, 94}, {28 + float(i) * 6.5f, 95}, {25 + float(i) * 6.5f, 100}}, solid(kWhite));
    // The eye is drawn directly because sideFace() would add its own smile over the toothy one.
    eye(c, 36, 74, 7, -0.4f);
    finishFigure(c, body);
    return c;
}

Canvas whale() {
    Canvas c = figureLayer();
    const Rgba body = hex(0x3F6FB5), belly = hex(0xBFD7F0);
    // The spout.
    for (float s : {-1.f, 1.f}) {
        // `s` mirrors the jet around x 60. For s = 1 it bends through (64, 14) to (82, 18) and
        // ends in a drop at (84, 20). For s = -1 the drop is at (36, 20).
        std::vector<Vec2> w{{60, 42}};
        addQuad(w, {60 + s * 4, 14}, {60 + s * 22, 18});
        c.strokePolyline(w, 5, solid(hex(0x81D4FA)));
        c.fillCircle(60 + s * 24, 20, 5, solid(hex(0x81D4FA)));
    }
    Canvas b = figureLayer();
    std::vector<Vec2> p{{8, 90}};
    addCubic(p, {8, 50}, {50, 40}, {90, 48});
    addCubic(p, {120, 56}, {126, 80}, {138, 62});
    addQuad(p, {142, 44}, {156, 40});
    addQuad(p, {150, 58}, {154, 78});
    addQuad(p, {140, 76}, {136, 90});
    addCubic(p, {120, 128}, {30, 136}, {8, 90});
    b.fillPolygon(p, solid(body));
    // Belly and throat grooves are clipped to the body. Atop mode ends before the flipper, which
    // is a shape of its own and may cross the body's edge.
    b.setAtop(true);
    b.fillEllipse(50, 114, 48, 16, solid(belly));
    for (int i = 0; i < 4; ++i) b.line(20, 104 + float(i) * 6, 80, 108 + float(i) * 6, 1.4f, solid(body.shade(-0.1f)));
    b.setAtop(false);
    b.fillEllipse(74, 106, 14, 7, solid(body.shade(-0.2f)), 0.5f);
    shadeBody(b, 70, 80, 70, body, 0.6f);
    c.draw(b, 0, 0);
    sideFace(c, 36, 80, 7.5f, 14, 94, 24);
    finishFigure(c, body);
    return c;
}

Canvas xrayFish() {
    Canvas c = figureLayer();
    // An alpha of 170 lets things drawn earlier show through. The body goes straight onto `c`, so
    // the order below is the depth order: fins, translucent body, bones, insides, head disc, rim.
    const Rgba body = hex(0xE8E0B0, 170);
    c.fillPolygon({{120, 76}, {152, 52}, {146, 76}, {152, 100}}, solid(hex(0xF5F5F5, 220)));
    c.fillPolygon({{70, 44}, {86, 18}, {100, 46}}, solid(hex(0xFFD54F)));
    c.fillPolygon({{74, 106}, {92, 134}, {102, 104}}, solid(hex(0xFFD54F)));
    c.line(80, 30, 92, 26, 3, solid(kDark));
    c.line(82, 120, 94, 124, 3, solid(kDark));
    c.fillEllipse(76, 76, 56, 32, solid(body));
    // The fish's see-through trick: its backbone and ribs show.
    const Rgba bone(250, 250, 250, 235);
    c.line(40, 74, 124, 76, 3, solid(bone));
    // Eight ribs start from the backbone at x 52 to 115 and lean 4 to the left. Even ones reach y
    // 58 and 92, odd ones stop 2 short at 60 and 90, and all of them end inside the body ellipse.
    for (int i = 0; i < 8; ++i) {
        const float x = 52 + float(i) * 9;
        c.line(x, 75, x - 4, 58 + float(i % 2) * 2, 1.8f, solid(bone));
        c.line(x, 75, x - 4, 92 - float(i % 2) * 2, 1.8f, solid(bone));
    }
    c.fillEllipse(56, 86, 10, 8, solid(hex(0xB0A0C0, 180)));  // insides
    // The pale head disc covers x 24 to 48, so it softens the front end of the backbone, which
    // starts at x 40, before the eye is placed on top.
    c.fillCircle(36, 70, 12, solid(hex(0xF0E8C8, 200)));
    c.strokeEllipse(76, 76, 56, 32, 2, solid(hex(0x9E9470)));
    sideFace(c, 36, 68, 8, 22, 84, 14);
    // The outline colour comes from an opaque tan rather than from `body`, whose alpha is only
    // 170.
    finishFigure(c, hex(0xB8AE7E));
    return c;
}

Canvas octopus() {
    Canvas c = figureLayer();
    const Rgba col = hex(0xB05FC8);
    Canvas l = figureLayer();
    for (int k = 0; k < 8; ++k) {
        // Arms start 11.5 apart, from x 40 to 120.5. The first four curl to the left and the last
        // four to the right.
        const float x0 = 40 + float(k) * 11.5f, s = (k < 4 ? -1.f : 1.f);
        // Measured from the middle of the eight arms, so it runs from -42 to 42 and the outer arms
        // swing widest. Arm 0 ends at x 40 - 42 - 12 = -14, beyond the layer's left edge, which is
        // why the layer's margin is needed.
        const float spread = (float(k) - 3.5f) * 12;
        auto pts = curve({x0, 84}, {x0 + spread * 0.6f, 118}, {x0 + spread * 1.2f, 140}, {x0 + spread + s * 12, 128});
        tube(l, pts, 14, 5, col);
    }
    l.fillEllipse(80, 60, 48, 46, solid(col));
    shadeBody(l, 80, 60, 56, col, 0.6f);
    // Suckers and head spots are placed on a fixed pattern without checking what lies beneath. In
    // atop mode a sucker that falls in the gap between two arms leaves no mark.
    l.setAtop(true);
    for (int k = 0; k < 8; ++k) l.fillCircle(46 + float(k) * 10, 120 + float(k % 2) * 4, 2.5f, solid(col.shade(0.4f)));
    l.fillCircle(104, 36, 5, solid(col.shade(0.3f)));
    l.fillCircle(56, 32, 3.5f, solid(col.shade(0.3f)));
    l.setAtop(false);
    c.draw(l, 0, 0);
    face(c, 80, 66, 17, 9);
    finishFigure(c, col);
    return c;
}

Canvas squid() {
    Canvas c = figureLayer();
    const Rgba col = hex(0xF08A6A);
    Canvas l = figureLayer();
    for (int k = 0; k < 8; ++k) {
        // Arms fan out in proportion to their distance from the centre. The first goes from x 56
        // to 26.6 and the last from 105 to 134.4.
        const float x0 = 56 + float(k) * 7, dx = (float(k) - 3.5f) * 7;
        tube(l, curve({x0, 100}, {x0 + dx * 0.5f, 118}, {x0 + dx, 130}, {x0 + dx * 1.2f, 146}), 8, 3, col);
    }
    // The two long feeding arms. The round pads below use the same end points, (22, 146) and (138,
    // 146), so change them together.
    tube(l, curve({62, 100}, {40, 120}, {30, 140}, {22, 146}), 5, 3, col);
    tube(l, curve({98, 100}, {120, 120}, {130, 140}, {138, 146}), 5, 3, col);
    l.fillCircle(22, 146, 5, solid(col));
    l.fillCircle(138, 146, 5, solid(col));
    // The fins are one triangle behind the mantle. The ellipse drawn next covers its middle and
    // leaves the two side tips showing.
    l.fillPolygon({{80, 2}, {124, 40}, {36, 40}}, solid(col.shade(-0.1f)));  // fins
    l.fillEllipse(80, 62, 30, 46, solid(col));
    shadeBody(l, 80, 60, 50, col, 0.6f);
    l.setAtop(true);
    // k % 3 gives the column and k / 3 the row. The division has to stay an integer one, inside
    // the cast: k = 4 gives column 1, row 1, a spot at (78, 54).
    for (int k = 0; k < 6; ++k) l.fillCircle(66 + float(k % 3) * 12, 40 + float(k / 3) * 14, 2.2f, solid(col.shade(-0.35f)));
    l.setAtop(false);
    c.draw(l, 0, 0);
    face(c, 80, 82, 14, 8.5f);
    finishFigure(c, col);
    return c;
}

Canvas jellyfish() {
    Canvas c = figureLayer();
    const Rgba col = hex(0xF48FB1);
    for (int k = 0; k < 6; ++k) {
        const float x = 44 + float(k) * 14.5f;
        std::vector<Vec2> t;
        // Each tentacle has 21 points from y 78 down to 146 and sways 6 to either side. Adding k
        // to the phase keeps neighbouring tentacles from waving in step.
        for (int i = 0; i <= 20; ++i) t.push_back({x + std::sin(float(i) * 0.6f + float(k)) * 6, 78 + float(i) * 3.4f});
        c.strokePolyline(t, 4, solid(col.withAlpha(200)));
    }
    Canvas b = figureLayer();
    std::vector<Vec2> bell{{20, 82}};
    addCubic(bell, {20, 10}, {140, 10}, {140, 82});
    // The hem is walked from right to left because the dome curve ended at (140, 82). The first
    // scallop dips towards (130, 96) and ends at (120, 82), and the sixth ends at (20, 82), which
    // closes the bell.
    for (int i = 0; i < 6; ++i) {
        const float x = 140 - float(i + 1) * 20;
        addQuad(bell, {x + 10, 96}, {x, 82}, 6);
    }
    b.fillPolygon(bell, solid(col));
    shadeBody(b, 80, 50, 70, col, 0.7f);
    gloss(b, 56, 34, 16, 9, -0.5f, 180);
    // The bell is faded as one finished layer, after shading and gloss, so its overlapping parts
    // fade evenly and the tentacle tops behind it show through slightly.
    b.fade(0.92f);
    c.draw(b, 0, 0);
    face(c, 80, 58, 18, 9);
    finishFigure(c, col);
    return c;
}

Canvas crab() {
    Canvas c = figureLayer();
    const Rgba col = hex(0xE8452C);
    Canvas l = figureLayer();
    // `s` mirrors legs, arms, claws and eye stalks around x 80, so a change to an offset moves
    // both sides.
    for (float s : {-1.f, 1.f}) {
        for (int k = 0; k < 3; ++k) {
            const float y = 96 + float(k) * 10;
            tube(l, curve({80 + s * 30, y}, {80 + s * 50, y - 4}, {80 + s * 62, y + 6}, {80 + s * 66, y + 22}), 6, 4, col);
        }
        // The arm ends at (80 + s * 50, 44), inside the claw circle, which spans y 15 to 49. This
        // hides the joint.
        tube(l, curve({80 + s * 28, 84}, {80 + s * 46, 70}, {80 + s * 52, 56}, {80 + s * 50, 44}), 9, 7, col);
        // The claw: a round pincer with a notch.
        l.fillCircle(80 + s * 52, 32, 17, solid(col));
        l.line(80 + s * 16, 66, 80 + s * 18, 40, 4, solid(col));  // eye stalks
    }
    l.fillEllipse(80, 94, 42, 30, solid(col));
    shadeBody(l, 80, 80, 60, col, 0.6f);
    c.draw(l, 0, 0);
    for (float s : {-1.f, 1.f}) {
        eye(c, 80 + s * 18, 38, 8, -s * 0.2f);
    }
    // Painting over the claw can't remove it, so the notch is made by setting pixels to full
    // transparency. It must come after the claws are merged and before finishFigure(), so that the
    // outline follows the notch.
    Canvas cut = c;  // cut the V-notch of each claw
    for (int y = 0; y < kFigH; ++y)
        for (int x = 0; x < kW; ++x) {
            for (float s : {-1.f, 1.f}) {
                const float dx = float(x) - (80 + s * 52), dy = float(y) - 26;
                // The wedge has its point at y 26 on the claw's centre line and opens upwards. At
                // y 16, dy is -10, so pixels less than 4.5 to either side are cleared. The dy < 0
                // test keeps everything from row 26 down untouched.
                if (dy < 0 && std::fabs(dx) < -dy * 0.45f) cut.set(x, y, Rgba(0, 0, 0, 0));
            }
        }
    c = cut;
    smile(c, 80, 96, 16, kDark);
    blush(c, 60, 100, 6);
    blush(c, 100, 100, 6);
    finishFigure(c, col);
    return c;
}

Canvas lobster() {
    Canvas c = figureLayer();
    const Rgba col = hex(0xD8402A);
    Canvas l = figureLayer();
    for (float s : {-1.f, 1.f}) {
        tube(l, curve({80 + s * 10, 30}, {80 + s * 30, 10}, {80 + s * 50, 6}, {80 + s * 70, 14}), 3, 2, col);  // antennae
        tube(l, curve({80 + s * 18, 62}, {80 + s * 40, 60}, {80 + s * 50, 50}, {80 + s * 52, 38}), 8, 7, col);
        // The tilt is multiplied by `s` as well, so that the two claws lean as mirror images.
        l.fillEllipse(80 + s * 54, 30, 14, 20, solid(col), s * 0.3f);
        for (int k = 0; k < 3; ++k) l.line(80 + s * 16, 78 + float(k) * 8, 80 + s * 36, 84 + float(k) * 10, 3.5f, solid(col));
    }
    l.fillEllipse(80, 58, 22, 28, solid(col));
    // Tail segments are 11 apart but 16 tall, so each overlaps the one before it. Their half-width
    // shrinks from 17 to 12.5, and the alternating shade keeps them distinguishable.
    for (int k = 0; k < 4; ++k) l.fillEllipse(80, 90 + float(k) * 11, 17 - float(k) * 1.5f, 8, solid(col.shade(float(k % 2) * 0.08f)));
    l.fillPolygon({{80, 128}, {58, 150}, {102, 150}}, solid(col));
    shadeBody(l, 80, 70, 70, col, 0.6f);
    c.draw(l, 0, 0);
    // Cuts the claw notches as in crab(), with the point at y 30 and a narrower wedge: at y 10 it
    // clears less than 6 to either side. Rows beyond 40 are skipped because nothing at or below y
    // 30 can match. The face is drawn afterwards.
    Canvas cut = c;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < kW; ++x)
            for (float s : {-1.f, 1.f}) {
                const float dx = float(x) - (80 + s * 54), dy = float(y) - 30;
                if (dy < 0 && std::fabs(dx) < -dy * 0.3f) cut.set(x, y, Rgba(0, 0, 0, 0));
            }
    c = cut;
    face(c, 80, 54, 10, 7);
    finishFigure(c, col);
    return c;
}

Canvas starfish() {
    Canvas c = figureLayer();
    const Rgba col = hex(0xFF8A50);
    c.fillPolygon(starShape(80, 80, 62, 28, 5), solid(col));
    // An outline in the body's own colour fattens the star. It has to precede the shading and
    // freckles, which then cover the widened arms too.
    c.outline(7, col);
    shadeBody(c, 80, 80, 70, col, 0.6f);
    c.setAtop(true);
    // The fixed seed gives the same freckles on every run. Positions are drawn from a square of 10
    // to 150 and atop mode drops whatever falls between the arms.
    Lcg rnd(74);
    for (int i = 0; i < 26; ++i) c.fillCircle(rnd.range(10, 150), rnd.range(10, 150), rnd.range(1.5f, 3), solid(col.shade(0.45f)));
    c.setAtop(false);
    face(c, 80, 78, 13, 8.5f);
    finishFigure(c, col);
    return c;
}

Canvas urchin() {
    Canvas c = figureLayer();
    const Rgba col = hex(0x6A3D9A);
    // The spines are 2 * pi / 28, about 0.224 radians, apart and each base is 0.2 wide, so
    // neighbours nearly touch. An even count lets long and short spines alternate all the way
    // round.
    for (int k = 0; k < 28; ++k) {
        const float a = float(k) * 2 * kPi / 28;
        const float len = (k % 2 ? 66.f : 58.f);
        // The spine bases lie at radius 36, inside the body circle of radius 40 drawn later, which
        // covers their flat ends.
        c.fillPolygon({{80 + std::cos(a - 0.1f) * 36, 82 + std::sin(a - 0.1f) * 36},
                       {80 + std::cos(a) * len, 82 + std::sin(a) * len},
                       {80 + std::cos(a + 0.1f) * 36, 82 + std::sin(a + 0.1f) * 36}},
                      solid(col.shade(-0.2f)));
    }
    Canvas b = figureLayer();
    b.fillCircle(80, 82, 40, solid(col));
    shadeBody(b, 80, 82, 44, col, 0.7f);
    c.draw(b, 0, 0);
    // A pale mouth replaces the default dark one, which would be hard to see on this deep purple.
    face(c, 80, 80, 14, 8.5f, Rgba(255, 230, 240));
    finishFigure(c, col);
    return c;
}

Canvas turtle() {
    Canvas c = figureLayer();
    const Rgba skin = hex(0x8BC34A), shell = hex(0x5D8A2E);
    // Head, neck, feet and tail share the skin layer. The shell is drawn over it from a second
    // layer, so it hides the inner end of the neck and is shaded in its own colour.
    Canvas l = figureLayer();
    l.fillEllipse(40, 128, 14, 10, solid(skin));
    l.fillEllipse(120, 128, 14, 10, solid(skin));
    l.fillPolygon({{142, 108}, {156, 116}, {140, 118}}, solid(skin));
    l.fillCircle(30, 74, 24, solid(skin));  // head
    l.line(40, 86, 56, 98, 18, solid(skin));
    shadeBody(l, 40, 80, 40, skin, 0.6f);
    c.draw(l, 0, 0);
    Canvas s = figureLayer();
    std::vector<Vec2> p{{44, 120}};
    addCubic(p, {44, 50}, {144, 50}, {146, 120});
    s.fillPolygon(p, solid(shell));
    s.setAtop(true);
    const Rgba line = shell.shade(-0.45f);
    s.strokePolyline(regularPolygon(95, 94, 15, 6, kPi / 6), 2.5f, solid(line), true);
    for (float x : {65.f, 125.f}) s.strokePolyline(regularPolygon(x, 104, 13, 6, kPi / 6), 2.5f, solid(line), true);
    // The rim goes on after the hexagons because the side ones, centred at y 104 with radius 13,
    // reach below its top edge at 112. Atop mode trims the strip to the shell, which ends at y
    // 120.
    s.fillRect(40, 112, 110, 10, solid(hex(0xD9C27A)));
    s.setAtop(false);
    shadeBody(s, 95, 90, 60, shell, 0.6f);
    c.draw(s, 0, 0);
    // Both pupils look the same way because the head is turned to the left. face() would turn them
    // towards each other.
    eye(c, 24, 70, 7.5f, -0.3f);
    eye(c, 40, 70, 7.5f, -0.3f);
    smile(c, 30, 82, 12, kDark);
    blush(c, 16, 84, 5);
    finishFigure(c, skin);
    return c;
}

Canvas snail() {
    Canvas c = figureLayer();
    const Rgba body = hex(0xD7C49E), shell = hex(0xE0883A);
    Canvas l = figureLayer();
    std::vector<Vec2> p{{20, 138}};
    addQuad(p, {10, 100}, {36, 90});
    addQuad(p, {44, 110}, {70, 128});
    // Plain points add straight edges: along the top of the foot to the tail, then down its blunt
    // end. The last curve returns to (20, 138).
    p.push_back({150, 132});
    p.push_back({150, 140});
    addQuad(p, {80, 146}, {20, 138});
    l.fillPolygon(p, solid(body));
    l.line(28, 92, 18, 60, 4, solid(body));
    l.line(40, 92, 44, 60, 4, solid(body));
    l.fillCircle(18, 58, 5, solid(body));
    l.fillCircle(44, 58, 5, solid(body));
    shadeBody(l, 40, 110, 60, body, 0.5f);
    c.draw(l, 0, 0);
    Canvas s = figureLayer();
    s.fillCircle(100, 86, 46, solid(shell));
    s.setAtop(true);
    std::vector<Vec2> spiral;
    for (int i = 0; i <= 60; ++i) {
        // The angle grows to 4.2 * pi, a little over two turns, while the radius shrinks evenly
        // from 42 to 0. Halfway, at i = 30, the radius is 21. Starting at 42 with a stroke of 5
        // keeps the line inside the shell's radius of 46.
        const float t = float(i) / 60, a = t * 4.2f * kPi;
        spiral.push_back({100 + std::cos(a) * 42 * (1 - t), 86 + std::sin(a) * 42 * (1 - t)});
    }
    s.strokePolyline(spiral, 5, solid(shell.shade(-0.4f)));
    s.setAtop(false);
    shadeBody(s, 100, 86, 50, shell, 0.6f);
    c.draw(s, 0, 0);
    // The eye and smile sit low on the head, away from the stalks, whose round tips are part of
    // the body layer.
    eye(c, 30, 108, 6.5f, -0.3f);
    smile(c, 26, 118, 10, kDark);
    finishFigure(c, body);
    return c;
}

// ------------------------------------------------------------------ reptiles and amphibians

struct Reptile {
    // Colour codes for hex(). `mark` colours both spikes and spots, and `skin` also seeds the spot
    // pattern, so changing the skin colour moves the spots.
    uint32_t skin, belly, mark;
    float snout;   // length of the jaw
    bool teeth, spikes, dewlap, tongue, spots, bumps;
};

// Side-on lizard shape facing left: head, body on four legs, tail curling up behind.
Canvas reptile(const Reptile& r) {
    Canvas c = figureLayer();
    const Rgba skin = hex(r.skin), belly = hex(r.belly);
    Canvas l = figureLayer();
    // The tail comes first so that the body ellipse covers its thick root. It tapers from 24 to 6.
    tube(l, curve({108, 110}, {146, 112}, {156, 90}, {140, 70}), 24, 6, skin);  // tail
    for (float x : {48.f, 100.f}) {
        l.line(x, 112, x - 6, 136, 11, solid(skin));
        l.fillEllipse(x - 9, 138, 10, 5, solid(skin));
    }
    l.fillEllipse(78, 106, 42, 22, solid(skin));
    // Only the snout's front moves. The rectangle's right edge is (34 - jaw) + (jaw + 40) = 74
    // whatever the value. A snout of 0.9 gives a jaw of 30.6 and a front edge at x 3.4, while 0.5
    // gives 17 and an edge at 17.
    const float jaw = 34 * r.snout;
    l.fillRoundRect(34 - jaw, 72, jaw + 40, 30, 14, solid(skin));  // head and snout
    l.fillCircle(44, 76, 17, solid(skin));
    l.fillCircle(40, 62, 12, solid(skin));  // eye bump
    if (r.dewlap) l.fillEllipse(48, 104, 12, 14, solid(skin.shade(-0.1f)));
    if (r.spikes)
        for (int k = 0; k < 7; ++k) {
            // The sine lifts the row of spikes to follow the arched back: y is 86 at the first
            // spike, about 82 at the fourth and about 84 at the last.
            const float x = 52 + float(k) * 10, y = 86 - std::sin(float(k) * 0.45f) * 4;
            l.fillPolygon({{x - 5, y + 4}, {x, y - 9}, {x + 5, y + 4}}, solid(hex(r.mark)));
        }
    // Belly, lower jaw, spots and bumps are painted onto the finished silhouette. Anything that
    // should change the outline, such as the spikes and dewlap, has to be drawn before this.
    l.setAtop(true);
    l.fillEllipse(76, 122, 38, 10, solid(belly));
    // The lower jaw strip runs from the snout's front to x 64. Its top edge at y 92 is where the
    // mouth line and the teeth are placed later.
    l.fillRect(34 - jaw, 92, jaw + 30, 10, solid(belly));
    if (r.spots) {
        Lcg rnd(r.skin);
        for (int k = 0; k < 12; ++k) l.fillCircle(rnd.range(50, 140), rnd.range(86, 112), rnd.range(2, 4), solid(hex(r.mark)));
    }
    if (r.bumps)
        for (int k = 0; k < 8; ++k) l.fillEllipse(52 + float(k) * 9, 90 + float(k % 2) * 3, 3.5f, 2.5f, solid(skin.shade(-0.3f)));
    l.setAtop(false);
    shadeBody(l, 70, 90, 80, skin, 0.6f);
    c.draw(l, 0, 0);
    // Nostril, mouth, teeth and tongue are all measured from here, 6 behind the snout's front
    // edge, so they follow the jaw length.
    const float tipX = 34 - jaw + 6;
    c.fillEllipse(tipX + 4, 78, 2.5f, 1.8f, solid(kDark));  // nostril
    c.line(tipX, 93, 60, 92, 2, solid(skin.shade(-0.6f)));  // mouth line
    if (r.teeth)
        for (int k = 0; k < 5; ++k) {
            // Spacing scales with the jaw but each tooth stays 5 wide. A jaw of 30.6 gives steps
            // of about 5.5, so the teeth stay apart. A snout below roughly 0.82 would make them
            // overlap.
            const float x = tipX + 6 + float(k) * (jaw * 0.9f / 5);
            c.fillPolygon({{x, 92}, {x + 5, 92}, {x + 2.5f, 99}}, solid(kWhite));
        }
    if (r.tongue) {
        // With a snout of 0.9, tipX is 9.4 and the fork ends at x -12.6, past the layer's left
        // edge and inside its margin.
        c.line(tipX - 2, 94, tipX - 16, 98, 2.5f, solid(hex(0xF2C12E)));
        c.line(tipX - 16, 98, tipX - 22, 94, 2, solid(hex(0xF2C12E)));
        c.line(tipX - 16, 98, tipX - 22, 102, 2, solid(hex(0xF2C12E)));
    }
    eye(c, 40, 62, 7.5f, -0.4f);
    blush(c, 56, 88, 5);
    finishFigure(c, skin);
    return c;
}

Canvas armadillo() {
    Canvas c = figureLayer();
    const Rgba shell = hex(0x9E8A78), skin = hex(0xE3B8A0);
    Canvas l = figureLayer();
    tube(l, curve({132, 116}, {146, 120}, {152, 112}, {156, 100}), 10, 4, shell);
    for (float x : {56.f, 112.f}) l.line(x, 118, x, 138, 11, solid(skin));
    l.fillPolygon({{18, 100}, {52, 78}, {56, 118}}, solid(skin));  // snout
    l.fillEllipse(48, 94, 20, 18, solid(skin));
    l.fillEllipse(52, 72, 7, 12, solid(skin), -0.3f);  // ear
    shadeBody(l, 50, 100, 40, skin, 0.5f);
    c.draw(l, 0, 0);
    Canvas s = figureLayer();
    std::vector<Vec2> p{{56, 122}};
    addCubic(p, {56, 50}, {144, 50}, {140, 122});
    s.fillPolygon(p, solid(shell));
    s.setAtop(true);
    // Bands run from y 56 to 124, beyond the shell at both ends, and atop mode cuts them to the
    // dome. The studs sit 6 to the right of each band, midway to the next.
    for (int k = 0; k < 6; ++k) {
        const float x = 70 + float(k) * 12;
        s.line(x, 56, x, 124, 2.5f, solid(shell.shade(-0.4f)));
        for (int j = 0; j < 5; ++j) s.fillCircle(x + 6, 70 + float(j) * 11, 1.8f, solid(shell.shade(0.3f)));
    }
    s.setAtop(false);
    shadeBody(s, 98, 90, 60, shell, 0.6f);
    c.draw(s, 0, 0);
    // Eye, nose and cheek go onto the merged canvas because the shell layer covers the back of the
    // head from x 56 on.
    eye(c, 40, 90, 6.5f, -0.4f);
    c.fillCircle(19, 100, 3, solid(kDark));
    blush(c, 44, 104, 5);
    finishFigure(c, shell);
    return c;
}

Canvas frog() {
    Canvas c = figureLayer();
    const Rgba col = hex(0x66BB45), belly = hex(0xDCEFA8);
    Canvas l = figureLayer();
    l.fillEllipse(80, 124, 48, 30, solid(col));
    l.fillEllipse(80, 130, 28, 20, solid(belly));
    for (float s : {-1.f, 1.f}) l.fillEllipse(80 + s * 34, 142, 16, 8, solid(col));
    // The head comes after the body and belly and overlaps their upper part, so head and body read
    // as two shapes without a neck.
    l.fillEllipse(80, 82, 58, 36, solid(col));
    for (float s : {-1.f, 1.f}) l.fillCircle(80 + s * 30, 52, 20, solid(col));
    shadeBody(l, 80, 80, 70, col, 0.6f);
    c.draw(l, 0, 0);
    for (float s : {-1.f, 1.f}) eye(c, 80 + s * 30, 50, 13, -s * 0.2f);
    std::vector<Vec2> m{{44, 90}};
    // The curve reaches only halfway to its control point: the lowest part of the mouth is at y
    // 103, not 116.
    addQuad(m, {80, 116}, {116, 90});
    c.strokePolyline(m, 3, solid(col.shade(-0.6f)));
    blush(c, 40, 96, 8);
    blush(c, 120, 96, 8);
    finishFigure(c, col);
    return c;
}

// `viper` switches the colours, the markings, the head shape and the iris, and adds fangs. Coils,
// neck and tongue are shared.
Canvas snake(bool viper) {
    Canvas c = figureLayer();
    const Rgba col = viper ? hex(0xB07A3A) : hex(0x5DBB4A), mark = viper ? hex(0x5A3418) : hex(0x2E7D32);
    Canvas l = figureLayer();
    // Coils: an ellipse spiral seen from the front, head rising from the top.
    std::vector<Vec2> body;
    for (int i = 0; i <= 80; ++i) {
        // Two full turns starting at the front. The first point is (80, 142) and the last (80,
        // 100), while the coil narrows from a half-width of 60 to 30 and its centre rises from y
        // 126 to 90.
        const float t = float(i) / 80, a = t * 4 * kPi + kPi / 2;
        const float rx = 60 - 30 * t, ry = 16 - 6 * t;
        body.push_back({80 + std::cos(a) * rx, 126 - t * 36 + std::sin(a) * ry});
    }
    // The neck starts at the last coil point, so tail, coils and neck form one list and the width
    // can grow without a break from 10 at the tail to 20 at the head. The joint appears twice in
    // the list because curve() includes its start.
    auto neck = curve(body.back(), {96, 80}, {70, 70}, {80, 56});
    body.insert(body.end(), neck.begin(), neck.end());
    tube(l, body, 10, 20, col);
    l.setAtop(true);
    // Marks every sixth point and leaves out the first and last four, keeping the tail tip and the
    // area under the head plain. Adding to `i` avoids an unsigned wrap on short lists.
    for (size_t i = 4; i + 4 < body.size(); i += 6) {
        if (viper)
            l.fillPolygon(regularPolygon(body[i].x, body[i].y, 6, 4), solid(mark));
        else
            l.fillCircle(body[i].x, body[i].y, 3.5f, solid(mark));
    }
    l.setAtop(false);
    // The head is added once atop mode is off, since it extends the silhouette, and after the
    // markings so that none show on it.
    if (viper)
        l.fillPolygon({{52, 42}, {108, 42}, {96, 68}, {64, 68}}, solid(col));
    else
        l.fillEllipse(80, 48, 26, 20, solid(col));
    shadeBody(l, 80, 80, 70, col, 0.6f);
    c.draw(l, 0, 0);
    c.line(80, 66, 80, 80, 2.2f, solid(hex(0xE53935)));
    c.line(80, 80, 75, 86, 2, solid(hex(0xE53935)));
    c.line(80, 80, 85, 86, 2, solid(hex(0xE53935)));
    eye(c, 68, 44, 8, 0.1f, viper ? hex(0xC98A00) : Rgba(25, 20, 30));
    eye(c, 92, 44, 8, -0.1f, viper ? hex(0xC98A00) : Rgba(25, 20, 30));
    smile(c, 80, 56, 16, kDark);
    if (viper)
        for (float s : {-1.f, 1.f}) c.fillPolygon({{80 + s * 4, 60}, {80 + s * 9, 60}, {80 + s * 6.5f, 68}}, solid(kWhite));
    finishFigure(c, col);
    return c;
}

Canvas worm() {
    Canvas c = figureLayer();
    const Rgba col = hex(0xF29CA8), soil = hex(0x7A4E2A);
    c.fillEllipse(80, 142, 66, 12, solid(soil));
    Canvas l = figureLayer();
    // 24 steps instead of the default 16. The rings below are placed by point index, so changing
    // this number also changes how many there are.
    auto p = curve({44, 144}, {40, 90}, {120, 110}, {100, 52}, 24);
    tube(l, p, 22, 26, col);
    l.fillCircle(100, 48, 20, solid(col));
    l.setAtop(true);
    for (size_t i = 3; i + 3 < p.size(); i += 3) {
        const Vec2 a = p[i], b = p[i + 1];
        // The small constant keeps the division finite if two neighbouring points coincide.
        const float dx = b.x - a.x, dy = b.y - a.y, n = std::sqrt(dx * dx + dy * dy) + 1e-3f;
        // (-dy, dx) / n is the direction across the body, so each ring crosses it at a right
        // angle. Where the worm goes straight up at (100, 60), the line runs from x 112 to 88.
        // Atop mode trims it where the body is narrower than 24.
        l.line(a.x - dy / n * 12, a.y + dx / n * 12, a.x + dy / n * 12, a.y - dx / n * 12, 1.6f, solid(col.shade(-0.3f)));
    }
    l.setAtop(false);
    shadeBody(l, 80, 80, 70, col, 0.5f);
    c.draw(l, 0, 0);
    face(c, 100, 44, 9, 6.5f);
    finishFigure(c, col);
    return c;
}

// ------------------------------------------------------------------ insects

Canvas caterpillar() {
    Canvas c = figureLayer();
    const Rgba col = hex(0x8BC34A);
    for (int k = 0; k < 5; ++k) {
        // Segments are 21 apart with radius 17, so they overlap. The sine sets each at a different
        // height, for example y 116 for the first and about 106 for the second.
        const float x = 24 + float(k) * 21, y = 116 - std::sin(float(k) * 1.3f) * 10;
        c.line(x - 3, y + 14, x - 5, y + 24, 3, solid(hex(0x5D4037)));
        // Every segment gets a layer of its own, so its outline is a full circle and the next
        // segment covers part of it. On a shared layer the outline would enclose the merged shape.
        Canvas s = figureLayer();
        s.fillCircle(x, y, 17, solid(k % 2 ? col : col.shade(0.12f)));
        shadeBody(s, x, y, 18, col, 0.6f);
        s.outline(2, col.shade(-0.6f));
        c.draw(s, 0, 0);
    }
    Canvas h = figureLayer();
    h.line(122, 56, 114, 32, 3, solid(kDark));
    h.line(140, 56, 148, 32, 3, solid(kDark));
    h.fillCircle(114, 30, 4, solid(hex(0xE53935)));
    h.fillCircle(148, 30, 4, solid(hex(0xE53935)));
    h.fillCircle(131, 74, 25, solid(hex(0xCDDC39)));
    shadeBody(h, 131, 74, 26, hex(0xCDDC39), 0.6f);
    c.draw(h, 0, 0);
    face(c, 131, 70, 10, 7.5f);
    finishFigure(c, col);
    return c;
}

Canvas ant() {
    Canvas c = figureLayer();
    const Rgba col = hex(0xB3402A);
    for (float s : {-1.f, 1.f}) {
        for (int k = 0; k < 3; ++k) {
            const float y = 92 + float(k) * 10;
            // Legs start on the centre line, where the body drawn later hides them. The k * 4 term
            // spreads the feet: they end at y 110, 124 and 138, 14 apart, although the legs start
            // only 10 apart.
            tube(c, curve({80, y}, {80 + s * 26, y - 12}, {80 + s * 40, y}, {80 + s * 46, y + 18 + float(k) * 4}), 4, 3, col.shade(-0.3f));
        }
        tube(c, curve({80 + s * 8, 28}, {80 + s * 14, 8}, {80 + s * 28, 4}, {80 + s * 34, 12}), 3, 3, col.shade(-0.3f));
        c.fillCircle(80 + s * 34, 12, 4, solid(col.shade(-0.3f)));
    }
    Canvas l = figureLayer();
    // Abdomen, middle and head overlap in y (100 to 148, 80 to 108, 26 to 82), which joins them
    // into one silhouette.
    l.fillEllipse(80, 124, 28, 24, solid(col));
    l.fillEllipse(80, 94, 15, 14, solid(col));
    l.fillCircle(80, 54, 28, solid(col));
    shadeBody(l, 80, 80, 60, col, 0.6f);
    c.draw(l, 0, 0);
    face(c, 80, 52, 12, 8.5f);
    finishFigure(c, col);
    return c;
}

Canvas bee() {
    Canvas c = figureLayer();
    const Rgba yellow = hex(0xFFCA28);
    Canvas w = figureLayer();
    w.fillEllipse(52, 40, 26, 18, solid(Rgba(225, 245, 255, 200)), -0.6f);
    w.fillEllipse(108, 40, 26, 18, solid(Rgba(225, 245, 255, 200)), 0.6f);
    w.strokeEllipse(52, 40, 26, 18, 2, solid(hex(0x7FB2D0)), -0.6f);
    w.strokeEllipse(108, 40, 26, 18, 2, solid(hex(0x7FB2D0)), 0.6f);
    c.draw(w, 0, 0);
    // The sting begins at y 134, above the body's lower edge at 138, so the body covers its base
    // and 12 units stick out.
    c.fillPolygon({{72, 134}, {88, 134}, {80, 150}}, solid(kDark));
    Canvas b = figureLayer();
    b.fillEllipse(80, 92, 48, 46, solid(yellow));
    b.setAtop(true);
    // Both stripes lie below the mouth at y 88, which leaves the face area plain yellow.
    for (float y : {104.f, 124.f}) b.fillRect(20, y, 120, 10, solid(hex(0x2A2024)));
    b.setAtop(false);
    shadeBody(b, 80, 92, 50, yellow, 0.6f);
    c.draw(b, 0, 0);
    for (float s : {-1.f, 1.f}) {
        // Feelers go on after the body because they start on it, at y 50, just below its top edge
        // at 46.
        tube(c, curve({80 + s * 10, 50}, {80 + s * 12, 34}, {80 + s * 20, 24}, {80 + s * 26, 22}), 3, 3, kDark);
        c.fillCircle(80 + s * 26, 22, 4, solid(kDark));
    }
    face(c, 80, 76, 16, 9);
    finishFigure(c, yellow);
    return c;
}

Canvas butterfly() {
    Canvas c = figureLayer();
    const Rgba upper = hex(0x42A5F5), lower = hex(0xAB47BC);
    Canvas w = figureLayer();
    for (float s : {-1.f, 1.f}) {
        w.fillEllipse(80 + s * 38, 56, 36, 30, solid(upper), s * 0.5f);
        w.fillEllipse(80 + s * 30, 106, 26, 22, solid(lower), -s * 0.4f);
    }
    // The wings are shaded before their markings are added, so the spots and inner rims keep flat,
    // bright colours.
    shadeBody(w, 80, 76, 80, upper, 0.5f);
    w.setAtop(true);
    for (float s : {-1.f, 1.f}) {
        w.fillCircle(80 + s * 44, 50, 10, solid(hex(0xFFEB3B)));
        w.fillCircle(80 + s * 44, 50, 4.5f, solid(hex(0xFF7043)));
        w.fillCircle(80 + s * 30, 110, 7, solid(hex(0xFFFFFF)));
        w.strokeEllipse(80 + s * 38, 56, 30, 24, 3, solid(upper.shade(-0.35f)), s * 0.5f);
    }
    w.setAtop(false);
    c.draw(w, 0, 0);
    Canvas b = figureLayer();
    b.fillEllipse(80, 96, 8, 36, solid(hex(0x4E342E)));
    b.fillCircle(80, 52, 16, solid(hex(0x5D4037)));
    shadeBody(b, 80, 70, 40, hex(0x5D4037), 0.5f);
    c.draw(b, 0, 0);
    for (float s : {-1.f, 1.f}) {
        tube(c, curve({80 + s * 6, 40}, {80 + s * 8, 24}, {80 + s * 16, 14}, {80 + s * 24, 12}), 2.5f, 2.5f, kDark);
        c.fillCircle(80 + s * 24, 12, 4, solid(kDark));
    }
    // The small head limits the face: eyes of radius 5.5 at a spread of 7 leave a gap of 3 between
    // them and still fit within the head's radius of 16.
    face(c, 80, 50, 7, 5.5f);
    finishFigure(c, upper);
    return c;
}

Canvas dragonfly() {
    Canvas c = figureLayer();
    const Rgba col = hex(0x26A69A);
    Canvas w = figureLayer();
    for (float s : {-1.f, 1.f}) {
        w.fillEllipse(80 + s * 40, 60, 38, 10, solid(Rgba(210, 240, 255, 190)), s * -0.25f);
        w.fillEllipse(80 + s * 36, 80, 34, 9, solid(Rgba(210, 240, 255, 190)), s * 0.3f);
        // The rims repeat the centre, radii and tilt of the wing fills above, so a change to one
        // must be made to both.
        w.strokeEllipse(80 + s * 40, 60, 38, 10, 1.6f, solid(hex(0x6FA8C0)), s * -0.25f);
        w.strokeEllipse(80 + s * 36, 80, 34, 9, 1.6f, solid(hex(0x6FA8C0)), s * 0.3f);
    }
    c.draw(w, 0, 0);
    Canvas b = figureLayer();
    // Tail segments step 9 down with a half-height of 6, so they overlap by 3, and narrow from 7
    // to 4.6. The thorax drawn next covers the top one.
    for (int k = 0; k < 7; ++k) b.fillEllipse(80, 84 + float(k) * 9, 7 - float(k) * 0.4f, 6, solid(k % 2 ? col : col.shade(0.15f)));
    b.fillEllipse(80, 70, 12, 14, solid(col));
    b.fillCircle(80, 44, 20, solid(col));
    shadeBody(b, 80, 70, 50, col, 0.6f);
    c.draw(b, 0, 0);
    // The eyes reach x 57 and 103, just beyond the head's 60 to 100. They are placed one by one
    // because face() would add cheeks.
    eye(c, 68, 40, 11, 0.2f);
    eye(c, 92, 40, 11, -0.2f);
    smile(c, 80, 54, 10, kDark);
    finishFigure(c, col);
    return c;
}

Canvas ladybug() {
    Canvas c = figureLayer();
    const Rgba red = hex(0xE53935);
    for (float s : {-1.f, 1.f})
        for (int k = 0; k < 3; ++k) c.line(80 + s * 40, 90 + float(k) * 16, 80 + s * 58, 96 + float(k) * 18, 4, solid(kDark));
    Canvas b = figureLayer();
    b.fillCircle(80, 98, 50, solid(red));
    b.setAtop(true);
    // The wing seam is longer than the body at both ends and is trimmed by atop mode.
    b.line(80, 44, 80, 150, 3, solid(kDark));
    // The first entry names std::tuple so that the list's element type can be deduced, and the
    // other entries convert to it. Spots come in pairs mirrored around x 80, such as 58 and 102.
    for (auto [x, y, r] : {std::tuple{58.f, 84.f, 10.f}, {102.f, 84.f, 10.f}, {52.f, 116.f, 9.f}, {108.f, 116.f, 9.f}, {72.f, 136.f, 7.f}, {88.f, 136.f, 7.f}})
        b.fillCircle(x, y, r, solid(kDark));
    b.setAtop(false);
    shadeBody(b, 80, 98, 54, red, 0.6f);
    gloss(b, 62, 70, 14, 8, -0.6f, 170);
    c.draw(b, 0, 0);
    Canvas h = figureLayer();
    h.fillEllipse(80, 46, 30, 24, solid(hex(0x2A2428)));
    for (float s : {-1.f, 1.f}) {
        h.line(80 + s * 10, 26, 80 + s * 20, 6, 3, solid(hex(0x2A2428)));
        h.fillCircle(80 + s * 20, 6, 4, solid(hex(0x2A2428)));
    }
    // The shading is based on a lighter grey than the fill.
    shadeBody(h, 80, 46, 30, hex(0x4A4448), 0.6f);
    c.draw(h, 0, 0);
    eye(c, 70, 44, 8, 0.2f);
    eye(c, 90, 44, 8, -0.2f);
    smile(c, 80, 54, 10, Rgba(255, 230, 235));
    finishFigure(c, red);
    return c;
}

}  // namespace

// Names are matched exactly, including case, so the spellings used here are the keys a caller must
// pass. A name that matches nothing, including an empty one, yields the ladybug instead of an
// error, so a mistyped key shows up only as the wrong picture.
Canvas creature(const std::string& n) {
    if (n == "Angelfish") return angelfish();
    if (n == "Dolphin") return dolphin();
    if (n == "Shark") return shark();
    if (n == "Whale") return whale();
    if (n == "Xray") return xrayFish();
    if (n == "Octopus") return octopus();
    if (n == "Squid") return squid();
    if (n == "Jellyfish") return jellyfish();
    if (n == "Crab") return crab();
    if (n == "Lobster") return lobster();
    if (n == "Starfish") return starfish();
    if (n == "Urchin") return urchin();
    if (n == "Turtle") return turtle();
    if (n == "Snail") return snail();
    // Values follow the field order of Reptile: three colours, the snout factor, then teeth,
    // spikes, dewlap, tongue, spots and bumps. This one has teeth and bumps.
    if (n == "Aligator") return reptile({0x4E8B3A, 0xC8D89A, 0x2E5A22, 0.9f, true, false, false, false, false, true});
    if (n == "Iguana") return reptile({0x7CC043, 0xD8EBA0, 0x3E7A22, 0.6f, false, true, true, false, false, false});
    if (n == "Komodo") return reptile({0x8A7A62, 0xC8B89A, 0x5A4A3A, 0.9f, false, false, false, true, false, true});
    if (n == "Lizard") return reptile({0x29B6F6, 0xB3E5FC, 0xFF8F00, 0.5f, false, false, false, false, true, false});
    if (n == "Armadilo") return armadillo();
    if (n == "Frog") return frog();
    if (n == "Snake") return snake(false);
    if (n == "Viper") return snake(true);
    if (n == "Worm") return worm();
    if (n == "Caterpillar") return caterpillar();
    if (n == "Ant") return ant();
    if (n == "Bee") return bee();
    if (n == "Butterfly") return butterfly();
    if (n == "Dragonfly") return dragonfly();
    return ladybug();
}

}  // namespace board::animals
