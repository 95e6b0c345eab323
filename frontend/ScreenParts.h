// The small steps the home scene's screens are built from: a picture, a label,
// a menu or a button placed on a parent, and the dimmed layer a dialog stands on.
#pragma once
#include "platform/BitmapLabel.h"
#include "platform/Geometry.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"

#include <functional>
#include <string>
#include <utility>

namespace screen {

inline engine::Sprite* addPicture(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z) {
    engine::Sprite* s = engine::Sprite::create(picture);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

inline engine::BitmapLabel* addLabel(engine::Node* parent, const std::string& text, engine::Vec2 at, float scale,
                                     int z) {
    engine::BitmapLabel* l = engine::BitmapLabel::create(text, "font/geek.fnt");
    l->setPosition(at);
    l->setScale(scale);
    parent->addChild(l, z);
    return l;
}

inline engine::Menu* menuIn(engine::Node* parent, int z) {
    engine::Menu* m = engine::Menu::create();
    m->setPosition(0, 0);
    parent->addChild(m, z);
    return m;
}

inline engine::MenuItemImage* addButton(engine::Menu* menu, const char* normal, const char* pressed, engine::Vec2 at,
                                        int z, std::function<void()> target) {
    engine::MenuItemImage* b = engine::MenuItemImage::create(normal, pressed, std::move(target));
    b->setPosition(at);
    menu->addChild(b, z);
    return b;
}

inline engine::Layer* layerIn(engine::Node* parent, int z) {
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(0, 0);
    parent->addChild(layer, z);
    return layer;
}

// A layer that dims everything behind the dialog on it.
inline engine::Layer* dialogLayer(engine::Node* parent, int z) {
    engine::Layer* layer = layerIn(parent, z);
    layer->addChild(engine::LayerColor::create({0, 0, 0, 200}), -1);
    return layer;
}

}  // namespace screen
