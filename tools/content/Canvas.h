// A small software rasteriser for the content generator: an RGBA8 image with
// antialiased shapes, gradients, blur, compositing and FreeType text.
// Origin is top-left, y grows downwards, coordinates are in pixels (floats allowed).
// Colours are straight (non-premultiplied) RGBA; every drawing call blends source-over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A straight-alpha colour, 0..255 per channel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Rgba() = default;
    constexpr Rgba(int r_, int g_, int b_, int a_ = 255)
        : r(uint8_t(r_)), g(uint8_t(g_)), b(uint8_t(b_)), a(uint8_t(a_)) {}
    // Colour from 0xRRGGBB plus alpha.
    static constexpr Rgba hex(uint32_t rgb, int a = 255) {
        return Rgba(int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255), a);
    }
    // Same colour with another alpha.
    constexpr Rgba withAlpha(int a_) const { return Rgba(r, g, b, a_); }
    // Interpolates towards `o` by t in 0..1 (alpha included).
    Rgba mix(Rgba o, float t) const;
    // Lighter (t>0, towards white) or darker (t<0, towards black) by |t| in 0..1.
    Rgba shade(float t) const;
};

// A 2D point.
struct Vec2 {
    float x = 0, y = 0;
};

// Colour at a point, used for gradient and custom fills.
using Paint = std::function<Rgba(float x, float y)>;

// Linear gradient from c0 at (x0,y0) to c1 at (x1,y1), clamped outside.
Paint linearGradient(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1);
// Radial gradient from c0 at the centre to c1 at radius r, clamped outside.
Paint radialGradient(float cx, float cy, float r, Rgba c0, Rgba c1);
// A paint of one colour.
Paint solid(Rgba c);
// Linear gradient through several (position 0..1, colour) stops, in increasing position order.
Paint linearGradient(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops);

// --- Shape helpers: point lists for fillPolygon / strokePolyline ---
// A star of `points` tips between radii rOuter and rInner; the first tip points up, turned by `rotation`.
std::vector<Vec2> starShape(float cx, float cy, float rOuter, float rInner, int points, float rotation = 0);
// A regular polygon with `sides` corners on radius r, the first corner up, turned by `rotation`.
std::vector<Vec2> regularPolygon(float cx, float cy, float r, int sides, float rotation = 0);
// Appends a quadratic Bezier from the last point of `pts` through control c to end e.
void addQuad(std::vector<Vec2>& pts, Vec2 c, Vec2 e, int segments = 12);
// Appends a cubic Bezier from the last point of `pts` through controls c1, c2 to end e.
void addCubic(std::vector<Vec2>& pts, Vec2 c1, Vec2 c2, Vec2 e, int segments = 16);

// Text drawing options.
struct TextStyle {
    float size = 24;            // pixel height of the em square
    Rgba color{255, 255, 255};  // fill colour
    float outline = 0;          // outline width in pixels, 0 for none
    Rgba outlineColor{0, 0, 0}; // outline colour
    bool centered = true;       // x is the centre of the text (else its left edge)
};

// An RGBA8 image with antialiased drawing operations.
class Canvas {
public:
    Canvas() = default;
    // A w x h image filled with `fill` (transparent by default).
    Canvas(int w, int h, Rgba fill = Rgba(0, 0, 0, 0));

    // A canvas of w x h whose drawing may spill `margin` pixels past each side: its image is
    // (w + 2 margin) x (h + 2 margin) and drawing coordinates (0, 0) fall at (margin, margin).
    static Canvas withMargin(int w, int h, int margin);

    // The image's size, margins included.
    int width() const { return w_; }
    int height() const { return h_; }
    // Where drawing coordinate (0, 0) lies in the image (0 but for withMargin canvases).
    int margin() const { return ox_; }
    // Pixel access in drawing coordinates; out-of-range reads return transparent.
    Rgba get(int x, int y) const;
    // Overwrites one pixel (no blending); out-of-range writes are ignored.
    void set(int x, int y, Rgba c);
    // Blends `c` over one pixel with extra coverage 0..1.
    void blend(int x, int y, Rgba c, float coverage = 1.f);
    // Fills the whole image with `c`, replacing its content.
    void clear(Rgba c = Rgba(0, 0, 0, 0));
    // Raw RGBA bytes, row by row.
    const std::vector<uint8_t>& pixels() const { return px_; }

    // --- Filled shapes (antialiased) ---
    // Axis-aligned rectangle.
    void fillRect(float x, float y, float w, float h, const Paint& p);
    // Rectangle with circular corners of radius r.
    void fillRoundRect(float x, float y, float w, float h, float r, const Paint& p);
    // Circle.
    void fillCircle(float cx, float cy, float r, const Paint& p);
    // Axis-aligned ellipse, optionally rotated by `angle` radians about its centre.
    void fillEllipse(float cx, float cy, float rx, float ry, const Paint& p, float angle = 0);
    // Polygon (non-zero winding); points in order, implicitly closed.
    void fillPolygon(const std::vector<Vec2>& pts, const Paint& p);
    // Several closed contours filled together with the even-odd rule (for holes).
    void fillPath(const std::vector<std::vector<Vec2>>& contours, const Paint& p);
    // Annulus between radii r - width/2 and r + width/2.
    void strokeCircle(float cx, float cy, float r, float width, const Paint& p);
    // Outline of an ellipse with the given line width.
    void strokeEllipse(float cx, float cy, float rx, float ry, float width, const Paint& p, float angle = 0);
    // Outline of a rounded rectangle with the given line width, centred on its edge.
    void strokeRoundRect(float x, float y, float w, float h, float r, float width, const Paint& p);
    // Closed or open polyline outline with round joins and caps.
    void strokePolyline(const std::vector<Vec2>& pts, float width, const Paint& p, bool closed = false);
    // Thick line segment with round caps.
    void line(float x0, float y0, float x1, float y1, float width, const Paint& p);
    // Fills pixels whose signed distance `sdf(x,y)` is negative, antialiased over one pixel.
    // The bounding box limits the work.
    void fillSdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
                 const Paint& p);

    // --- Effects ---
    // Box-blurs the image in place (three passes approximate a Gaussian of this radius).
    void blur(float radius);
    // A copy with every pixel's colour set to `c` and alpha scaled by c.a (a silhouette).
    Canvas silhouette(Rgba c) const;
    // Grey copy (luminance), keeping alpha; slightly lifted so it reads as "disabled".
    Canvas toGrey() const;
    // Multiplies every alpha by `f` in 0..1.
    void fade(float f);
    // Keeps only the parts of this image where `mask` is opaque (alpha multiply).
    void maskWith(const Canvas& mask);
    // Puts a soft shadow of the content's silhouette, offset by (dx,dy), behind it.
    void dropShadow(float dx, float dy, float radius, Rgba c);
    // Adds a soft outer glow of colour c around the opaque content.
    void glow(float radius, Rgba c, float strength = 1.f);
    // Adds a solid antialiased outline of `width` pixels around the content, behind it.
    void outline(float width, Rgba c);
    // While on, drawing keeps each pixel's alpha (source-atop): shading stays inside a shape.
    void setAtop(bool on) { atop_ = on; }

    // --- Compositing ---
    // Source-over of `src` with its top-left at (x,y), scaled by opacity 0..1.
    void draw(const Canvas& src, int x, int y, float opacity = 1.f);
    // Source-over of `src` resized (as `scaled`) into the rectangle (x,y,w,h).
    void drawScaled(const Canvas& src, float x, float y, float w, float h, float opacity = 1.f);
    // Source-over of `src` with its centre at (cx,cy), scaled by `scale` and rotated by `angle` radians.
    void drawTransformed(const Canvas& src, float cx, float cy, float scale, float angle = 0,
                         float opacity = 1.f);
    // A resized copy (bilinear, or area-averaged when shrinking).
    Canvas scaled(int w, int h) const;
    // A copy of the sub-rectangle (x,y,w,h).
    Canvas crop(int x, int y, int w, int h) const;

    // --- Text ---
    // Draws UTF-8 text with its baseline at y; returns its advance width in pixels.
    float text(const std::string& utf8, float x, float y, const TextStyle& style);
    // Width in pixels the text would take at `size`.
    static float textWidth(const std::string& utf8, float size);
    // Draws text centred at (cx, cy) vertically too, shrinking it to fit maxWidth if given (>0).
    void textCentered(const std::string& utf8, float cx, float cy, TextStyle style, float maxWidth = 0);

    // --- Files ---
    // Writes a PNG (RGBA), creating parent folders; false on failure.
    bool savePng(const std::string& path) const;
    // Writes a JPEG (alpha is dropped: use an opaque image), creating parent folders; false on failure.
    bool saveJpeg(const std::string& path, int quality = 90) const;

private:
    int w_ = 0, h_ = 0;
    int ox_ = 0, oy_ = 0;  // drawing coordinates (0, 0) in image pixels
    bool atop_ = false;
    // Blends one image pixel.
    void blendPixel(int x, int y, Rgba c, float coverage);
    // The integer box of a float box in drawing coordinates, clipped to the image.
    struct Bounds {
        int x0, y0, x1, y1;
    };
    Bounds clip(float x0, float y0, float x1, float y1) const;
    std::vector<uint8_t> px_;
    // Fills from a coverage function over rows y0..y1 and spans [x0,x1), in drawing coordinates.
    void fillCoverage(int x0, int y0, int x1, int y1, const std::function<float(int, int)>& cov, const Paint& p);
    // Scan-converts closed contours with exact area coverage.
    void fillContours(const std::vector<std::vector<Vec2>>& contours, const Paint& p, bool evenOdd);
};

// The font every picture uses: DejaVu Sans Bold from the system.
const char* contentFontPath();
// Joins a folder and a relative file name with '/'.
std::string joinPath(const std::string& dir, const std::string& name);
