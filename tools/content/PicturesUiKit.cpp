/*
 * Paints the parts of a game interface onto a Canvas: text, button and panel bodies, icons,
 * glyphs, markers laid over foods and a pointing hand. Most icons hand a drawing lambda to stamp,
 * which runs it on a private square layer, traces a rim around the result and puts it on the
 * destination. Icons take a centre and a size s, and nearly all their measures are fractions of s,
 * so they scale together. The button bodies return the centre of their face, which moves with the
 * pressed state, so a label can be placed from that value. Paint order carries the look
 * throughout: later shapes hide the ends of earlier ones, and atop painting trims fills to what is
 * already on a layer.
 */
#include "PicturesUiKit.h"

#include "PicturesBoard.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace uikit {

// Each tone runs from bright to dark. The button bodies take light for the top of the face, base
// for its bottom and, darkened, for the lip, and rim for the dark border, so a new tone needs the
// same falling brightness to look raised.
const Tone kGreen{Rgba::hex(0x9BEA4C), Rgba::hex(0x38A81E), Rgba::hex(0x1A560D)};
const Tone kOrange{Rgba::hex(0xFFC547), Rgba::hex(0xF27A12), Rgba::hex(0x7E3605)};
const Tone kRed{Rgba::hex(0xFF8A72), Rgba::hex(0xDE3328), Rgba::hex(0x6E1110)};
const Tone kBlue{Rgba::hex(0x6FD3FF), Rgba::hex(0x1F7FE3), Rgba::hex(0x0C3470)};
const Tone kPurple{Rgba::hex(0xD79BFF), Rgba::hex(0x8B3FE0), Rgba::hex(0x3D1470)};
const Tone kCyan{Rgba::hex(0x8AF6FF), Rgba::hex(0x14AFD6), Rgba::hex(0x0A4D63)};
const Tone kYellow{Rgba::hex(0xFFF27A), Rgba::hex(0xF5B800), Rgba::hex(0x7A5200)};
const Tone kPink{Rgba::hex(0xFFA8D8), Rgba::hex(0xE84C9E), Rgba::hex(0x6E1448)};
const Tone kGrey{Rgba::hex(0xD6DCE4), Rgba::hex(0x8D97A6), Rgba::hex(0x3A414C)};

// A linear congruential step: the new state depends only on the old one, so equal starting states
// give equal sequences.
float Rng::next() {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the weakest ones in such a generator. With a 32-bit state 24 bits
    // remain, which a float holds exactly, so the result stays below 1. From state 0 the next
    // state is 1013904223, shifted to 3960563, which gives about 0.236.
    return float(state >> 8) / 16777216.f;
}

// Uses up one step of the sequence per call, so adding or reordering calls changes the numbers
// that later calls get.
float Rng::range(float a, float b) { return a + (b - a) * next(); }

// Returns segments + 1 points with both ends included, so a full turn repeats its first point at
// the end. With y growing downwards, rising angles run clockwise on screen and kPi to 2 * kPi is
// the upper half. segments must be above 0, since it is the divisor.
std::vector<Vec2> arcPoints(float cx, float cy, float r, float a0, float a1, int segments) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / float(segments);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

namespace {

// Catmull-Rom spline between p1 and p2; p0 and p3 only shape the tangents. At t = 0 the formula
// collapses to p1 and at t = 1 to p2, so neighbouring pieces join and the curve passes through the
// given points.
Vec2 catmull(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto f = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

// Draws `body` into a square layer around (cx, cy), rims it and puts it onto `dst`.
template <class F>
void stamp(Canvas& dst, float cx, float cy, float s, float rimWidth, Rgba rim, F&& body, float shadowDy = 0) {
    // The side leaves room for parts that reach beyond s, for the rim on both sides and for the
    // shadow. For s = 64 and a rim of 2.88 it is 89.6 + 5.76 + 8 = 103.36, so 104 pixels. Anything
    // a body draws further out is cut off.
    const int side = int(std::ceil(s * 1.4f + 2 * rimWidth + 8 + shadowDy * 2));
    // The layer lands on whole pixels so it is not resampled, and the body gets the leftover
    // fraction. With cx = 100.5 and side = 104, ox is 48 and the body draws around x = 52.5, which
    // is 100.5 again on dst.
    const int ox = int(std::floor(cx - float(side) / 2)), oy = int(std::floor(cy - float(side) / 2));
    Canvas layer(side, side);
    body(layer, cx - float(ox), cy - float(oy));
    // The rim goes around everything the body drew as one silhouette, so it must follow the body,
    // and it must precede the shadow so that the shadow includes it.
    if (rimWidth > 0) layer.outline(rimWidth, rim);
    if (shadowDy > 0) layer.dropShadow(0, shadowDy, std::max(2.f, s * 0.05f), Rgba(0, 0, 0, 90));
    dst.draw(layer, ox, oy);
}

// Both gradient ends share x = 0, so the colour depends on y alone and one paint suits shapes at
// different x positions.
Paint vertical(float y0, Rgba top, float y1, Rgba bottom) { return linearGradient(0, y0, top, 0, y1, bottom); }

// Four arrows pointing away from (x, y), the sign of moves.
void crossArrows(Canvas& l, float x, float y, float r, Rgba colour) {
    const Paint p = solid(colour);
    // The bars end at 0.7 r while the arrowheads start at 0.55 r, and this overlap keeps gaps from
    // showing between them.
    l.fillRoundRect(x - r * 0.7f, y - r * 0.13f, r * 1.4f, r * 0.26f, r * 0.08f, p);
    l.fillRoundRect(x - r * 0.13f, y - r * 0.7f, r * 0.26f, r * 1.4f, r * 0.08f, p);
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 2, ca = std::cos(a), sa = std::sin(a);
        // Turns local coordinates by a quarter turn per arrow, with u pointing outwards. For i = 0
        // the tip at(r, 0) is (x + r, y), the arrow to the right.
        auto at = [&](float u, float v) { return Vec2{x + u * ca - v * sa, y + u * sa + v * ca}; };
        l.fillPolygon({at(r, 0), at(r * 0.55f, -r * 0.36f), at(r * 0.55f, r * 0.36f)}, p);
    }
}

}  // namespace

// Closed curve through all the points, with n * perSegment results. The first point is not
// repeated at the end, as the polygon fill closes the shape itself. An empty input gives an empty
// result because the loop body, with its modulo by n, never runs.
std::vector<Vec2> smoothLoop(const std::vector<Vec2>& pts, int perSegment) {
    std::vector<Vec2> out;
    const size_t n = pts.size();
    // Neighbours wrap around through the modulo. The previous index is written i + n - 1 because i
    // - 1 would underflow the unsigned type at i = 0.
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < perSegment; ++k)
            out.push_back(catmull(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n],
                                  float(k) / float(perSegment)));
    return out;
}

// Open counterpart of smoothLoop, giving (n - 1) * perSegment + 1 points: 3 points with 6 steps,
// as for the bomb's fuse, make 13.
std::vector<Vec2> smoothCurve(const std::vector<Vec2>& pts, int perSegment) {
    std::vector<Vec2> out;
    const size_t n = pts.size();
    // Fewer than two points leave nothing to interpolate, and with none the pts[n - 1] below would
    // be out of range.
    if (n < 2) return pts;
    for (size_t i = 0; i + 1 < n; ++i) {
        // The ends have no outer neighbour, so the end point stands in for it.
        const Vec2 p0 = i == 0 ? pts[0] : pts[i - 1];
        const Vec2 p3 = i + 2 < n ? pts[i + 2] : pts[n - 1];
        for (int k = 0; k < perSegment; ++k)
            out.push_back(catmull(p0, pts[i], pts[i + 1], p3, float(k) / float(perSegment)));
    }
    // Each segment stops one step before t = 1 because the next one starts there. The last segment
    // has no successor, so its end is added by hand.
    out.push_back(pts[n - 1]);
    return out;
}

// ---------------------------------------------------------------- text

namespace {
// A layer just big enough for text centred at (cx, cy) with rims, so effects stay cheap.
struct TextLayer {
    Canvas canvas;
    // Where the layer's top left corner lands on the destination, in whole pixels.
    int ox, oy;
    float x, y;  // the text centre in the layer
};

// Only measures and allocates; the caller draws the text at (x, y) in the layer and then puts the
// layer at (ox, oy).
TextLayer textLayer(const std::string& s, float cx, float cy, float size, float rims, float shadowDy) {
    const float lines = float(std::count(s.begin(), s.end(), '\n')) + 1;
    const int w = int(std::ceil(Canvas::textWidth(s, size) + 2 * rims + size * 0.4f + 16));
    // Lines are 1.2 * size apart. A single line of size 40 without rims or shadow needs 48 + 20 +
    // 16 = 84 pixels. The shadow offset counts twice because the layer is centred on the text, so
    // room gained below must be matched above.
    const int h = int(std::ceil(lines * size * 1.2f + size * 0.5f + 2 * rims + 2 * shadowDy + 16));
    const int ox = int(std::floor(cx - float(w) / 2)), oy = int(std::floor(cy - float(h) / 2));
    return {Canvas(w, h), ox, oy, cx - float(ox), cy - float(oy)};
}
}  // namespace

// Draws text centred at (cx, cy), shrunk if needed to fit maxWidth; a maxWidth of 0 or less means
// no limit. The shadow offset is not shrunk along with the text, unlike in gradientText.
void outlinedText(Canvas& c, const std::string& s, float cx, float cy, float size, Rgba fill, Rgba rim,
                  float rimWidth, float maxWidth, float shadowDy) {
    TextStyle st;
    st.size = size;
    st.color = fill;
    st.outline = rimWidth;
    st.outlineColor = rim;
    if (maxWidth > 0) {
        // The rim counts on both sides, and size and rim shrink by the same factor to keep their
        // proportion. Text 392 wide with a rim of 4 measures 400; at maxWidth 300 a size of 40
        // becomes 30 and the rim 3.
        const float w = Canvas::textWidth(s, size) + 2 * rimWidth;
        if (w > maxWidth) {
            st.size = size * maxWidth / w;
            st.outline = rimWidth * maxWidth / w;
        }
    }
    if (shadowDy > 0) {
        // The layer is already centred on the shifted position, so it needs no extra room for the
        // offset.
        TextLayer shadow = textLayer(s, cx, cy + shadowDy, st.size, st.outline, 0);
        TextStyle sh = st;
        sh.color = Rgba(0, 0, 0);
        sh.outlineColor = Rgba(0, 0, 0);
        shadow.canvas.textCentered(s, shadow.x, shadow.y, sh);
        // Fading the finished layer treats fill and outline as one shape. Translucent colours
        // would instead add up to darker patches where the two overlap.
        shadow.canvas.fade(0.35f);
        c.draw(shadow.canvas, shadow.ox, shadow.oy);
    }
    c.textCentered(s, cx, cy, st);
}

// Uses the drawn glyphs as a mask for a vertical gradient, then adds rim, white ring and shadow
// from the inside out. One factor k shrinks all of these measures together when the text would
// exceed maxWidth.
void gradientText(Canvas& c, const std::string& s, float cx, float cy, float size, Rgba top, Rgba bottom,
                  Rgba rim, float rimWidth, float ringWidth, float maxWidth, float shadowDy) {
    float k = 1;
    if (maxWidth > 0) {
        const float w = Canvas::textWidth(s, size) + 2 * (rimWidth + ringWidth);
        if (w > maxWidth) k = maxWidth / w;
    }
    const float sz = size * k;
    // The extra 4 * k leaves space for the blur of the shadow, which has that same radius below.
    TextLayer t = textLayer(s, cx, cy, sz, (rimWidth + ringWidth) * k + 4 * k, shadowDy * k);
    Canvas& layer = t.canvas;
    TextStyle st;
    st.size = sz;
    layer.textCentered(s, t.x, t.y, st);
    const float lines = float(std::count(s.begin(), s.end(), '\n'));
    // Estimated height of the visible text: 1.2 * sz for each further line plus 0.73 * sz for one
    // line of letters. At size 100 one line gives 73 and two give 193, so the gradient spans the
    // whole block and does not restart on each line.
    const float block = lines * sz * 1.2f + sz * 0.73f;
    // Atop painting colours only pixels that the glyphs already cover, so a rectangle over the
    // full layer ends up as gradient letters.
    layer.setAtop(true);
    layer.fillRect(0, 0, float(layer.width()), float(layer.height()),
                   vertical(t.y - block / 2, top, t.y + block / 2, bottom));
    layer.setAtop(false);
    // Each outline surrounds what the layer holds by then, so the white ring comes to lie outside
    // the coloured rim. Swapping the calls would swap the two.
    if (rimWidth > 0) layer.outline(rimWidth * k, rim);
    if (ringWidth > 0) layer.outline(ringWidth * k, Rgba(255, 255, 255));
    if (shadowDy > 0) layer.dropShadow(0, shadowDy * k, 4 * k, Rgba(0, 0, 0, 110));
    c.draw(layer, t.ox, t.oy);
}

// ---------------------------------------------------------------- bodies

Vec2 pillBody(Canvas& c, float x, float y, float w, float h, const Tone& t, bool pressed) {
    // The lip is the visible thickness below the face. For h = 120 it is 12 and the face is 108
    // high; a pressed face moves down by 10, which leaves 2 pixels of thickness.
    const float lip = std::round(h * 0.1f);
    const float faceH = h - lip;
    const float press = pressed ? lip - 2 : 0;
    const float rim = std::max(3.f, std::round(h * 0.045f));
    const float r = faceH * 0.42f;
    // Soft shadow on the ground, smaller when pressed.
    {
        // A scratch canvas of the full size lets the shadow use the same coordinates and be
        // blurred without touching what c already holds. The cost therefore grows with the canvas
        // and not with the button.
        Canvas sh(c.width(), c.height());
        sh.fillRoundRect(x + 2, y + lip + (pressed ? 0 : 5), w - 4, faceH, r, solid(Rgba(0, 0, 0, pressed ? 80 : 110)));
        sh.blur(pressed ? 4 : 7);
        c.draw(sh, 0, 0);
    }
    // Rim around face and lip, then the lip, then the face.
    c.fillRoundRect(x, y + press, w, h - press, r + rim * 0.5f, solid(t.rim));
    c.fillRoundRect(x + rim, y + press + lip * 0.5f + rim, w - 2 * rim, faceH - 2 * rim + lip * 0.5f - 0, r,
                    solid(t.base.shade(-0.38f)));
    const float fx = x + rim, fy = y + press + rim, fw = w - 2 * rim, fh = faceH - 2 * rim;
    // The face needs its own layer because atop painting on c itself would also colour the rim,
    // the lip and the background.
    Canvas face(c.width(), c.height());
    // A pressed face is darkened at both ends of its gradient, as it catches less light.
    const Rgba top = pressed ? t.light.shade(-0.14f) : t.light;
    const Rgba bottom = pressed ? t.base.shade(-0.14f) : t.base;
    face.fillRoundRect(fx, fy, fw, fh, r - rim * 0.5f, vertical(fy, top, fy + fh, bottom));
    face.setAtop(true);
    if (pressed) {
        // Inner shadow along the top edge: the face sits lower than the frame.
        face.fillRect(fx, fy, fw, fh * 0.4f, vertical(fy, Rgba(0, 0, 0, 120), fy + fh * 0.4f, Rgba(0, 0, 0, 0)));
        face.fillRoundRect(fx + fh * 0.25f, fy + fh * 0.16f, fw - fh * 0.5f, fh * 0.32f, fh * 0.16f,
                           vertical(fy, Rgba(255, 255, 255, 50), fy + fh * 0.5f, Rgba(255, 255, 255, 0)));
    } else {
        // Raised look: a gloss on the upper part that fades downwards, then a shade over the
        // lowest 18 percent. Atop painting trims the square shade to the rounded corners.
        face.fillRoundRect(fx + fh * 0.22f, fy + fh * 0.07f, fw - fh * 0.44f, fh * 0.42f, fh * 0.2f,
                           vertical(fy, Rgba(255, 255, 255, 150), fy + fh * 0.5f, Rgba(255, 255, 255, 25)));
        face.fillRect(fx, fy + fh * 0.82f, fw, fh * 0.18f,
                      vertical(fy + fh * 0.82f, Rgba(0, 0, 0, 0), fy + fh, Rgba(0, 0, 0, 45)));
    }
    face.setAtop(false);
    c.draw(face, 0, 0);
    // The two small glints belong to the raised look and are drawn on c after the face, as
    // anything earlier would be covered by it.
    if (!pressed) {
        c.fillCircle(fx + fh * 0.3f, fy + fh * 0.3f, fh * 0.07f, solid(Rgba(255, 255, 255, 200)));
        c.fillCircle(fx + fh * 0.48f, fy + fh * 0.2f, fh * 0.04f, solid(Rgba(255, 255, 255, 170)));
    }
    // fy already includes the press offset, so a label placed here sinks with the face.
    return {fx + fw / 2, fy + fh / 2 + 1};
}

// Round counterpart of pillBody, with the same order of shadow, rim, lip and face. For d = 80 the
// lip is 6 and the face 74 across, so 3 pixels stay free on the left and right within the width d.
Vec2 discBody(Canvas& c, float x, float y, float d, const Tone& t, bool pressed) {
    const float lip = std::round(d * 0.08f);
    const float faceD = d - lip;
    const float press = pressed ? lip - 2 : 0;
    const float rim = std::max(3.f, std::round(d * 0.045f));
    const float cx = x + d / 2, r = faceD / 2;
    const float cyFace = y + r + press;
    {
        Canvas sh(c.width(), c.height());
        sh.fillCircle(cx, y + r + lip + (pressed ? 0 : 4), r - 1, solid(Rgba(0, 0, 0, pressed ? 80 : 110)));
        sh.blur(pressed ? 4 : 6);
        c.draw(sh, 0, 0);
    }
    // The side wall is made of the lower circle, the circle behind the face and a rectangle
    // joining their centres. The rectangle is lip - press high, which is the whole lip when raised
    // and 2 pixels when pressed.
    c.fillCircle(cx, y + r + lip, r, solid(t.rim));
    c.fillCircle(cx, cyFace, r, solid(t.rim));
    c.fillRect(cx - r, cyFace, 2 * r, y + r + lip - cyFace, solid(t.rim));
    c.fillCircle(cx, y + r + lip - rim * 0.5f, r - rim, solid(t.base.shade(-0.38f)));
    const float fr = r - rim;
    Canvas face(c.width(), c.height());
    const Rgba top = pressed ? t.light.shade(-0.14f) : t.light;
    const Rgba bottom = pressed ? t.base.shade(-0.14f) : t.base;
    face.fillCircle(cx, cyFace, fr, vertical(cyFace - fr, top, cyFace + fr, bottom));
    face.setAtop(true);
    if (pressed) {
        face.fillRect(cx - fr, cyFace - fr, 2 * fr, fr * 0.8f,
                      vertical(cyFace - fr, Rgba(0, 0, 0, 120), cyFace - fr * 0.2f, Rgba(0, 0, 0, 0)));
    } else {
        // The gloss ellipse reaches 0.9 fr above the centre and ends right at the centre, so the
        // lower half keeps its plain colour until the shade at the bottom.
        face.fillEllipse(cx, cyFace - fr * 0.45f, fr * 0.72f, fr * 0.45f,
                         vertical(cyFace - fr, Rgba(255, 255, 255, 150), cyFace, Rgba(255, 255, 255, 20)));
        face.fillRect(cx - fr, cyFace + fr * 0.6f, 2 * fr, fr * 0.4f,
                      vertical(cyFace + fr * 0.6f, Rgba(0, 0, 0, 0), cyFace + fr, Rgba(0, 0, 0, 45)));
    }
    face.setAtop(false);
    c.draw(face, 0, 0);
    return {cx, cyFace};
}

// Blurs at half resolution, which leaves about a quarter of the pixels to process. The callback
// must multiply all its coordinates, radii and widths by the factor it receives, otherwise the
// shadow comes out at double size.
void softShadow(Canvas& c, float blur, const std::function<void(Canvas&, float)>& shape) {
    // Rounding up covers odd sizes: a width of 101 gives 51 and is drawn back 102 wide, so the
    // scale stays exactly 2 and the shadow lines up with the panel.
    Canvas half((c.width() + 1) / 2, (c.height() + 1) / 2);
    shape(half, 0.5f);
    half.blur(blur / 2);
    c.drawScaled(half, 0, 0, float(half.width() * 2), float(half.height() * 2));
}

void panelBody(Canvas& c, float x, float y, float w, float h, float r, Rgba frameLight, Rgba frameDark,
               Rgba fieldTop, Rgba fieldBottom, float frameWidth) {
    // The shadow is a ring: under the opaque panel it would not show anyway.
    softShadow(c, 10, [&](Canvas& sh, float k) {
        // The 40 wide stroke is centred on a path inset by 24, so at the sides it stays 4 pixels
        // inside the panel. The path's lower edge lies at y + h - 10, so there the stroke reaches
        // 10 pixels below the panel. These insets are fixed pixels: the panel must be wider than
        // 48, higher than 40 and have r above 10.
        sh.strokeRoundRect((x + 24) * k, (y + 30) * k, (w - 48) * k, (h - 40) * k, (r - 10) * k, 40 * k, solid(Rgba(0, 0, 0, 120)));
    });
    const float fx = x + frameWidth, fy = y + frameWidth, fw = w - 2 * frameWidth, fh = h - 2 * frameWidth;
    // Subtracting the frame width keeps the inner corners concentric with the outer ones, and the
    // minimum of 4 keeps them round when the frame is wider than the radius.
    const float fr = std::max(4.f, r - frameWidth);
    // The field is one pixel larger on each side, so the frame drawn later overlaps its edge and
    // no seam shows.
    c.fillRoundRect(fx - 1, fy - 1, fw + 2, fh + 2, fr + 1, vertical(fy, fieldTop, fy + fh, fieldBottom));
    // The field sits below the frame: a shade under its top edge.
    c.fillRoundRect(fx, fy, fw, std::min(fh, 2 * fr + 18), fr, vertical(fy, Rgba(0, 0, 0, 90), fy + 18, Rgba(0, 0, 0, 0)));
    // Frame, then its dark outer and inner edges and a light bevel.
    const float mid = frameWidth / 2;
    c.strokeRoundRect(x + mid, y + mid, w - frameWidth, h - frameWidth, r - mid, frameWidth, vertical(y, frameLight, y + h, frameDark));
    // Half the line width as inset puts this 3 pixel line on the outermost edge of the frame. The
    // next one is moved outwards from the field by the same half, so it lies on the frame's
    // innermost 3 pixels and leaves the field clear.
    c.strokeRoundRect(x + 1.5f, y + 1.5f, w - 3, h - 3, r - 1.5f, 3, solid(frameDark.shade(-0.45f)));
    c.strokeRoundRect(fx - 1.5f, fy - 1.5f, fw + 3, fh + 3, fr + 1.5f, 3, solid(frameDark.shade(-0.5f)));
    c.strokeRoundRect(x + 6, y + 6, w - 12, h - 12, r - 6, 2, solid(Rgba(255, 255, 255, 110)));
}

// ---------------------------------------------------------------- icons

void coinIcon(Canvas& c, float cx, float cy, float s) {
    // The rim grows with the icon but not below 2 pixels: s = 100 gives 4.5, while s = 32 would
    // give 1.44 and gets 2.
    stamp(c, cx, cy, s, std::max(2.f, s * 0.045f), Rgba::hex(0x6A3A00), [&](Canvas& l, float x, float y) {
        const float r = s * 0.45f;
        // A dark disc set slightly low and a smaller bright one set slightly high leave a thicker
        // edge at the bottom, which reads as the coin's thickness.
        l.fillCircle(x, y + r * 0.04f, r, solid(Rgba::hex(0xC47A06)));
        const float fy = y - r * 0.04f, fr = r * 0.9f;
        l.fillCircle(x, fy, fr, radialGradient(x - r * 0.3f, fy - r * 0.35f, r * 1.4f, Rgba::hex(0xFFF6A8), Rgba::hex(0xF3A400)));
        l.strokeCircle(x, fy, fr * 0.72f, fr * 0.08f, solid(Rgba::hex(0xD98A00, 220)));
        l.fillPolygon(starShape(x, fy + fr * 0.04f, fr * 0.46f, fr * 0.22f, 5),
                      vertical(fy - fr * 0.45f, Rgba::hex(0xFFE98A), fy + fr * 0.45f, Rgba::hex(0xE08E00)));
        l.fillEllipse(x - r * 0.38f, fy - r * 0.42f, r * 0.24f, r * 0.12f, solid(Rgba(255, 255, 255, 170)), -0.7f);
    });
}

void diamondIcon(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.045f), Rgba::hex(0x0A3D6B), [&](Canvas& l, float x, float y) {
        const float r = s * 0.48f;
        // Heights of the flat top, the widest line and the lower tip. For s = 100 they lie about
        // 30 and 9 above the centre and 39 below it.
        const float top = y - r * 0.62f, gird = y - r * 0.18f, tip = y + r * 0.82f;
        // The full silhouette comes first. The facets after it reuse its corner points and are
        // partly translucent, so they tint this gradient and leave no gaps between them.
        l.fillPolygon({{x - r, gird}, {x - r * 0.55f, top}, {x + r * 0.55f, top}, {x + r, gird}, {x, tip}},
                      vertical(top, Rgba::hex(0x9EF4FF), tip, Rgba::hex(0x1590DA)));
        l.fillPolygon({{x - r, gird}, {x - r * 0.55f, top}, {x + r * 0.55f, top}, {x + r, gird}},
                      vertical(top, Rgba::hex(0xE6FDFF), gird, Rgba::hex(0x72DDF7)));
        l.fillPolygon({{x - r * 0.28f, top}, {x + r * 0.28f, top}, {x + r * 0.42f, gird}, {x - r * 0.42f, gird}},
                      solid(Rgba(255, 255, 255, 120)));
        l.fillPolygon({{x - r, gird}, {x - r * 0.42f, gird}, {x, tip}}, solid(Rgba::hex(0x0F6FB8, 170)));
        l.fillPolygon({{x + r * 0.42f, gird}, {x + r, gird}, {x, tip}}, solid(Rgba::hex(0x58D0F5, 150)));
        l.line(x - r * 0.42f, gird, x, tip, std::max(1.f, s * 0.02f), solid(Rgba(255, 255, 255, 120)));
        l.line(x + r * 0.42f, gird, x, tip, std::max(1.f, s * 0.02f), solid(Rgba(255, 255, 255, 120)));
        l.fillPolygon(starShape(x + r * 0.5f, top + r * 0.12f, r * 0.22f, r * 0.05f, 4), solid(Rgba(255, 255, 255, 230)));
    });
}

// Filled and empty stars share the same shape, size and rim, so they can be swapped in a row
// without a shift; the empty one is flat grey with a weaker shine.
void starIcon(Canvas& c, float cx, float cy, float s, bool filled) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.05f), Rgba::hex(0x8A4A00), [&](Canvas& l, float x, float y) {
        const float r = s * 0.5f;
        if (filled)
            l.fillPolygon(starShape(x, y + r * 0.06f, r, r * 0.5f, 5),
                          vertical(y - r, Rgba::hex(0xFFF58A), y + r, Rgba::hex(0xF59A00)));
        else
            l.fillPolygon(starShape(x, y + r * 0.06f, r, r * 0.5f, 5), solid(Rgba::hex(0x6B6B7A)));
        l.fillPolygon(starShape(x - r * 0.05f, y - r * 0.08f, r * 0.55f, r * 0.26f, 5),
                      solid(Rgba(255, 255, 255, filled ? 90 : 40)));
    });
}

// Has a stamp of its own, so when it is laid over another icon its green rim separates it from
// that icon.
void plusBadge(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.07f), Rgba::hex(0x14480A), [&](Canvas& l, float x, float y) {
        const float r = s * 0.45f;
        l.fillCircle(x, y, r, vertical(y - r, Rgba::hex(0x9BF05A), y + r, Rgba::hex(0x2E9A18)));
        const float a = r * 0.55f, t = r * 0.3f;
        l.fillRoundRect(x - a, y - t / 2, 2 * a, t, t * 0.3f, solid(Rgba(255, 255, 255)));
        l.fillRoundRect(x - t / 2, y - a, t, 2 * a, t * 0.3f, solid(Rgba(255, 255, 255)));
    });
}

void clockIcon(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.04f), Rgba::hex(0x0E2F5E), [&](Canvas& l, float x, float y) {
        // The dial sits off centre to the left, which leaves space for the badge at the lower
        // right.
        const float r = s * 0.36f, ox = x - s * 0.05f, oy = y + s * 0.03f;
        // Bells and feet, mirrored by side = -1 and 1. They come before the dial so that it hides
        // their inner ends.
        for (int side = -1; side <= 1; side += 2) {
            l.fillCircle(ox + float(side) * r * 0.62f, oy - r * 0.92f, r * 0.3f,
                         vertical(oy - r * 1.2f, Rgba::hex(0xFF8A6A), oy - r * 0.6f, Rgba::hex(0xD8301E)));
            l.line(ox + float(side) * r * 0.5f, oy - r * 0.8f, ox + float(side) * r * 0.75f, oy + r, r * 0.14f,
                   solid(Rgba::hex(0x1B4F9A)));
        }
        l.fillCircle(ox, oy, r, vertical(oy - r, Rgba::hex(0x5FB8FF), oy + r, Rgba::hex(0x1E62C8)));
        l.fillCircle(ox, oy, r * 0.8f, vertical(oy - r, Rgba::hex(0xFFFFFF), oy + r, Rgba::hex(0xDCE6F2)));
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * kPi / 6;
            // Ticks stand 30 degrees apart and all end at 0.72 r. Every third one starts further
            // in, at 0.56 r, which marks the quarters.
            const float r0 = r * (i % 3 == 0 ? 0.56f : 0.64f), r1 = r * 0.72f;
            l.line(ox + r0 * std::cos(a), oy + r0 * std::sin(a), ox + r1 * std::cos(a), oy + r1 * std::sin(a),
                   r * 0.06f, solid(Rgba::hex(0x33415C)));
        }
        l.line(ox, oy, ox, oy - r * 0.5f, r * 0.11f, solid(Rgba::hex(0x22293A)));
        l.line(ox, oy, ox + r * 0.36f, oy + r * 0.1f, r * 0.11f, solid(Rgba::hex(0x22293A)));
        l.fillCircle(ox, oy, r * 0.1f, solid(Rgba::hex(0xE0402A)));
        l.fillEllipse(ox - r * 0.4f, oy - r * 0.45f, r * 0.22f, r * 0.1f, solid(Rgba(255, 255, 255, 200)), -0.7f);
    });
    // Drawn on c after the stamp has landed, so the badge lies over the clock's rim.
    plusBadge(c, cx + s * 0.3f, cy + s * 0.28f, s * 0.4f);
}

namespace {
// Eleven points, clockwise from the tip, which smoothLoop turns into 110. They reach from 0.5 s
// above (x, y) to 0.4 s below it, which the callers need for placing nested flames.
std::vector<Vec2> flameShape(float x, float y, float s) {
    return smoothLoop({{x, y - 0.5f * s},
                       {x + 0.1f * s, y - 0.28f * s},
                       {x + 0.24f * s, y - 0.24f * s},
                       {x + 0.3f * s, y + 0.02f * s},
                       {x + 0.25f * s, y + 0.27f * s},
                       {x, y + 0.4f * s},
                       {x - 0.25f * s, y + 0.27f * s},
                       {x - 0.3f * s, y + 0.04f * s},
                       {x - 0.2f * s, y - 0.16f * s},
                       {x - 0.13f * s, y - 0.04f * s},
                       {x - 0.08f * s, y - 0.3f * s}},
                      10);
}
}  // namespace

void flameIcon(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.04f), Rgba::hex(0x6E1200), [&](Canvas& l, float x, float y) {
        // Three flames from outside to inside, each moved further down as it shrinks so that they
        // share a base: their lowest control points lie 0.42 s, 0.39 s and 0.37 s below y.
        l.fillPolygon(flameShape(x, y + s * 0.02f, s), vertical(y - s * 0.5f, Rgba::hex(0xFF9A1A), y + s * 0.4f, Rgba::hex(0xE0260C)));
        l.fillPolygon(flameShape(x, y + s * 0.13f, s * 0.66f), vertical(y - s * 0.2f, Rgba::hex(0xFFD23A), y + s * 0.4f, Rgba::hex(0xFF7A10)));
        l.fillPolygon(flameShape(x, y + s * 0.23f, s * 0.36f), vertical(y, Rgba::hex(0xFFFFFF), y + s * 0.38f, Rgba::hex(0xFFE45A)));
    });
}

void potionIcon(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.04f), Rgba::hex(0x3E0E55), [&](Canvas& l, float x, float y) {
        const float r = s * 0.3f, by = y + s * 0.13f;
        // Glass: round flask with a neck.
        l.fillCircle(x, by, r, solid(Rgba::hex(0xE4F6FF)));
        l.fillRoundRect(x - s * 0.1f, y - s * 0.3f, s * 0.2f, s * 0.3f, s * 0.03f, solid(Rgba::hex(0xE4F6FF)));
        // The glass now acts as a mask. The liquid is a plain rectangle that runs a little past
        // the bottom of the flask, and atop painting cuts it to the round shape.
        l.setAtop(true);
        l.fillRect(x - r, by - r * 0.25f, 2 * r, r * 1.3f, vertical(by - r * 0.25f, Rgba::hex(0xFF6AD8), by + r, Rgba::hex(0x8A1CA8)));
        l.fillEllipse(x, by - r * 0.25f, r * 0.97f, r * 0.12f, solid(Rgba::hex(0xFFA8EC)));
        l.fillCircle(x - r * 0.3f, by + r * 0.3f, r * 0.1f, solid(Rgba(255, 255, 255, 170)));
        l.fillCircle(x + r * 0.25f, by + r * 0.05f, r * 0.07f, solid(Rgba(255, 255, 255, 170)));
        l.fillCircle(x + r * 0.05f, by + r * 0.55f, r * 0.06f, solid(Rgba(255, 255, 255, 150)));
        // Must be off again before the cork, which sticks out above the glass and would otherwise
        // be cut away.
        l.setAtop(false);
        l.strokePolyline(arcPoints(x, by, r * 0.72f, kPi * 1.05f, kPi * 1.45f, 10), r * 0.12f, solid(Rgba(255, 255, 255, 210)));
        // Rim of the neck and the cork.
        l.fillRoundRect(x - s * 0.13f, y - s * 0.3f, s * 0.26f, s * 0.07f, s * 0.03f, solid(Rgba::hex(0xBFD8E6)));
        l.fillRoundRect(x - s * 0.08f, y - s * 0.44f, s * 0.16f, s * 0.15f, s * 0.04f,
                        vertical(y - s * 0.44f, Rgba::hex(0xD9A066), y - s * 0.29f, Rgba::hex(0x8E5A2A)));
    });
}

void juiceIcon(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.04f), Rgba::hex(0x6A2A00), [&](Canvas& l, float x, float y) {
        const float top = y - s * 0.28f, bottom = y + s * 0.42f;
        // Straw behind the glass rim.
        l.line(x + s * 0.04f, y, x + s * 0.2f, y - s * 0.48f, s * 0.07f, solid(Rgba::hex(0xFF4A6A)));
        l.line(x + s * 0.2f, y - s * 0.48f, x + s * 0.32f, y - s * 0.5f, s * 0.07f, solid(Rgba::hex(0xFF4A6A)));
        l.fillPolygon({{x - s * 0.27f, top}, {x + s * 0.27f, top}, {x + s * 0.21f, bottom}, {x - s * 0.21f, bottom}},
                      solid(Rgba::hex(0xEAF7FF)));
        l.setAtop(true);
        // The rectangle is wider and deeper than the glass, and atop painting trims it to the
        // slanting sides. It starts 0.1 s below the edge, so a strip of empty glass stays visible.
        l.fillRect(x - s * 0.3f, top + s * 0.1f, s * 0.6f, s * 0.7f,
                   vertical(top + s * 0.1f, Rgba::hex(0xFFC23A), bottom, Rgba::hex(0xF26A0A)));
        l.fillEllipse(x, top + s * 0.1f, s * 0.27f, s * 0.035f, solid(Rgba::hex(0xFFE07A)));
        l.fillRect(x - s * 0.2f, top + s * 0.16f, s * 0.05f, s * 0.5f, solid(Rgba(255, 255, 255, 120)));
        l.setAtop(false);
        // Orange slice on the rim.
        const float ox = x - s * 0.24f, oy = top + s * 0.02f, orr = s * 0.15f;
        // The slice reaches beyond the left side of the glass, which works only because atop
        // painting is off by now.
        l.fillCircle(ox, oy, orr, solid(Rgba::hex(0xFF9A10)));
        l.fillCircle(ox, oy, orr * 0.8f, solid(Rgba::hex(0xFFD86A)));
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * kPi / 3;
            l.line(ox, oy, ox + orr * 0.78f * std::cos(a), oy + orr * 0.78f * std::sin(a), s * 0.018f, solid(Rgba::hex(0xFFF2C0)));
        }
    });
}

void movesIcon(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.045f), Rgba::hex(0x0F4A18), [&](Canvas& l, float x, float y) {
        const float r = s * 0.4f;
        // The disc and the arrows share the same offset from the centre, so both must change
        // together; the shift to the left makes room for the badge.
        l.fillCircle(x - s * 0.04f, y - s * 0.02f, r, vertical(y - r, Rgba::hex(0x8EE870), y + r, Rgba::hex(0x2E9A3A)));
        l.fillEllipse(x - s * 0.16f, y - r * 0.62f, r * 0.5f, r * 0.22f, solid(Rgba(255, 255, 255, 110)), -0.3f);
        crossArrows(l, x - s * 0.04f, y - s * 0.02f, r * 0.72f, Rgba(255, 255, 255));
    });
    plusBadge(c, cx + s * 0.3f, cy + s * 0.28f, s * 0.4f);
}

void lockIcon(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.05f), Rgba::hex(0x3A2600), [&](Canvas& l, float x, float y) {
        const float bw = s * 0.66f, bh = s * 0.5f, bx = x - bw / 2, by = y - s * 0.06f;
        const float sr = s * 0.2f, sw = s * 0.1f;
        // The shackle is the upper half circle plus two short legs. The legs end 0.05 s below the
        // top of the body, which is painted later and hides their ends.
        l.strokePolyline(arcPoints(x, by - s * 0.02f, sr, kPi, 2 * kPi, 16), sw, solid(Rgba::hex(0xB8C2CE)));
        l.line(x - sr, by - s * 0.02f, x - sr, by + s * 0.05f, sw, solid(Rgba::hex(0xB8C2CE)));
        l.line(x + sr, by - s * 0.02f, x + sr, by + s * 0.05f, sw, solid(Rgba::hex(0xB8C2CE)));
        l.strokePolyline(arcPoints(x, by - s * 0.02f, sr, kPi * 1.15f, kPi * 1.45f, 8), sw * 0.35f, solid(Rgba(255, 255, 255, 200)));
        l.fillRoundRect(bx, by, bw, bh, s * 0.09f, vertical(by, Rgba::hex(0xFFE064), by + bh, Rgba::hex(0xE08A00)));
        l.fillRoundRect(bx + s * 0.05f, by + s * 0.04f, bw - s * 0.1f, bh * 0.28f, s * 0.05f, solid(Rgba(255, 255, 255, 90)));
        // The keyhole is a circle with a widening slot whose top lies inside the circle, so the
        // two merge.
        l.fillCircle(x, by + bh * 0.45f, s * 0.07f, solid(Rgba::hex(0x4A2E00)));
        l.fillPolygon({{x - s * 0.035f, by + bh * 0.47f}, {x + s * 0.035f, by + bh * 0.47f}, {x + s * 0.05f, by + bh * 0.8f},
                       {x - s * 0.05f, by + bh * 0.8f}},
                      solid(Rgba::hex(0x4A2E00)));
    });
}

void heartIcon(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.05f), Rgba::hex(0x6A0A2A), [&](Canvas& l, float x, float y) {
        // The outline starts at the lower tip, climbs the left side to the notch and returns down
        // the right. The second curve has the first one's control points mirrored and in reverse
        // order, so a change to one side has to be repeated on the other.
        std::vector<Vec2> pts{{x, y + s * 0.38f}};
        addCubic(pts, {x - s * 0.5f, y + s * 0.02f}, {x - s * 0.3f, y - s * 0.45f}, {x, y - s * 0.18f});
        addCubic(pts, {x + s * 0.3f, y - s * 0.45f}, {x + s * 0.5f, y + s * 0.02f}, {x, y + s * 0.38f});
        l.fillPolygon(pts, vertical(y - s * 0.4f, Rgba::hex(0xFF8AB0), y + s * 0.4f, Rgba::hex(0xE0185A)));
        l.fillEllipse(x - s * 0.2f, y - s * 0.15f, s * 0.08f, s * 0.05f, solid(Rgba(255, 255, 255, 190)), -0.6f);
    });
}

// ---------------------------------------------------------------- white glyphs

void gearGlyph(Canvas& c, float cx, float cy, float s, Rgba rim) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.06f), rim, [&](Canvas& l, float x, float y) {
        std::vector<Vec2> gear;
        const int teeth = 8;
        const float ro = s * 0.46f, ri = s * 0.35f;
        for (int i = 0; i < teeth; ++i) {
            // Eight teeth lie 45 degrees apart, about 0.785 radians. A root takes 2 * 0.32 = 0.64
            // of that and leaves about 0.145 as the gap; wider roots would soon make neighbouring
            // teeth cross.
            const float a = float(i) * 2 * kPi / float(teeth);
            const float w0 = 0.2f, w1 = 0.13f;  // half-widths (radians) at the root and the tip
            // Four points per tooth, root, tip, tip and root, by rising angle. The straight line
            // to the next tooth's first point forms the valley.
            gear.push_back({x + ri * std::cos(a - w0 * 1.6f), y + ri * std::sin(a - w0 * 1.6f)});
            gear.push_back({x + ro * std::cos(a - w1), y + ro * std::sin(a - w1)});
            gear.push_back({x + ro * std::cos(a + w1), y + ro * std::sin(a + w1)});
            gear.push_back({x + ri * std::cos(a + w0 * 1.6f), y + ri * std::sin(a + w0 * 1.6f)});
        }
        std::vector<Vec2> hole = arcPoints(x, y, s * 0.15f, 0, 2 * kPi, 32);
        // The full circle ends on its starting point, and the closed contour does not need it
        // twice.
        hole.pop_back();
        // Both contours run in the same direction, so the hole stays open only if overlapping
        // contours cancel out, as under the even-odd rule.
        l.fillPath({gear, hole}, solid(Rgba(255, 255, 255)));
    });
}

void speakerGlyph(Canvas& c, float cx, float cy, float s, Rgba rim, bool on) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.06f), rim, [&](Canvas& l, float x, float y) {
        // The speaker is moved to the left so that the waves or the cross fit beside it.
        const float ox = x - s * 0.12f;
        const Paint white = solid(Rgba(255, 255, 255));
        l.fillRoundRect(ox - s * 0.24f, y - s * 0.12f, s * 0.18f, s * 0.24f, s * 0.03f, white);
        l.fillPolygon({{ox - s * 0.1f, y - s * 0.12f}, {ox + s * 0.1f, y - s * 0.3f}, {ox + s * 0.1f, y + s * 0.3f},
                       {ox - s * 0.1f, y + s * 0.12f}},
                      white);
        if (on) {
            // Both waves are arcs around angle 0, which points right, and share one centre just
            // past the cone. The outer one uses a larger radius and a slightly wider angle.
            l.strokePolyline(arcPoints(ox + s * 0.12f, y, s * 0.16f, -0.75f, 0.75f, 12), s * 0.075f, white);
            l.strokePolyline(arcPoints(ox + s * 0.12f, y, s * 0.3f, -0.8f, 0.8f, 16), s * 0.075f, white);
        } else {
            const float ax = ox + s * 0.34f, d = s * 0.12f;
            l.line(ax - d, y - d, ax + d, y + d, s * 0.085f, white);
            l.line(ax - d, y + d, ax + d, y - d, s * 0.085f, white);
        }
    });
}

void shareGlyph(Canvas& c, float cx, float cy, float s, Rgba rim) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.06f), rim, [&](Canvas& l, float x, float y) {
        const Paint white = solid(Rgba(255, 255, 255));
        // The node on the left is the hub: both lines run from the right-hand nodes to it, and the
        // discs cover the line ends.
        const Vec2 a{x + s * 0.2f, y - s * 0.24f}, b{x - s * 0.22f, y}, d{x + s * 0.2f, y + s * 0.24f};
        l.line(a.x, a.y, b.x, b.y, s * 0.08f, white);
        l.line(d.x, d.y, b.x, b.y, s * 0.08f, white);
        for (Vec2 p : {a, b, d}) l.fillCircle(p.x, p.y, s * 0.12f, white);
    });
}

void pauseGlyph(Canvas& c, float cx, float cy, float s, Rgba rim) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.06f), rim, [&](Canvas& l, float x, float y) {
        // Bars centred 0.12 s to each side and 0.15 s wide. For s = 100 they cover 4.5 to 19.5 on
        // either side, with a gap of 9 between them.
        for (int side = -1; side <= 1; side += 2)
            l.fillRoundRect(x + float(side) * s * 0.12f - s * 0.075f, y - s * 0.24f, s * 0.15f, s * 0.48f, s * 0.04f,
                            solid(Rgba(255, 255, 255)));
    });
}

void closeGlyph(Canvas& c, float cx, float cy, float s, Rgba rim) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.06f), rim, [&](Canvas& l, float x, float y) {
        const float d = s * 0.2f;
        l.line(x - d, y - d, x + d, y + d, s * 0.15f, solid(Rgba(255, 255, 255)));
        l.line(x - d, y + d, x + d, y - d, s * 0.15f, solid(Rgba(255, 255, 255)));
    });
}

void backGlyph(Canvas& c, float cx, float cy, float s, Rgba rim) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.06f), rim, [&](Canvas& l, float x, float y) {
        const Paint white = solid(Rgba(255, 255, 255));
        l.fillPolygon({{x - s * 0.36f, y}, {x - s * 0.04f, y - s * 0.3f}, {x - s * 0.04f, y + s * 0.3f}}, white);
        // The shaft starts 0.06 s inside the arrowhead, so its rounded corners are hidden and the
        // two read as one shape.
        l.fillRoundRect(x - s * 0.1f, y - s * 0.11f, s * 0.42f, s * 0.22f, s * 0.06f, white);
    });
}

// ---------------------------------------------------------------- foods and markers

void foodIcon(Canvas& c, int kind, float cx, float cy, float s) {
    // The board's own food pictures, so tutorials and titles show exactly what the player matches.
    thread_local std::array<Canvas, 7> foods;
    // Kinds out of range fall back to the nearest valid picture, so -1 shows picture 0 and 9 shows
    // picture 6, and the index stays within the array.
    const size_t k = size_t(std::clamp(kind, 0, 6));
    // A width of 0 marks a picture that has not been drawn yet. Each thread draws a food at its
    // first use and keeps it afterwards, so the cache needs no lock.
    if (foods[k].width() == 0) foods[k] = board::drawFood(int(k));
    // Scales by the picture's width and then 8 percent more: a picture 200 wide shown at s = 100
    // gets a factor of 0.54.
    c.drawTransformed(foods[k], cx, cy, s / float(foods[k].width()) * 1.08f);
}

void frozenOverlay(Canvas& c, float cx, float cy, float s, int strength) {
    const float h = s * 0.92f;
    Canvas l(int(s) + 8, int(s) + 8);
    const float x = float(l.width()) / 2, y = float(l.height()) / 2;
    // Clear in the middle so the food stays readable; thicker ice is frostier.
    const int inner = strength >= 3 ? 110 : strength == 2 ? 75 : 40;
    // Both alphas rise with strength; values below 2 use the thinnest ice and values above 3 look
    // like 3, apart from the dots.
    const int edge = strength >= 3 ? 220 : strength == 2 ? 190 : 160;
    // The gradient radius of 0.72 h is just beyond the distance from centre to corner, about 0.707
    // h, so the frost thickens all the way out to the corners.
    l.fillRoundRect(x - h / 2, y - h / 2, h, h, h * 0.18f,
                    radialGradient(x, y, h * 0.72f, Rgba::hex(0xF2FCFF, inner), Rgba::hex(0x8AD8F5, edge)));
    l.strokeRoundRect(x - h / 2 + 2, y - h / 2 + 2, h - 4, h - 4, h * 0.16f, 3, solid(Rgba(255, 255, 255, 220)));
    l.fillPolygon({{x - h * 0.38f, y - h * 0.1f}, {x - h * 0.1f, y - h * 0.38f}, {x + h * 0.02f, y - h * 0.38f}, {x - h * 0.38f, y + h * 0.02f}},
                  solid(Rgba(255, 255, 255, 150)));
    // Cracks add up: strength 2 gets this one, and strength 3 gets this one and the next.
    if (strength >= 2) {
        l.strokePolyline({{x + h * 0.38f, y - h * 0.3f}, {x + h * 0.12f, y - h * 0.05f}, {x + h * 0.2f, y + h * 0.12f}, {x - h * 0.05f, y + h * 0.36f}},
                         2.5f, solid(Rgba(255, 255, 255, 200)));
    }
    if (strength >= 3) {
        l.strokePolyline({{x - h * 0.4f, y + h * 0.25f}, {x - h * 0.15f, y + h * 0.1f}, {x - h * 0.2f, y - h * 0.08f}}, 2.5f,
                         solid(Rgba(255, 255, 255, 200)));
    }
    // One snowflake dot per strength point, so the level reads at a glance.
    for (int i = 0; i < strength; ++i) {
        // Centres the row for any count: three dots sit at -0.2 h, 0 and 0.2 h, two at -0.1 h and
        // 0.1 h. A strength of 0 draws none.
        const float dx = (float(i) - float(strength - 1) / 2) * h * 0.2f;
        l.fillPolygon(starShape(x + dx, y + h * 0.36f, h * 0.08f, h * 0.03f, 6), solid(Rgba(255, 255, 255, 240)));
    }
    l.outline(2, Rgba::hex(0x1A5A8A, 220));
    // The ice is drawn around the middle of its layer and the layer is rounded to whole pixels, so
    // unlike in stamp the result can lie up to half a pixel off the requested centre.
    c.draw(l, int(std::lround(cx - x)), int(std::lround(cy - y)));
}

// Painted straight onto c, as it needs no combined rim. The alpha grows from 20 in the middle to
// 150 at the edge, so the food inside stays visible.
void bubbleOverlay(Canvas& c, float cx, float cy, float s) {
    const float r = s * 0.47f;
    c.fillCircle(cx, cy, r, radialGradient(cx, cy, r, Rgba::hex(0xBFEFFF, 20), Rgba::hex(0x5FC8FF, 150)));
    c.strokeCircle(cx, cy, r, std::max(2.f, s * 0.05f), solid(Rgba::hex(0x2A8AD0, 220)));
    c.strokeCircle(cx, cy, r - s * 0.04f, std::max(1.5f, s * 0.025f), solid(Rgba(255, 255, 255, 220)));
    c.strokePolyline(arcPoints(cx, cy, r * 0.75f, kPi * 1.1f, kPi * 1.45f, 10), r * 0.12f, solid(Rgba(255, 255, 255, 200)));
    c.fillCircle(cx + r * 0.45f, cy + r * 0.45f, r * 0.08f, solid(Rgba(255, 255, 255, 200)));
}

void poisonOverlay(Canvas& c, float cx, float cy, float s) {
    // Green slime over the top of the food and a skull badge in the corner, as on the board.
    Canvas l(int(s) + 8, int(s) + 8);
    const float x = float(l.width()) / 2, y = float(l.height()) / 2;
    const Rgba slime = Rgba::hex(0x7CE032);
    // The upper arc runs from left to right, and the points after it lead back from right to left,
    // alternating low and high to form the drips. The order matters, since a point out of sequence
    // would make the outline cross itself.
    std::vector<Vec2> cap = arcPoints(x, y + s * 0.04f, s * 0.4f, kPi * 1.05f, kPi * 1.95f, 20);
    cap.push_back({x + s * 0.3f, y - s * 0.12f});
    cap.push_back({x + s * 0.2f, y - s * 0.04f});
    cap.push_back({x + s * 0.12f, y - s * 0.16f});
    cap.push_back({x + s * 0.02f, y + s * 0.02f});
    cap.push_back({x - s * 0.08f, y - s * 0.14f});
    cap.push_back({x - s * 0.2f, y - s * 0.06f});
    cap.push_back({x - s * 0.32f, y - s * 0.12f});
    // The 21 arc points and 7 drip points become 84, which rounds the drips.
    l.fillPolygon(smoothLoop(cap, 3), vertical(y - s * 0.4f, slime.shade(0.3f), y, slime.shade(-0.15f)));
    l.fillEllipse(x - s * 0.14f, y - s * 0.3f, s * 0.1f, s * 0.03f, solid(Rgba(255, 255, 255, 180)), -0.25f);
    l.outline(std::max(1.5f, s * 0.02f), Rgba::hex(0x1C4A06));
    c.draw(l, int(std::lround(cx - x)), int(std::lround(cy - y)));
    // The badge gets its own layer so that its rim goes around the badge alone, and it comes after
    // the slime so that it stays on top.
    stamp(c, cx + s * 0.22f, cy + s * 0.22f, s * 0.44f, std::max(1.5f, s * 0.02f), Rgba::hex(0x0E2A08), [&](Canvas& b, float bx, float by) {
        const float br = s * 0.2f;
        b.fillCircle(bx, by, br, vertical(by - br, Rgba::hex(0x4CAF50), by + br, Rgba::hex(0x1E6A22)));
        // Skull from back to front: cranium, jaw overlapping it, then the eyes.
        b.fillCircle(bx, by - br * 0.12f, br * 0.6f, solid(Rgba::hex(0xEFFFD8)));
        b.fillRoundRect(bx - br * 0.34f, by + br * 0.2f, br * 0.68f, br * 0.42f, br * 0.1f, solid(Rgba::hex(0xEFFFD8)));
        b.fillCircle(bx - br * 0.24f, by - br * 0.12f, br * 0.16f, solid(Rgba::hex(0x1B3D10)));
        b.fillCircle(bx + br * 0.24f, by - br * 0.12f, br * 0.16f, solid(Rgba::hex(0x1B3D10)));
    });
}

// Two rings that leave the food itself uncovered, then a small star at the upper right, drawn last
// so that it interrupts the rings.
void bonusOverlay(Canvas& c, float cx, float cy, float s) {
    const float r = s * 0.46f;
    c.strokeCircle(cx, cy, r, s * 0.06f, solid(Rgba::hex(0xFFD23A, 230)));
    c.strokeCircle(cx, cy, r + s * 0.03f, s * 0.02f, solid(Rgba(255, 255, 255, 200)));
    starIcon(c, cx + r * 0.7f, cy - r * 0.7f, s * 0.32f);
}

void rainbowFood(Canvas& c, float cx, float cy, float s) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.045f), Rgba::hex(0x3A1050), [&](Canvas& l, float x, float y) {
        const float r = s * 0.42f;
        // The colour turns with the angle, twisted by the distance from the centre.
        l.fillCircle(x, y, r, [=](float px, float py) {
            const float a = std::atan2(py - y, px - x) / (2 * kPi);
            const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y)) / r;
            // Adds up to 0.35 of a turn towards the edge, which bends the colour sectors into a
            // swirl.
            float h = a + d * 0.35f;
            // Wraps the hue into one turn, also for negative angles: -0.25 becomes 0.75. That
            // gives k6 = 4.5, so sector 4 with f = 0.5 and the colour (127, 40, 255) before white
            // is mixed in.
            h -= std::floor(h);
            const float k6 = h * 6;
            // The modulo covers a hue that rounds up to exactly 1, which would otherwise index
            // past the six colours.
            const int seg = int(k6) % 6;
            const float f = k6 - std::floor(k6);
            // Opposite ramps, so that one sector ends about where the next begins: the first ends
            // at (255, 255, 40), which is also the start of the second.
            const int up = int(255 * f), down = int(255 * (1 - f));
            const Rgba cols[6] = {Rgba(255, up, 40), Rgba(down, 255, 40), Rgba(40, 255, up), Rgba(40, down, 255),
                                  Rgba(up, 40, 255), Rgba(255, 40, down)};
            return cols[seg].mix(Rgba(255, 255, 255), 0.15f);
        });
        // Shading and the white core stay within the ball through atop painting, while the gloss
        // afterwards is ordinary paint.
        l.setAtop(true);
        l.fillCircle(x, y, r, radialGradient(x - r * 0.33f, y - r * 0.38f, r * 1.6f, Rgba(255, 255, 255, 0), Rgba(40, 0, 60, 170)));
        l.fillCircle(x, y, r * 0.24f, radialGradient(x - 3, y - 3, r * 0.26f, Rgba(255, 255, 255), Rgba(255, 255, 255, 120)));
        l.setAtop(false);
        l.fillEllipse(x - r * 0.33f, y - r * 0.48f, r * 0.38f, r * 0.2f, solid(Rgba(255, 255, 255, 190)), -0.6f);
    });
}

void bombIcon(Canvas& c, float cx, float cy, float s, bool time) {
    stamp(c, cx, cy, s, std::max(2.f, s * 0.045f), Rgba::hex(0x101018), [&](Canvas& l, float x, float y) {
        const float r = s * 0.34f, by = y + s * 0.08f;
        // Fuse and neck come before the ball, which hides their lower ends. The spark is placed at
        // the fuse's last point, so the two must move together.
        l.strokePolyline(smoothCurve({{x + r * 0.5f, by - r * 0.8f}, {x + r * 0.8f, by - r * 1.15f}, {x + r * 1.15f, by - r * 1.1f}}, 6),
                         s * 0.05f, solid(Rgba::hex(0xC8A070)));
        l.fillRoundRect(x + r * 0.3f, by - r * 1.0f, r * 0.4f, r * 0.3f, r * 0.06f, solid(Rgba::hex(0x505868)));
        l.fillCircle(x, by, r, radialGradient(x - r * 0.35f, by - r * 0.4f, r * 1.5f, Rgba::hex(0x6A7080), Rgba::hex(0x15161C)));
        l.fillPolygon(starShape(x + r * 1.15f, by - r * 1.12f, r * 0.34f, r * 0.12f, 8), solid(Rgba::hex(0xFFD23A)));
        l.fillCircle(x + r * 1.15f, by - r * 1.12f, r * 0.12f, solid(Rgba(255, 255, 255)));
        l.fillEllipse(x - r * 0.4f, by - r * 0.45f, r * 0.22f, r * 0.12f, solid(Rgba(255, 255, 255, 150)), -0.7f);
    });
    // The emblem goes on top of the finished bomb. The clock brings its own rim and plus badge
    // with it.
    if (time) {
        clockIcon(c, cx - s * 0.03f, cy + s * 0.06f, s * 0.42f);
    } else {
        // A rim width of 0 makes stamp skip the outline, so the colour passed here has no effect.
        stamp(c, cx - s * 0.03f, cy + s * 0.08f, s * 0.4f, 0, Rgba(), [&](Canvas& l, float x, float y) {
            crossArrows(l, x, y, s * 0.2f, Rgba::hex(0xFF3A2A));
        });
    }
}

Canvas handPicture() {
    Canvas l{int(kHandWidth), int(kHandHeight)};
    // One horizontal gradient in picture coordinates is shared by all the glove parts, so the
    // shading runs across the whole hand and overlapping parts blend together.
    const Paint glove = linearGradient(20, 0, Rgba::hex(0xFFFFFF), 110, 0, Rgba::hex(0xDCE2EA));
    // kHandTip is measured from the middle of the picture. Only the index finger and its crease
    // follow it sideways; the other parts have fixed pixel positions and must be moved by hand if
    // the picture size or the tip changes.
    const float tipX = kHandWidth / 2 + kHandTip.x, tipY = kHandHeight / 2 + kHandTip.y;
    // Index finger up, the other fingers folded, thumb to the left, a cuff at the wrist.
    l.fillRoundRect(tipX - 12, tipY - 2, 24, 84, 12, glove);
    l.fillEllipse(34, 100, 12, 20, glove, -0.5f);
    l.fillRoundRect(30, 66, 72, 62, 22, glove);
    l.fillRoundRect(56, 62, 22, 34, 11, glove);
    l.fillRoundRect(74, 66, 20, 32, 10, glove);
    l.fillRoundRect(89, 72, 16, 28, 8, glove);
    // The folded fingers have the same colour as the palm, so these thin lines are what sets them
    // apart.
    const Paint crease = solid(Rgba::hex(0x9AA4B4));
    l.line(57, 92, 75, 92, 2.5f, crease);
    l.line(76, 96, 91, 96, 2.5f, crease);
    l.line(tipX - 6, 40, tipX + 6, 40, 2, crease);
    l.fillRoundRect(38, 124, 60, 22, 7, linearGradient(0, 124, Rgba::hex(0x7FD0FF), 0, 146, Rgba::hex(0x2A86D8)));
    // Applied once after all the parts, so the dark line follows the joint silhouette and not each
    // finger.
    l.outline(4, Rgba::hex(0x26283A));
    Canvas out(l.width(), l.height());
    out.draw(l, 0, 0);
    out.dropShadow(3, 4, 4, Rgba(0, 0, 0, 90));
    return out;
}

}  // namespace uikit
