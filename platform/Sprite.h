// Sprites draw a picture, or a rectangle of one; batches draw many sprites of one picture.
#pragma once
#include "platform/Node.h"

#include <string>

namespace engine {

class Texture;

class Sprite : public Node {
public:
    static Sprite* create(const std::string& picture);
    static Sprite* create(const std::string& picture, Rect rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, Rect rect);
    Sprite();
    ~Sprite() override;

    // Shows another picture (whole), keeping position, scale and the rest.
    void setTexture(Texture* texture);
    void setTexture(Texture* texture, Rect rect);
    Texture* getTexture() const { return texture_; }
    Rect getTextureRect() const { return rect_; }
    void setFlipX(bool flip) {
        if (flip != flipX_) changed();
        flipX_ = flip;
    }
    bool isFlipX() const { return flipX_; }

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "Sprite"; }
    void describe(JsonWriter& json) const override;

protected:
    Texture* texture_ = nullptr;  // retained
    Rect rect_;
    bool flipX_ = false;
};

// Children are sprites of the batch's picture. The capacity is a hint only.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& picture, int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture* texture, int capacity = 29);
    ~SpriteBatchNode() override;
    Texture* getTexture() const { return texture_; }
    const char* typeName() const override { return "SpriteBatchNode"; }
    void describe(JsonWriter& json) const override;

private:
    Texture* texture_ = nullptr;
};

}  // namespace engine
