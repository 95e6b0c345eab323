// Board pictures: the entry point, the shared finishing helpers and the seven foods.
#include "Pictures.h"
#include "PicturesBoard.h"

#include <cstdio>

namespace board {

bool save(const Canvas& c, const std::string& outDir, const std::string& name) {
    if (c.savePng(joinPath(outDir, name))) return true;
    std::fprintf(stderr, "nomvale-content: failed to write %s\n", name.c_str());
    return false;
}

// The light centre sits up and left of (cx, cy); within 0.4 of the reach a white glow fades to
// nothing, and beyond it the shadow grows to its full strength at the reach. With r = 40 and
// strength 1 the light is 14 px left and 16 px up, the glow starts at alpha 102 and ends about 25
// px out, and the shadow levels off at alpha 158 from 62 px on.
void shadeBody(Canvas& layer, float cx, float cy, float r, Rgba base, float strength) {
    // Light and shadow are translucent, so markings drawn before the shading keep their colours.
    const Rgba shadow = base.shade(-0.6f);
    const float lx = cx - r * 0.35f, ly = cy - r * 0.4f, reach = r * 1.55f;
    // Atop mode keeps the wash inside what is already drawn, so the shape must be on the layer
    // before this call. It is switched off again at the end so that later drawing can reach beyond
    // the shape.
    layer.setAtop(true);
    layer.fillRect(0, 0, float(layer.width()), float(layer.height()), [=](float x, float y) {
        const float t = std::sqrt((x - lx) * (x - lx) + (y - ly) * (y - ly)) / reach;
        if (t < 0.4f) return Rgba(255, 255, 255, int(255 * 0.4f * strength * (1 - t / 0.4f)));
        return shadow.withAlpha(int(255 * std::min(1.f, 0.62f * strength * std::min(1.f, (t - 0.4f) / 0.6f))));
    });
    layer.setAtop(false);
}

void gloss(Canvas& layer, float cx, float cy, float rx, float ry, float angle, int alpha) {
    layer.setAtop(true);
    layer.fillEllipse(cx, cy, rx, ry,
                      linearGradient(cx, cy - ry, Rgba(255, 255, 255, alpha), cx, cy + ry, Rgba(255, 255, 255, 0)),
                      angle);
    layer.setAtop(false);
}

// The outline goes first so that the shadow is cast by the outlined shape and gets no outline of
// its own. A width or alpha of zero or less skips that step.
void finishSprite(Canvas& c, float outlineWidth, Rgba outlineColor, float shadowDy, int shadowAlpha) {
    if (outlineWidth > 0) c.outline(outlineWidth, outlineColor);
    if (shadowAlpha > 0) c.dropShadow(0, shadowDy, 4, Rgba(0, 0, 0, shadowAlpha));
}

namespace {

constexpr int kFoodSize = 100;

// A leaf pointing along `angle` from its stalk at (x, y).
void leaf(Canvas& c, float x, float y, float len, float width, float angle, Rgba colour) {
    // y grows downwards, so a negative angle points up. From (50, 30) with length 27 and angle
    // -kPi / 2 the ellipse is centred at (50, 16.5) and its tip is at (50, 3).
    const float dx = std::cos(angle), dy = std::sin(angle);
    Canvas l(kFoodSize, kFoodSize);
    l.fillEllipse(x + dx * len / 2, y + dy * len / 2, len / 2, width / 2, solid(colour), angle);
    shadeBody(l, x + dx * len / 2, y + dy * len / 2, len / 2, colour, 0.8f);
    l.line(x + dx * len * 0.1f, y + dy * len * 0.1f, x + dx * len * 0.85f, y + dy * len * 0.85f, 1.6f,
           solid(colour.shade(-0.35f).withAlpha(200)));
    c.draw(l, 0, 0);
}

Canvas apple() {
    const Rgba red = Rgba::hex(0xE8262B);
    Canvas c(kFoodSize, kFoodSize);
    // The stalk goes straight onto `c`, so the body drawn over it later hides its foot.
    c.line(50, 32, 55, 11, 5, solid(Rgba::hex(0x6D4424)));
    Canvas body(kFoodSize, kFoodSize);
    // One closed outline, starting and ending at the dimple (50, 29); each curve starts where the
    // last one stopped, so moving an end point bends both neighbours.
    std::vector<Vec2> p{{50, 29}};
    addCubic(p, {58, 18}, {80, 17}, {88, 36});
    addCubic(p, {96, 56}, {84, 88}, {66, 93});
    addCubic(p, {58, 96}, {54, 91}, {50, 91});
    addCubic(p, {46, 91}, {42, 96}, {34, 93});
    addCubic(p, {16, 88}, {4, 56}, {12, 36});
    addCubic(p, {20, 17}, {42, 18}, {50, 29});
    body.fillPolygon(p, solid(red));
    shadeBody(body, 50, 58, 40, red);
    gloss(body, 33, 42, 10, 15, 0.5f);
    body.setAtop(true);
    body.fillEllipse(50, 31, 7, 4, solid(red.shade(-0.45f).withAlpha(150)));
    body.setAtop(false);
    c.draw(body, 0, 0);
    leaf(c, 55, 18, 24, 11, -0.45f, Rgba::hex(0x5DBB3A));
    finishSprite(c, 2.5f, Rgba::hex(0x5A0A0E));
    return c;
}

Canvas carrot() {
    const Rgba orange = Rgba::hex(0xFF8A1C);
    Canvas c(kFoodSize, kFoodSize);
    const Rgba green = Rgba::hex(0x4CAF50);
    // The leaves come first and the root covers their lower ends; the middle leaf is drawn last so
    // it lies over the side ones.
    leaf(c, 50, 30, 24, 10, -kPi / 2 - 0.55f, green);
    leaf(c, 50, 30, 24, 10, -kPi / 2 + 0.55f, green);
    leaf(c, 50, 30, 27, 11, -kPi / 2, green.shade(0.1f));
    Canvas body(kFoodSize, kFoodSize);
    std::vector<Vec2> p{{18, 34}};
    addCubic(p, {20, 22}, {80, 22}, {82, 34});
    addCubic(p, {84, 52}, {62, 80}, {53, 95});
    addQuad(p, {50, 99}, {47, 95});
    addCubic(p, {38, 80}, {16, 52}, {18, 34});
    body.fillPolygon(p, solid(orange));
    shadeBody(body, 50, 52, 38, orange);
    // Ridges across the root.
    body.setAtop(true);
    const Rgba ridge = orange.shade(-0.4f).withAlpha(170);
    body.line(30, 46, 44, 48, 2.2f, solid(ridge));
    body.line(58, 58, 70, 55, 2.2f, solid(ridge));
    body.line(38, 68, 50, 70, 2.2f, solid(ridge));
    body.line(52, 82, 58, 80, 2.f, solid(ridge));
    body.setAtop(false);
    gloss(body, 34, 40, 8, 13, 0.2f);
    c.draw(body, 0, 0);
    finishSprite(c, 2.5f, Rgba::hex(0x6B2C00));
    return c;
}

Canvas starFruit() {
    const Rgba yellow = Rgba::hex(0xFFD927);
    Canvas c(kFoodSize, kFoodSize);
    // No separate body layer here: nothing lies beneath the star, so shading and ribs in atop mode
    // can work on `c` itself.
    c.fillPolygon(starShape(50, 53, 38, 19, 5), solid(yellow));
    c.outline(6, yellow);  // grows the star evenly: rounded, plump tips
    shadeBody(c, 50, 53, 42, yellow, 0.8f);
    c.setAtop(true);
    // Ribs from the centre to each tip, lit on one side.
    for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + float(i) * 2 * kPi / 5;
        c.line(50, 53, 50 + 36 * std::cos(a), 53 + 36 * std::sin(a), 3, solid(Rgba::hex(0xE39A00, 160)));
        c.line(51, 52, 51 + 34 * std::cos(a), 52 + 34 * std::sin(a), 1.4f, solid(Rgba(255, 255, 210, 170)));
    }
    c.fillPolygon(starShape(50, 53, 9, 5, 5), solid(Rgba::hex(0xC88A00, 200)));
    c.setAtop(false);
    gloss(c, 36, 38, 9, 13, -0.6f, 200);
    finishSprite(c, 2.5f, Rgba::hex(0x7A5200));
    return c;
}

Canvas pear() {
    const Rgba green = Rgba::hex(0x8CCB3A);
    Canvas c(kFoodSize, kFoodSize);
    c.line(50, 30, 47, 8, 5, solid(Rgba::hex(0x6D4424)));
    Canvas body(kFoodSize, kFoodSize);
    body.fillSdf(0, 0, 100, 100,
                 [](float x, float y) {
                     // Blends a belly of radius 29 and a neck of radius 16 into one outline. Where
                     // both distances are equal smin lowers them by k / 4, here 6 px, which fills
                     // the waist; where they differ by 24 or more the plain circles remain.
                     return smin(circleSd(x, y, 50, 67, 29), circleSd(x, y, 50, 35, 16), 24);
                 },
                 solid(green));
    shadeBody(body, 50, 60, 38, green);
    gloss(body, 38, 44, 7, 14, 0.3f);
    body.setAtop(true);
    // A few freckles make it read as fruit rather than a bottle.
    const Rgba dot = green.shade(-0.45f).withAlpha(140);
    body.fillCircle(62, 70, 1.6f, solid(dot));
    body.fillCircle(40, 78, 1.6f, solid(dot));
    body.fillCircle(58, 50, 1.4f, solid(dot));
    body.fillCircle(68, 82, 1.6f, solid(dot));
    body.setAtop(false);
    c.draw(body, 0, 0);
    leaf(c, 49, 14, 22, 10, -0.2f, Rgba::hex(0x2E9D3A));
    finishSprite(c, 2.5f, Rgba::hex(0x1F4D10));
    return c;
}

Canvas blueberries() {
    const Rgba blue = Rgba::hex(0x3F7BEA);
    Canvas c(kFoodSize, kFoodSize);
    leaf(c, 50, 24, 22, 10, -kPi / 2 - 0.9f, Rgba::hex(0x43A047));
    leaf(c, 50, 24, 22, 10, -kPi / 2 + 0.9f, Rgba::hex(0x43A047));
    const float pos[3][2] = {{31, 44}, {69, 44}, {50, 72}};
    for (const auto& q : pos) {
        Canvas b(kFoodSize, kFoodSize);
        b.fillCircle(q[0], q[1], 22, solid(blue));
        shadeBody(b, q[0], q[1], 22, blue);
        gloss(b, q[0] - 8, q[1] - 9, 6, 8, -0.6f, 200);
        // The five-pointed crown of a blueberry.
        b.setAtop(true);
        b.fillPolygon(starShape(q[0] + 3, q[1] - 2, 6.5f, 3, 5), solid(Rgba::hex(0x122A66, 230)));
        b.fillCircle(q[0] + 3, q[1] - 2, 2, solid(Rgba::hex(0x6E8FD8)));
        b.setAtop(false);
        // Outlined before it joins the others, so where berries overlap (the upper centres are 38
        // px apart, the radius is 22) the front one keeps a dark edge. finishSprite then adds just
        // a thin line round the whole.
        b.outline(2.2f, Rgba::hex(0x0B1D4D));
        c.draw(b, 0, 0);
    }
    finishSprite(c, 0.8f, Rgba::hex(0x0B1D4D));
    return c;
}

Canvas grapes() {
    const Rgba purple = Rgba::hex(0x8A2BB8);
    Canvas c(kFoodSize, kFoodSize);
    c.line(50, 26, 54, 8, 4.5f, solid(Rgba::hex(0x6D4424)));
    const float rows[4][2] = {{30, 4}, {49, 3}, {67, 2}, {85, 1}};
    for (const auto& row : rows) {
        const int n = int(row[1]);
        for (int i = 0; i < n; ++i) {
            // Centres the row on x = 50: four grapes land at 19.25, 39.75, 60.25 and 80.75. The
            // 20.5 px step is less than the 23 px diameter, so neighbours overlap, and lower rows
            // lie over upper ones.
            const float x = 50 + (float(i) - float(n - 1) / 2) * 20.5f, y = row[0];
            Canvas g(kFoodSize, kFoodSize);
            g.fillCircle(x, y, 11.5f, solid(purple));
            shadeBody(g, x, y, 11.5f, purple);
            gloss(g, x - 4, y - 5, 3.5f, 4.5f, -0.6f, 210);
            g.outline(1.8f, Rgba::hex(0x2E0840));
            c.draw(g, 0, 0);
        }
    }
    leaf(c, 53, 18, 26, 13, -0.25f, Rgba::hex(0x5DBB3A));
    finishSprite(c, 0.8f, Rgba::hex(0x2E0840));
    return c;
}

Canvas iceCube() {
    const Rgba ice = Rgba::hex(0xB4F2FF);
    Canvas c(kFoodSize, kFoodSize);
    c.fillRoundRect(11, 11, 78, 78, 17, solid(ice));
    shadeBody(c, 50, 50, 42, ice, 0.7f);
    c.setAtop(true);
    // Bevel: a lighter top face and a darker lower-right side give the cube its depth.
    c.fillRoundRect(19, 17, 62, 54, 12, linearGradient(0, 17, Rgba(255, 255, 255, 150), 0, 71, Rgba(255, 255, 255, 30)));
    // The points run past the cube's rounded corner; atop mode trims the shade to the cube.
    c.fillPolygon({{89, 28}, {89, 89}, {28, 89}, {78, 78}}, solid(Rgba::hex(0x4FB6D6, 120)));
    c.line(27, 26, 44, 26, 4, solid(Rgba(255, 255, 255, 235)));
    c.line(26, 27, 26, 44, 4, solid(Rgba(255, 255, 255, 235)));
    c.fillCircle(60, 56, 3, solid(Rgba(255, 255, 255, 170)));
    c.fillCircle(44, 62, 2, solid(Rgba(255, 255, 255, 150)));
    c.fillCircle(66, 40, 1.8f, solid(Rgba(255, 255, 255, 150)));
    c.setAtop(false);
    finishSprite(c, 2.5f, Rgba::hex(0x1C6C8F));
    return c;
}

}  // namespace

// Slot 6 is the ice cube, and so is a number outside 0 to 6, so a wrong slot gives a picture
// instead of an error.
Canvas drawFood(int slot) {
    switch (slot) {
        case 0: return apple();
        case 1: return carrot();
        case 2: return starFruit();
        case 3: return pear();
        case 4: return blueberries();
        case 5: return grapes();
        default: return iceCube();
    }
}

void addFoodJobs(const std::string& outDir, std::vector<Job>& jobs) {
    // Jobs run after this loop has ended, so they hold copies of outDir and slot. Slot 3 writes
    // gem/gem3.png and its grey twin gem/gem13.png, and a failed colour picture skips the grey
    // one.
    for (int slot = 0; slot < 7; ++slot)
        jobs.push_back([outDir, slot] {
            const Canvas food = drawFood(slot);
            return save(food, outDir, "gem/gem" + std::to_string(slot) + ".png") &&
                   save(food.toGrey(), outDir, "gem/gem" + std::to_string(slot + 10) + ".png");
        });
}

}  // namespace board

bool generateBoardPictures(const std::string& outDir) {
    // The list is complete before any worker starts, since runPictureJobs reads it from several
    // threads without a lock.
    std::vector<board::Job> jobs;
    board::addAnimalJobs(outDir, jobs);  // the slowest first, so the pool ends evenly
    board::addSceneJobs(outDir, jobs);
    board::addFoodJobs(outDir, jobs);
    board::addMarkerJobs(outDir, jobs);
    board::addEffectJobs(outDir, jobs);
    return runPictureJobs(jobs);
}
