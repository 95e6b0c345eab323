// Text drawn from a bitmap font in the BMFont text format (a .fnt file and its
// page pictures). Text may change at any time; "\n" breaks lines.
#pragma once
#include "platform/Node.h"

#include <memory>
#include <string>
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

private:
    TextureCache& textures_;
    std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts_;
};

enum class TextAlignment { Left, Center, Right };

class BitmapLabel : public Node {
public:
    static BitmapLabel* create(const std::string& text, const std::string& fontFile,
                               TextAlignment alignment = TextAlignment::Center);
    void setString(const std::string& text);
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
    void layout();
    std::string text_;
    std::string fontFile_;
    std::shared_ptr<BitmapFont> font_;
    TextAlignment alignment_ = TextAlignment::Center;
    std::vector<Quad> quads_;
};

}  // namespace engine
