// Renders the game's bitmap font, font/geek.fnt (AngelCode BMFont text format)
// with its page font/geek.png. Glyphs are white so that labels can be tinted by
// multiplying, and carry a dark outline so they read on any background.
#include "Generators.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kEmPixels = 56;
// Glyphs are drawn a little narrower than the face: the screens set labels at
// fixed places and scales, and at full width longer captions run into their
// neighbours and past their panels.
constexpr double kWidthScale = 0.82;
// Outline radius in 26.6 fixed point: 3.5 px, still a clear line at label scale 0.45.
constexpr FT_Fixed kOutline26_6 = 224;
// Since 224 / 64 = 3.5, this whole-pixel value is 4; it is added above and below the line and
// reported as the outline width in the .fnt file.
constexpr int kOutlinePixels = 4;  // kOutline26_6 rounded up, for line metrics
// Gap in pixels kept between packed glyphs and along the page edges, so that filtered sampling at
// one glyph's border does not pick up its neighbour.
constexpr int kSpacing = 2;
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr uint8_t kOutlineRgb[3] = {22, 16, 32};

// An 8-bit coverage bitmap with its placement relative to the pen and baseline. The fill and
// outline of a character have different boxes, so each carries its own offsets.
struct Coverage {
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> alpha;
    // Reads outside the bitmap give 0, which lets compose walk the union of two boxes without
    // clipping either one.
    uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= rows) return 0;
        return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// A finished character: metrics, straight-alpha pixels and page position. left and top are
// measured from the pen and baseline, with top counted upwards. A blank character such as the
// space keeps zero size and empty rgba but still has an advance.
struct Glyph {
    int code = 0;
    int left = 0, top = 0, width = 0, height = 0;
    int advance = 0;
    std::vector<uint8_t> rgba;
    int x = 0, y = 0;  // place on the page
};

// Owns the FreeType handles. The null checks let generateFont return at any stage of the setup,
// and the library goes last because the stroker and face were created from it.
struct FtFace {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    ~FtFace() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

// Always returns false, so callers can report and leave in one statement.
bool fail(const std::string& what) {
    std::fprintf(stderr, "nomvale-content: font: %s\n", what.c_str());
    return false;
}

// Rasterises (and consumes) a glyph image.
bool rasterise(FT_Glyph glyph, Coverage& out) {
    // The final 1 makes FreeType destroy the source image once the bitmap has replaced it. On
    // failure the source survives, hence the explicit release in the error branch. Either way the
    // caller's pointer must not be used again.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    const auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    out.left = bg->left;
    out.top = bg->top;
    out.width = static_cast<int>(bg->bitmap.width);
    out.rows = static_cast<int>(bg->bitmap.rows);
    out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.rows), 0);
    for (int y = 0; y < out.rows; ++y) {
        // Rows are stepped by pitch, not width, because FreeType may pad them; the copy in
        // out.alpha is tightly packed.
        const unsigned char* row = bg->bitmap.buffer + static_cast<ptrdiff_t>(y) * bg->bitmap.pitch;
        std::copy(row, row + out.width, out.alpha.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    FT_Done_Glyph(glyph);
    return true;
}

// White fill laid over the dilated (stroked) shape in the outline colour.
Glyph compose(int code, const Coverage& fill, const Coverage& outline, int advance) {
    Glyph g;
    g.code = code;
    g.advance = advance;
    // Nothing to draw, as for the space: the result keeps only its code and advance, and pack and
    // the page copy pass over it.
    if (outline.width == 0 || outline.rows == 0) return g;
    // The box is the union of both bitmaps, with y pointing up, so the top is a maximum and the
    // bottom a minimum. With fill left 3, width 30 and outline left -1, width 38, the box runs
    // from -1 to 37 and is 38 wide.
    const int left = std::min(fill.width ? fill.left : outline.left, outline.left);
    const int top = std::max(fill.rows ? fill.top : outline.top, outline.top);
    const int right = std::max(fill.left + fill.width, outline.left + outline.width);
    const int bottom = std::min(fill.top - fill.rows, outline.top - outline.rows);
    g.left = left;
    g.top = top;
    g.width = right - left;
    g.height = top - bottom;
    g.rgba.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height) * 4, 0);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            // Shifts box coordinates into each bitmap. With left = -1 and fill.left = 3, box
            // column 4 is fill column 0; rows work the same way with the sign reversed, because
            // tops count upwards.
            const double fa = fill.at(x + left - fill.left, y + fill.top - top) / 255.0;
            const double oa = outline.at(x + left - outline.left, y + outline.top - top) / 255.0;
            // Source-over of the fill on the outline. The colour below is divided by this alpha to
            // stay non-premultiplied. For fa = 0.2 and oa = 1, alpha is 1 and red is 51 + 22 * 0.8
            // = 68.6, stored as 69.
            const double a = fa + oa * (1.0 - fa);
            uint8_t* p = &g.rgba[(static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c) {
                // Transparent texels keep the outline colour so filtering never brings in a light fringe.
                const double v = a > 0.0 ? (255.0 * fa + kOutlineRgb[c] * oa * (1.0 - fa)) / a : kOutlineRgb[c];
                p[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
            }
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0));
        }
    }
    return g;
}

// Shelf packing, tallest first; false when the page is too small.
bool pack(std::vector<Glyph>& glyphs, int pageW, int pageH) {
    // Sorts indices rather than glyphs, so the vector stays in character order for the .fnt file.
    // The stable sort keeps equal heights in that order too, making the layout repeatable.
    std::vector<size_t> order(glyphs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return glyphs[a].height > glyphs[b].height; });
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (size_t i : order) {
        Glyph& g = glyphs[i];
        if (g.width == 0 || g.height == 0) {
            g.x = g.y = 0;
            continue;
        }
        // Opens a new shelf when the glyph and its right-hand gap would cross the edge. On a 512
        // page with x = 470, a width of 41 needs 513, so it wraps to x = 2, below the tallest
        // glyph of the old shelf.
        if (x + g.width + kSpacing > pageW) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        if (y + g.height + kSpacing > pageH) return false;
        g.x = x;
        g.y = y;
        x += g.width + kSpacing;
        shelf = std::max(shelf, g.height);
    }
    return true;
}

// Expects w * h * 4 bytes of straight RGBA. The row stride of 0 tells libpng that the rows are
// tightly packed.
bool writePng(const fs::path& path, const std::vector<uint8_t>& rgba, int w, int h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    const int ok = png_image_write_to_file(&image, path.string().c_str(), 0, rgba.data(), 0, nullptr);
    const std::string message = image.message;
    png_image_free(&image);
    return ok ? true : fail("cannot write " + path.string() + ": " + message);
}

}  // namespace

// Builds geek.fnt and geek.png in outDir/font. Each character is loaded, stroked, rasterised and
// composed; the set is then packed, copied to one page and described in the text file. The first
// failure prints a message and returns false. The PNG is written last, so a failure there leaves
// the new .fnt on disk.
bool generateFont(const std::string& outDir) {
    const fs::path dir = fs::path(outDir) / "font";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());

    FtFace ft;
    if (FT_Init_FreeType(&ft.lib) != 0) return fail("FreeType did not start");
    if (FT_New_Face(ft.lib, kFontFile, 0, &ft.face) != 0) return fail(std::string("cannot open ") + kFontFile);
    if (FT_Set_Pixel_Sizes(ft.face, 0, kEmPixels) != 0) return fail("cannot set the pixel size");
    // A 16.16 matrix: 0.82 * 65536 rounds to 53740 for x, while y stays at 1. FreeType applies it
    // to the outline and advance of each glyph loaded afterwards, so it must be set before the
    // loop; the vertical metrics used below need no correction.
    FT_Matrix narrow{static_cast<FT_Fixed>(std::lround(kWidthScale * 0x10000)), 0, 0, 0x10000};
    FT_Set_Transform(ft.face, &narrow, nullptr);
    if (FT_Stroker_New(ft.lib, &ft.stroker) != 0) return fail("cannot make a stroker");
    FT_Stroker_Set(ft.stroker, kOutline26_6, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

    std::vector<Glyph> glyphs;
    for (int code = kFirstChar; code <= kLastChar; ++code) {
        // Embedded bitmaps are refused because the stroker works only on outlines.
        if (FT_Load_Char(ft.face, static_cast<FT_ULong>(code), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
            return fail("cannot load glyph " + std::to_string(code));
        }
        // Rounds 26.6 to the nearest pixel: 2030 (31.72 px) gives 2062 >> 6 = 32. The slot is
        // overwritten by the next load, so the value is taken now.
        const int advance = static_cast<int>((ft.face->glyph->advance.x + 32) >> 6);
        FT_Glyph fillGlyph = nullptr, strokeGlyph = nullptr;
        if (FT_Get_Glyph(ft.face->glyph, &fillGlyph) != 0) return fail("cannot copy glyph " + std::to_string(code));
        // Stroking replaces its glyph, so the fill needs a separate image.
        if (FT_Glyph_Copy(fillGlyph, &strokeGlyph) != 0) {
            FT_Done_Glyph(fillGlyph);
            return fail("cannot copy glyph " + std::to_string(code));
        }
        Coverage fill, outline;
        // The arguments 0, 1 select the outside border and destroy the source glyph. Using only
        // that border grows the shape outwards by the stroker radius.
        if (FT_Glyph_StrokeBorder(&strokeGlyph, ft.stroker, 0, 1) != 0 || !rasterise(strokeGlyph, outline) ||
            !rasterise(fillGlyph, fill)) {
            return fail("cannot render glyph " + std::to_string(code));
        }
        // A pixel of extra advance keeps neighbouring outlines off each other's fill.
        glyphs.push_back(compose(code, fill, outline, advance + 1));
    }

    struct Page {
        int w, h;
    };
    Page page{0, 0};
    // Smallest page first. A failed attempt leaves some positions set, but the next one assigns
    // them all afresh.
    for (Page p : {Page{512, 512}, Page{1024, 512}, Page{1024, 1024}}) {
        if (pack(glyphs, p.w, p.h)) {
            page = p;
            break;
        }
    }
    if (page.w == 0) return fail("glyphs do not fit one page");

    std::vector<uint8_t> pixels(static_cast<size_t>(page.w) * static_cast<size_t>(page.h) * 4, 0);
    // Gives the gaps the outline colour at zero alpha, matching the transparent texels from
    // compose, so filtering across a glyph's edge does not change its hue.
    for (size_t i = 0; i < pixels.size(); i += 4) std::copy(kOutlineRgb, kOutlineRgb + 3, pixels.begin() + static_cast<ptrdiff_t>(i));
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.height; ++y) {
            const auto src = g.rgba.begin() + static_cast<ptrdiff_t>(y) * g.width * 4;
            const size_t dst = (static_cast<size_t>(g.y + y) * static_cast<size_t>(page.w) + static_cast<size_t>(g.x)) * 4;
            // A plain overwrite is enough because pack keeps the boxes apart.
            std::copy(src, src + g.width * 4, pixels.begin() + static_cast<ptrdiff_t>(dst));
        }
    }

    const FT_Size_Metrics& m = ft.face->size->metrics;
    // Rounded up so that the tallest part is not cut: 3300 (51.56 px) becomes 52. The line height
    // is rounded to nearest instead, then given outline room on both sides.
    const int ascender = static_cast<int>((m.ascender + 63) >> 6);
    const int lineHeight = static_cast<int>((m.height + 32) >> 6) + 2 * kOutlinePixels;
    const int base = ascender + kOutlinePixels;

    // Collected before writing because the file states the count ahead of the pairs. Without
    // kerning data in the face the list stays empty and a count of 0 is written.
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(ft.face)) {
        for (int a = kFirstChar; a <= kLastChar; ++a) {
            const FT_UInt ga = FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(a));
            for (int b = kFirstChar; b <= kLastChar; ++b) {
                const FT_UInt gb = FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(b));
                FT_Vector delta{0, 0};
                if (FT_Get_Kerning(ft.face, ga, gb, FT_KERNING_DEFAULT, &delta) != 0) continue;
                // Converts 26.6 to whole pixels, so -128 becomes -2; pairs that come to 0 are left
                // out.
                const long amount = std::lround(static_cast<double>(delta.x) / 64.0);
                if (amount == 0) continue;
                kernings.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                                   " amount=" + std::to_string(amount));
            }
        }
    }

    std::ofstream fnt(dir / "geek.fnt", std::ios::trunc);
    fnt << "info face=\"" << ft.face->family_name << "\" size=" << kEmPixels
        << " bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kSpacing
        << ',' << kSpacing << " outline=" << kOutlinePixels << '\n';
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << page.w << " scaleH=" << page.h
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"geek.png\"\n";
    fnt << "chars count=" << glyphs.size() << '\n';
    // The offset converts from baseline-up to line-top-down: base 56 and top 44 give yoffset 12.
    // Blank glyphs get 0, having no pixels to place.
    for (const Glyph& g : glyphs) {
        fnt << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=" << g.left << " yoffset=" << (g.width ? base - g.top : 0) << " xadvance=" << g.advance
            << " page=0 chnl=15\n";
    }
    fnt << "kernings count=" << kernings.size() << '\n';
    for (const std::string& k : kernings) fnt << k << '\n';
    // Closing flushes the buffer, so the check after it catches a failed open, write or final
    // flush alike.
    fnt.close();
    if (!fnt) return fail("cannot write geek.fnt");

    return writePng(dir / "geek.png", pixels, page.w, page.h);
}
