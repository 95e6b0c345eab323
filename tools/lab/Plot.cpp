/*
 * Draws sets of runs as one picture with two stacked panels, pass rate above and what was left at
 * a win below, and writes it as SVG or PNG. writePlot chooses a Surface from the path, summarizes
 * each series by level, widens the level range to whole areas and then calls the draw helpers,
 * which see only Surface and Levels. Later drawing covers earlier drawing, so bands go first, then
 * grid and axes, then the data, with the first series last. The file is written only by save, so
 * that has to be the final call.
 */
#include "tools/lab/Plot.h"

#include "tools/content/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace lab {

namespace {

// Alpha defaults to opaque, so three values are enough for a solid colour; the translucent ones
// are built with a fourth.
struct Colour {
    uint8_t r, g, b, a = 255;
};

enum class Align { Left, Centre, Right };

// What a plot draws with; y grows downwards, text stands on its baseline.
class Surface {
public:
    virtual ~Surface() = default;
    virtual void rect(float x, float y, float w, float h, Colour fill) = 0;
    virtual void line(float x0, float y0, float x1, float y1, float width, Colour c) = 0;
    virtual void polyline(const std::vector<Vec2>& points, float width, Colour c) = 0;
    virtual void polygon(const std::vector<Vec2>& points, Colour fill, Colour stroke, float strokeWidth) = 0;
    virtual void circle(float cx, float cy, float r, Colour fill, Colour stroke, float strokeWidth) = 0;
    virtual void text(float x, float y, const std::string& s, float size, Colour c, Align align) = 0;
    virtual bool save(const std::string& path) = 0;

    // Built on line(), so a subclass needs no dash support of its own. Dashes and gaps are equally
    // long, and the last dash is cut at the end point. dash must be above zero or t would never
    // advance. With a length of 1690 and a dash of 8, dashes start at 0, 16 and so on up to 1680.
    void dashed(float x0, float y0, float x1, float y1, float width, Colour c, float dash) {
        const float len = std::hypot(x1 - x0, y1 - y0);
        // Both ends in one place would mean a division by zero below.
        if (len <= 0) return;
        for (float t = 0; t < len; t += 2 * dash) {
            const float e = std::min(len, t + dash);
            line(x0 + (x1 - x0) * t / len, y0 + (y1 - y0) * t / len, x0 + (x1 - x0) * e / len,
                 y0 + (y1 - y0) * e / len, width, c);
        }
    }
};

// Alpha is left out here; SvgSurface::opacity writes it as a separate attribute.
std::string rgb(Colour c) {
    char s[32];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

std::string num(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f", static_cast<double>(v));
    return s;
}

// Works on single characters, so the ampersands it inserts are not escaped again. Bytes of
// multi-byte UTF-8 characters match none of the cases and pass through unchanged.
std::string escaped(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

// Elements pile up as text in body_ in drawing order, which is also the order an SVG viewer paints
// them; save puts the header and the closing tag around them.
class SvgSurface final : public Surface {
public:
    SvgSurface(int w, int h) : w_(w), h_(h) {}
    void rect(float x, float y, float w, float h, Colour f) override {
        body_ << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
              << "\" fill=\"" << rgb(f) << "\"" << opacity("fill", f) << "/>\n";
    }
    void line(float x0, float y0, float x1, float y1, float width, Colour c) override {
        body_ << "<line x1=\"" << num(x0) << "\" y1=\"" << num(y0) << "\" x2=\"" << num(x1) << "\" y2=\"" << num(y1)
              << "\" stroke=\"" << rgb(c) << "\" stroke-width=\"" << num(width) << "\"" << opacity("stroke", c)
              << "/>\n";
    }
    void polyline(const std::vector<Vec2>& pts, float width, Colour c) override {
        body_ << "<polyline fill=\"none\" stroke=\"" << rgb(c) << "\" stroke-width=\"" << num(width) << "\""
              << opacity("stroke", c) << " points=\"" << points(pts) << "\"/>\n";
    }
    void polygon(const std::vector<Vec2>& pts, Colour fill, Colour stroke, float sw) override {
        body_ << "<polygon fill=\"" << rgb(fill) << "\"" << opacity("fill", fill) << " stroke=\"" << rgb(stroke)
              << "\" stroke-width=\"" << num(sw) << "\" points=\"" << points(pts) << "\"/>\n";
    }
    void circle(float cx, float cy, float r, Colour fill, Colour stroke, float sw) override {
        body_ << "<circle cx=\"" << num(cx) << "\" cy=\"" << num(cy) << "\" r=\"" << num(r) << "\" fill=\""
              << rgb(fill) << "\"" << opacity("fill", fill) << " stroke=\"" << rgb(stroke) << "\" stroke-width=\""
              << num(sw) << "\"/>\n";
    }
    void text(float x, float y, const std::string& s, float size, Colour c, Align align) override {
        const char* anchor = align == Align::Left ? "start" : align == Align::Centre ? "middle" : "end";
        body_ << "<text x=\"" << num(x) << "\" y=\"" << num(y) << "\" font-size=\"" << num(size)
              << "\" font-family=\"DejaVu Sans, sans-serif\" text-anchor=\"" << anchor << "\" fill=\"" << rgb(c)
              << "\">" << escaped(s) << "</text>\n";
    }
    bool save(const std::string& path) override {
        std::ofstream out(path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w_
            << "\" height=\"" << h_ << "\" viewBox=\"0 0 " << w_ << " " << h_ << "\">\n"
            << body_.str() << "</svg>\n";
        return static_cast<bool>(out);
    }

private:
    // Gives an attribute with its leading space, or nothing for an opaque colour. An alpha of 150
    // with "stroke" gives stroke-opacity="0.59".
    static std::string opacity(const char* what, Colour c) {
        if (c.a == 255) return "";
        char s[48];
        std::snprintf(s, sizeof s, " %s-opacity=\"%.2f\"", what, c.a / 255.0);
        return s;
    }
    static std::string points(const std::vector<Vec2>& pts) {
        std::string out;
        for (const Vec2& p : pts) out += num(p.x) + "," + num(p.y) + " ";
        return out;
    }
    int w_, h_;
    std::ostringstream body_;
};

class PngSurface final : public Surface {
public:
    PngSurface(int w, int h) : canvas_(w, h, Rgba(255, 255, 255)) {}
    void rect(float x, float y, float w, float h, Colour f) override { canvas_.fillRect(x, y, w, h, solid(paint(f))); }
    void line(float x0, float y0, float x1, float y1, float width, Colour c) override {
        canvas_.line(x0, y0, x1, y1, width, solid(paint(c)));
    }
    void polyline(const std::vector<Vec2>& pts, float width, Colour c) override {
        // A single point has no segment to stroke.
        if (pts.size() >= 2) canvas_.strokePolyline(pts, width, solid(paint(c)));
    }
    void polygon(const std::vector<Vec2>& pts, Colour fill, Colour stroke, float sw) override {
        canvas_.fillPolygon(pts, solid(paint(fill)));
        // A width of zero means no outline, which is how marker() asks for a plain dot.
        if (sw > 0) canvas_.strokePolyline(pts, sw, solid(paint(stroke)), true);
    }
    void circle(float cx, float cy, float r, Colour fill, Colour stroke, float sw) override {
        canvas_.fillCircle(cx, cy, r, solid(paint(fill)));
        if (sw > 0) canvas_.strokeCircle(cx, cy, r, sw, solid(paint(stroke)));
    }
    void text(float x, float y, const std::string& s, float size, Colour c, Align align) override {
        TextStyle style;
        style.size = size;
        style.color = paint(c);
        style.centered = align == Align::Centre;
        // The style offers only a centred flag, so right alignment is done by hand: the text
        // starts its own measured width to the left of x. Centred text passes x itself.
        const float left = align == Align::Right ? x - Canvas::textWidth(s, size) : x;
        canvas_.text(s, align == Align::Centre ? x : left, y, style);
    }
    bool save(const std::string& path) override { return canvas_.savePng(path); }

private:
    static Rgba paint(Colour c) { return Rgba(c.r, c.g, c.b, c.a); }
    Canvas canvas_;
};

constexpr int kWidth = 1800, kHeight = 1060;
constexpr float kLeft = 80, kRight = kWidth - 30;
constexpr float kPassTop = 90, kPassHeight = 520;
// The lower panel runs from y = 720 to 950; the 110 pixels above it hold the upper panel's tick
// labels and this panel's title, those below it the ticks and the word "level".
constexpr float kLeftTop = kPassTop + kPassHeight + 110, kLeftHeight = 230;

const Colour kInk{40, 40, 48}, kGrid{214, 214, 220}, kBand{238, 240, 246}, kWhite{255, 255, 255};
const Colour kSeries[2] = {{33, 102, 172}, {230, 120, 20}};
const Colour kMoves{33, 102, 172}, kTime{46, 150, 80}, kTarget{200, 40, 40};

// The levels across: whole areas, from the first played to the last.
struct Levels {
    int first = 1, last = 184;
    // Each level owns a column of equal width and x is its centre. For levels 1 to 184 a column is
    // 1690 / 184, about 9.2 pixels, so level 1 sits near 84.6. Half levels give column edges:
    // first - 0.5 is exactly kLeft and last + 0.5 exactly kRight.
    float x(float level) const { return kLeft + (level - first + 0.5f) * (kRight - kLeft) / (last - first + 1); }
};

// Relies on lv covering whole areas of eight levels; otherwise a band would stick out of the
// panel. Areas count from 0, so levels 9 to 16 are area 1, lettered B. Only even areas get a band,
// which leaves the ones between white.
void drawAreas(Surface& s, const Levels& lv, float top, float height, bool letters) {
    for (int area = (lv.first - 1) / 8; area * 8 + 1 <= lv.last; ++area) {
        const float x0 = lv.x(area * 8 + 1 - 0.5f), x1 = lv.x(area * 8 + 8 + 0.5f);
        if (area % 2 == 0) s.rect(x0, top, x1 - x0, height, kBand);
        if (letters) s.text((x0 + x1) / 2, top - 8, std::string(1, static_cast<char>('A' + area)), 15, kInk, Align::Centre);
    }
}

// steps must be at least 1, and format must take exactly one double. For the pass rates, 4 steps
// up to 1.0 put 0.00 at y = 610, 0.25 at 480 and 1.00 at 90.
void drawAxisY(Surface& s, float top, float height, double maxValue, int steps, const char* format) {
    for (int i = 0; i <= steps; ++i) {
        const float y = top + height - height * i / steps;
        s.line(kLeft, y, kRight, y, 1, kGrid);
        char label[32];
        std::snprintf(label, sizeof label, format, maxValue * i / steps);
        s.text(kLeft - 8, y + 5, label, 14, kInk, Align::Right);
    }
    s.line(kLeft, top, kLeft, top + height, 1.5f, kInk);
    s.line(kLeft, top + height, kRight, top + height, 1.5f, kInk);
}

void drawLevelTicks(Surface& s, const Levels& lv, float bottom) {
    // Up to five areas (a span of 39) have room for a number under each level; from six areas on,
    // only the first level of an area is labelled.
    const bool fine = lv.last - lv.first < 40;
    for (int level = lv.first; level <= lv.last; ++level) {
        if (!fine && level % 8 != 1) continue;
        const float x = lv.x(static_cast<float>(level));
        s.line(x, bottom, x, bottom + 5, 1, kInk);
        s.text(x, bottom + 20, std::to_string(level), 12, kInk, Align::Centre);
    }
}

// A fixed level: a hollow diamond; a designed one: a dot.
void marker(Surface& s, float x, float y, bool fixed, Colour c) {
    if (fixed) {
        // The white fill hides the joining line and the interval behind the diamond, so it reads
        // as hollow.
        s.polygon({{x, y - 5.5f}, {x + 5.5f, y}, {x, y + 5.5f}, {x - 5.5f, y}}, kWhite, c, 1.8f);
    } else {
        s.circle(x, y, 3.6f, c, c, 0);
    }
}

// Goes over the levels twice: first intervals and joining lines, then the markers, so that no line
// crosses a marker. offset shifts the whole series sideways to keep two series apart.
void drawPassRates(Surface& s, const Levels& lv, const std::map<int, LevelStats>& stats, Colour c, float offset) {
    auto yOf = [](double p) { return kPassTop + kPassHeight - static_cast<float>(p) * kPassHeight; };
    std::vector<Vec2> area;
    int areaOf = -1;
    // Strokes the points gathered for one area and starts afresh, so the line breaks between
    // areas. An area with one played level gets its marker but no line.
    auto flush = [&] {
        if (area.size() >= 2) s.polyline(area, 1.2f, Colour{c.r, c.g, c.b, 150});
        area.clear();
    };
    for (const auto& [level, st] : stats) {
        // The map is in level order, so an area's levels arrive together and a changed number
        // means the previous area is complete. The first flush finds nothing gathered and does
        // nothing.
        if ((level - 1) / 8 != areaOf) flush();
        areaOf = (level - 1) / 8;
        const float x = lv.x(static_cast<float>(level)) + offset;
        const Interval ci = st.interval();
        s.line(x, yOf(ci.low), x, yOf(ci.high), 1.3f, Colour{c.r, c.g, c.b, 170});
        area.push_back({x, yOf(st.passRate())});
    }
    // The last area has no successor to trigger its flush.
    flush();
    for (const auto& [level, st] : stats)
        marker(s, lv.x(static_cast<float>(level)) + offset, yOf(st.passRate()), isFixedLevel(level), c);
}

// Draws one upright bar a level from the panel's baseline. The first series has wide bars coloured
// by kind of limit; another has thin bars in its own colour. maxLeft must be the same value the
// axis was drawn with.
void drawLeft(Surface& s, const Levels& lv, const std::map<int, LevelStats>& stats, double maxLeft, float offset,
              bool first) {
    auto yOf = [&](double v) { return kLeftTop + kLeftHeight - static_cast<float>(v / maxLeft) * kLeftHeight; };
    for (const auto& [level, st] : stats) {
        // Without a win there is no mean to show, and a missing bar keeps that apart from a small
        // value.
        if (st.wins == 0) continue;
        const float x = lv.x(static_cast<float>(level)) + offset;
        const Colour c = first ? (st.timed ? kTime : kMoves) : kSeries[1];
        s.line(x, yOf(0), x, yOf(st.leftAtWin), first ? 3.0f : 1.6f, c);
    }
}

}  // namespace

bool writePlot(const std::string& path, const std::string& title, const std::vector<PlotSeries>& series,
               std::string& message) {
    if (series.empty()) {
        message = "nothing to plot";
        return false;
    }
    // Case matters and something must stand before the extension; any other path gets SVG.
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    std::unique_ptr<Surface> surface;
    if (png) surface = std::make_unique<PngSurface>(kWidth, kHeight);
    else surface = std::make_unique<SvgSurface>(kWidth, kHeight);
    Surface& s = *surface;
    s.rect(0, 0, kWidth, kHeight, kWhite);
    s.text(kLeft, 34, title, 22, kInk, Align::Left);

    std::vector<std::map<int, LevelStats>> stats;
    // Starts inverted, so that the first level found sets both ends.
    Levels lv{185, 0};
    for (const PlotSeries& p : series) {
        stats.push_back(summarize(p.runs));
        // The empty map stays in stats, because stats[i] has to belong to series[i].
        if (stats.back().empty()) continue;
        // Rounds out to area borders: levels 10 to 20 give a first of 9 and a last of 24.
        lv.first = std::min(lv.first, (stats.back().begin()->first - 1) / 8 * 8 + 1);
        lv.last = std::max(lv.last, (stats.back().rbegin()->first + 7) / 8 * 8);
    }
    // Still inverted means no series had a level, so the axes are drawn for the full default
    // range.
    if (lv.first > lv.last) lv = Levels{};
    const float dx = (lv.x(2) - lv.x(1)) * 0.3f;  // the second series stands beside the first

    // Pass rate by level.
    drawAreas(s, lv, kPassTop, kPassHeight, true);
    drawAxisY(s, kPassTop, kPassHeight, 1.0, 4, "%.2f");
    // Measured from the top, so 0.7 of the height down is a pass rate of 0.3: y = 454, where
    // drawPassRates puts 0.3 too.
    const float target = kPassTop + kPassHeight * 0.7f;
    s.dashed(kLeft, target, kRight, target, 1.5f, kTarget, 8);
    s.text(kRight - 4, target - 6, "30 %", 13, kTarget, Align::Right);
    drawLevelTicks(s, lv, kPassTop + kPassHeight);
    s.text(kLeft, kPassTop - 30, "pass rate by level (95 % Wilson interval; diamonds: fixed levels)", 16, kInk,
           Align::Left);
    // Counts down so that series 0 is drawn last, on top. The test comes before the decrement
    // because i is unsigned. The colour index is capped at 1, as kSeries has two entries.
    for (size_t i = series.size(); i-- > 0;) drawPassRates(s, lv, stats[i], kSeries[std::min<size_t>(i, 1)], i ? dx : 0);

    // Legend, right of the panel's title.
    float lx = kLeft + 700;
    for (size_t i = 0; i < series.size() && i < 2; ++i) {
        std::string name = series[i].name;
        // 57 characters and three dots make the limit of 60.
        if (name.size() > 60) name = name.substr(0, 57) + "...";
        marker(s, lx, kPassTop - 36, false, kSeries[i]);
        s.text(lx + 10, kPassTop - 31, name, 14, kInk, Align::Left);
        lx += 480;
    }

    // Moves or time left at a win.
    double maxLeft = 5;
    for (const auto& st : stats) {
        for (const auto& [level, l] : st) maxLeft = std::max(maxLeft, l.leftAtWin);
    }
    // Picks a tick that keeps the grid lines few, then rounds the top up to a whole number of
    // ticks. A largest mean of 23.4 gives ticks of 5, five of them, and a top of 25. The rounding
    // must come before the axis and the bars, which share this top.
    const double tick = maxLeft > 40 ? 10 : maxLeft > 20 ? 5 : 2;
    const int ticks = static_cast<int>(std::ceil(maxLeft / tick));
    maxLeft = ticks * tick;
    drawAreas(s, lv, kLeftTop, kLeftHeight, false);
    drawAxisY(s, kLeftTop, kLeftHeight, maxLeft, ticks, "%.0f");
    drawLevelTicks(s, lv, kLeftTop + kLeftHeight);
    s.text(kLeft, kLeftTop - 16, "mean left at a win: moves (blue) or time units (green)", 16, kInk, Align::Left);
    for (size_t i = series.size(); i-- > 0;) drawLeft(s, lv, stats[i], maxLeft, i ? dx : 0, i == 0);
    s.text((kLeft + kRight) / 2, kHeight - 18, "level", 14, kInk, Align::Centre);

    if (!s.save(path)) {
        message = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace lab
