#include "platform/SoftwareRenderer.h"

#include "platform/Director.h"
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr float kDesignH = Director::kDesignHeight;
constexpr uint32_t kBlack = 0xFF000000u;
// Below this many pixels a run of side-by-side texels on average, looking
// each texel up costs less than going run by run.
constexpr int kShortestRun = 8;

// All four channels of `p` times f / 255, rounded; two channels at a time.
inline uint32_t scale(uint32_t p, uint32_t f) {
    uint32_t rb = (p & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied `s` over `d`.
inline uint32_t over(uint32_t d, uint32_t s) { return s + scale(d, 255 - (s >> 24)); }

// `s` added to `d`, each colour channel held at full.
inline uint32_t add(uint32_t d, uint32_t s) {
    const uint32_t r = std::min<uint32_t>(255, ((d >> 16) & 0xFF) + ((s >> 16) & 0xFF));
    const uint32_t g = std::min<uint32_t>(255, ((d >> 8) & 0xFF) + ((s >> 8) & 0xFF));
    const uint32_t b = std::min<uint32_t>(255, (d & 0xFF) + (s & 0xFF));
    return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// Each channel times its own factor (0..255): a tint.
inline uint32_t tint(uint32_t p, uint32_t fa, uint32_t fr, uint32_t fg, uint32_t fb) {
    auto m = [](uint32_t c, uint32_t f) { return (c * f + 127) / 255; };
    return (m(p >> 24, fa) << 24) | (m((p >> 16) & 0xFF, fr) << 16) | (m((p >> 8) & 0xFF, fg) << 8) | m(p & 0xFF, fb);
}

// `n` pixels of one colour.
void fillRow(uint32_t* dst, uint32_t colour, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), c);
#endif
    for (; i < n; ++i) dst[i] = colour;
}

// How a quad's texel columns step from pixel to pixel: rising, falling
// (mirrored), or rising by about two (drawn at about half its size).
enum class Steps { Rising, Falling, EveryOther };

#if defined(__SSE2__)
inline __m128i reversed(__m128i v) { return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3)); }

// src[0], src[2], src[4], src[6].
inline __m128i everyOther4(const uint32_t* src) {
    const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
    const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4)));
    return _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
}

// The texels src[c[0..3]], none read at or past src[end]: one load when they
// lie side by side (mirrored, falling side by side), two when every other
// one lies there.
template <Steps S>
inline __m128i load4(const uint32_t* src, const int* c, int end) {
    const int d = c[3] - c[0];
    if (S == Steps::Rising && d == 3) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + c[0]));
    if (S == Steps::Falling && d == -3 && c[1] == c[0] - 1 && c[2] == c[0] - 2) {
        return reversed(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + c[3])));
    }
    if (S == Steps::EveryOther && d == 6 && c[1] == c[0] + 2 && c[2] == c[0] + 4 && c[0] + 8 <= end) {
        return everyOther4(src + c[0]);
    }
    return _mm_setr_epi32(static_cast<int>(src[c[0]]), static_cast<int>(src[c[1]]), static_cast<int>(src[c[2]]),
                          static_cast<int>(src[c[3]]));
}
#endif

// Mirrored: the opaque texels `src[0], src[-1], ...` into `dst[i]`, i < n.
void copyFalling(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), reversed(s));
    }
#endif
    for (; i < n; ++i) dst[i] = src[-i];
}

// A row of opaque texels `src[cols[i]]` into `dst[i]`, i < n; the row ends at `src[end]`.
template <Steps S>
void copyRow(uint32_t* dst, const uint32_t* src, const int* cols, int n, int end) {
    if (n > 0 && cols[n - 1] - cols[0] == n - 1) {
        std::copy(src + cols[0], src + cols[0] + n, dst);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), load4<S>(src, cols + i, end));
    }
#endif
    (void)end;
    for (; i < n; ++i) dst[i] = src[cols[i]];
}

#if defined(__SSE2__)
// Each channel of four pixels times its 16-bit factor / 255, rounded as
// scale() rounds: `lo` holds the factors of the first two pixels, `hi` of the last two.
inline __m128i times255(__m128i p, __m128i lo, __m128i hi) {
    const __m128i zero = _mm_setzero_si128(), bias = _mm_set1_epi16(128);
    __m128i a = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), lo), bias);
    __m128i b = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), hi), bias);
    a = _mm_srli_epi16(_mm_add_epi16(a, _mm_srli_epi16(a, 8)), 8);
    b = _mm_srli_epi16(_mm_add_epi16(b, _mm_srli_epi16(b, 8)), 8);
    return _mm_packus_epi16(a, b);
}

// Four premultiplied texels over four pixels; all transparent or all opaque
// skip the arithmetic.
inline void over4(uint32_t* dst, __m128i s) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    const __m128i alpha = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
    __m128i* out = reinterpret_cast<__m128i*>(dst);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) == 0xFFFF) {
        _mm_storeu_si128(out, s);
        return;
    }
    // 255 - alpha in both 16-bit halves of each pixel's lanes.
    __m128i ia = _mm_sub_epi32(full, alpha);
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
    const __m128i under = times255(_mm_loadu_si128(out), _mm_unpacklo_epi32(ia, ia), _mm_unpackhi_epi32(ia, ia));
    _mm_storeu_si128(out, _mm_add_epi8(under, s));
}

// All four channels of four texels times f / 255 (f in every 16-bit lane),
// rounded as scale() rounds.
inline __m128i scale4(__m128i s, __m128i f) { return times255(s, f, f); }

// Four texels added to four pixels, each colour channel held at full, the
// pixels' alpha kept (the texels' is taken out first): add() four at a time.
inline void add4(uint32_t* dst, __m128i s) {
    __m128i* out = reinterpret_cast<__m128i*>(dst);
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
    _mm_storeu_si128(out, _mm_adds_epu8(_mm_loadu_si128(out), _mm_and_si128(s, colours)));
}
#endif

inline void over1(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 255) d = s;
    else if (a) d = over(d, s);
}

// A row of premultiplied texels `src[i]` over `dst[i]`, i < n: the texels side by side.
void overRun(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) over4(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
#endif
    for (; i < n; ++i) over1(dst[i], src[i]);
}

// Mirrored: the premultiplied texels `src[0], src[-1], ...` over `dst[i]`, i < n.
void overFalling(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        over4(dst + i, reversed(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3))));
    }
#endif
    for (; i < n; ++i) over1(dst[i], src[-i]);
}

// A row of premultiplied texels `src[cols[i]]` over `dst[i]`, i < n; the row ends at `src[end]`.
template <Steps S>
void overRow(uint32_t* dst, const uint32_t* src, const int* cols, int n, int end) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        over4(dst + i, load4<S>(src, cols + i, end));
    }
#endif
    (void)end;
    for (; i < n; ++i) over1(dst[i], src[cols[i]]);
}

// A row of premultiplied texels `src[cols[i]]` at opacity f / 255, blended
// over (or, `added`, added to) `dst[i]`, i < n; the row ends at `src[end]`.
template <Steps S, bool Added>
void fadedRow(uint32_t* dst, const uint32_t* src, const int* cols, int n, int end, uint32_t f) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i f16 = _mm_set1_epi16(static_cast<short>(f));
    for (; i + 4 <= n; i += 4) {
        const __m128i t = scale4(load4<S>(src, cols + i, end), f16);
        if (Added) add4(dst + i, t);
        else over4(dst + i, t);
    }
#endif
    (void)end;
    for (; i < n; ++i) {
        const uint32_t t = scale(src[cols[i]], f);
        if (Added) dst[i] = add(dst[i], t);
        else if (t >> 24) dst[i] = over(dst[i], t);
    }
}

template <bool Added>
void fadedRow(Steps steps, uint32_t* dst, const uint32_t* src, const int* cols, int n, int end, uint32_t f) {
    if (steps == Steps::Rising) fadedRow<Steps::Rising, Added>(dst, src, cols, n, end, f);
    else if (steps == Steps::Falling) fadedRow<Steps::Falling, Added>(dst, src, cols, n, end, f);
    else fadedRow<Steps::EveryOther, Added>(dst, src, cols, n, end, f);
}

// The pixels whose centres lie in [a, b).
inline void span(float a, float b, int& first, int& end) {
    first = static_cast<int>(std::ceil(a - 0.5f));
    end = static_cast<int>(std::ceil(b - 0.5f));
}

using Placed = SoftwareRenderer::Placed;

// False when the quad covers no width or no height.
inline bool place(const Vertex* v, const PixelRect& area, float scaleX, float scaleY, Placed& p) {
    const Vertex& bl = v[0];
    const Vertex& br = v[1];
    const Vertex& tl = v[2];
    // The engine's quads are upright rectangles; a mirrored one has its corners swapped.
    const bool mirrored = br.x < bl.x;
    const float ox = static_cast<float>(area.x), oy = static_cast<float>(area.y);
    p.xl = ox + (mirrored ? br.x : bl.x) * scaleX;
    p.xr = ox + (mirrored ? bl.x : br.x) * scaleX;
    p.ul = mirrored ? br.u : bl.u;
    p.ur = mirrored ? bl.u : br.u;
    const bool upside = tl.y < bl.y;
    p.yt = oy + (kDesignH - (upside ? bl.y : tl.y)) * scaleY;
    p.yb = oy + (kDesignH - (upside ? tl.y : bl.y)) * scaleY;
    p.vt = upside ? bl.v : tl.v;
    p.vb = upside ? tl.v : bl.v;
    if (!(p.xr > p.xl) || !(p.yb > p.yt)) return false;
    span(p.xl, p.xr, p.px0, p.px1);
    span(p.yt, p.yb, p.py0, p.py1);
    return true;
}

// The texel column (or row) that pixel `pixel` takes, from the whole quad:
// the same pixel always takes the same texel, however much of the quad is drawn.
inline int texelAt(float t0, float step, float origin, int pixel, int size) {
    const float t = t0 + (static_cast<float>(pixel) + 0.5f - origin) * step;
    return std::clamp(static_cast<int>(std::floor(t * size)), 0, size - 1);
}

// Between frames the pictures and the target leave the caches: asking for the
// rows a few ahead of the one being drawn keeps the drawing from waiting on memory.
constexpr int kRowsAhead = 2;
template <int ForWriting>
inline void prefetchRow(const uint32_t* first, int count) {
    const char* p = reinterpret_cast<const char*>(first);
    const char* last = reinterpret_cast<const char*>(first + count) - 1;
    for (; p < last; p += 64) __builtin_prefetch(p, ForWriting, 3);
    __builtin_prefetch(last, ForWriting, 3);
}

inline void mixInto(uint64_t& h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDull;
}

}  // namespace

void preparePicture(SoftwarePicture& p) {
    bool opaque = true;
    int x0 = p.width, y0 = p.height, x1 = 0, y1 = 0;
    const size_t rows = static_cast<size_t>(std::max(p.height, 0));
    p.rowFirst.assign(rows, 0);
    p.rowEnd.assign(rows, 0);
    p.opaqueRun.assign(rows, {});
    for (int y = 0; y < p.height; ++y) {
        uint32_t* row = p.texels.data() + static_cast<ptrdiff_t>(y) * p.width;
        int first = -1, last = -1;
        SoftwarePicture::Span& longest = p.opaqueRun[static_cast<size_t>(y)];
        int runStart = 0;
        for (int x = 0; x < p.width; ++x) {
            uint32_t& t = row[x];
            const uint32_t a = t >> 24;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
            if (a == 255) {
                if (x + 1 - runStart > longest.end - longest.first) longest = {runStart, x + 1};
                continue;
            }
            runStart = x + 1;
            opaque = false;
            auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
            t = (a << 24) | (m((t >> 16) & 0xFF) << 16) | (m((t >> 8) & 0xFF) << 8) | m(t & 0xFF);
        }
        if (first < 0) continue;
        p.rowFirst[static_cast<size_t>(y)] = first;
        p.rowEnd[static_cast<size_t>(y)] = last + 1;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        if (y0 > y) y0 = y;
        y1 = y + 1;
    }
    p.opaque = opaque;
    // An opaque picture hides by its flag alone.
    if (opaque) std::vector<SoftwarePicture::Span>().swap(p.opaqueRun);
    if (x1 <= x0 || y1 <= y0) x0 = y0 = x1 = y1 = 0;
    p.contentX = x0;
    p.contentY = y0;
    p.contentW = x1 - x0;
    p.contentH = y1 - y0;
}

SoftwareRenderer::SoftwareRenderer(std::function<PixelTarget()> target,
                                   std::function<void(const std::vector<PixelRect>&, bool)> present)
    : targetOf_(std::move(target)), present_(std::move(present)) {}

void SoftwareRenderer::fit() {
    target_ = targetOf_ ? targetOf_() : PixelTarget{};
    const DesignFit fit = DesignFit::of(target_.width, target_.height, stretch_);
    area_ = target_.pixels ? PixelRect{fit.x, fit.y, fit.w, fit.h} : PixelRect{};
    scaleX_ = fit.scaleX();
    scaleY_ = fit.scaleY();
}

void SoftwareRenderer::start() {
    fit();
    clip_ = area_;
    drawn_.clear();
    pixels_ = 0;
}

void SoftwareRenderer::beginFrame() {
    start();
    whole_ = true;
    holding_ = false;
    held_.clear();
    // The bars too: nothing is ever drawn there.
    if (target_.pixels) fillRect({0, 0, target_.width, target_.height}, kBlack, false);
}

void SoftwareRenderer::beginKeptFrame() {
    start();
    whole_ = false;
    holding_ = false;
    held_.clear();
}

PixelRect SoftwareRenderer::pixelsOf(const Rect& area) const {
    const int ax = area_.x, ay = area_.y;
    int x0 = ax + static_cast<int>(std::floor(area.origin.x * scaleX_));
    int x1 = ax + static_cast<int>(std::ceil(area.maxX() * scaleX_));
    int y0 = ay + static_cast<int>(std::floor((kDesignH - area.maxY()) * scaleY_));
    int y1 = ay + static_cast<int>(std::ceil((kDesignH - area.origin.y) * scaleY_));
    x0 = std::clamp(x0, ax, ax + area_.w);
    x1 = std::clamp(x1, ax, ax + area_.w);
    y0 = std::clamp(y0, ay, ay + area_.h);
    y1 = std::clamp(y1, ay, ay + area_.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect SoftwareRenderer::clipReach(const Rect& area) const {
    const PixelRect p = pixelsOf(area);
    if (p.w <= 0 || p.h <= 0 || scaleX_ <= 0 || scaleY_ <= 0) return area;
    const DesignFit fit{area_.x, area_.y, area_.w, area_.h};
    return fit.reachOf(p.x, p.y, p.w, p.h).united(area);
}

void SoftwareRenderer::clipTo(const Rect& area) {
    flushHeld();
    clearIfPending();
    clip_ = pixelsOf(area);
    holding_ = false;
    if (clip_.w <= 0 || clip_.h <= 0) return;
    drawn_.push_back(clip_);
    clearPending_ = target_.pixels != nullptr;
    holding_ = hidesCovered_ && target_.pixels != nullptr;
}

void SoftwareRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    fillRect(clip_, kBlack, false);
}

void SoftwareRenderer::endFrame() {
    flushHeld();
    holding_ = false;
    clearIfPending();
    if (present_) present_(drawn_, whole_);
}

void SoftwareRenderer::fillRect(const PixelRect& r, uint32_t colour, bool blend) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = target_.pixels + static_cast<ptrdiff_t>(y) * target_.pitch;
        if (y + kRowsAhead < r.y + r.h) prefetchRow<1>(row + kRowsAhead * target_.pitch + r.x, r.w);
        if (!blend) {
            fillRow(row + r.x, colour, r.w);
        } else {
            for (int x = r.x; x < r.x + r.w; ++x) row[x] = over(row[x], colour);
        }
    }
    pixels_ += static_cast<long>(r.w) * r.h;
}

bool SoftwareRenderer::quadSignature(const Texture* texture, const Vertex* v, Blend blend, uint64_t& signature) const {
    int tw = 0, th = 0;
    if (texture && texture->loaded()) {
        // Not decoded yet (never drawn, or off the screen for a while), its
        // texels are taken by the size the file gives: once decoded, a picture
        // of another size, or none, folds differently.
        tw = texture->width();
        th = texture->height();
        if (texture->decoded()) {
            const auto* picture = static_cast<const SoftwarePicture*>(texture->handle());
            if (!picture || picture->width <= 0 || picture->height <= 0) {
                mixInto(signature, 1);  // drawn as nothing
                return true;
            }
            tw = picture->width;
            th = picture->height;
        }
        if (tw <= 0 || th <= 0) return false;
    }
    // A new window size or place of the design area changes every quad's pixels.
    mixInto(signature, (uint64_t(uint32_t(area_.x)) << 32) | uint32_t(area_.y));
    mixInto(signature, (uint64_t(uint32_t(area_.w)) << 32) | uint32_t(area_.h));
    Placed p;
    const Color4B c = v[0].color;
    // Pixels outside the design area are never drawn.
    const int x0 = std::max(0, area_.x), x1 = area_.x + area_.w, y0 = std::max(0, area_.y), y1 = area_.y + area_.h;
    if (c.a == 0 || !place(v, area_, scaleX_, scaleY_, p) || p.px1 <= x0 || p.px0 >= x1 || p.py1 <= y0 ||
        p.py0 >= y1) {
        mixInto(signature, 2);  // nothing on the screen
        return true;
    }
    const int cx0 = std::max(p.px0, x0), cx1 = std::min(p.px1, x1);
    const int cy0 = std::max(p.py0, y0), cy1 = std::min(p.py1, y1);
    mixInto(signature, (uint64_t(uint32_t(cx0)) << 32) | uint32_t(cx1));
    mixInto(signature, (uint64_t(uint32_t(cy0)) << 32) | uint32_t(cy1));
    mixInto(signature, (uint64_t(c.r) << 24) | (uint64_t(c.g) << 16) | (uint64_t(c.b) << 8) | c.a);
    mixInto(signature, static_cast<uint64_t>(blend) + 3);
    if (tw == 0) return true;
    mixInto(signature, (uint64_t(uint32_t(tw)) << 32) | uint32_t(th));
    // The texel each pixel takes, by the same sums drawQuad does.
    const float du = (p.ur - p.ul) / (p.xr - p.xl), dv = (p.vb - p.vt) / (p.yb - p.yt);
    uint64_t cols = 0, rows = 0;
    for (int x = cx0; x < cx1; ++x) cols = cols * 0x100000001B3ull + static_cast<uint32_t>(texelAt(p.ul, du, p.xl, x, tw));
    for (int y = cy0; y < cy1; ++y) rows = rows * 0x100000001B3ull + static_cast<uint32_t>(texelAt(p.vt, dv, p.yt, y, th));
    mixInto(signature, cols);
    mixInto(signature, rows);
    return true;
}

void SoftwareRenderer::drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) {
    if (!vertices || quadCount <= 0 || !target_.pixels || clip_.w <= 0 || clip_.h <= 0) return;
    const SoftwarePicture* picture = nullptr;
    if (texture && texture->loaded()) {
        picture = static_cast<const SoftwarePicture*>(texture->handle());
        // A picture that cannot be decoded is drawn as nothing, not as a plain quad.
        if (!picture || picture->width <= 0 || picture->height <= 0) return;
    }
    for (int q = 0; q < quadCount; ++q) {
        const Vertex* v = vertices + 4 * q;
        const Color4B c = v[0].color;
        Placed p;
        if (c.a == 0 || !place(v, area_, scaleX_, scaleY_, p)) continue;
        if (p.px1 <= clip_.x || p.px0 >= clip_.x + clip_.w || p.py1 <= clip_.y || p.py0 >= clip_.y + clip_.h) continue;
        if (holding_) {
            held_.push_back({picture, p, c, blend});
        } else {
            drawQuad(picture, p, c, blend, false);
        }
    }
}

bool SoftwareRenderer::hidesClip(const Held& h) const {
    const Placed& p = h.at;
    const Color4B c = h.colour;
    if (h.blend != Blend::Alpha || c.a != 255) return false;
    if (p.px0 > clip_.x || p.px1 < clip_.x + clip_.w || p.py0 > clip_.y || p.py1 < clip_.y + clip_.h) return false;
    const SoftwarePicture* picture = h.picture;
    if (!picture || picture->opaque) return true;
    const int tw = picture->width, th = picture->height;
    if (picture->opaqueRun.size() != static_cast<size_t>(th)) return false;
    // The texels the clip's pixels take lie in the box between those its
    // corners take: the columns and rows only rise or only fall across a quad.
    const float du = (p.ur - p.ul) / (p.xr - p.xl), dv = (p.vb - p.vt) / (p.yb - p.yt);
    const int ca = texelAt(p.ul, du, p.xl, clip_.x, tw), cb = texelAt(p.ul, du, p.xl, clip_.x + clip_.w - 1, tw);
    const int ra = texelAt(p.vt, dv, p.yt, clip_.y, th), rb = texelAt(p.vt, dv, p.yt, clip_.y + clip_.h - 1, th);
    const int c0 = std::min(ca, cb), c1 = std::max(ca, cb);
    for (int r = std::min(ra, rb), last = std::max(ra, rb); r <= last; ++r) {
        const SoftwarePicture::Span& run = picture->opaqueRun[static_cast<size_t>(r)];
        if (c0 < run.first || c1 >= run.end) return false;
    }
    return true;
}

void SoftwareRenderer::flushHeld() {
    if (held_.empty()) return;
    // Whatever lies under the last quad that hides the whole clip cannot
    // show: drawing starts from that quad, over no clear.
    size_t from = 0;
    bool hides = false;
    for (size_t i = held_.size(); i-- > 0;) {
        if (hidesClip(held_[i])) {
            from = i;
            hides = true;
            break;
        }
    }
    if (hides) clearPending_ = false;
    for (size_t i = from; i < held_.size(); ++i) {
        const Held& h = held_[i];
        drawQuad(h.picture, h.at, h.colour, h.blend, hides && i == from);
    }
    held_.clear();
}

void SoftwareRenderer::drawQuad(const SoftwarePicture* picture, const Placed& p, Color4B c, Blend blend, bool hides) {
    const float xl = p.xl, ul = p.ul, yt = p.yt, vt = p.vt;
    const int px0 = p.px0, px1 = p.px1, py0 = p.py0, py1 = p.py1;
    const int cx0 = std::max(px0, clip_.x), cx1 = std::min(px1, clip_.x + clip_.w);
    const int cy0 = std::max(py0, clip_.y), cy1 = std::min(py1, clip_.y + clip_.h);
    if (cx0 >= cx1 || cy0 >= cy1) return;

    // Over a cleared area the first picture that covers it all can be copied:
    // a premultiplied texel over black is the texel itself, made opaque.
    bool overBlack = false;
    if (clearPending_) {
        const bool covers = cx0 == clip_.x && cy0 == clip_.y && cx1 == clip_.x + clip_.w && cy1 == clip_.y + clip_.h;
        const bool untinted = blend == Blend::Alpha && c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
        if (covers && (untinted || (!picture && blend == Blend::Alpha && c.a == 255))) {
            clearPending_ = false;
            overBlack = picture != nullptr;
        } else {
            clearIfPending();
        }
    }
    pixels_ += static_cast<long>(cx1 - cx0) * (cy1 - cy0);
    if (!picture) {
        const uint32_t colour =
            scale((0xFFu << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b, c.a);
        const PixelRect r{cx0, cy0, cx1 - cx0, cy1 - cy0};
        if (blend == Blend::Additive) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                uint32_t* row = target_.pixels + static_cast<ptrdiff_t>(y) * target_.pitch;
                for (int x = r.x; x < r.x + r.w; ++x) row[x] = add(row[x], colour);
            }
        } else {
            fillRect(r, colour, c.a != 255);
            pixels_ -= static_cast<long>(r.w) * r.h;
        }
        return;
    }

    // Texel columns and rows from the whole quad: the same pixel always takes the same texel.
    const int tw = picture->width, th = picture->height;
    const float du = (p.ur - ul) / (p.xr - xl), dv = (p.vb - vt) / (p.yb - yt);
    columns_.resize(static_cast<size_t>(cx1 - cx0));
    for (int x = cx0; x < cx1; ++x) columns_[static_cast<size_t>(x - cx0)] = texelAt(ul, du, xl, x, tw);
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255;
    const bool full = plain && c.a == 255;
    const int* cols = columns_.data();
    const int n = cx1 - cx0;
    const bool rising = cols[n - 1] >= cols[0];
    Steps steps = rising ? Steps::Rising : Steps::Falling;
    if (rising && n > 1 && cols[n - 1] - cols[0] >= 3 * (n - 1) / 2) steps = Steps::EveryOther;
    // Where a row of the picture is all transparent at its ends, nothing
    // there changes a pixel but a copy over a cleared area: the ends are not read.
    const bool skim = !picture->opaque && !overBlack && !hides &&
                      picture->rowFirst.size() == static_cast<size_t>(th) &&
                      picture->rowEnd.size() == static_cast<size_t>(th);
    // Every texel it takes opaque, or over black, a picture's texels are copied.
    const bool copies = picture->opaque || overBlack || hides;
    // Scaled down a little (a window just under the design size), the columns
    // are long runs of texels side by side (falling, mirrored), skipping one
    // now and then: each run is copied or blended whole, without looking
    // texels up one by one.
    runs_.clear();
    if (full && blend == Blend::Alpha) {
        const int step = rising ? 1 : -1;
        for (int i = 0; i < n;) {
            int j = i + 1;
            while (j < n && cols[j] == cols[j - 1] + step) ++j;
            runs_.push_back({i, j - i});
            i = j;
        }
        if (static_cast<int>(runs_.size()) * kShortestRun > n) runs_.clear();
    }
    const int lowCol = std::min(cols[0], cols[n - 1]), colSpan = std::abs(cols[n - 1] - cols[0]) + 1;
    for (int y = cy0; y < cy1; ++y) {
        if (y + kRowsAhead < cy1) {
            const int ahead = texelAt(vt, dv, yt, y + kRowsAhead, th);
            prefetchRow<0>(picture->texels.data() + static_cast<ptrdiff_t>(ahead) * tw + lowCol, colSpan);
            prefetchRow<1>(target_.pixels + static_cast<ptrdiff_t>(y + kRowsAhead) * target_.pitch + cx0, n);
        }
        const int ty = texelAt(vt, dv, yt, y, th);
        const uint32_t* src = picture->texels.data() + static_cast<ptrdiff_t>(ty) * tw;
        uint32_t* row = target_.pixels + static_cast<ptrdiff_t>(y) * target_.pitch + cx0;
        int i0 = 0, i1 = n;
        if (skim) {
            const int f = picture->rowFirst[static_cast<size_t>(ty)], e = picture->rowEnd[static_cast<size_t>(ty)];
            if (f >= e) continue;
            // The columns only rise (or, mirrored, only fall) across the quad.
            if (rising) {
                i0 = static_cast<int>(std::lower_bound(cols, cols + n, f) - cols);
                i1 = static_cast<int>(std::lower_bound(cols, cols + n, e) - cols);
            } else {
                i0 = static_cast<int>(std::partition_point(cols, cols + n, [e](int t) { return t >= e; }) - cols);
                i1 = static_cast<int>(std::partition_point(cols, cols + n, [f](int t) { return t >= f; }) - cols);
            }
            if (i0 >= i1) continue;
        }
        uint32_t* dst = row + i0;
        const int* col = cols + i0;
        const int m = i1 - i0;
        if (blend == Blend::Additive && plain) {
            fadedRow<true>(steps, dst, src, col, m, tw, c.a);
        } else if (blend == Blend::Additive) {
            for (int i = 0; i < m; ++i) {
                const uint32_t t = tint(src[col[i]], c.a, c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255);
                dst[i] = add(dst[i], t);
            }
        } else if (!runs_.empty() && copies) {
            for (const Run& r : runs_) {
                const uint32_t* from = src + cols[r.first];
                if (rising) std::copy(from, from + r.count, row + r.first);
                else copyFalling(row + r.first, from, r.count);
            }
            if (overBlack && !picture->opaque) {
                for (int i = 0; i < n; ++i) row[i] |= 0xFF000000u;
            }
        } else if (!runs_.empty()) {
            for (const Run& r : runs_) {
                const int a = std::max(r.first, i0), b = std::min(r.first + r.count, i1);
                if (a >= b) continue;
                if (rising) overRun(row + a, src + cols[a], b - a);
                else overFalling(row + a, src + cols[a], b - a);
            }
        } else if (full && copies) {
            if (steps == Steps::Rising) copyRow<Steps::Rising>(row, src, cols, n, tw);
            else if (steps == Steps::Falling) copyRow<Steps::Falling>(row, src, cols, n, tw);
            else copyRow<Steps::EveryOther>(row, src, cols, n, tw);
            if (overBlack && !picture->opaque) {
                for (int i = 0; i < n; ++i) row[i] |= 0xFF000000u;
            }
        } else if (full) {
            if (steps == Steps::Rising) overRow<Steps::Rising>(dst, src, col, m, tw);
            else if (steps == Steps::Falling) overRow<Steps::Falling>(dst, src, col, m, tw);
            else overRow<Steps::EveryOther>(dst, src, col, m, tw);
        } else if (plain) {
            fadedRow<false>(steps, dst, src, col, m, tw, c.a);
        } else {
            const uint32_t fr = c.r * c.a / 255, fg = c.g * c.a / 255, fb = c.b * c.a / 255;
            for (int i = 0; i < m; ++i) {
                const uint32_t t = tint(src[col[i]], c.a, fr, fg, fb);
                if (t >> 24) dst[i] = over(dst[i], t);
            }
        }
    }
}

}  // namespace engine
