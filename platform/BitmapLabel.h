// Text drawn from a bitmap font in the BMFont text format (a .fnt file and its
// page pictures). Text may change at any time; "\n" breaks lines.
#pragma once
#include "platform/Node.h"

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;
class TextureCache;

struct BitmapFont {
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
    };
    int lineHeight = 0;
    int base = 0;
    BitmapFont() = default;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;
    ~BitmapFont();
    std::vector<Texture*> pages;  // retained: the cache may drop what only it holds
    std::unordered_map<int, Glyph> glyphs;
    std::unordered_map<long long, int> kerning;  // (first << 32 | second) -> amount
    bool valid = false;

    const Glyph* glyph(int ch) const;
    int kern(int first, int second) const;
    // Builds the per-byte tables that glyph() and kern() read first: a text is
    // measured again every time it changes, and the score changes with every
    // food eaten. parseBitmapFont calls it; call it again after changing
    // `glyphs` or `kerning`.
    void index();

private:
    std::array<const Glyph*, 256> byByte_{};
    std::bitset<256> kernsAfter_;  // bytes that start a kerning pair
    bool indexed_ = false;
};

// Parses BMFont text; pages are looked up relative to the .fnt file's folder.
// A damaged file gives an invalid font, which draws nothing.
std::shared_ptr<BitmapFont> parseBitmapFont(const std::string& text, const std::string& fontName,
                                            TextureCache& textures);

class FontCache {
public:
    explicit FontCache(TextureCache& textures) : textures_(textures) {}
    // Loaded on first use; a missing or damaged font is reported once and draws nothing.
    std::shared_ptr<BitmapFont> get(const std::string& fontName);
    // Gives `fontName` the glyphs of a font read by another cache, its pages
    // taken from this cache's textures: a runtime built many times in one
    // process reads its font once.
    void put(const std::string& fontName, const BitmapFont& like);

private:
    TextureCache& textures_;
    std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts_;
};

enum class TextAlignment { Left, Center, Right };

class BitmapLabel : public Node {
public:
    static BitmapLabel* create(const std::string& text, const std::string& fontFile,
                               TextAlignment alignment = TextAlignment::Center);
    void setString(std::string_view text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment a);

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "BitmapLabel"; }
    void describe(JsonWriter& json) const override;

private:
    struct Quad {
        float x, y, w, h;  // local points, origin bottom left
        float u0, v0, u1, v1;
        int page;
    };
    // Measures the text and sets the size at once; the quads wait until the
    // text is drawn, which a headless run never does.
    void layout();
    void buildQuads();
    std::string text_;
    std::string fontFile_;
    std::shared_ptr<BitmapFont> font_;
    TextAlignment alignment_ = TextAlignment::Center;
    std::vector<Quad> quads_;
    float width_ = 0;  // the widest line, as measured
    bool quadsStale_ = true;
};

}  // namespace engine
