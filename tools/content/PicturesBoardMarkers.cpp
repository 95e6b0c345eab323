// Markers laid over foods (specials, items, bombs, ice, bubble, stone) and the small board pictures.
#include "PicturesBoard.h"

namespace board {
namespace {

// Paints the pictures laid over foods, the board and bar parts and the particle sprites, and
// queues one save job for each. A maker takes no state from another: it starts with a new canvas
// and returns the finished picture. Most makers build up shapes, shade them and call finishSprite
// near the end, and what is drawn after that call stays out of the finishing. Parts that need an
// outline, shading or a clip of their own are painted on a separate canvas and then drawn onto the
// main one. addMarkerJobs holds the table that ties makers to file names.
constexpr int kCell = 100;
const Rgba kWhite(255, 255, 255);
const Rgba kInk = Rgba::hex(0x1E1E2A);

// Colour of the rainbow at position t in 0..1 (red through violet and back to red).
Rgba hue(float t) {
    // Keeps only the fraction, so callers may pass an angle in turns straight from atan2: -0.25
    // becomes 0.75.
    t = t - std::floor(t);
    const float h = t * 6;
    const int i = int(h);
    const float f = h - float(i);
    auto v = [](float x) { return int(std::lround(255 * x)); };
    // Each sixth of the circle moves one channel while the other two stay at 0 or 255. For t =
    // 0.25, h is 1.5, so case 1 applies with f = 0.5 and gives (128, 255, 0).
    switch (i) {
        case 0: return Rgba(255, v(f), 0);
        case 1: return Rgba(v(1 - f), 255, 0);
        case 2: return Rgba(0, 255, v(f));
        case 3: return Rgba(0, v(1 - f), 255);
        case 4: return Rgba(v(f), 0, 255);
        default: return Rgba(255, 0, v(1 - f));
    }
}

// A round badge in the lower-right of a food: white rim, coloured face. The icon is drawn on top by the caller.
void badge(Canvas& c, float cx, float cy, float r, Rgba face) {
    c.fillCircle(cx, cy, r, solid(kWhite));
    // The face is 3 smaller than the disc, which leaves the white rim. The gradient's centre is
    // shifted up and left so that the light seems to come from there.
    c.fillCircle(cx, cy, r - 3, radialGradient(cx - r * 0.3f, cy - r * 0.35f, r * 1.3f, face.shade(0.35f), face.shade(-0.3f)));
}

// A four-pointed twinkle.
void sparkle(Canvas& c, float x, float y, float r, Rgba col) {
    c.fillPolygon(starShape(x, y, r, r * 0.22f, 4), solid(col));
    // The white core takes over the alpha of col, so a faint twinkle is faint in the middle too.
    c.fillCircle(x, y, r * 0.25f, solid(Rgba(255, 255, 255, col.a)));
}

// The rim and tick offsets are fixed in pixels while the hands scale with r, so r has to stay well
// above 6.5. The callers here use 15 and 13.
void clockFace(Canvas& c, float cx, float cy, float r, Rgba rim) {
    c.fillCircle(cx, cy, r, solid(rim));
    c.fillCircle(cx, cy, r - 2.5f, solid(kWhite));
    for (int i = 0; i < 12; i += 3) {
        // The angle starts at the top and runs clockwise, hence sine for x and minus cosine for y.
        // For i = 3 it is a quarter turn, and the tick falls on the right side.
        const float a = float(i) * kPi / 6;
        c.line(cx + std::sin(a) * (r - 4.5f), cy - std::cos(a) * (r - 4.5f), cx + std::sin(a) * (r - 6.5f),
               cy - std::cos(a) * (r - 6.5f), 1.8f, solid(kInk));
    }
    c.line(cx, cy, cx, cy - r * 0.6f, 2.6f, solid(kInk));
    c.line(cx, cy, cx + r * 0.45f, cy + r * 0.1f, 2.6f, solid(Rgba::hex(0xD32F2F)));
    c.fillCircle(cx, cy, 2, solid(kInk));
}

// Arrows to all four sides: the sign of a move.
void crossArrows(Canvas& c, float cx, float cy, float r, Rgba col) {
    // The shafts end at 0.65 r and the heads begin at 0.55 r. This overlap keeps a gap from
    // showing between them.
    const float w = r * 0.22f;
    c.line(cx - r * 0.65f, cy, cx + r * 0.65f, cy, w, solid(col));
    c.line(cx, cy - r * 0.65f, cx, cy + r * 0.65f, w, solid(col));
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 2, dx = std::cos(a), dy = std::sin(a);
        const float tx = cx + dx * r, ty = cy + dy * r, bx = cx + dx * r * 0.55f, by = cy + dy * r * 0.55f;
        // (-dy, dx) is the arrow's direction turned by a right angle, so the same formula places
        // both back corners of all four heads.
        c.fillPolygon({{tx, ty}, {bx - dy * r * 0.32f, by + dx * r * 0.32f}, {bx + dy * r * 0.32f, by - dx * r * 0.32f}},
                      solid(col));
    }
}

// The outline starts at the tip, runs down the right side, round the foot and up the left to a
// smaller second tongue, then dips and climbs back to the tip. All points are fractions of h and
// w, so a smaller flame with the same base nests inside a larger one.
std::vector<Vec2> flameShape(float cx, float base, float h, float w) {
    std::vector<Vec2> p{{cx + w * 0.08f, base - h}};
    addCubic(p, {cx + w * 0.3f, base - h * 0.72f}, {cx + w * 0.62f, base - h * 0.55f}, {cx + w * 0.5f, base - h * 0.25f});
    addCubic(p, {cx + w * 0.42f, base - h * 0.02f}, {cx + w * 0.18f, base + h * 0.04f}, {cx, base});
    addCubic(p, {cx - w * 0.22f, base + h * 0.04f}, {cx - w * 0.5f, base - h * 0.04f}, {cx - w * 0.5f, base - h * 0.3f});
    addCubic(p, {cx - w * 0.5f, base - h * 0.5f}, {cx - w * 0.3f, base - h * 0.56f}, {cx - w * 0.22f, base - h * 0.72f});
    addCubic(p, {cx - w * 0.12f, base - h * 0.6f}, {cx - w * 0.02f, base - h * 0.75f}, {cx + w * 0.08f, base - h});
    return p;
}

// Scales wholly with s: the skull is s wide and reaches from 0.62 s above cy to 0.46 s below it.
// The bone parts have to come first, as the eyes, nose and tooth gaps are painted over them.
void skull(Canvas& c, float cx, float cy, float s, Rgba bone, Rgba hole) {
    c.fillCircle(cx, cy - s * 0.12f, s * 0.5f, solid(bone));
    c.fillRoundRect(cx - s * 0.3f, cy + s * 0.1f, s * 0.6f, s * 0.36f, s * 0.1f, solid(bone));
    c.fillEllipse(cx - s * 0.2f, cy - s * 0.08f, s * 0.14f, s * 0.16f, solid(hole));
    c.fillEllipse(cx + s * 0.2f, cy - s * 0.08f, s * 0.14f, s * 0.16f, solid(hole));
    c.fillPolygon({{cx, cy + s * 0.08f}, {cx - s * 0.07f, cy + s * 0.2f}, {cx + s * 0.07f, cy + s * 0.2f}}, solid(hole));
    for (int i = -1; i <= 1; ++i)
        c.line(cx + float(i) * s * 0.12f, cy + s * 0.3f, cx + float(i) * s * 0.12f, cy + s * 0.44f, s * 0.05f,
               solid(hole));
}

// The two values of sgn give the two diagonals. s must be above zero, because the knob positions
// divide by the bone's length.
void crossBones(Canvas& c, float cx, float cy, float s, Rgba bone) {
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        const float x0 = cx - s * 0.55f, y0 = cy - float(sgn) * s * 0.4f, x1 = cx + s * 0.55f, y1 = cy + float(sgn) * s * 0.4f;
        c.line(x0, y0, x1, y1, s * 0.16f, solid(bone));
        for (float e : {0.f, 1.f}) {
            const float x = e > 0 ? x1 : x0, y = e > 0 ? y1 : y0;
            // (nx, ny) is at right angles to the bone and l is its length. Dividing by l makes the
            // two knobs at each end sit 0.09 s to either side of the shaft, whatever its slope.
            const float nx = -(y1 - y0), ny = x1 - x0, l = std::sqrt(nx * nx + ny * ny);
            c.fillCircle(x + nx / l * s * 0.09f, y + ny / l * s * 0.09f, s * 0.1f, solid(bone));
            c.fillCircle(x - nx / l * s * 0.09f, y - ny / l * s * 0.09f, s * 0.1f, solid(bone));
        }
    }
}

// ------------------------------------------------------------------ special foods

Canvas poisonMarker() {
    Canvas c(kCell, kCell);
    // Toxic slime running down over the top of the food.
    const Rgba slime = Rgba::hex(0x7CE032);
    // Slime and badge are finished on separate canvases, since each has its own outline colour and
    // the badge must lie on top.
    Canvas s(kCell, kCell);
    s.fillSdf(0, 0, 100, 100,
              [](float x, float y) {
                  // A crescent cap over the top of the food with drips hanging from it.
                  float d = std::fmax(circleSd(x, y, 50, 54, 40), -circleSd(x, y, 50, 70, 40));
                  // The fmax above cuts a lowered circle out of the first, leaving a cap about 16
                  // thick at the middle, from y = 14 to 30. smin then blends each drip into it
                  // with a soft neck, where a plain minimum would leave a hard crease.
                  d = smin(d, circleSd(x, y, 31, 36, 5), 7);
                  d = smin(d, circleSd(x, y, 51, 40, 6.5f), 7);
                  d = smin(d, circleSd(x, y, 69, 34, 4.5f), 7);
                  return d;
              },
              solid(slime));
    // A loose drop below the drips, added before shading and outline so that it gets the same
    // treatment.
    s.fillCircle(42, 52, 4, solid(slime));
    shadeBody(s, 50, 20, 30, slime, 0.8f);
    gloss(s, 38, 14, 12, 3, -0.25f, 200);
    s.outline(2, Rgba::hex(0x1C4A06));
    c.draw(s, 0, 0);
    Canvas b(kCell, kCell);
    badge(b, 70, 70, 22, Rgba::hex(0x2E7D32));
    skull(b, 70, 70, 26, Rgba::hex(0xEFFFD8), Rgba::hex(0x1B3D10));
    finishSprite(b, 1.5f, Rgba::hex(0x0E2A08), 2, 110);
    c.draw(b, 0, 0);
    return c;
}

Canvas rainbowFood() {
    Canvas c(kCell, kCell);
    const float cx = 50, cy = 50, r = 42;
    // A swirl: the colour turns with the angle, twisted by the distance from the centre.
    c.fillCircle(cx, cy, r, [=](float x, float y) {
        // The angle is in turns, -0.5 to 0.5. Both ends give the same colour because hue wraps
        // round, so no seam shows on the left side.
        const float a = std::atan2(y - cy, x - cx) / (2 * kPi);
        // d is 0 at the centre and 1 at the rim, which turns the colours by up to 0.35 of a circle
        // and makes the swirl.
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
        const Rgba col = hue(a + d * 0.35f);
        return col.mix(kWhite, 0.15f);
    });
    // The shading is painted atop the ball, so it tints existing pixels and does not spill over
    // the edge.
    c.setAtop(true);
    c.fillCircle(cx, cy, r, radialGradient(cx - 14, cy - 16, r * 1.6f, Rgba(255, 255, 255, 0), Rgba(40, 0, 60, 170)));
    c.fillCircle(cx, cy, 10, radialGradient(cx - 3, cy - 3, 11, kWhite, Rgba(255, 255, 255, 120)));
    c.setAtop(false);
    gloss(c, 36, 30, 16, 9, -0.6f, 210);
    finishSprite(c, 3, Rgba::hex(0x3A1050));
    // The sparkles come after finishSprite so that they get no dark outline.
    sparkle(c, 80, 18, 11, kWhite);
    sparkle(c, 18, 80, 7, Rgba(255, 255, 255, 230));
    return c;
}

Canvas bonusMarker() {
    Canvas c(kCell, kCell);
    // Golden halo round the food, glowing outwards, with twinkles: the centre stays clear.
    c.strokeCircle(50, 50, 44, 4, solid(Rgba::hex(0xFFE36A)));
    // The glow is made while only the gold ring is on the canvas. The thin white line and the
    // twinkles come later and stay crisp.
    c.glow(8, Rgba::hex(0xFFB300), 2.2f);
    c.strokeCircle(50, 50, 44, 1.8f, solid(kWhite));
    sparkle(c, 84, 16, 14, Rgba::hex(0xFFF6B0));
    sparkle(c, 16, 84, 11, Rgba::hex(0xFFF6B0));
    sparkle(c, 88, 70, 7, kWhite);
    sparkle(c, 14, 28, 7, kWhite);
    Canvas star(kCell, kCell);
    star.fillPolygon(starShape(78, 78, 15, 7, 5), solid(Rgba::hex(0xFFD21F)));
    // An outline in the star's own colour makes it fatter and softens its points before the
    // shading goes on.
    star.outline(2, Rgba::hex(0xFFD21F));
    shadeBody(star, 78, 78, 16, Rgba::hex(0xFFD21F));
    finishSprite(star, 2, Rgba::hex(0x8A5A00), 2, 100);
    c.draw(star, 0, 0);
    return c;
}

// strength runs from 1 to 3 and the looks add up: level 2 puts frost on top of level 1, and level
// 3 adds the rime band and snowflake to both.
Canvas frozen(int strength) {
    Canvas c(kCell, kCell);
    // The border is 7, 10 or 13 wide and the fill alpha 90, 120 or 150, so thicker ice hides more
    // of the food.
    const float border = 4.f + 3.f * float(strength);
    const int fillAlpha = 60 + 30 * strength;
    c.fillRoundRect(3, 3, 94, 94, 16,
                    linearGradient(0, 0, Rgba::hex(0xE6FBFF, fillAlpha + 30), 100, 100, Rgba::hex(0x7FD3F2, fillAlpha)));
    // A stroke lies half on each side of its path, so the path is moved in by half the border. At
    // strength 2 it starts at 8 and the stroke covers 3 to 13, flush with the outer edge of the
    // fill.
    c.strokeRoundRect(3 + border / 2, 3 + border / 2, 94 - border, 94 - border, 16 - border / 3, border,
                      linearGradient(0, 0, Rgba(255, 255, 255, 235), 100, 100, Rgba::hex(0x9FE3FA, 220)));
    c.strokeRoundRect(3.5f, 3.5f, 93, 93, 16, 1.6f, solid(Rgba::hex(0x2A86B8, 230)));
    c.strokeRoundRect(3 + border, 3 + border, 94 - 2 * border, 94 - 2 * border, 12, 1.2f, solid(Rgba::hex(0x3A9CCB, 150)));
    // Glints across the ice.
    c.line(18, 40, 40, 18, 4, solid(Rgba(255, 255, 255, 200)));
    c.line(20, 54, 54, 20, 2, solid(Rgba(255, 255, 255, 150)));
    if (strength >= 2) {
        // Frost gathers in the corners.
        for (auto [x, y] : {std::pair{12.f, 88.f}, {88.f, 12.f}, {88.f, 88.f}}) {
            c.fillCircle(x, y, 9, solid(Rgba(255, 255, 255, 170)));
            // The two smaller blobs lie 8 further in along each side: for x = 12 at 20, for x = 88
            // at 80. The top-left corner gets no frost, as the glints run there.
            c.fillCircle(x + (x < 50 ? 8.f : -8.f), y, 5, solid(Rgba(255, 255, 255, 150)));
            c.fillCircle(x, y + (y < 50 ? 8.f : -8.f), 5, solid(Rgba(255, 255, 255, 150)));
        }
        c.line(62, 84, 82, 62, 2.5f, solid(Rgba(255, 255, 255, 170)));
    }
    if (strength >= 3) {
        // Thick ice: a rime band over the top and a snowflake seal.
        c.fillRoundRect(8, 8, 84, 16, 8, solid(Rgba(255, 255, 255, 150)));
        // Three lines through one centre, 60 degrees apart, make the six arms.
        for (int i = 0; i < 3; ++i) {
            const float a = float(i) * kPi / 3;
            c.line(80 - 9 * std::cos(a), 80 - 9 * std::sin(a), 80 + 9 * std::cos(a), 80 + 9 * std::sin(a), 2.4f,
                   solid(Rgba::hex(0x1C7FB5)));
        }
        c.fillCircle(80, 80, 2.5f, solid(Rgba::hex(0x1C7FB5)));
        c.line(30, 70, 40, 60, 1.5f, solid(Rgba::hex(0x3A9CCB, 200)));
        c.line(40, 60, 38, 50, 1.5f, solid(Rgba::hex(0x3A9CCB, 200)));
    }
    return c;
}

Canvas stone() {
    Canvas c(kCell, kCell);
    // A fixed seed gives the same rock on each run. Another seed changes the outline, while the
    // facets and cracks below stay at their fixed places.
    Lcg rnd(7);
    std::vector<Vec2> p;
    for (int i = 0; i < 11; ++i) {
        const float a = float(i) * 2 * kPi / 11 + 0.2f;
        const float r = rnd.range(41, 47);
        // Eleven corners at uneven distances of 41 to 47 make the rough outline. The 0.94 flattens
        // it a little.
        p.push_back({50 + r * std::cos(a), 52 + r * 0.94f * std::sin(a)});
    }
    const Rgba grey = Rgba::hex(0x9A9AA4);
    c.fillPolygon(p, solid(grey));
    c.outline(3, grey);  // rounds the corners of the rock
    shadeBody(c, 50, 52, 46, grey, 0.9f);
    // Some facet corners lie at or beyond the rock's uneven edge, and painting atop trims them to
    // it.
    c.setAtop(true);
    // Facets: a lit top face and shaded lower faces.
    c.fillPolygon({{20, 30}, {46, 14}, {74, 20}, {64, 42}, {34, 46}}, solid(Rgba(255, 255, 255, 70)));
    c.fillPolygon({{64, 42}, {74, 20}, {96, 46}, {86, 76}}, solid(Rgba(0, 0, 0, 40)));
    c.fillPolygon({{34, 46}, {64, 42}, {86, 76}, {60, 96}, {20, 84}}, solid(Rgba(0, 0, 0, 20)));
    const Rgba crack = Rgba::hex(0x4A4A55, 200);
    // The first two cracks run along the shared facet edges and use the same corner points, so a
    // corner that is moved has to be moved in both places.
    c.strokePolyline({{34, 46}, {64, 42}, {86, 76}}, 1.6f, solid(crack));
    c.strokePolyline({{64, 42}, {74, 20}}, 1.6f, solid(crack));
    c.strokePolyline({{46, 64}, {52, 74}, {48, 84}}, 1.8f, solid(crack));
    c.fillEllipse(28, 72, 8, 5, solid(Rgba::hex(0x7FA34A, 170)), 0.3f);  // a patch of moss
    c.fillEllipse(34, 76, 5, 3, solid(Rgba::hex(0x6B8E3A, 170)), 0.3f);
    c.setAtop(false);
    gloss(c, 36, 26, 14, 5, -0.5f, 140);
    finishSprite(c, 2.5f, Rgba::hex(0x33333C), 3, 110);
    return c;
}

Canvas bubble() {
    Canvas c(kCell, kCell);
    const float cx = 50, cy = 50, r = 43;
    // The film is almost clear in the middle, alpha 25, and denser at the rim, alpha 120, so the
    // food inside stays visible.
    c.fillCircle(cx, cy, r, radialGradient(cx, cy, r, Rgba::hex(0xCFF3FF, 25), Rgba::hex(0x7FD8FF, 120)));
    // Soap-film sheen along the rim.
    c.strokeCircle(cx, cy, r - 3, 4, [=](float x, float y) {
        // The sheen takes its hue from the angle round the centre, then is mixed more than half
        // with white to keep it pale.
        return hue(std::atan2(y - cy, x - cx) / (2 * kPi) + 0.1f).mix(kWhite, 0.55f).withAlpha(110);
    });
    c.strokeCircle(cx, cy, r, 2.2f, solid(Rgba(255, 255, 255, 220)));
    // The bubble does not go through finishSprite. This thin blue line sets it off from a light
    // background instead.
    c.strokeCircle(cx, cy, r + 1.2f, 1, solid(Rgba::hex(0x2E8CC0, 160)));
    // Highlights: a crescent top-left and a dot.
    Canvas hl(kCell, kCell);
    hl.strokeCircle(cx, cy, r - 8, 6, solid(Rgba(255, 255, 255, 220)));
    Canvas cut(kCell, kCell);
    // Only the part of the ring where x + y is below 60 survives the mask. That is an arc of about
    // 70 degrees, centred on the upper left.
    cut.fillPolygon({{0, 0}, {60, 0}, {0, 60}}, solid(kWhite));
    hl.maskWith(cut);
    c.draw(hl, 0, 0);
    c.fillEllipse(30, 26, 6, 4, solid(Rgba(255, 255, 255, 235)), -0.7f);
    c.fillCircle(72, 74, 3, solid(Rgba(255, 255, 255, 150)));
    return c;
}

// ------------------------------------------------------------------ item foods

Canvas timeMarker() {
    Canvas c(kCell, kCell);
    // With centre 70 and radius 25 the badge ends at 95, which leaves a margin of 5 for the
    // outline. The other item badges keep to the same place.
    badge(c, 70, 70, 25, Rgba::hex(0x2F8BF0));
    clockFace(c, 70, 71, 15, Rgba::hex(0x0D47A1));
    finishSprite(c, 1.6f, Rgba::hex(0x0B2E66), 2, 110);
    return c;
}

Canvas moveMarker() {
    Canvas c(kCell, kCell);
    badge(c, 70, 70, 25, Rgba::hex(0x35B548));
    // The arrow tips reach 15 from the centre, inside the badge's face of radius 22, so the arrows
    // do not touch the white rim.
    crossArrows(c, 70, 70, 15, kWhite);
    finishSprite(c, 1.6f, Rgba::hex(0x0F4A18), 2, 110);
    return c;
}

// A round black bomb with a burning fuse; `icon` draws the sign on its body.
Canvas bombMarker(const std::function<void(Canvas&)>& icon) {
    Canvas c(kCell, kCell);
    // The neck starts about 23 from the body's centre, just inside its radius of 24. The body is
    // drawn later and covers that end, so the two join without a gap.
    c.line(79, 50, 84, 42, 7, solid(Rgba::hex(0x55555F)));
    std::vector<Vec2> fuse{{83, 44}};
    addQuad(fuse, {88, 32}, {94, 34});
    c.strokePolyline(fuse, 2.6f, solid(Rgba::hex(0xC9A46A)));
    // On a canvas of its own the shading and gloss fall on the round body and leave the neck and
    // fuse alone.
    Canvas body(kCell, kCell);
    body.fillCircle(68, 70, 24, solid(Rgba::hex(0x2A2A33)));
    shadeBody(body, 68, 70, 24, Rgba::hex(0x3A3A48));
    gloss(body, 60, 58, 9, 5, -0.6f, 150);
    c.draw(body, 0, 0);
    // icon gets the whole canvas, not one moved to the body, so it must draw round (68, 70) itself
    // and stay within 24 of it. It runs before finishSprite, which makes the sign part of the
    // sprite. An empty function would throw std::bad_function_call here.
    icon(c);
    finishSprite(c, 1.6f, Rgba::hex(0x0A0A0E), 2, 110);
    // The spark sits on the end of the fuse and is added after finishing, so it keeps its glow and
    // gets no dark edge.
    Canvas spark(kCell, kCell);
    spark.fillPolygon(starShape(94, 33, 8, 3, 8), solid(Rgba::hex(0xFFC21A)));
    spark.fillPolygon(starShape(94, 33, 4, 2, 6), solid(Rgba::hex(0xFFF6C0)));
    spark.glow(4, Rgba::hex(0xFF6A00), 1.5f);
    c.draw(spark, 0, 0);
    return c;
}

Canvas fireMarker() {
    Canvas c(kCell, kCell);
    badge(c, 70, 70, 25, Rgba::hex(0xE53935));
    // Both flames stand on y = 86. The outer one rises to 56 and the inner one to 68, so the
    // bright core stays low in the fire.
    c.fillPolygon(flameShape(70, 86, 30, 26), solid(Rgba::hex(0xFF9A1A)));
    c.fillPolygon(flameShape(70, 86, 18, 15), solid(Rgba::hex(0xFFE45C)));
    finishSprite(c, 1.6f, Rgba::hex(0x6B0E0E), 2, 110);
    return c;
}

Canvas potionMarker() {
    Canvas c(kCell, kCell);
    badge(c, 70, 70, 25, Rgba::hex(0x8E44D6));
    Canvas bottle(kCell, kCell);
    bottle.fillCircle(70, 76, 12, solid(Rgba(235, 245, 255)));
    bottle.fillRect(65, 56, 10, 12, solid(Rgba(235, 245, 255)));
    // The liquid is a plain rectangle wider than the bottle. Painted atop, it is cut to the round
    // glass, filling it from y = 72 down.
    bottle.setAtop(true);
    bottle.fillRect(50, 72, 40, 20, solid(Rgba::hex(0xFF4FA3)));
    bottle.fillEllipse(70, 72, 12, 2.5f, solid(Rgba::hex(0xFF9AD0)));
    bottle.fillCircle(66, 80, 2, solid(Rgba(255, 255, 255, 200)));
    bottle.fillCircle(73, 84, 1.5f, solid(Rgba(255, 255, 255, 200)));
    bottle.line(63, 70, 63, 78, 2, solid(Rgba(255, 255, 255, 220)));
    bottle.setAtop(false);
    bottle.outline(1.4f, Rgba::hex(0x3A1458));
    // The cork overlaps the top of the neck by 2. It comes after the bottle's outline, so that
    // line does not run round it.
    bottle.fillRoundRect(64, 51, 12, 7, 2, solid(Rgba::hex(0xB07A46)));
    c.draw(bottle, 0, 0);
    finishSprite(c, 1.6f, Rgba::hex(0x3A1458), 2, 110);
    return c;
}

Canvas juiceMarker() {
    Canvas c(kCell, kCell);
    badge(c, 70, 70, 25, Rgba::hex(0xFFB020));
    // Drawn before the glass, so the lower end of the straw disappears behind it.
    c.line(74, 60, 84, 46, 3, solid(Rgba::hex(0xE53935)));  // straw
    Canvas glass(kCell, kCell);
    glass.fillPolygon({{58, 58}, {82, 58}, {79, 88}, {61, 88}}, solid(Rgba(240, 250, 255)));
    // As with the potion, atop trims the oversized juice rectangle to the sloping sides. It starts
    // at 64 while the glass starts at 58, which leaves an empty strip under the rim.
    glass.setAtop(true);
    glass.fillRect(50, 64, 40, 30, solid(Rgba::hex(0xFF7A00)));
    glass.fillRect(50, 64, 40, 3, solid(Rgba::hex(0xFFC46B)));
    glass.line(62, 66, 64, 84, 2, solid(Rgba(255, 255, 255, 170)));
    glass.setAtop(false);
    glass.outline(1.4f, Rgba::hex(0x7A3C00));
    c.draw(glass, 0, 0);
    // An orange slice on the rim.
    c.fillCircle(58, 58, 7, solid(Rgba::hex(0xFF9800)));
    c.fillCircle(58, 58, 5, solid(Rgba::hex(0xFFD180)));
    // Three diameters divide the slice into six segments.
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * kPi / 3;
        c.line(58 - 5 * std::cos(a), 58 - 5 * std::sin(a), 58 + 5 * std::cos(a), 58 + 5 * std::sin(a), 0.9f,
               solid(Rgba::hex(0xFF9800)));
    }
    finishSprite(c, 1.6f, Rgba::hex(0x7A3C00), 2, 110);
    return c;
}

Canvas switchMarker() {
    Canvas c(kCell, kCell);
    const float cx = 50, cy = 50, r = 42;
    // Two rainbow arrows chasing each other round the food.
    for (int k = 0; k < 2; ++k) {
        // Each arrow takes half a turn less 0.7 radians. The first arc runs from 0.25 to 2.69 and
        // its tip reaches 3.04, while the second starts at 3.39, so a gap of 0.35 radians stays
        // between tip and tail.
        const float a0 = float(k) * kPi + 0.25f, a1 = a0 + kPi - 0.7f;
        std::vector<Vec2> arc;
        for (int i = 0; i <= 24; ++i) {
            const float a = a0 + (a1 - a0) * float(i) / 24;
            arc.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        // The colour depends on where a pixel lies round the centre and not on which arrow it
        // belongs to, so the two arrows together show one full rainbow.
        const Paint rainbow = [=](float x, float y) { return hue(std::atan2(y - cy, x - cx) / (2 * kPi)); };
        c.strokePolyline(arc, 8, rainbow);
        // The tip lies on the circle, a little further round than the arc's end, so the head bends
        // with the arc. Its back runs along the radius and is 20 wide against a stroke of 8.
        const float ta = a1 + 0.35f;
        const Vec2 tip{cx + r * std::cos(ta), cy + r * std::sin(ta)};
        const Vec2 nrm{std::cos(a1), std::sin(a1)};
        const Vec2 base{cx + r * std::cos(a1), cy + r * std::sin(a1)};
        c.fillPolygon({tip, {base.x + nrm.x * 10, base.y + nrm.y * 10}, {base.x - nrm.x * 10, base.y - nrm.y * 10}},
                      rainbow);
    }
    finishSprite(c, 2, Rgba::hex(0x2A1040), 2, 100);
    return c;
}

Canvas shuffleMarker() {
    Canvas c(kCell, kCell);
    badge(c, 70, 70, 26, Rgba::hex(0x14A3A8));
    const Paint w = solid(kWhite);
    // The curves swap heights, one going from 62 down to 78 and the other the opposite way, and so
    // cross in the middle. They end at x = 82, just past the backs of the arrowheads at 81, which
    // closes the joint.
    std::vector<Vec2> a{{54, 62}}, b{{54, 78}};
    addCubic(a, {66, 62}, {70, 78}, {82, 78});
    addCubic(b, {66, 78}, {70, 62}, {82, 62});
    c.strokePolyline(a, 4, w);
    c.strokePolyline(b, 4, w);
    c.fillPolygon({{90, 78}, {81, 72}, {81, 84}}, w);
    c.fillPolygon({{90, 62}, {81, 56}, {81, 68}}, w);
    finishSprite(c, 1.6f, Rgba::hex(0x07474A), 2, 110);
    return c;
}

Canvas bigPoisonMarker() {
    Canvas c(kCell, kCell);
    const Rgba bone = Rgba::hex(0xF2E9FF);
    // The disc is half transparent, alpha 130 to 175, so the food can still be made out behind the
    // skull.
    c.fillCircle(50, 52, 40, radialGradient(44, 42, 46, Rgba::hex(0x9C4DDB, 130), Rgba::hex(0x3A0E5C, 175)));
    // The bones go first, as the skull has to cover the upper part of their crossing.
    crossBones(c, 50, 62, 58, bone);
    skull(c, 50, 46, 52, bone, Rgba::hex(0x3A0E5C));
    c.strokeCircle(50, 52, 40, 3, solid(Rgba::hex(0x8AF03C)));
    finishSprite(c, 2, Rgba::hex(0x1A0430), 3, 120);
    return c;
}

// ------------------------------------------------------------------ board and bar pictures

Canvas barBullet() {
    // Rides the food bar: a gold knob over the bar (x 4..18) with a pointer tip to the right.
    Canvas c(40, 40);
    // The pointer's flat back lies under the knob, which is painted over it, so the two read as
    // one piece.
    c.fillPolygon({{12, 11}, {36, 20}, {12, 29}}, solid(Rgba::hex(0xFFC107)));
    c.fillCircle(12, 20, 10, solid(Rgba::hex(0xFFC107)));
    shadeBody(c, 14, 20, 14, Rgba::hex(0xFFC107));
    gloss(c, 9, 15, 5, 3, -0.4f, 200);
    finishSprite(c, 1.8f, Rgba::hex(0x6B4300), 1.5f, 100);
    return c;
}

Canvas cellTile() {
    Canvas c(kCell, kCell);
    // All layers have a low alpha, which lets the background show through the cell. The tile is
    // not passed to finishSprite and so keeps soft edges.
    c.fillRoundRect(3, 3, 94, 94, 14, linearGradient(0, 3, Rgba(255, 255, 255, 80), 0, 97, Rgba(255, 255, 255, 45)));
    c.strokeRoundRect(4, 4, 92, 92, 13, 2, solid(Rgba(255, 255, 255, 95)));
    c.fillRoundRect(6, 80, 88, 14, 7, solid(Rgba(90, 50, 20, 30)));
    return c;
}

Canvas barFrame() {
    // 37 x 200: a wooden frame whose window (12, 15, 13 x 170) shows the bar drawn beneath it.
    Canvas c(37, 200);
    const Rgba wood = Rgba::hex(0xB7793F);
    c.fillRoundRect(1, 1, 35, 198, 12, linearGradient(1, 0, wood.shade(0.25f), 36, 0, wood.shade(-0.25f)));
    c.strokeRoundRect(4, 4, 29, 192, 9, 1.5f, solid(wood.shade(0.45f).withAlpha(180)));
    // hole is used as a mask: where it is opaque, the wood is removed.
    Canvas hole(37, 200);
    hole.fillRoundRect(12, 15, 13, 170, 4, solid(kWhite));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 37; ++x) {
            Rgba p = c.get(x, y);
            // Scales the alpha by what the mask leaves free: full cover gives 0, no cover keeps
            // the value, and a mask alpha of 128 turns 200 into 100. The 0.5 rounds to the nearest
            // whole number, and partly covered edge pixels stay smooth.
            p.a = uint8_t(float(p.a) * (1.f - float(hole.get(x, y).a) / 255.f) + 0.5f);
            c.set(x, y, p);
        }
    // The path lies 1 outside the window and the stroke is 2 wide, so its inner side ends at the
    // window's edge at x = 12. The rims are drawn after the cut, so the mask does not eat into
    // them.
    c.strokeRoundRect(11, 14, 15, 172, 5, 2, solid(wood.shade(-0.55f)));
    c.strokeRoundRect(1, 1, 35, 198, 12, 2, solid(wood.shade(-0.6f)));
    return c;
}

Canvas goldStar(bool empty) {
    Canvas c(100, 100);
    // Full and empty stars start from the same shape and both widen it by 5, so one can take the
    // place of the other without a shift in size.
    const auto shape = starShape(50, 53, 40, 19, 5);
    if (empty) {
        c.fillPolygon(shape, solid(Rgba(40, 30, 60, 120)));
        c.outline(5, Rgba(40, 30, 60, 120));
        c.setAtop(true);
        // A smaller, darker star atop the first makes the empty one look hollow.
        c.fillPolygon(starShape(50, 53, 30, 14, 5), solid(Rgba(20, 10, 30, 60)));
        c.setAtop(false);
        // The light line goes on first and the dark one then runs round it. In the other order the
        // light line would be outermost.
        c.outline(3, Rgba(255, 255, 255, 230));
        c.outline(1.5f, Rgba::hex(0x5A4A20));
        return c;
    }
    const Rgba gold = Rgba::hex(0xFFC81E);
    c.fillPolygon(shape, solid(gold));
    c.outline(5, gold);
    shadeBody(c, 50, 53, 44, gold, 0.9f);
    c.setAtop(true);
    // Bevel: each arm lit on one half.
    for (int i = 0; i < 5; ++i) {
        // a points to the tip of an arm and b to the notch 36 degrees further on. The triangle
        // between them and the centre is one half of the arm. Its radii of 46 and 24 allow for the
        // widened star, and atop trims what sticks out.
        const float a = -kPi / 2 + float(i) * 2 * kPi / 5, b = a + kPi / 5;
        c.fillPolygon({{50, 53}, {50 + 46 * std::cos(a), 53 + 46 * std::sin(a)}, {50 + 24 * std::cos(b), 53 + 24 * std::sin(b)}},
                      solid(Rgba(255, 255, 200, 70)));
    }
    c.setAtop(false);
    gloss(c, 38, 36, 12, 8, -0.6f, 180);
    finishSprite(c, 3, Rgba::hex(0x8A4B00), 3, 100);
    return c;
}

Canvas tick() {
    Canvas c(48, 48);
    // The white disc is 3 larger than the green one and forms the rim, as on the item badges.
    c.fillCircle(24, 24, 20, solid(kWhite));
    c.fillCircle(24, 24, 17, radialGradient(19, 18, 22, Rgba::hex(0x7BE36B), Rgba::hex(0x23962F)));
    c.strokePolyline({{14, 24}, {21, 31}, {34, 16}}, 5, solid(kWhite));
    finishSprite(c, 1.6f, Rgba::hex(0x0F4A18), 2, 110);
    return c;
}

// The marker stands at the centre of the social button: the picture has the
// button's size and carries the badge on its top-right corner, clear of the glyph.
Canvas notifBadge() {
    Canvas c(112, 114);
    // With radius 18 the badge spans x 72 to 108 and y 4 to 40, which leaves 4 free at the top and
    // right for its outline.
    const float x = 90, y = 22;
    c.fillCircle(x, y, 18, solid(kWhite));
    c.fillCircle(x, y, 15.5f, radialGradient(x - 4, y - 6, 20, Rgba::hex(0xFF6B5E), Rgba::hex(0xC4161C)));
    c.textCentered("!", x, y, TextStyle{22, kWhite, 0, kInk, true});
    finishSprite(c, 1.5f, Rgba::hex(0x5A0A0E), 2, 110);
    return c;
}

Canvas glowParticle() {
    Canvas c(32, 32);
    c.fillCircle(16, 16, 15, [](float x, float y) {
        const float d = std::sqrt((x - 16) * (x - 16) + (y - 16) * (y - 16)) / 15;
        // Pixels on the rim can lie slightly beyond radius 15, and pow of a negative number with
        // this exponent is NaN, so the base is held at 0. Half way out the result is 0.33, an
        // alpha of 84. The colour stays white and only the alpha falls.
        const float a = std::pow(std::fmax(0.f, 1 - d), 1.6f);
        return Rgba(255, 255, 255, int(255 * a));
    });
    return c;
}

Canvas snowParticle() {
    Canvas c(32, 32);
    const Paint w = solid(kWhite);
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3, dx = std::cos(a), dy = std::sin(a);
        c.line(16, 16, 16 + dx * 13, 16 + dy * 13, 2.4f, w);
        // Each arm carries two pairs of twigs, 4 long at distance 7 and 3 long at 10.5, so the
        // flake gets finer towards its tips. They branch off at 0.8 radians on both sides.
        for (float t : {7.f, 10.5f}) {
            const float bx = 16 + dx * t, by = 16 + dy * t, l = t > 8 ? 3.f : 4.f;
            c.line(bx, by, bx + std::cos(a + 0.8f) * l, by + std::sin(a + 0.8f) * l, 1.6f, w);
            c.line(bx, by, bx + std::cos(a - 0.8f) * l, by + std::sin(a - 0.8f) * l, 1.6f, w);
        }
    }
    c.fillCircle(16, 16, 3, w);
    c.glow(3, Rgba(200, 235, 255), 0.8f);
    return c;
}

Canvas starParticle() {
    Canvas c(32, 32);
    c.fillPolygon(starShape(16, 16, 15, 3.5f, 4), solid(Rgba(255, 255, 230)));
    // The second star is turned by 45 degrees, so its shorter, fainter rays fall between the long
    // ones.
    c.fillPolygon(starShape(16, 16, 8, 2.5f, 4, kPi / 4), solid(Rgba(255, 255, 230, 200)));
    c.fillCircle(16, 16, 3.5f, solid(kWhite));
    c.glow(3, Rgba(255, 240, 160), 0.9f);
    return c;
}

}  // namespace

void addMarkerJobs(const std::string& outDir, std::vector<Job>& jobs) {
    using Maker = Canvas (*)();
    // Maker is a plain function pointer, and only lambdas without captures convert to it. Makers
    // that take arguments are therefore wrapped with fixed values, as in frozen(2). File names
    // must differ, or two jobs would write the same picture.
    const std::vector<std::pair<const char*, Maker>> pictures = {
        {"gem/gem7.png", poisonMarker},
        {"gem/gem8.png", rainbowFood},
        {"gem/gem9.png", bonusMarker},
        {"gem/Frozen.png", [] { return frozen(1); }},
        {"gem/Frozen2.png", [] { return frozen(2); }},
        {"gem/Frozen3.png", [] { return frozen(3); }},
        {"gem/stone.png", stone},
        {"gem/bubble.png", bubble},
        {"gem/timeGem.png", timeMarker},
        {"gem/moveGem.png", moveMarker},
        {"gem/bomb_time.png", [] { return bombMarker([](Canvas& c) { clockFace(c, 68, 71, 13, Rgba::hex(0xD32F2F)); }); }},
        {"gem/bomb_move.png", [] { return bombMarker([](Canvas& c) { crossArrows(c, 68, 71, 14, Rgba::hex(0xFF5A4E)); }); }},
        {"gem/fireGem.png", fireMarker},
        {"gem/potionGem.png", potionMarker},
        {"gem/juiceGem.png", juiceMarker},
        {"gem/switchFood.png", switchMarker},
        {"gem/shuffle.png", shuffleMarker},
        {"gem/poison.png", bigPoisonMarker},
        {"gem/bar_bulet.png", barBullet},
        {"bgBlockCell.png", cellTile},
        {"barBack.png", barFrame},
        {"BarWhite.png", [] { return Canvas(1, 1, Rgba(255, 255, 255)); }},
        {"BarRed.png", [] { return Canvas(1, 1, Rgba::hex(0xE8262B)); }},
        // The map sets the won-level star at a quarter of its size: drawn large, it
        // still reads beside a level button there.
        {"bintang.png", [] { return goldStar(false).scaled(140, 140); }},
        {"bintang_kosong.png", [] { return goldStar(true).scaled(140, 140); }},
        {"choose.png", tick},
        {"notif.png", notifBadge},
        {"fire.png", glowParticle},
        {"snowflakes.png", snowParticle},
        {"stars2.png", starParticle},
    };
    for (const auto& [name, make] : pictures) {
        // The job may run after the table is gone, so it gets its own copies. Named locals are
        // used because structured bindings cannot be captured by a lambda before C++20.
        const std::string file = name;
        const Maker m = make;
        jobs.push_back([outDir, file, m] { return save(m(), outDir, file); });
    }
}

}  // namespace board
