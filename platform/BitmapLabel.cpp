/*
 * Reads BMFont text into glyph and kerning tables and uses them to measure and draw strings. A
 * font is parsed once, indexed, and then shared by the labels that ask the cache for it. A label
 * measures its text whenever it changes, but turns it into textured quads only at the next draw.
 * Measuring and quad building walk a line through the same helper, so widths and glyph positions
 * agree. A font that is not valid gives a label of size zero without quads.
 */
#include "platform/BitmapLabel.h"

#include "platform/Director.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

// Gives back the one reference held per page. Slots may be null where page ids had gaps.
BitmapFont::~BitmapFont() {
    for (Texture* t : pages) {
        if (t) t->release();
    }
}

// Once indexed, the table's answer is final for codes 0 to 255, null included; other codes go to
// the map.
const BitmapFont::Glyph* BitmapFont::glyph(int ch) const {
    if (indexed_ && ch >= 0 && ch < 256) return byByte_[static_cast<size_t>(ch)];
    auto it = glyphs.find(ch);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kern(int first, int second) const {
    // A clear bit means no pair starts with this code, which saves the hash lookup for most
    // letters of a typical text.
    if (indexed_ && first >= 0 && first < 256 && !kernsAfter_[static_cast<size_t>(first)]) return 0;
    // The second code goes through unsigned so that a negative one cannot spread its sign bits
    // over the first code in the upper half.
    auto it = kerning.find((static_cast<long long>(first) << 32) | static_cast<unsigned>(second));
    return it == kerning.end() ? 0 : it->second;
}

// The table points into `glyphs`, so removing or replacing glyphs leaves it stale until this runs
// again. Both tables are cleared first, so entries of an earlier run do not survive.
void BitmapFont::index() {
    byByte_.fill(nullptr);
    kernsAfter_.reset();
    // Elements of an unordered map keep their place when it grows.
    for (const auto& [ch, g] : glyphs) {
        if (ch >= 0 && ch < 256) byByte_[static_cast<size_t>(ch)] = &g;
    }
    for (const auto& pair : kerning) {
        const long long first = pair.first >> 32;
        // A first code outside a byte is never looked up through the table.
        if (first >= 0 && first < 256) kernsAfter_.set(static_cast<size_t>(first));
    }
    indexed_ = true;
}

namespace {

// key=value pairs of one line; values may be quoted.
std::unordered_map<std::string, std::string> fields(const std::string& line) {
    // The search starts at the first space, which skips the tag: `page id=0 file="a b.png"` gives
    // id as 0 and file as a b.png. A repeated key keeps its last value.
    std::unordered_map<std::string, std::string> out;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t j = eq + 1;
        std::string value;
        if (j < line.size() && line[j] == '"') {
            const size_t close = line.find('"', j + 1);
            // A quote that is never closed takes the rest of the line as its value.
            value = line.substr(j + 1, close == std::string::npos ? std::string::npos : close - j - 1);
            j = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t sp = line.find(' ', j);
            value = line.substr(j, sp == std::string::npos ? std::string::npos : sp - j);
            j = sp == std::string::npos ? line.size() : sp;
        }
        out[key] = value;
        i = j;
    }
    return out;
}

// A missing key, text without a leading number and a number too large for int all give 0, so a
// damaged field never throws out of the parser.
int toInt(const std::unordered_map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    if (it == f.end()) return 0;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return 0;
    }
}

}  // namespace

std::shared_ptr<BitmapFont> parseBitmapFont(const std::string& text, const std::string& fontName,
                                            TextureCache& textures) {
    auto font = std::make_shared<BitmapFont>();
    const size_t slash = fontName.rfind('/');
    // Keeps the trailing slash: "fonts/a.fnt" gives "fonts/", and a name without a slash gives an
    // empty prefix.
    const std::string folder = slash == std::string::npos ? "" : fontName.substr(0, slash + 1);
    std::istringstream in(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(in, line)) {
        // Files with Windows line ends leave a carriage return here, which would otherwise stick
        // to the last value of the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const auto f = fields(line);
        if (tag == "common") {
            font->lineHeight = toInt(f, "lineHeight");
            font->base = toInt(f, "base");
            sawCommon = true;
        } else if (tag == "page") {
            const int id = toInt(f, "id");
            auto file = f.find("file");
            // Bounds the id before it sizes the vector: a damaged file can ask for 65 slots at
            // most.
            if (id < 0 || id > 64 || file == f.end()) continue;
            if (static_cast<int>(font->pages.size()) <= id) font->pages.resize(id + 1, nullptr);
            Texture* page = textures.get(folder + file->second);
            page->retain();
            // The new page is retained before the old one is released, so a repeated page line
            // naming the same texture cannot drop its last reference in between.
            if (font->pages[id]) font->pages[id]->release();
            font->pages[id] = page;
        } else if (tag == "char") {
            BitmapFont::Glyph g;
            g.x = toInt(f, "x");
            g.y = toInt(f, "y");
            g.width = toInt(f, "width");
            g.height = toInt(f, "height");
            g.xoffset = toInt(f, "xoffset");
            g.yoffset = toInt(f, "yoffset");
            g.xadvance = toInt(f, "xadvance");
            g.page = toInt(f, "page");
            font->glyphs[toInt(f, "id")] = g;
        } else if (tag == "kerning") {
            const long long key = (static_cast<long long>(toInt(f, "first")) << 32) |
                                  static_cast<unsigned>(toInt(f, "second"));
            font->kerning[key] = toInt(f, "amount");
        }
    }
    // Pages need only be listed here; whether their pictures loaded is checked when quads are
    // built.
    font->valid = sawCommon && font->lineHeight > 0 && !font->glyphs.empty() && !font->pages.empty();
    font->index();
    return font;
}

std::shared_ptr<BitmapFont> FontCache::get(const std::string& fontName) {
    if (auto it = fonts_.find(fontName); it != fonts_.end()) return it->second;
    std::ifstream in(textures_.fullPath(fontName), std::ios::binary);
    std::shared_ptr<BitmapFont> font;
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        font = parseBitmapFont(ss.str(), fontName, textures_);
    }
    // A damaged font keeps what was parsed, and a missing file gets an empty font, so callers
    // receive an object either way. It is cached like a good one, which is why the warning comes
    // once per name.
    if (!font || !font->valid) {
        NV_LOG_WARN("font \"%s\" is missing or damaged; its texts are drawn as nothing", fontName.c_str());
        if (!font) font = std::make_shared<BitmapFont>();
    }
    fonts_[fontName] = font;
    return font;
}

void FontCache::put(const std::string& fontName, const BitmapFont& like) {
    auto font = std::make_shared<BitmapFont>();
    font->lineHeight = like.lineHeight;
    font->base = like.base;
    font->glyphs = like.glyphs;
    font->kerning = like.kerning;
    for (const Texture* page : like.pages) {
        Texture* mine = page ? textures_.get(page->name()) : nullptr;
        if (mine) mine->retain();
        // Null pages are pushed too, because glyphs refer to pages by position.
        font->pages.push_back(mine);
    }
    font->valid = like.valid;
    // The copied glyphs live at new addresses, so the table is built afresh instead of being taken
    // from `like`.
    font->index();
    fonts_[fontName] = font;
}

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fontFile, TextAlignment alignment) {
    auto* l = new BitmapLabel();
    l->anchor_ = {0.5f, 0.5f};
    l->cascadeOpacity_ = true;
    l->fontFile_ = fontFile;
    l->alignment_ = alignment;
    // Without a Director the font stays null, and layout() then gives the label size zero.
    if (Director* d = Director::get()) l->font_ = d->fonts().get(fontFile);
    l->text_ = text;
    l->layout();
    l->autorelease();
    return l;
}

void BitmapLabel::setString(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    layout();
}

void BitmapLabel::setAlignment(TextAlignment a) {
    alignment_ = a;
    // The size does not depend on alignment; this call serves to mark the quads stale.
    layout();
}

namespace {
// Walks the glyphs of one line as the pen sets them: visit(glyph, pen) for
// every glyph found, and returns the pen at the end of the line.
template <class Visit>
float setLine(const BitmapFont& f, std::string_view line, Visit visit) {
    float pen = 0;
    int prev = -1;
    // Reading bytes as unsigned keeps codes above 127 positive, so they hit the table. A
    // multi-byte UTF-8 character is looked up byte by byte.
    for (unsigned char uc : line) {
        const int ch = uc;
        const BitmapFont::Glyph* g = f.glyph(ch);
        if (!g) g = f.glyph('?');
        if (!g) continue;
        // With an advance of 10 and a kerning of -2, the second glyph is set at 8. A byte skipped
        // for want of a glyph leaves `prev` alone, so its neighbours kern with each other.
        if (prev >= 0) pen += static_cast<float>(f.kern(prev, ch));
        visit(*g, pen);
        pen += static_cast<float>(g->xadvance);
        prev = ch;
    }
    return pen;
}

// Calls each(line, index) for every line of the text.
template <class Each>
void forEachLine(std::string_view text, Each each) {
    // Empty text still counts as one line, and "a\n" as two, so an empty label with a valid font
    // is one line high.
    size_t index = 0;
    for (size_t start = 0;; ++index) {
        const size_t end = text.find('\n', start);
        each(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), index);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}
}  // namespace

void BitmapLabel::layout() {
    quads_.clear();
    quadsStale_ = true;
    if (!font_ || !font_->valid) {
        width_ = 0;
        setSize({});
        changed();
        return;
    }
    const BitmapFont& f = *font_;
    size_t lines = 0;
    float maxWidth = 0;
    forEachLine(text_, [&](std::string_view line, size_t) {
        ++lines;
        maxWidth = std::max(maxWidth, setLine(f, line, [](const BitmapFont::Glyph&, float) {}));
    });
    width_ = maxWidth;
    setSize({maxWidth, static_cast<float>(lines * f.lineHeight)});
    changed();
}

void BitmapLabel::buildQuads() {
    // Cleared before the font check, so a label with a bad font does not come back here on each
    // draw.
    quadsStale_ = false;
    quads_.clear();
    if (!font_ || !font_->valid) return;
    const BitmapFont& f = *font_;
    size_t lines = 0;
    // Lines are counted first because y grows upwards: with two lines of height 20 the first has
    // its top at 40, the second at 20.
    forEachLine(text_, [&lines](std::string_view, size_t) { ++lines; });
    const float total = static_cast<float>(lines * f.lineHeight);
    forEachLine(text_, [&](std::string_view line, size_t li) {
        const size_t first = quads_.size();
        const float top = total - static_cast<float>(li * f.lineHeight);
        const float pen = setLine(f, line, [&](const BitmapFont::Glyph& g, float at) {
            // A glyph without area, such as a space, or without a loaded page gets no quad, yet
            // the pen still moves past it in setLine(). This also keeps the divisions below to
            // loaded pictures.
            if (g.width <= 0 || g.height <= 0 || g.page < 0 || g.page >= static_cast<int>(f.pages.size()) ||
                !f.pages[g.page] || !f.pages[g.page]->loaded())
                return;
            const Texture* page = f.pages[g.page];
            const float tw = static_cast<float>(page->width()), th = static_cast<float>(page->height());
            // The font's yoffset runs down from the line top, while a quad's y is its bottom edge:
            // top 40, yoffset 5 and height 12 give 23.
            quads_.push_back({at + static_cast<float>(g.xoffset), top - static_cast<float>(g.yoffset + g.height),
                              static_cast<float>(g.width), static_cast<float>(g.height), g.x / tw, g.y / th,
                              (g.x + g.width) / tw, (g.y + g.height) / th, g.page});
        });
        if (alignment_ == TextAlignment::Left) return;
        float shift = width_ - pen;
        if (alignment_ == TextAlignment::Center) shift /= 2;
        for (size_t q = first; q < quads_.size(); ++q) quads_[q].x += shift;
    });
}

void BitmapLabel::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (quadsStale_) buildQuads();
    if (opacity == 0 || quads_.empty()) return;
    const Color4B c{color_.r, color_.g, color_.b, opacity};
    for (const Quad& q : quads_) {
        // Each corner is transformed on its own, so rotated or skewed labels keep their shape.
        const Vec2 bl = world.apply({q.x, q.y}), br = world.apply({q.x + q.w, q.y}),
                   tl = world.apply({q.x, q.y + q.h}), tr = world.apply({q.x + q.w, q.y + q.h});
        // Texture rows count from the top of the picture, so the bottom corners take v1 and the
        // top ones v0.
        const Vertex v[4] = {{bl.x, bl.y, q.u0, q.v1, c},
                             {br.x, br.y, q.u1, q.v1, c},
                             {tl.x, tl.y, q.u0, q.v0, c},
                             {tr.x, tr.y, q.u1, q.v0, c}};
        renderer.drawQuads(font_->pages[q.page], v, 1, Blend::Alpha);
    }
}

void BitmapLabel::describe(JsonWriter& json) const {
    Node::describe(json);
    json.field("text", text_);
    json.key("color").beginArray().value(color_.r).value(color_.g).value(color_.b).endArray();
}

}  // namespace engine
