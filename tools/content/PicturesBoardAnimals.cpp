// The 94 animal pictures: mammal and bird portraits built from hand-picked looks, the other
// creatures from PicturesBoardCreatures.cpp. The pictures carry no name: the start pop-up labels them.
#include "PicturesBoardAnimals.h"

#include <algorithm>

namespace board::animals {

// Paints from back to front: white, iris, pupil, glint, rim. `look` slides the iris sideways by a
// quarter of r per unit; mammal() and bird() pass -s * 0.2, so the left eye looks slightly right
// and the right eye slightly left.
void eye(Canvas& c, float x, float y, float r, float look, Rgba iris) {
    c.fillCircle(x, y, r, solid(Rgba(255, 255, 255)));
    c.fillCircle(x + look * r * 0.25f, y + r * 0.12f, r * 0.7f, solid(iris));
    // A pupil needs an iris light enough to show it. The default iris 0x19141E sums to 75 and is
    // left as one dark disc, while 0x4CAF50 sums to 331 and gets a pupil.
    if (iris.r + iris.g + iris.b > 120) c.fillCircle(x + look * r * 0.25f, y + r * 0.12f, r * 0.38f, solid(Rgba(20, 15, 25)));
    c.fillCircle(x - r * 0.25f + look * r * 0.2f, y - r * 0.22f, r * 0.28f, solid(Rgba(255, 255, 255)));
    c.strokeCircle(x, y, r, 1.4f, solid(Rgba(40, 30, 35, 200)));
}

// The mouth is two curves that share the point (x, y) and dip before rising to the corners. With w
// = 12 the control points lie 1.2 px aside and 6.6 px down, and the corners 7.2 px aside and 3 px
// down.
void smile(Canvas& c, float x, float y, float w, Rgba col, float width) {
    std::vector<Vec2> l{{x, y}}, r{{x, y}};
    addQuad(l, {x - w * 0.1f, y + w * 0.55f}, {x - w * 0.6f, y + w * 0.25f}, 8);
    addQuad(r, {x + w * 0.1f, y + w * 0.55f}, {x + w * 0.6f, y + w * 0.25f}, 8);
    c.strokePolyline(l, width, solid(col));
    c.strokePolyline(r, width, solid(col));
}

void blush(Canvas& c, float x, float y, float r) { c.fillEllipse(x, y, r, r * 0.6f, solid(Rgba(255, 110, 130, 90))); }

// Call this last and on the complete figure: the outline follows whatever is on the canvas, so a
// part added afterwards would have no edge or shadow. The edge is a dark shade of the given
// colour, so it changes with the coat.
void finishFigure(Canvas& c, Rgba base) { finishSprite(c, 2.6f, base.shade(-0.65f), 3, 80); }

namespace {

const Rgba kDark(40, 28, 30);
Rgba hex(uint32_t v) { return Rgba::hex(v); }

// ------------------------------------------------------------------ mammals

enum class Ears { None, Round, Pointy, Long, Floppy, Small, Side, Elephant, Tufted, Bat };
enum class Nose { Dot, Pink, Pig, Trunk, Wide, Star, Short };
// Apart from None, Rhino is the one kind that horns() does not draw; mammal() puts it on the snout
// after the nose, since it has to lie in front of the face.
enum class Horns { None, Cow, Goat, Antlers, Elk, Impala, Ossicones, Yak, Rhino };
// An animal has one pattern, and it decides where paint goes: Rosettes, Giraffe and Blaze mark the
// head layer, Band the body, Stripes, Patches and BackStripes both. Spots marks both unless there
// are horns. EyePatches and Mask are laid on the finished head, beneath the eyes.
enum class Marks { None, Stripes, Spots, Rosettes, Patches, Giraffe, Blaze, Mask, EyePatches, BackStripes, Band };
enum class Tail { None, Paddle, Curl, Thick, Bushy };

// The looks in table() name these fields in designated initialisers, which C++ requires in
// declaration order, so moving a field breaks those rows. Where 0 stands for a derived or absent
// colour, pure black cannot be asked for; use a near-black such as 0x010101.
struct Mammal {
    uint32_t fur = 0x9C6B3C;
    uint32_t muzzle = 0;      // 0: a lighter shade of the fur
    uint32_t inner = 0xF4AFC0; // inside the ears
    // ear() compares with this default to see whether a mark colour was chosen for floppy ears, so
    // the two values must change together.
    uint32_t mark = 0x2A2024;  // stripes, spots, patches
    uint32_t body = 0;        // 0: the fur colour
    uint32_t belly = 0;       // 0: the muzzle colour
    Ears ears = Ears::Round;
    Nose nose = Nose::Dot;
    Horns horns = Horns::None;
    Marks marks = Marks::None;
    // Factors on the basic sizes in mammal(): a head of radii 46 by 40 and eyes of radius 8.5. A
    // headW of 1.1 gives a head 50.6 px from centre to side.
    float headW = 1, headH = 1, snout = 1, eyeSize = 1, earSize = 1;
    bool longFace = false;  // horse-like head: a long face ending in a broad muzzle
    uint32_t mane = 0;      // lion's ruff (maneFull) or a forelock
    bool maneFull = false;
    bool whiskers = false, buckTeeth = false, tusks = false, fangs = false, beard = false, cheeks = true;
    bool bigCheeks = false; // hamster pouches
    bool wings = false;     // bats
    bool paws = false;      // paws held up in front
    bool hump = false;      // camel
    Tail tail = Tail::None; // seen beside the body
    uint32_t tailCol = 0;   // 0: a darker shade of the body
    float bodyW = 1;        // slim (below 1) or stout (above 1)
    uint32_t horn = 0xEFE4CC;
    uint32_t iris = 0x19141E;
};

// Centre and radii of the head in the figure's coordinates. Ears, horns and markings are placed
// largely as fractions of the radii, so they follow when headW or headH changes.
struct Head {
    float cx, cy, rx, ry;
};

void ear(Canvas& c, const Mammal& m, const Head& h, float s) {
    // `s` is -1 for the left ear and 1 for the right; multiplying sideways offsets and tilts by it
    // mirrors the shape. The head is drawn later and hides the inner part of the ear, so an ear
    // may reach well into it.
    const Rgba fur = hex(m.fur), inner = hex(m.inner);
    const float k = m.earSize;
    switch (m.ears) {
        case Ears::None: break;
        case Ears::Round:
        case Ears::Small: {
            const float r = h.rx * (m.ears == Ears::Round ? 0.33f : 0.2f) * k;
            const float x = h.cx + s * h.rx * 0.72f, y = h.cy - h.ry * 0.78f;
            c.fillCircle(x, y, r, solid(fur));
            c.fillCircle(x, y + r * 0.1f, r * 0.6f, solid(inner));
            break;
        }
        case Ears::Pointy:
        case Ears::Tufted:
        case Ears::Bat: {
            // earSize moves the tip only; the base stays between 0.8 and 0.35 of ry above the
            // centre. A Pointy ear of size 0.7 peaks at 0.91 ry, just above its base, and below
            // about 0.62 the tip would sink under the base's upper corner.
            const float tall = (m.ears == Ears::Bat ? 1.45f : 1.3f) * k;
            const Vec2 a{h.cx + s * h.rx * 0.25f, h.cy - h.ry * 0.8f}, b{h.cx + s * h.rx * 0.95f, h.cy - h.ry * 0.35f};
            const Vec2 tip{h.cx + s * h.rx * (m.ears == Ears::Bat ? 1.0f : 0.82f), h.cy - h.ry * tall};
            c.fillPolygon({a, tip, b}, solid(fur));
            // The inner triangle takes the stretch from 22% to 72% of the base edge, and its tip
            // is pulled down and inwards, which leaves a rim of fur along both slanting sides. The
            // head covers its lower edge.
            const Vec2 ia{a.x + (b.x - a.x) * 0.22f, a.y + (b.y - a.y) * 0.22f + 4}, ib{a.x + (b.x - a.x) * 0.72f, a.y + (b.y - a.y) * 0.72f + 2};
            const Vec2 it{tip.x + (h.cx - tip.x) * 0.08f, tip.y + h.ry * 0.16f};
            c.fillPolygon({ia, it, ib}, solid(inner));
            if (m.ears == Ears::Tufted) c.line(tip.x, tip.y + 2, tip.x + s * 3, tip.y - 12, 3, solid(kDark));
            break;
        }
        case Ears::Long: {
            const float x = h.cx + s * h.rx * 0.38f, y = h.cy - h.ry * 1.3f;
            c.fillEllipse(x, y, h.rx * 0.22f * k, h.ry * 0.72f * k, solid(fur), s * 0.15f);
            c.fillEllipse(x, y + 4, h.rx * 0.11f * k, h.ry * 0.55f * k, solid(inner), s * 0.15f);
            break;
        }
        case Ears::Floppy: {
            const Rgba dark = m.mark != 0x2A2024 ? hex(m.mark) : fur.shade(-0.3f);
            c.fillEllipse(h.cx + s * h.rx * 0.92f, h.cy - h.ry * 0.05f, h.rx * 0.27f * k, h.ry * 0.62f * k, solid(dark), -s * 0.35f);
            break;
        }
        case Ears::Side: {
            const float x = h.cx + s * h.rx * 1.02f, y = h.cy - h.ry * 0.42f;
            c.fillEllipse(x, y, h.rx * 0.36f * k, h.ry * 0.17f * k, solid(fur), s * 0.45f);
            c.fillEllipse(x + s * 2, y, h.rx * 0.24f * k, h.ry * 0.09f * k, solid(inner), s * 0.45f);
            break;
        }
        case Ears::Elephant: {
            const float x = h.cx + s * h.rx * 0.98f, y = h.cy - h.ry * 0.05f;
            c.fillEllipse(x, y, h.rx * 0.62f * k, h.ry * 0.82f * k, solid(fur.shade(-0.08f)), s * 0.25f);
            c.fillEllipse(x + s * 4, y + 2, h.rx * 0.44f * k, h.ry * 0.62f * k, solid(inner), s * 0.25f);
            break;
        }
    }
}

// Tapered horn along a polyline: thick at the head, thin at the tip.
void taperedHorn(Canvas& c, const std::vector<Vec2>& pts, float w0, Rgba col) {
    // A segment's width depends on its start: with nine points and w0 = 10 the first is 10 px wide
    // and the last 3 px. Fewer than two points draw nothing, and the loop test is written so that
    // size() - 1 is not used on an empty list.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const float t = float(i) / float(pts.size() - 1);
        c.line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, w0 * (1 - 0.8f * t), solid(col));
    }
}

void horns(Canvas& c, const Mammal& m, const Head& h, float s) {
    const Rgba col = hex(m.horn);
    // The root lies inside the head's outline, so the head drawn later covers the blunt end of the
    // horn.
    const float bx = h.cx + s * h.rx * 0.42f, by = h.cy - h.ry * 0.82f;
    std::vector<Vec2> p{{bx, by}};
    switch (m.horns) {
        case Horns::None:
        case Horns::Rhino: return;
        case Horns::Cow:
            addQuad(p, {bx + s * 26, by - 2}, {bx + s * 30, by - 24}, 8);
            taperedHorn(c, p, 10, col);
            return;
        case Horns::Yak:
            addCubic(p, {bx + s * 34, by + 6}, {bx + s * 46, by - 10}, {bx + s * 38, by - 34}, 10);
            taperedHorn(c, p, 12, col);
            return;
        case Horns::Goat:
            addCubic(p, {bx + s * 4, by - 26}, {bx + s * 24, by - 36}, {bx + s * 30, by - 18}, 10);
            taperedHorn(c, p, 10, col);
            // Rings on every second point, starting at the third and stopping before the tip,
            // where the horn is too thin to carry them.
            for (size_t i = 2; i + 2 < p.size(); i += 2) c.line(p[i].x - 3, p[i].y + 1, p[i].x + 3, p[i].y - 1, 1.2f, solid(col.shade(-0.4f)));
            return;
        case Horns::Impala:
            addCubic(p, {bx + s * 16, by - 18}, {bx - s * 2, by - 36}, {bx + s * 10, by - 56}, 12);
            taperedHorn(c, p, 7, col);
            for (size_t i = 1; i + 4 < p.size(); ++i) c.line(p[i].x - 3, p[i].y, p[i].x + 3, p[i].y, 1.2f, solid(col.shade(-0.45f)));
            return;
        case Horns::Ossicones:
            c.line(bx - s * 6, by + 2, bx - s * 2, by - 20, 6, solid(hex(m.fur)));
            c.fillCircle(bx - s * 2, by - 22, 5.5f, solid(hex(0x6D4424)));
            return;
        case Horns::Antlers:
        case Horns::Elk: {
            const float k = m.horns == Horns::Elk ? 1.35f : 1.f;
            const Rgba a = hex(0xA9825A);
            std::vector<Vec2> beam{{bx, by}};
            addQuad(beam, {bx + s * 30 * k, by - 10 * k}, {bx + s * 36 * k, by - 44 * k}, 10);
            c.strokePolyline(beam, 5.5f, solid(a));
            const int tines = m.horns == Horns::Elk ? 4 : 3;
            for (int i = 1; i <= tines; ++i) {
                // The index relies on the ten steps passed to addQuad above. In whole numbers,
                // three tines sit at points 2, 5 and 7 and four at 2, 4, 6 and 8; with fewer steps
                // the index could run past the end of the beam.
                const Vec2 q = beam[size_t(i * 10 / (tines + 1))];
                c.line(q.x, q.y, q.x - s * 6 * k, q.y - 16 * k, 4, solid(a));
            }
            return;
        }
    }
}

void stripesOn(Canvas& c, const Head& h, Rgba col, int count, float len, bool zebra) {
    c.setAtop(true);
    for (int i = 0; i < count; ++i) {
        // Stripes sit at the middle of `count` equal bands that start at the crown and cover 2.4
        // ry. With count = 4 they are at -0.7, -0.1, 0.5 and 1.1 ry from the centre; the last lies
        // below an oval head, and atop mode shows it just where something is drawn there.
        const float t = (float(i) + 0.5f) / float(count);
        const float y = h.cy - h.ry + t * h.ry * 2.4f;
        for (float s : {-1.f, 1.f}) {
            // The wedge's broad end starts outside the head and is clipped there, so it meets the
            // edge at almost full width. With len 0.45 the point stops at 0.6 rx from the centre
            // line, with 0.7 at 0.35 rx.
            const float x0 = h.cx + s * h.rx * 1.05f, x1 = h.cx + s * h.rx * (1.05f - len);
            const float th = zebra ? 5.5f : 4.f;
            c.fillPolygon({{x0, y - th}, {x1, y + th * 0.3f}, {x0, y + th}}, solid(col));
        }
    }
    // Forehead marks.
    for (int i = 0; i < (zebra ? 4 : 3); ++i) {
        const float y = h.cy - h.ry * 0.85f + float(i) * (zebra ? 7.f : 6.f);
        const float w = h.rx * (zebra ? 0.6f : 0.22f) * (1 - float(i) * 0.15f);
        c.fillPolygon({{h.cx - w, y}, {h.cx + w, y}, {h.cx, y + 4}}, solid(col));
    }
    c.setAtop(false);
}

void spotsOn(Canvas& c, const Head& h, Rgba col, bool rings, uint32_t seed) {
    // The scatter depends on the seed alone. mammal() passes the fur colour, so an animal gets the
    // same spots in each run, and changing its fur moves them.
    Lcg rnd(seed);
    c.setAtop(true);
    for (int i = 0; i < 14; ++i) {
        const float a = rnd.range(0, 2 * kPi), d = rnd.range(0.45f, 1.f);
        const float x = h.cx + std::cos(a) * h.rx * d, y = h.cy + std::sin(a) * h.ry * d * 0.9f - 6;
        // Skipping happens before the radius is drawn from `rnd`, so a skipped spot uses two
        // numbers and a kept one three. Altering this test can therefore move all the spots that
        // come after.
        if (std::fabs(x - h.cx) < h.rx * 0.35f && y > h.cy - h.ry * 0.3f) continue;  // keep the face clear
        const float r = rnd.range(3, 5.5f);
        if (rings)
            c.strokeCircle(x, y, r, 2.2f, solid(col));
        else
            c.fillCircle(x, y, r, solid(col));
    }
    c.setAtop(false);
}

Canvas mammal(const Mammal& m) {
    // Parts go onto `c` from back to front: wings, tail, body, paws, mane, horns and ears, head,
    // face, then teeth and whiskers. Parts that need shading or clipped markings get a layer of
    // their own first, because shadeBody and atop mode act on everything the layer holds; drawn on
    // `c` they would stain the parts behind.
    Canvas c = figureLayer();
    const Rgba fur = hex(m.fur);
    // The fallbacks chain: a missing belly takes the muzzle colour, and a missing muzzle a lighter
    // fur. An elephant that sets neither gets fur.shade(0.55f) for both.
    const Rgba muzzle = m.muzzle ? hex(m.muzzle) : fur.shade(0.55f);
    const Rgba body = m.body ? hex(m.body) : fur;
    const Rgba belly = m.belly ? hex(m.belly) : muzzle;
    const Rgba markCol = hex(m.mark);
    Head h{80, m.longFace ? 74.f : 78.f, 46 * m.headW, 40 * m.headH};
    // Tall ears and horns need more height above the head, so the whole head moves down by 8 px;
    // features placed from `h` move with it, while the body stays put.
    if (m.ears == Ears::Long) h.cy += 8;
    if (m.horns == Horns::Impala || m.horns == Horns::Elk || m.horns == Horns::Antlers) h.cy += 8;

    // Behind the head: wings, body, mane, ears, horns.
    if (m.wings) {
        for (float s : {-1.f, 1.f}) {
            // The wing runs from the body at (80, 120) out to its tip at x = 2 or 158, and three
            // arcs bring the lower edge back to the body in scallops.
            std::vector<Vec2> w{{80, 120}, {80 + s * 78, 62}};
            addQuad(w, {80 + s * 66, 96}, {80 + s * 58, 112});
            addQuad(w, {80 + s * 46, 110}, {80 + s * 38, 128});
            addQuad(w, {80 + s * 26, 122}, {80, 132});
            c.fillPolygon(w, solid(fur.shade(-0.25f)));
            c.line(80, 122, 80 + s * 78, 62, 2.5f, solid(fur.shade(-0.5f)));
        }
    }
    if (m.tail != Tail::None) {
        Canvas t = figureLayer();
        const Rgba tc = m.tailCol ? hex(m.tailCol) : body.shade(-0.2f);
        switch (m.tail) {
        case Tail::Paddle:
            t.fillEllipse(128, 124, 17, 30, solid(tc), 0.5f);
            t.setAtop(true);
            // Two sets of slanting lines cross over the whole area and atop mode trims them to the
            // paddle, so their ends need no fitting.
            for (int i = 0; i < 5; ++i) t.line(104 + float(i) * 10, 100, 134 + float(i) * 8, 150, 1.5f, solid(tc.shade(-0.35f)));
            for (int i = 0; i < 5; ++i) t.line(110, 104 + float(i) * 10, 150, 96 + float(i) * 12, 1.5f, solid(tc.shade(-0.35f)));
            t.setAtop(false);
            break;
        case Tail::Curl: {
            std::vector<Vec2> p{{112, 146}};
            addCubic(p, {150, 140}, {156, 96}, {138, 84}, 18);
            addCubic(p, {124, 74}, {114, 94}, {128, 100}, 12);
            t.strokePolyline(p, 7, solid(tc));
            break;
        }
        case Tail::Thick:
            t.fillEllipse(126, 124, 32, 10, solid(tc), -0.75f);
            t.fillEllipse(108, 138, 16, 12, solid(tc), -0.4f);
            break;
        case Tail::Bushy:
            t.fillEllipse(134, 112, 18, 38, solid(tc), 0.35f);
            t.setAtop(true);
            t.fillEllipse(140, 78, 14, 10, solid(hex(0xFFFFFF)), -0.6f);
            t.setAtop(false);
            break;
        default: break;
        }
        shadeBody(t, 130, 110, 50, tc, 0.4f);
        c.draw(t, 0, 0);
    }
    {
        Canvas b = figureLayer();
        if (m.hump) b.fillEllipse(124, 116, 30, 26, solid(body));
        b.fillEllipse(80, 154, 50 * m.bodyW, 40, solid(body));
        b.fillEllipse(80, 160, 28 * m.bodyW, 32, solid(belly));
        if (m.marks == Marks::Band) {
            b.setAtop(true);
            // A white ellipse with a body-coloured one laid 4 px higher leaves a crescent: white
            // covers y 119 to 137, the cover ends at 131, so a strip about 6 px deep stays at the
            // chest.
            b.fillEllipse(80, 128, 44, 9, solid(hex(0xF5F5F5)));
            b.fillEllipse(80, 124, 40, 7, solid(body));
            b.setAtop(false);
        }
        if (m.marks == Marks::Stripes || m.marks == Marks::BackStripes)
            for (int i = 0; i < 4; ++i)
                for (float s : {-1.f, 1.f}) {
                    // The flank wedges step outwards by 5 px and down by 8 px: their tops sit 34,
                    // 39, 44 and 49 px from the middle. The innermost corner is 30 px out, just
                    // beyond the belly's 28 px at bodyW 1.
                    const float x = 80 + s * (34 + float(i) * 5);
                    b.setAtop(true);
                    b.fillPolygon({{x - 4, 118.f + float(i) * 8}, {x + 4, 118.f + float(i) * 8}, {x + s * 10, 126.f + float(i) * 9}},
                                  solid(m.marks == Marks::BackStripes ? hex(0xF5F0E6) : markCol));
                    b.setAtop(false);
                }
        // Striped animals with a long face, such as the zebra, get four slanting bars a side as
        // well as the wedges above; the bars run inwards over the belly.
        if (m.marks == Marks::Stripes && m.longFace) {
            b.setAtop(true);
            for (int i = 0; i < 4; ++i)
                for (float s : {-1.f, 1.f}) b.line(80 + s * 52, 116 + float(i) * 10, 80 + s * 16, 128 + float(i) * 10, 5, solid(markCol));
            b.setAtop(false);
        }
        if (m.marks == Marks::Spots) {
            b.setAtop(true);
            const Vec2 dots[8] = {{44, 132}, {56, 122}, {62, 140}, {40, 148}, {116, 132}, {104, 122}, {98, 140}, {120, 148}};
            for (const Vec2& d : dots) b.fillCircle(d.x, d.y, 4.5f, solid(markCol));
            b.setAtop(false);
        }
        if (m.marks == Marks::Patches) {
            b.setAtop(true);
            b.fillEllipse(50, 136, 14, 10, solid(markCol), 0.4f);
            b.fillEllipse(118, 146, 12, 9, solid(markCol), -0.3f);
            b.setAtop(false);
        }
        shadeBody(b, 80, 140, 60, body, 0.5f);
        c.draw(b, 0, 0);
    }
    if (m.paws)
        for (float s : {-1.f, 1.f}) {
            c.fillEllipse(80 + s * 26, 136, 12, 9, solid(fur.shade(-0.1f)));
            for (int k = -1; k <= 1; ++k) c.line(80 + s * 26 + float(k) * 5, 140, 80 + s * 26 + float(k) * 6, 146, 2, solid(hex(0xF2E6D0)));
        }
    if (m.mane && m.maneFull) {
        Canvas mn = figureLayer();
        const Rgba mc = hex(m.mane);
        // Sixteen overlapping circles make the wavy rim and the ellipse after them fills the
        // middle. For the lion rx is about 42, so circles of radius 14 stand at most about 19 px
        // apart and leave no gaps.
        for (int i = 0; i < 16; ++i) {
            const float a = float(i) * 2 * kPi / 16;
            mn.fillCircle(h.cx + std::cos(a) * h.rx * 1.12f, h.cy + std::sin(a) * h.ry * 1.12f, h.rx * 0.34f, solid(mc));
        }
        mn.fillEllipse(h.cx, h.cy, h.rx * 1.15f, h.ry * 1.15f, solid(mc));
        shadeBody(mn, h.cx, h.cy, h.rx * 1.5f, mc, 0.6f);
        c.draw(mn, 0, 0);
    }
    for (float s : {-1.f, 1.f}) {
        // Horns before ears, so that an ear covers the root of a horn on the same side; both come
        // after the mane and before the head.
        horns(c, m, h, s);
        ear(c, m, h, s);
    }

    // The head.
    Canvas hd = figureLayer();
    // A long face is a narrow skull plus a muzzle ellipse lower down; sharing one layer, they are
    // shaded and marked as one shape.
    if (m.longFace) {
        hd.fillEllipse(h.cx, h.cy - h.ry * 0.1f, h.rx * 0.86f, h.ry * 0.95f, solid(fur));
        hd.fillEllipse(h.cx, h.cy + h.ry * 0.55f, h.rx * 0.62f * m.snout, h.ry * 0.48f, solid(fur));
    } else {
        hd.fillEllipse(h.cx, h.cy, h.rx, h.ry, solid(fur));
    }
    // Cheeks and beard join the layer before shadeBody so that they take the same light as the
    // head.
    if (m.bigCheeks)
        for (float s : {-1.f, 1.f}) hd.fillCircle(h.cx + s * h.rx * 0.72f, h.cy + h.ry * 0.35f, h.rx * 0.42f, solid(fur.shade(0.15f)));
    if (m.beard) hd.fillPolygon({{h.cx - 10, h.cy + h.ry * 0.7f}, {h.cx + 10, h.cy + h.ry * 0.7f}, {h.cx, h.cy + h.ry * 1.45f}}, solid(fur.shade(0.3f)));
    // Head markings go on after the shading, unlike the body's, so they keep a flat colour.
    shadeBody(hd, h.cx, h.cy, h.rx * 1.3f, fur, 0.7f);
    switch (m.marks) {
        case Marks::Stripes: stripesOn(hd, h, markCol, 4, 0.45f, false); break;
        case Marks::Spots:
            if (m.horns == Horns::None) spotsOn(hd, h, markCol, false, m.fur);  // a fawn's spots are on its back only
            break;
        case Marks::Rosettes: spotsOn(hd, h, markCol, true, m.fur); break;
        case Marks::Patches:
            hd.setAtop(true);
            // The patches are not mirrored: the larger covers the left brow and the smaller the
            // right edge of the face. The eyes are drawn over them later.
            hd.fillEllipse(h.cx - h.rx * 0.55f, h.cy - h.ry * 0.45f, h.rx * 0.38f, h.ry * 0.32f, solid(markCol), 0.5f);
            hd.fillEllipse(h.cx + h.rx * 0.75f, h.cy + h.ry * 0.05f, h.rx * 0.25f, h.ry * 0.35f, solid(markCol), -0.2f);
            hd.setAtop(false);
            break;
        case Marks::Giraffe: {
            hd.setAtop(true);
            // A fixed seed gives the same blotches in each run. Those centred within 0.3 rx of the
            // middle are dropped, which keeps the nose ridge clear, and y ends at 0.4 ry, above
            // the middle of a long face's muzzle at 0.55.
            Lcg rnd(5);
            for (int i = 0; i < 9; ++i) {
                const float x = h.cx + rnd.range(-1, 1) * h.rx, y = h.cy + rnd.range(-1, 0.4f) * h.ry;
                if (std::fabs(x - h.cx) < h.rx * 0.3f) continue;
                hd.fillPolygon(regularPolygon(x, y, rnd.range(5, 8), 5, rnd.range(0, 1)), solid(markCol));
            }
            hd.setAtop(false);
            break;
        }
        case Marks::Blaze:
            hd.setAtop(true);
            hd.fillPolygon({{h.cx - 5, h.cy - h.ry * 0.75f}, {h.cx + 5, h.cy - h.ry * 0.75f}, {h.cx + 8, h.cy + h.ry * 0.4f}, {h.cx - 8, h.cy + h.ry * 0.4f}},
                           solid(hex(0xF7F3EA)));
            hd.setAtop(false);
            break;
        case Marks::BackStripes:
            hd.setAtop(true);
            for (int i = 0; i < 3; ++i)
                hd.fillEllipse(h.cx, h.cy - h.ry * 0.9f + float(i) * 7, h.rx * 0.5f, 2.2f, solid(hex(0xF5F0E6)));
            hd.setAtop(false);
            break;
        default: break;
    }
    if (m.marks == Marks::Stripes && m.longFace) stripesOn(hd, h, markCol, 6, 0.7f, true);
    if (m.mane && !m.maneFull) {
        // A forelock tumbling between the ears.
        const Rgba mc = hex(m.mane);
        hd.fillEllipse(h.cx - 6, h.cy - h.ry * 0.85f, 10, 14, solid(mc), -0.5f);
        hd.fillEllipse(h.cx + 7, h.cy - h.ry * 0.82f, 9, 13, solid(mc), 0.5f);
    }
    c.draw(hd, 0, 0);

    // The face.
    const float ey = m.longFace ? h.cy - h.ry * 0.3f : h.cy - h.ry * 0.1f;
    // From here on the face is drawn straight onto `c`, unclipped. For the default head the eyes
    // have radius 8.5 and sit at about (62.5, 74) and (97.5, 74); a long face has them higher and
    // wider apart in proportion.
    const float ex = h.rx * (m.longFace ? 0.42f : 0.38f);
    const float er = 8.5f * m.eyeSize;
    if (m.marks == Marks::EyePatches)
        for (float s : {-1.f, 1.f}) c.fillEllipse(h.cx + s * ex, ey + 2, er * 1.6f, er * 1.9f, solid(markCol), s * -0.5f);
    // The brow spans 1.4 to 2.8 eye radii above the eyes and so just overlaps the band, which ends
    // at 1.5, with no gap of fur.
    if (m.marks == Marks::Mask) {
        c.fillEllipse(h.cx, ey, h.rx * 0.9f, er * 1.5f, solid(markCol));
        c.fillEllipse(h.cx, ey - er * 2.1f, h.rx * 0.55f, er * 0.7f, solid(hex(0xF2F2F2)));
    }
    const float my = m.longFace ? h.cy + h.ry * 0.55f : h.cy + h.ry * 0.42f;
    // `snout` scales the muzzle in both directions. The default is centred at y = 94.8 with radii
    // of about 21 by 14, and the cheeks are placed 8 px beyond its side, so a wider snout pushes
    // them outwards.
    const float mrx = h.rx * (m.longFace ? 0.55f : 0.46f) * m.snout, mry = h.ry * (m.longFace ? 0.4f : 0.34f) * m.snout;
    // A trunk starts just below eye level and takes the muzzle's place, so an elephant has neither
    // a muzzle nor these cheeks.
    if (m.nose != Nose::Trunk) c.fillEllipse(h.cx, my, mrx, mry, solid(muzzle));
    const Rgba iris = hex(m.iris);
    for (float s : {-1.f, 1.f}) eye(c, h.cx + s * ex, ey, er, -s * 0.2f, iris);
    if (m.cheeks && m.nose != Nose::Trunk)
        for (float s : {-1.f, 1.f}) blush(c, h.cx + s * (mrx + 8), my, 6);

    // ny is the anchor for what follows: nose, mouth, rhino horn, buck teeth and fangs all hang
    // from it, so shifting it moves them together. By default it is 94.8 - 0.35 * 13.6, about 90.
    const float ny = my - mry * 0.35f;
    switch (m.nose) {
        case Nose::Dot:
        case Nose::Wide: {
            const float w = m.nose == Nose::Wide ? 13.f : 8.f;
            c.fillEllipse(h.cx, ny, w * m.snout, 5.5f * m.snout, solid(kDark));
            if (m.nose == Nose::Wide)
                for (float s : {-1.f, 1.f}) c.fillEllipse(h.cx + s * 5 * m.snout, ny + 1, 2.5f, 2, solid(hex(0x000000)));
            c.fillEllipse(h.cx - 2.5f, ny - 2, 3, 1.5f, solid(Rgba(255, 255, 255, 170)));
            smile(c, h.cx, ny + 4, 12, kDark);
            break;
        }
        case Nose::Short:
            for (float s : {-1.f, 1.f}) c.fillEllipse(h.cx + s * mrx * 0.45f, ny + 2, 3.5f, 2.5f, solid(fur.shade(-0.55f)));
            smile(c, h.cx, ny + 8, 14, fur.shade(-0.6f));
            break;
        case Nose::Pink:
            c.fillPolygon({{h.cx - 5, ny - 2}, {h.cx + 5, ny - 2}, {h.cx, ny + 4}}, solid(hex(0xF06C8C)));
            smile(c, h.cx, ny + 4, 10, kDark, 1.8f);
            break;
        case Nose::Star:
            c.fillPolygon(starShape(h.cx, ny, 10, 5, 8), solid(hex(0xF48FB1)));
            c.fillCircle(h.cx, ny, 4, solid(hex(0xF06292)));
            smile(c, h.cx, ny + 9, 10, kDark, 1.8f);
            break;
        case Nose::Pig: {
            c.fillEllipse(h.cx, ny + 2, 15, 10, solid(fur.shade(-0.12f)));
            c.strokeEllipse(h.cx, ny + 2, 15, 10, 1.5f, solid(fur.shade(-0.4f)));
            for (float s : {-1.f, 1.f}) c.fillEllipse(h.cx + s * 5, ny + 2, 2.5f, 4, solid(fur.shade(-0.6f)));
            smile(c, h.cx, ny + 13, 10, kDark, 1.8f);
            break;
        }
        case Nose::Trunk: {
            Canvas t = figureLayer();
            std::vector<Vec2> p{{h.cx, ey + 6}};
            addCubic(p, {h.cx, ey + 40}, {h.cx - 4, ey + 56}, {h.cx + 16, ey + 62}, 14);
            for (size_t i = 0; i + 1 < p.size(); ++i) {
                // The trunk narrows from 22 px at the top: with 15 points the last piece is about
                // 11.6 px wide.
                const float w = 22 - 12 * float(i) / float(p.size());
                t.line(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, w, solid(fur));
            }
            shadeBody(t, h.cx, ey + 30, 40, fur, 0.5f);
            t.setAtop(true);
            for (size_t i = 2; i + 2 < p.size(); i += 2) t.line(p[i].x - 7, p[i].y, p[i].x + 7, p[i].y + 1, 1.3f, solid(fur.shade(-0.35f)));
            t.setAtop(false);
            // The trunk crosses a face of the same colour, so without an edge of its own it would
            // be lost there.
            t.outline(1.5f, fur.shade(-0.5f));
            c.draw(t, 0, 0);
            // The earlier cheeks were skipped for a trunk, so these replace them, spaced from the
            // eyes instead of the muzzle. m.cheeks is not asked here.
            for (float s : {-1.f, 1.f}) blush(c, h.cx + s * ex * 1.3f, ey + 14, 6);
            break;
        }
    }
    if (m.horns == Horns::Rhino) {
        Canvas r = figureLayer();
        // The second triangle starts 8 px below the tip of the first and ends 6 px above it, so
        // the horn gets a longer, stepped point.
        r.fillPolygon({{h.cx - 10, ny - 4}, {h.cx + 10, ny - 4}, {h.cx + 2, ny - 34}}, solid(hex(m.horn)));
        r.fillPolygon({{h.cx - 6, ny - 26}, {h.cx + 6, ny - 26}, {h.cx + 1, ny - 40}}, solid(hex(m.horn)));
        shadeBody(r, h.cx, ny - 20, 20, hex(m.horn), 0.6f);
        r.outline(1.5f, hex(m.horn).shade(-0.6f));
        c.draw(r, 0, 0);
    }
    if (m.buckTeeth) {
        c.fillRoundRect(h.cx - 6, ny + 7, 12, 10, 2, solid(Rgba(255, 255, 250)));
        c.line(h.cx, ny + 8, h.cx, ny + 16, 1.2f, solid(hex(0x9E9E9E)));
        c.strokeRoundRect(h.cx - 6, ny + 7, 12, 10, 2, 1.2f, solid(kDark));
    }
    if (m.fangs)
        for (float s : {-1.f, 1.f}) c.fillPolygon({{h.cx + s * 3, ny + 8}, {h.cx + s * 8, ny + 8}, {h.cx + s * 5.5f, ny + 15}}, solid(Rgba(255, 255, 255)));
    if (m.tusks)
        for (float s : {-1.f, 1.f}) {
            // A layer per tusk, since outline() works on whole layers and would otherwise trace
            // the figure so far.
            Canvas t = figureLayer();
            t.fillPolygon({{h.cx + s * 6, my + 4}, {h.cx + s * 14, my + 4}, {h.cx + s * 12, my + 42}}, solid(hex(0xFFFBEF)));
            t.outline(1.4f, hex(0x8D7B5E));
            c.draw(t, 0, 0);
        }
    // Three whiskers a side fan out: they start 4 px apart on the muzzle and end 7 px apart, 24 px
    // beyond its side.
    if (m.whiskers)
        for (float s : {-1.f, 1.f})
            for (int k = -1; k <= 1; ++k)
                c.line(h.cx + s * mrx * 0.6f, my + float(k) * 4, h.cx + s * (mrx + 24), my + float(k) * 7 - 2, 1.2f, solid(Rgba(60, 50, 50, 200)));
    // The edge colour comes from the fur even when the body has another colour, so the panda's
    // black body gets an edge based on its white head.
    finishFigure(c, fur);
    return c;
}

// ------------------------------------------------------------------ birds

enum class Beak { Cone, Hook, Long, Curved, Duck, Pouch, Wide, Thin };
enum class Crest { None, Tuft, Fan, Plume, Wattle, EarTufts };

// Rows in table() name these fields in declaration order, as with Mammal. A `face` of 0 means no
// patch, while belly, wing, crestCol and body at 0 are derived from the feathers, so black needs a
// near-black value.
struct Bird {
    uint32_t feather = 0x8D6E63;
    uint32_t face = 0;   // a face patch; 0 for none
    uint32_t belly = 0;  // 0: lighter feather
    uint32_t beak = 0xFFB300;
    uint32_t wing = 0;   // 0: darker feather
    Beak beakType = Beak::Cone;
    Crest crest = Crest::None;
    uint32_t crestCol = 0;
    bool owl = false;      // a round facial disc
    bool longNeck = false; // flamingo, ostrich, goose: small head high on a neck
    bool bald = false;     // vulture: bare head over a ruff
    bool tailFan = false;  // turkey
    bool collar = false;   // duck's white ring
    float headR = 40, eyeSize = 1;
    uint32_t iris = 0x19141E;
    uint32_t body = 0;  // 0: the feather colour
};

void beak(Canvas& c, const Bird& b, float x, float y) {
    const Rgba col = hex(b.beak), dark = col.shade(-0.45f);
    // (x, y) lies at the base of the bill and the shapes hang from it. A layer of its own lets the
    // bill be shaded and edged without touching the face.
    Canvas l = figureLayer();
    switch (b.beakType) {
        case Beak::Cone: l.fillPolygon({{x - 9, y - 3}, {x + 9, y - 3}, {x, y + 12}}, solid(col)); break;
        case Beak::Thin: l.fillPolygon({{x - 5, y - 2}, {x + 5, y - 2}, {x, y + 10}}, solid(col)); break;
        case Beak::Hook: {
            std::vector<Vec2> p{{x - 10, y - 5}, {x + 10, y - 5}};
            // Down the right side to the hooked tip at (x + 1, y + 18), then back up to the first
            // corner.
            addQuad(p, {x + 10, y + 12}, {x + 1, y + 18});
            addQuad(p, {x - 2, y + 10}, {x - 10, y - 5});
            l.fillPolygon(p, solid(col));
            break;
        }
        case Beak::Long: l.fillPolygon({{x - 5, y - 3}, {x + 5, y - 3}, {x + 1, y + 40}, {x - 1, y + 40}}, solid(col)); break;
        case Beak::Curved: {
            std::vector<Vec2> p{{x - 5, y - 3}, {x + 5, y - 3}};
            // Both curves bend to the left towards a tip 14 px aside and 42 px down; the different
            // control points leave the bill broad at the base and sharp at the end.
            addQuad(p, {x + 6, y + 24}, {x - 14, y + 42}, 12);
            addQuad(p, {x - 1, y + 24}, {x - 5, y - 3}, 12);
            l.fillPolygon(p, solid(col));
            break;
        }
        case Beak::Duck:
            l.fillEllipse(x, y + 6, 16, 8, solid(col));
            l.fillRect(x - 10, y - 2, 20, 6, solid(col));
            l.line(x - 12, y + 6, x + 12, y + 6, 1.4f, solid(dark));
            l.fillCircle(x - 4, y + 1, 1.5f, solid(dark));
            l.fillCircle(x + 4, y + 1, 1.5f, solid(dark));
            break;
        case Beak::Pouch:
            l.fillPolygon({{x - 7, y - 4}, {x + 7, y - 4}, {x + 3, y + 40}, {x - 3, y + 40}}, solid(col));
            l.fillEllipse(x, y + 26, 15, 16, solid(col.shade(0.2f)));
            break;
        case Beak::Wide:
            l.fillEllipse(x, y + 2, 12, 4, solid(col));
            l.line(x - 12, y + 2, x + 12, y + 2, 1.2f, solid(dark));
            break;
    }
    shadeBody(l, x, y + 6, 20, col, 0.5f);
    l.outline(1.4f, dark);
    c.draw(l, 0, 0);
}

Canvas bird(const Bird& b) {
    // Built from back to front like mammal(): tail fan, body with wings, neck, ruff, collar and
    // crest fan, then the head, eyes and bill. Whatever is meant to rise from behind the head must
    // be drawn before hd is.
    Canvas c = figureLayer();
    const Rgba fe = hex(b.feather);
    const Rgba belly = b.belly ? hex(b.belly) : fe.shade(0.5f);
    const Rgba wing = b.wing ? hex(b.wing) : fe.shade(-0.25f);
    const Rgba bodyCol = b.body ? hex(b.body) : fe;
    const float hr = b.longNeck ? 28.f : b.headR;
    const float hx = 80, hy = b.longNeck ? 44.f : 66.f;

    if (b.tailFan) {
        const Rgba bands[] = {hex(0x8D5524), hex(0xE0A060), hex(0x5D3A1E), hex(0xF2C98A)};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 9; ++k) {
                // Nine feathers sweep from left over the top to right, since y grows downwards.
                // The rings shrink by 10 px and are drawn outermost first, so the inner ones
                // overlap the outer. Turning by a + kPi / 2 points the long axis away from the
                // centre; at the top it is a full turn and the feather stands upright.
                const float a = kPi + float(k) * kPi / 8;
                c.fillEllipse(80 + std::cos(a) * (60 - float(i) * 10), 110 + std::sin(a) * (62 - float(i) * 10), 11 - float(i), 20 - float(i) * 2,
                              solid(bands[i]), a + kPi / 2);
            }
    }
    // Body with wings.
    Canvas bd = figureLayer();
    bd.fillEllipse(80, 128, 46, 38, solid(bodyCol));
    bd.fillEllipse(80, 136, 28, 28, solid(belly));
    for (float s : {-1.f, 1.f}) bd.fillEllipse(80 + s * 40, 126, 14, 28, solid(wing), s * -0.35f);
    shadeBody(bd, 80, 124, 50, bodyCol, 0.5f);
    c.draw(bd, 0, 0);
    if (b.longNeck) {
        std::vector<Vec2> n{{80, 112}};
        // The neck bends left then right in an S and ends 10 px below the head's centre, where the
        // head covers its end.
        addCubic(n, {62, 96}, {96, 74}, {hx, hy + 10}, 12);
        c.strokePolyline(n, 16, solid(b.bald ? hex(0xE9B8A8) : fe));
    }
    if (b.bald) c.fillEllipse(80, 104, 34, 14, solid(hex(0xF5F0E8)));
    // Drawn before the head, so the ring shows just beside the chin: for the duck at y = 100 the
    // ring reaches 30 px to a side and the head about 21.
    if (b.collar) c.fillEllipse(80, hy + hr * 0.85f, hr * 0.75f, 5, solid(Rgba(255, 255, 255)));
    if (b.crest == Crest::Fan) {
        // A fan of black-tipped feathers standing up behind the head.
        const Rgba cc = b.crestCol ? hex(b.crestCol) : fe;
        for (int k = 0; k < 7; ++k) {
            // Seven feathers 0.22 rad apart, centred on straight up: k = 3 is upright and the
            // outer two lean by 0.66 rad. With headR 34 the tips lie 60 px from (80, 58).
            const float a = -kPi / 2 + (float(k) - 3) * 0.22f;
            const float ex = hx + std::cos(a) * (hr + 26), ey = hy - 8 + std::sin(a) * (hr + 26);
            c.line(hx, hy - 8, ex, ey, 8, solid(cc));
            c.fillCircle(ex, ey, 4.5f, solid(kDark));
        }
    }
    // Head.
    Canvas hd = figureLayer();
    const Rgba headCol = b.bald ? hex(0xE9A898) : fe;
    hd.fillCircle(hx, hy, hr, solid(headCol));
    if (b.crest == Crest::EarTufts)
        for (float s : {-1.f, 1.f}) hd.fillPolygon({{hx + s * hr * 0.3f, hy - hr * 0.8f}, {hx + s * hr * 0.95f, hy - hr * 1.35f}, {hx + s * hr * 0.85f, hy - hr * 0.45f}}, solid(headCol));
    shadeBody(hd, hx, hy, hr * 1.3f, headCol, 0.6f);
    if (b.face) {
        hd.setAtop(true);
        if (b.owl) {
            // The discs share their 0.38 hr offset with the owl's eyes set below, so change both
            // together. With a radius of 0.48 hr they overlap in the middle.
            for (float s : {-1.f, 1.f}) hd.fillCircle(hx + s * hr * 0.38f, hy, hr * 0.48f, solid(hex(b.face)));
        } else {
            hd.fillEllipse(hx, hy + hr * 0.25f, hr * 0.8f, hr * 0.7f, solid(hex(b.face)));
        }
        hd.setAtop(false);
    }
    c.draw(hd, 0, 0);
    if (b.crest == Crest::Tuft || b.crest == Crest::Plume) {
        const Rgba cc = b.crestCol ? hex(b.crestCol) : fe.shade(-0.3f);
        std::vector<Vec2> p{{hx - 2, hy - hr + 2}};
        // Drawn after the head, from 2 px below its top, so no gap shows. The plume leans over to
        // a drop 14 px aside, while the tuft ends 4 px aside and 20 px up.
        addQuad(p, {hx - 4, hy - hr - 16}, {hx + (b.crest == Crest::Plume ? 14.f : 4.f), hy - hr - (b.crest == Crest::Plume ? 14.f : 20.f)});
        c.strokePolyline(p, b.crest == Crest::Plume ? 4.f : 6.f, solid(cc));
        if (b.crest == Crest::Plume) c.fillEllipse(hx + 14, hy - hr - 14, 6, 4.5f, solid(cc), 0.4f);
    }
    const float er = (b.owl ? 12.f : 8.5f) * b.eyeSize * (b.longNeck ? 0.85f : 1.f);
    const float ex = b.owl ? hr * 0.38f : hr * 0.42f, ey = hy - hr * 0.08f;
    for (float s : {-1.f, 1.f}) {
        eye(c, hx + s * ex, ey, er, -s * 0.2f, hex(b.iris));
        if (b.longNeck) c.line(hx + s * (ex - er * 0.6f), ey - er * 0.9f, hx + s * (ex - er * 0.9f), ey - er * 1.5f, 1.5f, solid(kDark));
    }
    // The bill hangs from near the lower edge of the eyes, so larger eyes push it down. With the
    // defaults ey is 62.8 and er 8.5, which puts it at about y = 70.5.
    beak(c, b, hx, ey + er * 0.9f);
    if (b.crest == Crest::Wattle) {
        c.fillEllipse(hx + 10, ey + er + 20, 5, 12, solid(hex(0xE53935)));
        c.line(hx + 4, ey + er - 2, hx + 8, ey + er + 14, 4, solid(hex(0xD32F2F)));
    }
    if (!b.owl && !b.longNeck)
        for (float s : {-1.f, 1.f}) blush(c, hx + s * hr * 0.62f, ey + er + 4, 5);
    finishFigure(c, fe);
    return c;
}

// ------------------------------------------------------------------ the table

struct Animal {
    // The stem names the file, as in animal/Cat.png, and rows that use other() pass the same
    // spelling to creature(), so a change of spelling reaches beyond this table. Two rows with one
    // stem would let two jobs write the same file at once.
    const char* stem;
    const char* name;
    std::function<Canvas()> draw;
};

Canvas m(Mammal look) { return mammal(look); }
Canvas b(Bird look) { return bird(look); }
std::function<Canvas()> other(const char* n) {
    // The pointer is copied, not the text, so `n` must outlive the function; the string literals
    // in table() do. creature() does not run until the picture is drawn.
    return [n] { return creature(n); };
}

// Built once, on the first call, and then shared: the jobs keep references to its elements, so it
// has to stay static and unchanged. Building it draws nothing, because a row holds a function that
// is called later by portrait().
const std::vector<Animal>& table() {
    static const std::vector<Animal> t = {
        {"Aligator", "Alligator", other("Aligator")},
        {"Angelfish", "Angelfish", other("Angelfish")},
        {"Ant", "Ant", other("Ant")},
        {"Armadilo", "Armadillo", other("Armadilo")},
        {"Bat", "Bat", [] { return m({.fur = 0x5D4B63, .muzzle = 0x8C7A92, .inner = 0xD59AB0, .ears = Ears::Bat, .nose = Nose::Pink, .earSize = 1.1f, .wings = true}); }},
        {"Bear", "Bear", [] { return m({.fur = 0x8B5A2B, .muzzle = 0xD9B38C, .inner = 0xC28E5C, .ears = Ears::Round, .headW = 1.1f, .headH = 1.05f, .earSize = 0.85f, .bodyW = 1.2f}); }},
        {"Beaver", "Beaver", [] { return m({.fur = 0x5E3418, .muzzle = 0xC9A27A, .inner = 0x3A1E0C, .ears = Ears::Small, .nose = Nose::Wide, .headW = 1.0f, .headH = 0.9f, .earSize = 0.8f, .whiskers = true, .buckTeeth = true, .tail = Tail::Paddle, .tailCol = 0x3A2A22, .bodyW = 1.1f}); }},
        {"Bee", "Bee", other("Bee")},
        {"Butterfly", "Butterfly", other("Butterfly")},
        {"Camel", "Camel", [] { return m({.fur = 0xD2A56C, .muzzle = 0xE8C99A, .inner = 0xB98A5E, .ears = Ears::Small, .nose = Nose::Short, .headW = 0.85f, .headH = 1.1f, .snout = 1.1f, .longFace = true, .mane = 0xB07A46, .hump = true}); }},
        {"Cat", "Cat", [] { return m({.fur = 0xF0A04B, .muzzle = 0xFFF1DC, .mark = 0xC86A1E, .ears = Ears::Pointy, .nose = Nose::Pink, .marks = Marks::Stripes, .snout = 0.8f, .whiskers = true, .iris = 0x4CAF50}); }},
        {"Caterpillar", "Caterpillar", other("Caterpillar")},
        {"Cow", "Cow", [] { return m({.fur = 0xF7F4EE, .muzzle = 0xF6B3C0, .inner = 0xF6B3C0, .mark = 0x2A2024, .ears = Ears::Side, .nose = Nose::Short, .horns = Horns::Cow, .marks = Marks::Patches, .snout = 1.2f}); }},
        {"Crab", "Crab", other("Crab")},
        {"Deer", "Deer", [] { return m({.fur = 0xC47A3A, .muzzle = 0xF3E2C8, .inner = 0xF3D5C0, .mark = 0xFFF8EC, .ears = Ears::Side, .horns = Horns::Antlers, .marks = Marks::Spots, .headW = 0.85f, .eyeSize = 1.15f, .bodyW = 0.85f}); }},
        {"Dog", "Dog", [] { return m({.fur = 0xF4EEE4, .muzzle = 0xFFFFFF, .inner = 0x6A3A18, .mark = 0x6A3A18, .body = 0xF4EEE4, .ears = Ears::Floppy, .nose = Nose::Dot, .marks = Marks::Patches, .snout = 1.1f, .tail = Tail::Thick, .tailCol = 0xE8DCC8}); }},
        {"Dolphin", "Dolphin", other("Dolphin")},
        {"Dragonfly", "Dragonfly", other("Dragonfly")},
        {"Duck", "Duck", [] { return b({.feather = 0x2E7D32, .belly = 0xBCAAA4, .beak = 0xFFC107, .wing = 0x8D6E63, .beakType = Beak::Duck, .collar = true}); }},
        {"Eagle", "Eagle", [] { return b({.feather = 0xF7F7F2, .belly = 0x6D4C2E, .beak = 0xFFC107, .wing = 0x5D3A1E, .beakType = Beak::Hook, .iris = 0x8D5A00, .body = 0x5D3A1E}); }},
        {"Elephant", "Elephant", [] { return m({.fur = 0x9EA7B5, .inner = 0xE8B4C0, .ears = Ears::Elephant, .nose = Nose::Trunk, .headW = 0.9f, .tusks = false}); }},
        {"Elk", "Elk", [] { return m({.fur = 0x8D5A2B, .muzzle = 0xC9A27A, .inner = 0xD9B38C, .body = 0x4A2E16, .ears = Ears::Side, .nose = Nose::Short, .horns = Horns::Elk, .headW = 0.85f, .longFace = true, .mane = 0x3A2210, .bodyW = 1.15f}); }},
        {"Flamingo", "Flamingo", [] { return b({.feather = 0xF48FB1, .beak = 0x2A2024, .wing = 0xEC407A, .beakType = Beak::Curved, .longNeck = true}); }},
        {"Fox", "Fox", [] { return m({.fur = 0xF0772A, .muzzle = 0xFFFFFF, .inner = 0x3A2A2A, .belly = 0xFFFFFF, .ears = Ears::Pointy, .headW = 1.05f, .headH = 0.92f, .snout = 0.9f, .whiskers = true, .tail = Tail::Bushy, .tailCol = 0xF0772A}); }},
        {"Frog", "Frog", other("Frog")},
        {"Giraffe", "Giraffe", [] { return m({.fur = 0xF2C14E, .muzzle = 0xF7E3B0, .inner = 0xE0A040, .mark = 0xA0522D, .ears = Ears::Side, .nose = Nose::Short, .horns = Horns::Ossicones, .marks = Marks::Giraffe, .headW = 0.85f, .longFace = true}); }},
        {"Goat", "Goat", [] { return m({.fur = 0xEDE6DA, .muzzle = 0xF6D3D8, .inner = 0xF6B3C0, .ears = Ears::Side, .nose = Nose::Short, .horns = Horns::Goat, .headW = 0.85f, .longFace = true, .beard = true, .horn = 0x9E8E7A, .iris = 0xC98A00}); }},
        {"Goose", "Goose", [] { return b({.feather = 0xF2F2EE, .belly = 0xFFFFFF, .beak = 0xFF8F00, .wing = 0xBDBDBD, .beakType = Beak::Cone, .longNeck = true}); }},
        {"Gorilla", "Gorilla", [] { return m({.fur = 0x3A3A40, .muzzle = 0x6E6A70, .inner = 0x5A565C, .body = 0x2E2E34, .belly = 0x55525A, .ears = Ears::Small, .nose = Nose::Wide, .headH = 1.05f, .snout = 1.15f, .cheeks = false, .paws = true}); }},
        {"GuineaPig", "Guinea Pig", [] { return m({.fur = 0xF4F0E8, .muzzle = 0xFFFFFF, .inner = 0xF6B3C0, .mark = 0xC06A2A, .ears = Ears::Small, .nose = Nose::Pink, .marks = Marks::Patches, .headW = 1.15f, .headH = 0.9f, .whiskers = true}); }},
        {"Hamster", "Hamster", [] { return m({.fur = 0xF2B066, .muzzle = 0xFFF6E8, .belly = 0xFFF6E8, .ears = Ears::Round, .nose = Nose::Pink, .headW = 1.1f, .earSize = 0.7f, .whiskers = true, .bigCheeks = true, .paws = true, .bodyW = 1.25f}); }},
        {"Hawk", "Hawk", [] { return b({.feather = 0xA0522D, .face = 0xF3E2C8, .belly = 0xF3E2C8, .beak = 0x4A4A4A, .beakType = Beak::Hook, .iris = 0xC98A00}); }},
        {"Hippopotamus", "Hippopotamus", [] { return m({.fur = 0x9C8AAE, .muzzle = 0xC2B3D0, .inner = 0xE8A0B4, .ears = Ears::Small, .nose = Nose::Short, .headW = 1.15f, .snout = 1.55f, .buckTeeth = false, .tusks = false}); }},
        {"Horse", "Horse", [] { return m({.fur = 0x9A5B2E, .muzzle = 0xC9A27A, .inner = 0x6D3A1A, .ears = Ears::Pointy, .nose = Nose::Short, .marks = Marks::Blaze, .headW = 0.85f, .longFace = true, .mane = 0x3A2414}); }},
        {"Hummingbird", "Hummingbird", [] { return b({.feather = 0x26A69A, .face = 0, .belly = 0xE8F5E9, .beak = 0x2A2024, .wing = 0x80CBC4, .beakType = Beak::Long, .crest = Crest::None, .headR = 34}); }},
        {"Ibis", "Ibis", [] { return b({.feather = 0xF2645A, .face = 0xE53935, .belly = 0xFFAB91, .beak = 0xD84315, .beakType = Beak::Curved, .headR = 34}); }},
        {"Iguana", "Iguana", other("Iguana")},
        {"Impala", "Impala", [] { return m({.fur = 0xC9803F, .muzzle = 0xF7EEDF, .inner = 0xF3D5C0, .body = 0xC9803F, .belly = 0xFFFFFF, .ears = Ears::Side, .horns = Horns::Impala, .headW = 0.82f, .earSize = 1.15f, .bodyW = 0.8f, .horn = 0x2A2020}); }},
        {"Jackal", "Jackal", [] { return m({.fur = 0xD9A35A, .muzzle = 0xFFF6E8, .inner = 0x3A2A2A, .body = 0x3A3440, .belly = 0xE8C89A, .ears = Ears::Pointy, .headW = 0.9f, .headH = 0.95f, .snout = 0.85f, .earSize = 1.35f, .tail = Tail::Bushy, .tailCol = 0x3A3440, .bodyW = 0.85f}); }},
        {"Jaguar", "Jaguar", [] { return m({.fur = 0xE9A73C, .muzzle = 0xFFF3E0, .mark = 0x3A2A1A, .ears = Ears::Round, .nose = Nose::Pink, .marks = Marks::Rosettes, .earSize = 0.75f, .whiskers = true, .iris = 0x9E7B00}); }},
        {"Jellyfish", "Jellyfish", other("Jellyfish")},
        {"Kangaroo", "Kangaroo", [] { return m({.fur = 0xC4603A, .muzzle = 0xF0C8A8, .inner = 0xF3C8B0, .belly = 0xF6E0C8, .ears = Ears::Long, .headW = 0.85f, .headH = 0.95f, .earSize = 0.8f, .paws = true, .tail = Tail::Thick, .bodyW = 0.9f}); }},
        {"Koala", "Koala", [] { return m({.fur = 0x9E9EA8, .muzzle = 0xBDBDC6, .inner = 0xF2F2F5, .ears = Ears::Round, .nose = Nose::Wide, .headW = 1.05f, .snout = 0.8f, .earSize = 1.4f}); }},
        {"Komodo", "Komodo", other("Komodo")},
        {"LadyBug", "Lady Bug", other("LadyBug")},
        {"Lion", "Lion", [] { return m({.fur = 0xF2B84B, .muzzle = 0xFFF1D6, .inner = 0xC98A2A, .ears = Ears::Round, .headW = 0.92f, .headH = 0.92f, .earSize = 0.7f, .mane = 0xB5651D, .maneFull = true, .whiskers = true}); }},
        {"Lizard", "Lizard", other("Lizard")},
        {"Lobster", "Lobster", other("Lobster")},
        {"Loris", "Loris", [] { return m({.fur = 0xC9A27A, .muzzle = 0xF3E2C8, .mark = 0x5D3A1E, .ears = Ears::Small, .nose = Nose::Pink, .marks = Marks::EyePatches, .eyeSize = 1.45f, .iris = 0x6D3A1A}); }},
        {"Meerkat", "Meerkat", [] { return m({.fur = 0xD8C29A, .muzzle = 0xF2E6CC, .inner = 0x3A2A1A, .mark = 0x3A2A1A, .ears = Ears::Small, .marks = Marks::EyePatches, .headW = 0.78f, .headH = 1.05f, .snout = 0.8f, .paws = true, .bodyW = 0.7f}); }},
        {"Mole", "Mole", [] { return m({.fur = 0x4A4050, .muzzle = 0x6A6070, .ears = Ears::None, .nose = Nose::Star, .headW = 1.05f, .eyeSize = 0.45f, .paws = true}); }},
        {"Monkey", "Monkey", [] { return m({.fur = 0x4E3428, .muzzle = 0xF6CDA8, .inner = 0xF6CDA8, .belly = 0xE8B890, .ears = Ears::Side, .nose = Nose::Short, .headW = 0.95f, .snout = 1.45f, .earSize = 1.1f, .tail = Tail::Curl, .tailCol = 0x4E3428, .bodyW = 0.85f}); }},
        {"Mouse", "Mouse", [] { return m({.fur = 0xA7A7B2, .muzzle = 0xE6E6EE, .inner = 0xF6B3C0, .ears = Ears::Round, .nose = Nose::Pink, .headW = 0.9f, .headH = 0.85f, .snout = 0.7f, .earSize = 1.6f, .whiskers = true}); }},
        {"Nighthawk", "Nighthawk", [] { return b({.feather = 0x6D5F52, .face = 0x9C8B78, .belly = 0xC9B8A0, .beak = 0x3A3030, .beakType = Beak::Wide, .eyeSize = 1.2f}); }},
        {"Nightiangle", "Nightiangle", [] { return b({.feather = 0xA47551, .belly = 0xEBDDC8, .beak = 0x6D5F52, .beakType = Beak::Thin, .headR = 36}); }},
        {"Numbat", "Numbat", [] { return m({.fur = 0xB5603A, .muzzle = 0xE8C29A, .inner = 0x8D4A2A, .mark = 0x2A2024, .ears = Ears::Pointy, .marks = Marks::BackStripes, .headW = 0.9f, .snout = 0.8f, .earSize = 0.8f}); }},
        {"Octopus", "Octopus", other("Octopus")},
        {"Ostrich", "Ostrich", [] { return b({.feather = 0x2E2A2E, .belly = 0xF5F0E8, .beak = 0xE8B48A, .wing = 0xF5F0E8, .beakType = Beak::Duck, .longNeck = true, .bald = true}); }},
        {"Owl", "Owl", [] { return b({.feather = 0x8D6E4A, .face = 0xE8D2B0, .belly = 0xD9BE96, .beak = 0xF2A33A, .crest = Crest::EarTufts, .owl = true, .iris = 0xF5A623}); }},
        {"Panda", "Panda", [] { return m({.fur = 0xF7F7F7, .muzzle = 0xFFFFFF, .inner = 0x222222, .mark = 0x222222, .body = 0x222222, .belly = 0xF7F7F7, .ears = Ears::Round, .marks = Marks::EyePatches, .headW = 1.05f}); }},
        {"Pelican", "Pelican", [] { return b({.feather = 0xF5F5F0, .belly = 0xFFFFFF, .beak = 0xFFB74D, .wing = 0xB0B0B8, .beakType = Beak::Pouch, .headR = 36}); }},
        {"Penguin", "Penguin", [] { return b({.feather = 0x263238, .face = 0xFFFFFF, .belly = 0xFFFFFF, .beak = 0xFF9800, .wing = 0x1B2428, .beakType = Beak::Cone}); }},
        {"Pig", "Pig", [] { return m({.fur = 0xF8B4C4, .inner = 0xE88AA0, .ears = Ears::Pointy, .nose = Nose::Pig, .headW = 1.08f, .headH = 0.95f, .earSize = 0.8f}); }},
        {"PolarBear", "Polar Bear", [] { return m({.fur = 0xF4F1EA, .muzzle = 0xFFFFFF, .inner = 0xD8D2C4, .ears = Ears::Round, .headW = 1.02f, .earSize = 0.75f}); }},
        {"Quail", "Quail", [] { return b({.feather = 0x8D6E63, .face = 0xD7CCC8, .belly = 0xBCAAA4, .beak = 0x3A3030, .beakType = Beak::Thin, .crest = Crest::Plume, .crestCol = 0x2A2024}); }},
        {"Quokka", "Quokka", [] { return m({.fur = 0x9C8670, .muzzle = 0xE0D2C0, .inner = 0x5A4A3A, .belly = 0xE0D2C0, .ears = Ears::Round, .nose = Nose::Wide, .headW = 1.0f, .headH = 0.92f, .snout = 0.8f, .earSize = 0.65f, .paws = true, .bodyW = 1.15f}); }},
        {"Quolls", "Quolls", [] { return m({.fur = 0x7A5534, .muzzle = 0xC9A27A, .inner = 0xF3C8B0, .mark = 0xF5F0E6, .ears = Ears::Round, .nose = Nose::Pink, .marks = Marks::Spots, .headW = 0.92f, .snout = 0.85f, .earSize = 0.8f}); }},
        {"Rabbit", "Rabbit", [] { return m({.fur = 0xF2EEE8, .muzzle = 0xFFFFFF, .inner = 0xF6B3C0, .ears = Ears::Long, .nose = Nose::Pink, .headH = 0.92f, .snout = 0.75f, .whiskers = true, .buckTeeth = true}); }},
        {"Raccoon", "Raccoon", [] { return m({.fur = 0x8E8A8E, .muzzle = 0xF2F2F2, .inner = 0x2A2A2A, .mark = 0x2A2A2E, .ears = Ears::Pointy, .marks = Marks::Mask, .headW = 1.05f, .snout = 0.75f, .earSize = 0.8f, .whiskers = true}); }},
        {"Rhinoceros", "Rhinoceros", [] { return m({.fur = 0x9A9A9E, .muzzle = 0xB5B5BA, .inner = 0xC8A8B0, .ears = Ears::Pointy, .nose = Nose::Short, .horns = Horns::Rhino, .headW = 1.05f, .snout = 1.3f, .earSize = 0.7f, .horn = 0xE8DFCC}); }},
        {"Shark", "Shark", other("Shark")},
        {"Snail", "Snail", other("Snail")},
        {"Snake", "Snake", other("Snake")},
        {"Squid", "Squid", other("Squid")},
        {"Starfish", "Starfish", other("Starfish")},
        {"Tapir", "Tapir", [] { return m({.fur = 0x3A3A44, .muzzle = 0x5A5A66, .inner = 0xF2F2F2, .body = 0xF2F2F2, .belly = 0xF2F2F2, .ears = Ears::Round, .nose = Nose::Pig, .headW = 0.95f, .earSize = 0.7f}); }},
        {"Tasmaniandevil", "Tasmanian", [] { return m({.fur = 0x2A2428, .muzzle = 0x4A3F44, .inner = 0xF28AA0, .ears = Ears::Round, .nose = Nose::Pink, .marks = Marks::Band, .headW = 1.05f, .earSize = 0.9f, .fangs = true}); }},
        {"Tiger", "Tiger", [] { return m({.fur = 0xF08A24, .muzzle = 0xFFF6E8, .inner = 0xFFF6E8, .mark = 0x2A1E1A, .ears = Ears::Round, .nose = Nose::Pink, .marks = Marks::Stripes, .earSize = 0.75f, .whiskers = true, .iris = 0x9E7B00}); }},
        {"Turkey", "Turkey", [] { return b({.feather = 0x6D4C41, .face = 0, .belly = 0x8D6E63, .beak = 0xF2C14E, .beakType = Beak::Cone, .crest = Crest::Wattle, .tailFan = true, .headR = 32}); }},
        {"Turtle", "Turtle", other("Turtle")},
        {"Uakari", "Uakari", [] { return m({.fur = 0xC0662E, .muzzle = 0xE8504A, .inner = 0xE8504A, .ears = Ears::Small, .nose = Nose::Short, .headW = 1.05f, .snout = 1.6f, .earSize = 0.8f, .mane = 0xA0522D, .maneFull = true, .cheeks = false}); }},
        {"Upupa", "Upupa", [] { return b({.feather = 0xE8A05A, .belly = 0xF3CFA0, .beak = 0x3A3030, .wing = 0x2A2024, .beakType = Beak::Curved, .crest = Crest::Fan, .crestCol = 0xE8904A, .headR = 34}); }},
        {"Urchin", "Urchin", other("Urchin")},
        {"VampireBat", "Vampire Bat", [] { return m({.fur = 0x3A2A3E, .muzzle = 0x6A4A6E, .inner = 0xE05A7A, .ears = Ears::Bat, .nose = Nose::Pig, .earSize = 1.2f, .fangs = true, .wings = true, .iris = 0xD32F2F}); }},
        {"Viper", "Viper", other("Viper")},
        {"Vulture", "Vulture", [] { return b({.feather = 0x4A3A34, .belly = 0x6D5A50, .beak = 0xE8DFCC, .beakType = Beak::Hook, .longNeck = true, .bald = true}); }},
        {"Walrus", "Walrus", [] { return m({.fur = 0xA0704A, .muzzle = 0xC99A70, .inner = 0x8D5A3A, .ears = Ears::None, .nose = Nose::Short, .headW = 1.1f, .snout = 1.4f, .whiskers = true, .tusks = true, .cheeks = false}); }},
        {"Whale", "Whale", other("Whale")},
        {"WhiteTiger", "White Tiger", [] { return m({.fur = 0xF5F3EE, .muzzle = 0xFFFFFF, .inner = 0xF6C3CC, .mark = 0x2A2A30, .ears = Ears::Round, .nose = Nose::Pink, .marks = Marks::Stripes, .earSize = 0.75f, .whiskers = true, .iris = 0x3F8FD8}); }},
        {"Wolf", "Wolf", [] { return m({.fur = 0x7D8590, .muzzle = 0xE8ECF0, .inner = 0x4A4F58, .ears = Ears::Pointy, .headW = 1.02f, .headH = 0.95f, .snout = 0.95f, .earSize = 1.1f, .iris = 0xC98A00}); }},
        {"Worm", "Worm", other("Worm")},
        {"Xray", "Xray", other("Xray")},
        {"Yak", "Yak", [] { return m({.fur = 0x4A3428, .muzzle = 0x6D5444, .inner = 0x8D6E5A, .ears = Ears::Side, .nose = Nose::Short, .horns = Horns::Yak, .headW = 1.0f, .longFace = true, .mane = 0x2E1E16, .horn = 0xE8DFCC}); }},
        {"Zebra", "Zebra", [] { return m({.fur = 0xF7F7F2, .muzzle = 0x3A3A40, .inner = 0x3A3A40, .mark = 0x1E1E24, .belly = 0xF7F7F2, .ears = Ears::Pointy, .nose = Nose::Short, .marks = Marks::Stripes, .headW = 0.85f, .longFace = true, .mane = 0x1E1E24}); }},
    };
    return t;
}

// The picture: the figure alone (the start pop-up names the animal under it), centred and,
// where its wings, legs or antlers reach past the layer, shrunk to stand free of the canvas.
Canvas portrait(const Animal& a) {
    constexpr int kH = 180, kMargin = 4;
    const Canvas figure = a.draw();
    // The bounds of the figure in its layer's drawing coordinates.
    const int m = figure.margin();
    // Start values are beyond opposite ends of the range, so the first visible pixel sets all
    // four. Any alpha above 0 counts, so the soft shadow is part of the bounds.
    int x0 = figure.width(), x1 = -m - 1, y0 = figure.height(), y1 = -m - 1;
    for (int y = -m; y < figure.height() - m; ++y)
        for (int x = -m; x < figure.width() - m; ++x)
            if (figure.get(x, y).a > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // The layer's bottom is the figure's base: busts end there in a straight cut.
    y1 = std::min(y1, kFigH - 1);
    Canvas c(kW, kH);
    // A figure with nothing visible leaves x1 below x0 and gives an empty picture, before w and h
    // could become zero or negative and spoil the scale.
    if (x1 < x0 || y1 < y0) return c;
    const float w = float(x1 + 1 - x0), h = float(y1 + 1 - y0);
    // One factor for both directions keeps the proportions, and the 1 in the list prevents
    // enlarging. A figure 200 px high may take 180 - 8 = 172 px, so its scale is at most 0.86.
    const float scale = std::min({1.f, float(kW - 2 * kMargin) / w, float(kH - 2 * kMargin) / h});
    const Canvas part = figure.crop(x0, y0, x1 + 1 - x0, y1 + 1 - y0);
    const float dw = w * scale, dh = h * scale;
    // Half the spare room goes on either side: a part 100 px high at scale 1 starts at y = 40.
    c.drawScaled(part, (float(kW) - dw) / 2, (float(kH) - dh) / 2, dw, dh);
    return c;
}

}  // namespace
}  // namespace board::animals

namespace board {

void addAnimalJobs(const std::string& outDir, std::vector<Job>& jobs) {
    // `a` refers into the static table, so the reference captured by a job stays valid after this
    // function returns; outDir is copied into the job.
    for (const auto& a : animals::table())
        jobs.push_back([outDir, &a] { return save(animals::portrait(a), outDir, std::string("animal/") + a.stem + ".png"); });
}

}  // namespace board
