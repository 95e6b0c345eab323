// Layers take touches and the back key; scenes are the roots of the tree.
#pragma once
#include "platform/Node.h"

#include <vector>

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;       // design points
    Vec2 startLocation;  // where it began
    Vec2 getLocation() const { return location; }
};

class Layer : public Node {
public:
    static Layer* create();
    Layer();

    // A layer takes every touch that no menu took, while touch input is on.
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void onTouchesBegan(const std::vector<Touch>&) {}
    virtual void onTouchesMoved(const std::vector<Touch>&) {}
    virtual void onTouchesEnded(const std::vector<Touch>&) {}
    virtual void onKeyBack() {}

    Layer* asLayer() override { return this; }
    const char* typeName() const override { return "Layer"; }
    void describe(JsonWriter& json) const override;

protected:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A full-screen layer of one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "LayerColor"; }
    void describe(JsonWriter& json) const override;
};

class Scene : public Node {
public:
    static Scene* create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

// Fades the running scene out to black, then the new scene in.
class TransitionFade final : public Scene {
public:
    static TransitionFade* create(double duration, Scene* scene);
    ~TransitionFade() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
    bool drawsOtherNodes() const override { return true; }
    Scene* inScene() const { return in_; }
    const char* typeName() const override { return "TransitionFade"; }

private:
    void hideOutShowIn();
    void finish();
    void setNewScene(float);
    double duration_ = 0;
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    LayerColor* veil_ = nullptr;
    bool showIn_ = false;
};

}  // namespace engine
