/*
 * Turns a rectangle of a texture into one alpha-blended quad, and holds counted references on the
 * textures that nodes use. Creation by picture name looks the texture up through the Director and
 * goes on even when that yields null, so a node may have no texture. Sprite creation ends in the
 * two-argument setTexture, which stores what draw later reads.
 */
#include "platform/Sprite.h"

#include "platform/Director.h"
#include "platform/Json.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

namespace engine {

namespace {
Texture* textureNamed(const std::string& picture) {
    Director* d = Director::get();
    return d ? d->textures().get(picture) : nullptr;
}
}  // namespace

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

Sprite* Sprite::create(const std::string& picture) { return createWithTexture(textureNamed(picture)); }

Sprite* Sprite::create(const std::string& picture, Rect rect) {
    return createWithTexture(textureNamed(picture), rect);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    s->setTexture(texture);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rect) {
    auto* s = new Sprite();
    s->setTexture(texture, rect);
    s->autorelease();
    return s;
}

void Sprite::setTexture(Texture* texture) {
    const Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                               : Rect();
    setTexture(texture, whole);
}

// Retains the new texture before releasing the old: when both are the same object, releasing first
// could free it. The comparison must come before the assignments, or no change would ever be seen.
// The size is reset to the rectangle's, so a caller wanting another size sets it afterwards.
void Sprite::setTexture(Texture* texture, Rect rect) {
    if (texture) texture->retain();
    if (texture_) texture_->release();
    if (texture != texture_ || !(rect == rect_)) changed();
    texture_ = texture;
    rect_ = rect;
    setSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!texture_ || !texture_->loaded() || opacity == 0) return;
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    float u0 = rect_.origin.x / tw, u1 = (rect_.origin.x + rect_.size.width) / tw;
    // Rectangles count from the picture's top while node y grows upwards, so v0 goes to the top
    // corners. In a 100x50 texture, a rectangle at (20, 10) sized 30x20 gives u 0.2 to 0.5 and v
    // 0.2 to 0.6.
    const float v0 = rect_.origin.y / th, v1 = (rect_.origin.y + rect_.size.height) / th;
    // Mirrors the texels only; the corners stay put.
    if (flipX_) std::swap(u0, u1);
    const Color4B c{color_.r, color_.g, color_.b, opacity};
    const float w = size_.width, h = size_.height;
    const Vec2 bl = world.apply({0, 0}), br = world.apply({w, 0}), tl = world.apply({0, h}), tr = world.apply({w, h});
    const Vertex v[4] = {{bl.x, bl.y, u0, v1, c}, {br.x, br.y, u1, v1, c}, {tl.x, tl.y, u0, v0, c}, {tr.x, tr.y, u1, v0, c}};
    renderer.drawQuads(texture_, v, 1, Blend::Alpha);
}

void Sprite::describe(JsonWriter& json) const {
    Node::describe(json);
    json.field("picture", texture_ ? texture_->name() : std::string());
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& picture, int capacity) {
    return createWithTexture(textureNamed(picture), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, int capacity) {
    auto* b = new SpriteBatchNode();
    // Balanced by the release in the destructor.
    if (texture) texture->retain();
    b->texture_ = texture;
    (void)capacity;  // a starting size only: batches grow as needed
    b->autorelease();
    return b;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

void SpriteBatchNode::describe(JsonWriter& json) const {
    Node::describe(json);
    json.field("picture", texture_ ? texture_->name() : std::string());
}

}  // namespace engine
