/*
 * Paints antialiased shapes, text and effects into an RGBA byte buffer with straight alpha, and
 * saves it as PNG or JPEG. A shape is first reduced to a coverage of 0..1 per pixel, from a signed
 * distance, an exact-area accumulation or a glyph mask; fillCoverage then asks the Paint for a
 * colour at the pixel centre and blendPixel composites it. Callers use drawing coordinates, which
 * ox_ and oy_ shift into the buffer, so a canvas with a margin has room for negative positions.
 * Filters and resampling work on a premultiplied float copy and convert back at the end. The
 * effects build a second canvas of the same size and origin, draw the original over it and move
 * the result into place.
 */
#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Clamping has to come before the cast, as a uint8_t wraps: 300 would turn into 44 instead of 255.
// Rounding keeps repeated conversions from drifting darker, as truncation would.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 255.f))); }

// Coverage of pixels in a rectangle of the canvas, 0..1 each.
struct Mask {
    // x0 and y0 are the position of the mask's first pixel and may be negative, for example for a
    // glyph that rises above its baseline.
    int x0 = 0, y0 = 0, w = 0, h = 0;
    // Row by row, w values to a row, with no padding.
    std::vector<float> a;
    Mask(int x, int y, int width, int height) : x0(x), y0(y), w(std::max(0, width)), h(std::max(0, height)) {
        a.assign(size_t(w) * size_t(h), 0.f);
    }
    // Takes positions in the same coordinates as x0 and y0, not offsets into the mask, and does no
    // range check. Callers keep x in x0..x0+w-1 and y in y0..y0+h-1.
    float& at(int x, int y) { return a[size_t(y - y0) * size_t(w) + size_t(x - x0)]; }
};

// Integer bounds of a float box, clipped to the canvas.
struct Box {
    // Half-open: x1 and y1 are the first column and row past the box.
    int x0, y0, x1, y1;
};
// The extra pixel on each side leaves room for a soft rim. A span of 2.3 to 5.2 becomes 1 to 7, so
// pixels 1..6 are visited. A box wholly off the canvas comes out with x1 <= x0 or y1 <= y0, which
// makes the callers' loops run zero times.
Box clipBox(float x0, float y0, float x1, float y1, int w, int h) {
    Box b{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
    b.x0 = std::max(b.x0, 0);
    b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, w);
    b.y1 = std::min(b.y1, h);
    return b;
}

// Projects the point on the segment and clamps the position to its ends, so the set of points
// within a given distance is a capsule with round caps. A segment of length zero takes t = 0 and
// gives the distance to that point, which is how a single point can be stroked as a dot.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.f;
    t = clamp01(t);
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Exact-area scanline accumulation of closed contours (signed area per cell, then a running sum).
// The running sum is the winding number smoothed over each pixel.
class Accumulator {
public:
    // Each row has two spare cells. An edge clamped to the right border, x = w, writes to cells w
    // and w + 1, and without the spares it would spill into the next row.
    Accumulator(int x0, int y0, int w, int h) : x0_(x0), y0_(y0), w_(w), h_(h), acc_(size_t(w + 2) * size_t(h), 0.f) {}

    // Adds one directed edge of a contour. A part left of the area still matters, since it turns
    // on the coverage of the whole row to its right. With w = 10, an edge from (-5, 0) to (15, 10)
    // is cut at y = 2.5 and y = 7.5: the first piece becomes a vertical edge at x = 0, the last
    // one at x = 10, where it reaches only the spare cells.
    void addLine(Vec2 p, Vec2 q) {
        float ax = p.x - float(x0_), ay = p.y - float(y0_), bx = q.x - float(x0_), by = q.y - float(y0_);
        // Split at the left and right borders so that clamping x afterwards keeps the area exact.
        const float borders[2] = {0.f, float(w_)};
        // Two borders give at most two cuts, hence at most four points and three pieces.
        float xs[4] = {ax, 0, 0, bx}, ys[4] = {ay, 0, 0, by};
        int n = 1;
        std::vector<std::pair<float, float>> cuts;
        for (float bxr : borders) {
            // The strict test skips an edge that merely touches a border or runs along it, and so
            // also ensures that bx - ax is not zero in the division.
            if ((ax - bxr) * (bx - bxr) < 0) {
                const float t = (bxr - ax) / (bx - ax);
                cuts.push_back({t, ay + t * (by - ay)});
            }
        }
        // An edge that runs from right to left meets the right border first, so the cuts must be
        // put in order along the edge before they are joined up.
        std::sort(cuts.begin(), cuts.end());
        for (auto& c : cuts) {
            xs[n] = ax + c.first * (bx - ax);
            ys[n] = c.second;
            ++n;
        }
        xs[n] = bx;
        ys[n] = by;
        for (int i = 0; i < n; ++i)
            segment(std::clamp(xs[i], 0.f, float(w_)), ys[i], std::clamp(xs[i + 1], 0.f, float(w_)), ys[i + 1]);
    }

    // Coverage at a pixel after accumulation; evenOdd selects the parity rule.
    void resolve(Mask& m, bool evenOdd) const {
        for (int y = 0; y < h_; ++y) {
            // The sum restarts on each row, because the cells of a row hold the complete change of
            // coverage along it. Its sign depends on the direction of the contour, hence the
            // absolute value below.
            float sum = 0;
            const float* row = &acc_[size_t(y) * size_t(w_ + 2)];
            for (int x = 0; x < w_; ++x) {
                sum += row[x];
                float a = std::fabs(sum);
                if (evenOdd) {
                    // Folds the winding number into a wave between 0 and 1: 1 stays 1, 1.25 gives
                    // 0.75 and 2 gives 0, so a doubly covered area becomes a hole with a smooth
                    // rim.
                    a = std::fmod(a, 2.f);
                    if (a > 1) a = 2 - a;
                } else {
                    // Any winding of 1 or more is solid here, so overlapping parts with the same
                    // direction stay filled.
                    a = std::min(a, 1.f);
                }
                m.at(x + x0_, y + y0_) = a;
            }
        }
    }

private:
    int x0_, y0_, w_, h_;
    // Holds the change in coverage from one cell to the next, not coverage itself, until resolve
    // adds it up.
    std::vector<float> acc_;

    // Spreads one edge over the rows it crosses. In each row the added values sum to the signed
    // height of the edge there, so pixels further right receive the full amount.
    void segment(float px, float py, float qx, float qy) {
        // A horizontal edge encloses no area of its own and would make the slope below divide by
        // zero.
        if (std::fabs(py - qy) < 1e-6f) return;
        // The edge is walked downwards from here on; dir remembers the original direction, so that
        // the two sides of a shape cancel out beyond its right edge.
        float dir = 1.f;
        if (py > qy) {
            std::swap(px, qx);
            std::swap(py, qy);
            dir = -1.f;
        }
        const float dxdy = (qx - px) / (qy - py);
        float x = px;
        // Moves the start to where the edge meets the top row. Parts above or below the area can
        // be dropped, as they do not affect other rows.
        if (py < 0) x -= py * dxdy;
        const int yStart = std::max(0, int(std::floor(py)));
        const int yEnd = std::min(h_, int(std::ceil(qy)));
        for (int y = yStart; y < yEnd; ++y) {
            float* row = &acc_[size_t(y) * size_t(w_ + 2)];
            const float dy = std::min(float(y + 1), qy) - std::max(float(y), py);
            const float xnext = x + dxdy * dy;
            const float d = dy * dir;
            const float lo = std::min(x, xnext), hi = std::max(x, xnext);
            const float loFloor = std::floor(lo);
            const int loI = int(loFloor);
            const float hiCeil = std::ceil(hi);
            const int hiI = int(hiCeil);
            // The edge stays inside one pixel column in this row. A vertical edge at x = 2.25 over
            // a full row has xmf = 0.25: cell 2 gets 0.75, the area to the right of the edge, and
            // cell 3 gets the remaining 0.25, so the running sum is 1 from there on.
            if (hiI <= loI + 1) {
                const float xmf = 0.5f * (x + xnext) - loFloor;
                row[loI] += d - d * xmf;
                row[loI + 1] += d * xmf;
            } else {
                // The edge crosses several columns: a0 is the triangle in the first, am the one in
                // the last, and the columns between grow by s each. From x = 0.5 to 2.5 over a
                // full row, s = 0.5 and a0 = am = 0.0625; the cells get 0.0625, 0.4375, 0.4375 and
                // 0.0625, and the running sum is 0.0625, 0.5, 0.9375, 1.
                const float s = 1.f / (hi - lo);
                const float lof = lo - loFloor;
                const float a0 = 0.5f * s * (1 - lof) * (1 - lof);
                const float hif = hi - hiCeil + 1;
                const float am = 0.5f * s * hif * hif;
                row[loI] += d * a0;
                if (hiI == loI + 2) {
                    row[loI + 1] += d * (1 - a0 - am);
                } else {
                    const float a1 = s * (1.5f - lof);
                    row[loI + 1] += d * (a1 - a0);
                    for (int xi = loI + 2; xi < hiI - 1; ++xi) row[xi] += d * s;
                    const float a2 = a1 + float(hiI - loI - 3) * s;
                    row[hiI - 1] += d * (1 - a2 - am);
                }
                row[hiI] += d * am;
            }
            x = xnext;
        }
    }
};

// Premultiplied float copy of a canvas, for filtering.
std::vector<float> premultiplied(const std::vector<uint8_t>& px) {
    // Averaging straight colours would let the hidden colour of transparent pixels bleed into
    // their neighbours; weighting by alpha prevents that. Alpha itself stays on the 0..255 scale.
    std::vector<float> f(px.size());
    for (size_t i = 0; i < px.size(); i += 4) {
        const float a = float(px[i + 3]) / 255.f;
        f[i] = float(px[i]) * a;
        f[i + 1] = float(px[i + 1]) * a;
        f[i + 2] = float(px[i + 2]) * a;
        f[i + 3] = float(px[i + 3]);
    }
    return f;
}

// Reverses premultiplied: a colour of 200 at alpha 51 is held as 40, and 255 / 51 = 5 brings it
// back to 200. px must already have the size of f. Pixels with almost no alpha become transparent
// black, which also avoids a division by zero.
void unpremultiply(const std::vector<float>& f, std::vector<uint8_t>& px) {
    for (size_t i = 0; i < px.size(); i += 4) {
        const float a = f[i + 3];
        if (a <= 0.01f) {
            px[i] = px[i + 1] = px[i + 2] = px[i + 3] = 0;
            continue;
        }
        const float k = 255.f / a;
        px[i] = toByte(f[i] * k);
        px[i + 1] = toByte(f[i + 1] * k);
        px[i + 2] = toByte(f[i + 2] * k);
        px[i + 3] = toByte(a);
    }
}

// One box-blur pass along rows (stride 4 floats per pixel) or columns.
void boxPass(std::vector<float>& f, int w, int h, int r, bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    // The line is copied out first, since the results are written back to the same array and the
    // window still needs the old values.
    std::vector<float> line(size_t(n) * 4), out(size_t(n) * 4);
    // The divisor stays 2r + 1 even where the window hangs over the border, so what lies outside
    // counts as transparent and edges fade out.
    const float inv = 1.f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return horizontal ? (size_t(l) * size_t(w) + size_t(i)) * 4 : (size_t(i) * size_t(w) + size_t(l)) * 4; };
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) line[size_t(i) * 4 + size_t(c)] = f[idx(i) + size_t(c)];
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            // Sum of the window around pixel 0. From there it slides: one value enters and one
            // leaves per step, so the cost does not grow with r.
            for (int i = -r; i <= r; ++i)
                if (i >= 0 && i < n) sum += line[size_t(i) * 4 + size_t(c)];
            for (int i = 0; i < n; ++i) {
                out[size_t(i) * 4 + size_t(c)] = sum * inv;
                const int add = i + r + 1, sub = i - r;
                if (add < n) sum += line[size_t(add) * 4 + size_t(c)];
                if (sub >= 0) sum -= line[size_t(sub) * 4 + size_t(c)];
            }
        }
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) f[idx(i) + size_t(c)] = out[size_t(i) * 4 + size_t(c)];
    }
}

// Bilinear sample of premultiplied data at continuous pixel coordinates (pixel centres at +0.5).
void samplePremul(const std::vector<float>& f, int w, int h, float u, float v, float out[4]) {
    // Moves to a grid where whole numbers are pixel centres: u = 2.5 becomes 2.0, which gives
    // pixel 2 a weight of 1 and its right neighbour 0.
    u -= 0.5f;
    v -= 0.5f;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const float fx = u - float(x0), fy = v - float(y0);
    for (int c = 0; c < 4; ++c) out[c] = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int x = x0 + i, y = y0 + j;
            // Neighbours outside the image add nothing, so samples near the border fade to
            // transparent. Callers that don't want that must keep u and v at least half a pixel
            // inside.
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const size_t k = (size_t(y) * size_t(w) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c) out[c] += f[k + size_t(c)] * wgt;
        }
}

// Decodes one UTF-8 code point starting at s[i], advancing i.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto b = uint8_t(s[i++]);
    if (b < 0x80) return b;
    // The lead byte tells how many bytes follow, and the mask below keeps its payload bits. The
    // bytes C3 A9 give extra = 1, 3 from the lead byte and 0x29 from the next, together 0xE9. A
    // sequence cut off by the end of the string stops there. The caller ensures that i is inside
    // the string.
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : 1;
    uint32_t cp = b & (0x3F >> extra);
    while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (uint8_t(s[i++]) & 0x3F);
    return cp;
}

// One FreeType face per thread: FreeType objects must not be shared across threads.
struct Font {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    Font() {
        // The face is opened only if the library started. On failure face stays null, which
        // layoutLine takes as having no text to lay out.
        if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, contentFontPath(), 0, &face) != 0) {
            std::fprintf(stderr, "nomvale-content: cannot load font %s\n", contentFontPath());
            face = nullptr;
        }
    }
    // The face belongs to the library, so it has to be released first.
    ~Font() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
    // A copy would release the same FreeType handles twice.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
};
// The font is loaded at a thread's first use and released when the thread ends. A failed load is
// not tried again in that thread.
Font& threadFont() {
    thread_local Font font;
    return font;
}

struct GlyphRun {
    std::vector<std::pair<float, Mask>> glyphs;  // pen x (relative) and coverage placed at baseline 0
    float width = 0;
};

// Lays out one line of text at `size` with its pen starting at 0 on baseline 0.
GlyphRun layoutLine(const std::string& utf8, float size) {
    GlyphRun run;
    Font& font = threadFont();
    // Without a font the run is empty with width 0, so text paints nothing and the program goes
    // on.
    if (!font.face) return run;
    FT_Face face = font.face;
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel, so `size` is in pixels
    // per em.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72);
    const bool kern = FT_HAS_KERNING(face);
    FT_UInt prev = 0;
    float pen = 0;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = nextCodePoint(utf8, i);
        const FT_UInt gi = FT_Get_Char_Index(face, cp);
        // Glyph 0 stands for a character the font lacks, so no kerning is looked up next to it.
        if (kern && prev && gi) {
            FT_Vector k;
            if (FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k) == 0) pen += float(k.x) / 64.f;
        }
        prev = gi;
        if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) continue;
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        // FreeType measures bitmap_top upwards from the baseline while y grows downwards here,
        // hence the minus sign.
        Mask m(face->glyph->bitmap_left, -face->glyph->bitmap_top, int(bm.width), int(bm.rows));
        // The coverage is copied because the face has a single glyph slot, which the next load
        // overwrites. Source rows are bm.pitch bytes apart, which need not equal the width.
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                m.a[size_t(y) * size_t(m.w) + size_t(x)] = float(bm.buffer[y * bm.pitch + x]) / 255.f;
        // The bitmap is placed on a whole pixel, while pen keeps its fraction so that rounding
        // errors do not add up along the line.
        run.glyphs.push_back({std::round(pen), std::move(m)});
        pen += float(face->glyph->advance.x) / 64.f;
    }
    run.width = pen;
    return run;
}

std::vector<std::string> splitLines(const std::string& s) {
    // Starts with one line, so the result is never empty: "" gives one empty line and "a\n" gives
    // two. textCentered subtracts 1 from the count and depends on this.
    std::vector<std::string> lines(1);
    for (char c : s) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Grows a coverage mask by `r` pixels (a disc dilation with antialiased rim).
Mask dilate(const Mask& src, float r) {
    // The extra pixel holds the soft rim. The result is larger than src and starts further up and
    // left, so it must be read through its own x0, y0 and w.
    const int ri = int(std::ceil(r)) + 1;
    Mask out(src.x0 - ri, src.y0 - ri, src.w + 2 * ri, src.h + 2 * ri);
    struct Tap {
        int dx, dy;
        float wgt;
    };
    std::vector<Tap> taps;
    for (int dy = -ri; dy <= ri; ++dy)
        for (int dx = -ri; dx <= ri; ++dx) {
            // Weight by distance from the centre of the disc. For r = 2, a tap at distance 1
            // weighs 1, at distance 2 it weighs 0.5, and at distance 3 it weighs 0 and is left
            // out.
            const float wgt = clamp01(r + 0.5f - std::sqrt(float(dx * dx + dy * dy)));
            if (wgt > 0) taps.push_back({dx, dy, wgt});
        }
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            const float a = src.a[size_t(y) * size_t(src.w) + size_t(x)];
            if (a <= 0) continue;
            for (const Tap& t : taps) {
                float& o = out.a[size_t(y + ri + t.dy) * size_t(out.w) + size_t(x + ri + t.dx)];
                // Takes the strongest contribution rather than the sum, as many source pixels
                // reach the same target and would saturate the soft rim.
                o = std::max(o, a * t.wgt);
            }
        }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- colours and paints

Rgba Rgba::mix(Rgba o, float t) const {
    auto m = [t](uint8_t from, uint8_t to) { return int(std::lround(float(from) + (float(to) - float(from)) * t)); };
    return Rgba(m(r, o.r), m(g, o.g), m(b, o.b), m(a, o.a));
}

// t runs from -1 (black) through 0 (unchanged) to 1 (white): at -0.5 a channel of 200 becomes 100.
// The target carries this colour's own alpha, so mixing leaves the alpha alone.
Rgba Rgba::shade(float t) const {
    const Rgba target = t >= 0 ? Rgba(255, 255, 255, a) : Rgba(0, 0, 0, a);
    return mix(target, std::fabs(t));
}

Paint solid(Rgba c) {
    return [c](float, float) { return c; };
}

Paint linearGradient(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1) {
    return linearGradient(x0, y0, x1, y1, {{0.f, c0}, {1.f, c1}});
}

// Projects each point on the line between the two ends and looks the position up in the stops.
// These must not be empty and must be in ascending order. They are captured by value, so the paint
// can outlive the arguments.
Paint linearGradient(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops) {
    const float dx = x1 - x0, dy = y1 - y0;
    // If both ends coincide, the lower limit avoids a division by zero, and t is 0 everywhere.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) {
        const float t = clamp01(((x - x0) * dx + (y - y0) * dy) / len2);
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                const float span = stops[i].first - stops[i - 1].first;
                // Two stops at one position make a hard step: with B and C both at 0.5, t = 0.5
                // gives B and anything just above starts from C.
                return stops[i - 1].second.mix(stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1.f);
            }
        }
        return stops.back().second;
    };
}

Paint radialGradient(float cx, float cy, float r, Rgba c0, Rgba c1) {
    return [=](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return c0.mix(c1, clamp01(d / std::max(r, 1e-3f)));
    };
}

// ---------------------------------------------------------------- shape helpers

std::vector<Vec2> starShape(float cx, float cy, float rOuter, float rInner, int points, float rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first vertex at the top, as y grows downwards. Five
        // points give ten vertices, 36 degrees apart, with the outer radius at even indices.
        const float ang = rotation - kPi / 2 + float(i) * kPi / float(points);
        const float r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
    }
    return pts;
}

std::vector<Vec2> regularPolygon(float cx, float cy, float r, int sides, float rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        const float ang = rotation - kPi / 2 + float(i) * 2 * kPi / float(sides);
        pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
    }
    return pts;
}

// Continues the path from its last point, which is not added again, so curves can be chained. With
// an empty path the control point serves as the start and is not added itself.
void addQuad(std::vector<Vec2>& pts, Vec2 c, Vec2 e, int segments) {
    const Vec2 s = pts.empty() ? c : pts.back();
    for (int i = 1; i <= segments; ++i) {
        const float t = float(i) / float(segments), u = 1 - t;
        pts.push_back({u * u * s.x + 2 * u * t * c.x + t * t * e.x, u * u * s.y + 2 * u * t * c.y + t * t * e.y});
    }
}

void addCubic(std::vector<Vec2>& pts, Vec2 c1, Vec2 c2, Vec2 e, int segments) {
    const Vec2 s = pts.empty() ? c1 : pts.back();
    for (int i = 1; i <= segments; ++i) {
        const float t = float(i) / float(segments), u = 1 - t;
        // The four Bernstein weights sum to 1 for any t; halfway they are 1/8, 3/8, 3/8 and 1/8.
        // The last step has t = 1 and lands on e.
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        pts.push_back({a * s.x + b * c1.x + c * c2.x + d * e.x, a * s.y + b * c1.y + c * c2.y + d * e.y});
    }
}

const char* contentFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// ---------------------------------------------------------------- pixels

Canvas::Canvas(int w, int h, Rgba fill) : w_(std::max(0, w)), h_(std::max(0, h)), px_(size_t(w_) * size_t(h_) * 4) {
    // px_ was sized from w_ and h_, so these two have to be declared before it in the class:
    // members are initialised in the order of their declaration.
    clear(fill);
}

// Adds the margin on all four sides and moves the origin, so (0, 0) still means the corner of the
// w by h picture. With a margin of 10, x = -10 is the first column of the buffer. Shadows, glows
// and outlines need this room, as what falls outside the buffer is lost.
Canvas Canvas::withMargin(int w, int h, int margin) {
    Canvas c(w + 2 * margin, h + 2 * margin);
    c.ox_ = c.oy_ = margin;
    return c;
}

// Takes and returns drawing coordinates; the limits are shifted into the buffer just for clipping.
// The result is half-open, like Box.
Canvas::Bounds Canvas::clip(float x0, float y0, float x1, float y1) const {
    const Box b = clipBox(x0 + float(ox_), y0 + float(oy_), x1 + float(ox_), y1 + float(oy_), w_, h_);
    return {b.x0 - ox_, b.y0 - oy_, b.x1 - ox_, b.y1 - oy_};
}

// Outside the buffer reads as transparent, which crop and maskWith rely on.
Rgba Canvas::get(int x, int y) const {
    x += ox_;
    y += oy_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Rgba(0, 0, 0, 0);
    const size_t k = (size_t(y) * size_t(w_) + size_t(x)) * 4;
    return Rgba(px_[k], px_[k + 1], px_[k + 2], px_[k + 3]);
}

// Replaces the pixel with its alpha, without blending and without regard to atop_.
void Canvas::set(int x, int y, Rgba c) {
    x += ox_;
    y += oy_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const size_t k = (size_t(y) * size_t(w_) + size_t(x)) * 4;
    px_[k] = c.r;
    px_[k + 1] = c.g;
    px_[k + 2] = c.b;
    px_[k + 3] = c.a;
}

void Canvas::blend(int x, int y, Rgba c, float coverage) { blendPixel(x + ox_, y + oy_, c, coverage); }

// Takes buffer coordinates, with the origin already added, unlike blend. Coverage scales the alpha
// of the colour.
void Canvas::blendPixel(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float sa = float(c.a) / 255.f * clamp01(coverage);
    if (sa <= 0) return;
    uint8_t* d = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    const float da = float(d[3]) / 255.f;
    // In this mode paint lands only where something already is: alpha is left as it was, so the
    // outline of the picture cannot grow.
    if (atop_) {
        if (da <= 0) return;
        for (int i = 0; i < 3; ++i) {
            const float sc = float(i == 0 ? c.r : i == 1 ? c.g : c.b);
            d[i] = toByte(sc * sa + float(d[i]) * (1 - sa));
        }
        return;
    }
    // Source over destination with straight alpha, so the colour is divided by the resulting
    // alpha. Half-opaque paint on a half-opaque pixel gives oa = 0.75, with two thirds of the
    // colour from the paint. oa cannot be zero, as sa is above zero here.
    const float oa = sa + da * (1 - sa);
    for (int i = 0; i < 3; ++i) {
        const float sc = float(i == 0 ? c.r : i == 1 ? c.g : c.b);
        d[i] = toByte((sc * sa + float(d[i]) * da * (1 - sa)) / oa);
    }
    d[3] = toByte(oa * 255.f);
}

void Canvas::clear(Rgba c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r;
        px_[i + 1] = c.g;
        px_[i + 2] = c.b;
        px_[i + 3] = c.a;
    }
}

void Canvas::fillCoverage(int x0, int y0, int x1, int y1, const std::function<float(int, int)>& cov, const Paint& p) {
    // Limits the area to the buffer before cov is called, so a cov that indexes a mask may be
    // given a mask that extends beyond the canvas.
    x0 = std::max(x0, -ox_);
    y0 = std::max(y0, -oy_);
    x1 = std::min(x1, w_ - ox_);
    y1 = std::min(y1, h_ - oy_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float c = cov(x, y);
            if (c > 0) blendPixel(x + ox_, y + oy_, p(float(x) + 0.5f, float(y) + 0.5f), c);
        }
}

// ---------------------------------------------------------------- shapes

void Canvas::fillSdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
                     const Paint& p) {
    // sdf is negative inside the shape. Coverage falls from 1 to 0 over one pixel across the edge:
    // a centre 0.5 inside gets 1, one on the edge 0.5, one 0.5 outside 0.
    const Bounds b = clip(x0, y0, x1, y1);
    fillCoverage(b.x0, b.y0, b.x1, b.y1,
                 [&](int x, int y) { return clamp01(0.5f - sdf(float(x) + 0.5f, float(y) + 0.5f)); }, p);
}

void Canvas::fillRect(float x, float y, float w, float h, const Paint& p) {
    // Exact box coverage: a product of the overlaps along each axis.
    const Bounds b = clip(x, y, x + w, y + h);
    // Length of the pixel p0..p0+1 that lies within a0..a1. A rectangle from 2.25 to 3.75 covers
    // 0.75 of pixel 2 and 0.75 of pixel 3. This stays right for rectangles thinner than a pixel.
    auto overlap = [](float a0, float a1, float p0) { return clamp01(std::min(a1, p0 + 1) - std::max(a0, p0)); };
    fillCoverage(b.x0, b.y0, b.x1, b.y1,
                 [&](int px, int py) { return overlap(x, x + w, float(px)) * overlap(y, y + h, float(py)); }, p);
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float r, const Paint& p) {
    // A larger radius would make the inner half-sizes hx and hy negative. At the limit the shorter
    // sides become half circles.
    r = std::min({r, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    fillSdf(x, y, x + w, y + h,
            [=](float px, float py) {
                const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
                // Distance to the inner box, shrunk by r, and then less r. The root counts outside
                // that box and gives the round corners; the min term is negative inside it, so the
                // value goes on falling towards the middle.
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
            },
            p);
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float r, float width, const Paint& p) {
    r = std::min({r, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r, hw = width / 2;
    fillSdf(x - hw, y - hw, x + w + hw, y + h + hw,
            [=](float px, float py) {
                const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
                const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
                // The absolute distance to the outline less half the width is a band centred on
                // the outline, so half the stroke lies outside the rectangle. The bounds above are
                // grown by hw for that reason.
                return std::fabs(d) - hw;
            },
            p);
}

void Canvas::fillCircle(float cx, float cy, float r, const Paint& p) {
    fillSdf(cx - r, cy - r, cx + r, cy + r,
            [=](float x, float y) { return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r; }, p);
}

void Canvas::strokeCircle(float cx, float cy, float r, float width, const Paint& p) {
    const float e = r + width / 2;
    fillSdf(cx - e, cy - e, cx + e, cy + e,
            [=](float x, float y) {
                return std::fabs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r) - width / 2;
            },
            p);
}

namespace {
// Approximate signed distance to an ellipse (exact on the axes, good enough for a one-pixel rim).
float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns the point back by angle, into the ellipse's own axes.
    const float lx = (x - cx) * c + (y - cy) * s, ly = -(x - cx) * s + (y - cy) * c;
    // k0 is 1 on the rim, and dividing by k1 scales the result to pixels. With rx = 10 and a point
    // 12 along that axis, k0 = 1.2 and k1 = 0.12, which gives a distance of 2. Both radii must be
    // non-zero.
    const float k0 = std::sqrt((lx / rx) * (lx / rx) + (ly / ry) * (ly / ry));
    const float k1 = std::sqrt((lx / (rx * rx)) * (lx / (rx * rx)) + (ly / (ry * ry)) * (ly / (ry * ry)));
    // At the centre k1 is zero; the distance to the nearest rim point is returned, negative as it
    // is inside.
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
}
}  // namespace

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Paint& p, float angle) {
    // The larger radius on both axes bounds the ellipse at any angle.
    const float e = std::max(rx, ry);
    fillSdf(cx - e, cy - e, cx + e, cy + e,
            [=](float x, float y) { return ellipseDistance(x, y, cx, cy, rx, ry, angle); }, p);
}

void Canvas::strokeEllipse(float cx, float cy, float rx, float ry, float width, const Paint& p, float angle) {
    const float e = std::max(rx, ry) + width / 2;
    fillSdf(cx - e, cy - e, cx + e, cy + e,
            [=](float x, float y) { return std::fabs(ellipseDistance(x, y, cx, cy, rx, ry, angle)) - width / 2; },
            p);
}

void Canvas::fillContours(const std::vector<std::vector<Vec2>>& contours, const Paint& p, bool evenOdd) {
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (const auto& c : contours)
        for (const Vec2& v : c) {
            minx = std::min(minx, v.x);
            miny = std::min(miny, v.y);
            maxx = std::max(maxx, v.x);
            maxy = std::max(maxy, v.y);
        }
    // True only if there were no points at all, as the limits then still have their starting
    // values.
    if (minx > maxx) return;
    const Bounds b = clip(minx, miny, maxx, maxy);
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    // The accumulator covers just the visible part. addLine copes with edges that lie outside it,
    // so the contours need no clipping beforehand.
    Accumulator acc(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    // The last point is joined to the first, so a contour need not repeat it. The running sums
    // need closed contours; a gap would leave coverage on to the right border.
    for (const auto& c : contours)
        for (size_t i = 0; i < c.size(); ++i) acc.addLine(c[i], c[(i + 1) % c.size()]);
    Mask m(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    acc.resolve(m, evenOdd);
    fillCoverage(b.x0, b.y0, b.x1, b.y1, [&](int x, int y) { return m.at(x, y); }, p);
}

// With the parity rule an inner contour cuts a hole whichever way round it is given.
void Canvas::fillPath(const std::vector<std::vector<Vec2>>& contours, const Paint& p) { fillContours(contours, p, true); }

// Fills by winding number, so a polygon that crosses itself, such as a five-pointed star drawn in
// one stroke, keeps its middle.
void Canvas::fillPolygon(const std::vector<Vec2>& pts, const Paint& p) {
    if (pts.size() < 3) return;
    fillContours({pts}, p, false);
}

void Canvas::strokePolyline(const std::vector<Vec2>& pts, float width, const Paint& p, bool closed) {
    if (pts.empty()) return;
    const float hw = width / 2;
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (const Vec2& v : pts) {
        minx = std::min(minx, v.x);
        miny = std::min(miny, v.y);
        maxx = std::max(maxx, v.x);
        maxy = std::max(maxy, v.y);
    }
    const Bounds b = clip(minx - hw, miny - hw, maxx + hw, maxy + hw);
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    // Union of capsules by maximum coverage, so joints are not painted twice.
    Mask m(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    // An open line has one segment fewer than points. A single point still gets one, from itself
    // to itself, and shows as a round dot of the given width.
    const size_t n = closed ? pts.size() : std::max<size_t>(pts.size() - 1, 1);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[i], c = pts[(i + 1) % pts.size()];
        // Just the pixels near this segment are visited. Its box lies within the one clipped to b
        // above, so m.at stays inside the mask.
        const Bounds sb = clip(std::min(a.x, c.x) - hw, std::min(a.y, c.y) - hw, std::max(a.x, c.x) + hw,
                               std::max(a.y, c.y) + hw);
        for (int y = sb.y0; y < sb.y1; ++y)
            for (int x = sb.x0; x < sb.x1; ++x) {
                const float d = segmentDistance(float(x) + 0.5f, float(y) + 0.5f, a.x, a.y, c.x, c.y) - hw;
                float& o = m.at(x, y);
                o = std::max(o, clamp01(0.5f - d));
            }
    }
    fillCoverage(b.x0, b.y0, b.x1, b.y1, [&](int x, int y) { return m.at(x, y); }, p);
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, const Paint& p) {
    const float hw = width / 2;
    fillSdf(std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw,
            [=](float x, float y) { return segmentDistance(x, y, x0, y0, x1, y1) - hw; }, p);
}

// ---------------------------------------------------------------- effects

void Canvas::blur(float radius) {
    // Three passes of a box come close to a Gaussian, and each spreads by r pixels: a radius of 8
    // gives r = 4 and a reach of 12. A radius of 0 still gives r = 1, so the call softens the
    // picture in any case.
    const int r = std::max(1, int(std::lround(radius / 2)));
    std::vector<float> f = premultiplied(px_);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(f, w_, h_, r, true);
        boxPass(f, w_, h_, r, false);
    }
    unpremultiply(f, px_);
}

// Same shape in one colour, with the alpha of c scaling the existing alpha. With a c of alpha 0
// this gives an empty canvas of the same size and origin, which dropShadow and outline use as
// their base.
Canvas Canvas::silhouette(Rgba c) const {
    Canvas out(w_, h_);
    out.ox_ = ox_;
    out.oy_ = oy_;
    for (size_t i = 0; i < px_.size(); i += 4) {
        out.px_[i] = c.r;
        out.px_[i + 1] = c.g;
        out.px_[i + 2] = c.b;
        out.px_[i + 3] = toByte(float(px_[i + 3]) * float(c.a) / 255.f);
    }
    return out;
}

Canvas Canvas::toGrey() const {
    Canvas out = *this;
    for (size_t i = 0; i < px_.size(); i += 4) {
        const float l = 0.299f * float(px_[i]) + 0.587f * float(px_[i + 1]) + 0.114f * float(px_[i + 2]);
        // Lifts black to 40 and lowers white to 239, so the grey picture has less contrast than
        // the original. Alpha is not touched.
        const uint8_t g = toByte(40.f + l * 0.78f);
        out.px_[i] = out.px_[i + 1] = out.px_[i + 2] = g;
    }
    return out;
}

void Canvas::fade(float f) {
    // The factor can lower alpha but not raise it.
    f = clamp01(f);
    for (size_t i = 3; i < px_.size(); i += 4) px_[i] = toByte(float(px_[i]) * f);
}

void Canvas::maskWith(const Canvas& mask) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // The mask is read in drawing coordinates, so canvases with different margins line up
            // by origin. Where the mask does not reach, get returns alpha 0 and this picture is
            // erased.
            const size_t k = (size_t(y) * size_t(w_) + size_t(x)) * 4 + 3;
            px_[k] = toByte(float(px_[k]) * float(mask.get(x - ox_, y - oy_).a) / 255.f);
        }
}

void Canvas::dropShadow(float dx, float dy, float radius, Rgba c) {
    // The order matters: the shifted silhouette is blurred on its own, and the picture is drawn
    // over it afterwards, so it stays sharp. The shift is in whole pixels, and a shadow that
    // leaves the buffer is cut off.
    Canvas shadow = silhouette(Rgba(0, 0, 0, 0));
    shadow.draw(silhouette(c), int(std::lround(dx)), int(std::lround(dy)));
    shadow.blur(radius);
    shadow.draw(*this, 0, 0);
    *this = std::move(shadow);
}

void Canvas::glow(float radius, Rgba c, float strength) {
    Canvas g = silhouette(c);
    g.blur(radius);
    // A strength above 1 thickens the glow and saturates: at 2, an alpha of 100 becomes 200 and
    // one of 200 becomes 255.
    for (size_t i = 3; i < g.px_.size(); i += 4) g.px_[i] = toByte(float(g.px_[i]) * strength);
    g.draw(*this, 0, 0);
    *this = std::move(g);
}

void Canvas::outline(float width, Rgba c) {
    // This mask starts at the corner of the buffer, not at the drawing origin, so that it matches
    // px_ index for index.
    Mask m(0, 0, w_, h_);
    for (size_t i = 0; i < m.a.size(); ++i) m.a[i] = float(px_[i * 4 + 3]) / 255.f;
    const Mask grown = dilate(m, width);
    Canvas out = silhouette(Rgba(0, 0, 0, 0));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // The grown mask starts at a negative position, so its own origin has to be
            // subtracted.
            const float a = grown.a[size_t(y - grown.y0) * size_t(grown.w) + size_t(x - grown.x0)];
            // set adds the origin again, hence the subtraction here.
            out.set(x - ox_, y - oy_, c.withAlpha(toByte(a * float(c.a))));
        }
    out.draw(*this, 0, 0);
    *this = std::move(out);
}

// ---------------------------------------------------------------- compositing

void Canvas::draw(const Canvas& src, int x, int y, float opacity) {
    // (x, y) is where the source's drawing origin goes, so layers with equal margins line up.
    x += ox_ - src.ox_;
    // Drawing a source with margin 10 at 0 on a canvas with margin 4 gives 0 + 4 - 10 = -6, so
    // source pixel 10, its origin, lands on buffer pixel 4.
    y += oy_ - src.oy_;
    for (int sy = 0; sy < src.h_; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= h_) continue;
        for (int sx = 0; sx < src.w_; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= w_) continue;
            const size_t k = (size_t(sy) * size_t(src.w_) + size_t(sx)) * 4;
            if (src.px_[k + 3] == 0) continue;
            blendPixel(dx, dy, Rgba(src.px_[k], src.px_[k + 1], src.px_[k + 2], src.px_[k + 3]), opacity);
        }
    }
}

Canvas Canvas::scaled(int w, int h) const {
    // The result covers the whole buffer, margin included, and does not take over the origin.
    Canvas out(w, h);
    if (w <= 0 || h <= 0 || w_ <= 0 || h_ <= 0) return out;
    const std::vector<float> f = premultiplied(px_);
    std::vector<float> o(size_t(w) * size_t(h) * 4, 0.f);
    const float sx = float(w_) / float(w), sy = float(h_) / float(h);
    // Averaging is used only when neither axis grows; if one does, both go through the bilinear
    // branch.
    if (sx >= 1 && sy >= 1) {
        // Area average: each target pixel is the mean of the source area it covers.
        for (int y = 0; y < h; ++y) {
            const float v0 = float(y) * sy, v1 = v0 + sy;
            for (int x = 0; x < w; ++x) {
                const float u0 = float(x) * sx, u1 = u0 + sx;
                float acc[4] = {0, 0, 0, 0};
                for (int j = int(v0); j < std::min(int(std::ceil(v1)), h_); ++j) {
                    // Share of source row j inside the target pixel. Going from 5 to 2 pixels, sy
                    // = 2.5 and the first target takes rows 0 and 1 in full and half of row 2,
                    // divided by 2.5 in the end.
                    const float wy = std::min(v1, float(j + 1)) - std::max(v0, float(j));
                    for (int i = int(u0); i < std::min(int(std::ceil(u1)), w_); ++i) {
                        const float wgt = wy * (std::min(u1, float(i + 1)) - std::max(u0, float(i)));
                        const size_t k = (size_t(j) * size_t(w_) + size_t(i)) * 4;
                        for (int c = 0; c < 4; ++c) acc[c] += f[k + size_t(c)] * wgt;
                    }
                }
                const size_t k = (size_t(y) * size_t(w) + size_t(x)) * 4;
                for (int c = 0; c < 4; ++c) o[k + size_t(c)] = acc[c] / (sx * sy);
            }
        }
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s[4];
                // Keeps the sample between the centres of the border pixels, as samplePremul would
                // otherwise fade the edges of the enlarged picture.
                const float u = std::clamp((float(x) + 0.5f) * sx, 0.5f, float(w_) - 0.5f);
                const float v = std::clamp((float(y) + 0.5f) * sy, 0.5f, float(h_) - 0.5f);
                samplePremul(f, w_, h_, u, v, s);
                const size_t k = (size_t(y) * size_t(w) + size_t(x)) * 4;
                for (int c = 0; c < 4; ++c) o[k + size_t(c)] = s[c];
            }
    }
    unpremultiply(o, out.px_);
    return out;
}

void Canvas::drawScaled(const Canvas& src, float x, float y, float w, float h, float opacity) {
    const int iw = int(std::lround(w)), ih = int(std::lround(h));
    if (iw <= 0 || ih <= 0) return;
    draw(src.scaled(iw, ih), int(std::lround(x)), int(std::lround(y)), opacity);
}

void Canvas::drawTransformed(const Canvas& src, float cx, float cy, float scale, float angle, float opacity) {
    if (scale <= 0 || src.w_ == 0 || src.h_ == 0) return;
    // Strong reductions go through an area-averaged copy first, so thin lines do not alias.
    if (scale < 0.7f) {
        const int nw = std::max(1, int(std::lround(float(src.w_) * scale)));
        const int nh = std::max(1, int(std::lround(float(src.h_) * scale)));
        const Canvas small = src.scaled(nw, nh);
        drawTransformed(small, cx, cy, scale * float(src.w_) / float(nw), angle, opacity);
        return;
    }
    const std::vector<float> f = premultiplied(src.px_);
    const float c = std::cos(angle), s = std::sin(angle);
    const float hw = float(src.w_) / 2, hh = float(src.h_) / 2;
    // Half the diagonal reaches the corners at any angle; the extra pixel is for the soft rim.
    const float ext = std::sqrt(hw * hw + hh * hh) * scale + 1;
    const Bounds b = clip(cx - ext, cy - ext, cx + ext, cy + ext);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            // Works backwards from each target pixel to its source position, turning by -angle and
            // dividing by the scale, so no target pixel is left out. The middle of the source
            // buffer lands on (cx, cy); the source's drawing origin plays no part.
            const float u = (dx * c + dy * s) / scale + hw, v = (-dx * s + dy * c) / scale + hh;
            if (u < -1 || v < -1 || u > float(src.w_) + 1 || v > float(src.h_) + 1) continue;
            float p[4];
            samplePremul(f, src.w_, src.h_, u, v, p);
            if (p[3] <= 0.01f) continue;
            // blendPixel expects straight colour, so the sample is divided by its alpha; the test
            // above keeps that from being zero.
            const float k = 255.f / p[3];
            blendPixel(x + ox_, y + oy_, Rgba(toByte(p[0] * k), toByte(p[1] * k), toByte(p[2] * k), toByte(p[3])), opacity);
        }
}

// x and y are drawing coordinates, and parts that lie outside this canvas come out transparent.
Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.set(i, j, get(x + i, y + j));
    return out;
}

// ---------------------------------------------------------------- text

float Canvas::textWidth(const std::string& utf8, float size) {
    float w = 0;
    // The widest line counts. The outline is not included; callers that draw one add it
    // themselves.
    for (const std::string& l : splitLines(utf8)) w = std::max(w, layoutLine(l, size).width);
    return w;
}

float Canvas::text(const std::string& utf8, float x, float y, const TextStyle& style) {
    float widest = 0;
    // y is the baseline of the first line, so the letters stand above it.
    float baseline = y;
    for (const std::string& l : splitLines(utf8)) {
        const GlyphRun run = layoutLine(l, style.size);
        widest = std::max(widest, run.width);
        const float left = std::round(style.centered ? x - run.width / 2 : x);
        const int by = int(std::lround(baseline));
        // One mask for the whole line, so the outline goes round it as a single shape.
        int minx = 1 << 30, miny = 1 << 30, maxx = -(1 << 30), maxy = -(1 << 30);
        for (const auto& g : run.glyphs) {
            // Both left and the pen position are already whole numbers, so the cast cuts nothing
            // off.
            const int gx = int(left + g.first) + g.second.x0, gy = by + g.second.y0;
            minx = std::min(minx, gx);
            miny = std::min(miny, gy);
            maxx = std::max(maxx, gx + g.second.w);
            maxy = std::max(maxy, gy + g.second.h);
        }
        // Has to come before the continue below, so that an empty line still takes up its height.
        baseline += style.size * 1.2f;
        if (minx >= maxx || miny >= maxy) continue;
        Mask m(minx, miny, maxx - minx, maxy - miny);
        for (const auto& g : run.glyphs) {
            const int gx = int(left + g.first) + g.second.x0, gy = by + g.second.y0;
            for (int j = 0; j < g.second.h; ++j)
                for (int i = 0; i < g.second.w; ++i) {
                    float& o = m.at(gx + i, gy + j);
                    // Neighbouring glyphs may overlap by a pixel, so their coverage is added and
                    // capped at 1.
                    o = std::min(1.f, o + g.second.a[size_t(j) * size_t(g.second.w) + size_t(i)]);
                }
        }
        // The outline is painted first and the fill goes on top, so just its outer part stays
        // visible around opaque letters.
        if (style.outline > 0) {
            const Mask o = dilate(m, style.outline);
            fillCoverage(o.x0, o.y0, o.x0 + o.w, o.y0 + o.h,
                         [&](int px, int py) { return o.a[size_t(py - o.y0) * size_t(o.w) + size_t(px - o.x0)]; },
                         solid(style.outlineColor));
        }
        const Paint fill = solid(style.color);
        fillCoverage(m.x0, m.y0, m.x0 + m.w, m.y0 + m.h, [&](int px, int py) { return m.at(px, py); }, fill);
    }
    return widest;
}

void Canvas::textCentered(const std::string& utf8, float cx, float cy, TextStyle style, float maxWidth) {
    if (maxWidth > 0) {
        const float w = textWidth(utf8, style.size) + 2 * style.outline;
        // Shrinks the size in proportion: a width of 200 with a limit of 150 gives three quarters
        // of the size. Text narrower than the limit is not enlarged.
        if (w > maxWidth) style.size *= maxWidth / w;
    }
    const size_t lines = splitLines(utf8).size();
    // DejaVu's capitals stand about 0.73 em above the baseline.
    const float capHeight = style.size * 0.73f;
    // Height from the top of the first line's capitals to the last baseline. For size 100 and two
    // lines it is 120 + 73 = 193, so the first baseline lies at cy - 96.5 + 73 = cy - 23.5 and the
    // second at cy + 96.5.
    const float block = float(lines - 1) * style.size * 1.2f + capHeight;
    style.centered = true;
    text(utf8, cx, cy - block / 2 + capHeight, style);
}

// ---------------------------------------------------------------- files

namespace {
bool makeParent(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and goes to the current folder, so there is nothing to
    // create.
    if (parent.empty()) return true;
    std::error_code ec;
    // A folder that already exists is not an error. With the error code the call reports a failure
    // through ec instead of throwing.
    std::filesystem::create_directories(parent, ec);
    return !ec;
}
}  // namespace

bool Canvas::savePng(const std::string& path) const {
    if (!makeParent(path)) {
        std::fprintf(stderr, "nomvale-content: cannot create folder for %s\n", path.c_str());
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w_);
    image.height = png_uint_32(h_);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows follow each other without gaps, as they do in
    // px_. The margin is part of the saved picture.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, px_.data(), 0, nullptr);
    if (!ok) std::fprintf(stderr, "nomvale-content: cannot write %s: %s\n", path.c_str(), image.message);
    png_image_free(&image);
    return ok != 0;
}

bool Canvas::saveJpeg(const std::string& path, int quality) const {
    if (!makeParent(path)) {
        std::fprintf(stderr, "nomvale-content: cannot create folder for %s\n", path.c_str());
        return false;
    }
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) {
        std::fprintf(stderr, "nomvale-content: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before the compressor is created, as creation can already
    // report errors.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, fp);
    cinfo.image_width = JDIMENSION(w_);
    cinfo.image_height = JDIMENSION(h_);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Picks its settings from in_color_space, so the input fields have to be filled in before it,
    // and the quality set after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w_) * 3);
    for (int y = 0; y < h_; ++y) {
        // JPEG has no alpha, so it is dropped without blending: a transparent pixel is saved with
        // whatever colour it holds. The picture should be opaque before it is saved this way.
        for (int x = 0; x < w_; ++x)
            for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + size_t(c)] = px_[(size_t(y) * size_t(w_) + size_t(x)) * 4 + size_t(c)];
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The file is closed after jpeg_finish_compress has written its last data. Closing flushes
    // what stdio still buffers, so a failure at that point is reported to the caller too.
    return std::fclose(fp) == 0;
}
