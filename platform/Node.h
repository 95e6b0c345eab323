// The node tree: position (of the anchor point, in the parent's space),
// anchor, size, scale, flip, opacity, visibility, z-order and tag. Children
// draw in z-order, ties in insertion order; children with negative z draw
// before their parent. A node's actions and scheduled calls run only while it
// is in the running scene.
#pragma once
#include "platform/Geometry.h"
#include "platform/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class JsonWriter;
class Layer;
class Renderer;

// Identifies a scheduled member function, so it can be stopped again.
using SelectorKey = std::array<unsigned char, 16>;

template <class T>
SelectorKey selectorKey(void (T::*fn)(float)) {
    static_assert(sizeof(fn) <= sizeof(SelectorKey));
    SelectorKey key{};
    std::memcpy(key.data(), &fn, sizeof(fn));
    return key;
}

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;

    // Tree
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child->tag_); }
    void addChild(Node* child) { addChild(child, child->zOrder_, child->tag_); }
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const;
    Node* getParent() const { return parent_; }
    // With clean-up the removed nodes' actions and scheduled calls stop for good.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void reorderChild(Node* child, int zOrder);

    // Properties
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    int getZOrder() const { return zOrder_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    // With cascading on, children multiply their opacity by this node's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // Layers and scenes place their bottom-left corner, not their anchor, at the position.
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    int numberOfRunningActions() const;

    // Scheduled calls: `fn` runs at most once a frame, on average every `interval` seconds.
    template <class T>
    void schedule(void (T::*fn)(float), float interval) {
        scheduleKeyed(selectorKey(fn), [this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, interval);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unscheduleKeyed(selectorKey(fn));
    }
    void scheduleKeyed(const SelectorKey& key, std::function<void(float)> fn, float interval);
    void unscheduleKeyed(const SelectorKey& key);
    void unscheduleAllSelectors();
    // Freezes and thaws this node's scheduled calls and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Life cycle: entering and leaving the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and scheduled calls of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Coordinates
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Where the anchor point stands on the screen.
    Vec2 worldAnchorPosition() const;
    // The node's own rectangle (0, 0, size) mapped to the screen, as a bounding box.
    Rect worldBoundingBox() const;
    // Visible here and in every ancestor.
    bool isVisibleOnScreen() const;

    // Drawing
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity);
    virtual void draw(Renderer& renderer, const Affine& world, uint8_t opacity);

    // The node as a layer, or null: touch dispatch walks the whole tree on
    // every event, and a type test per node there would cost more than the rest.
    virtual Layer* asLayer() { return nullptr; }

    // Introspection for the headless driver's `tree`.
    virtual const char* typeName() const { return "Node"; }
    virtual void describe(JsonWriter& json) const;

protected:
    void sortChildren() const;
    virtual void onChildrenChanged() {}

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    int tag_ = -1;

private:
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    unsigned arrival_ = 0;           // insertion order among siblings, for z ties
    unsigned nextArrival_ = 0;
    bool running_ = false;

public:
    // Paused until the node enters the running scene.
    bool actionsPaused_ = true;
    bool schedulerPaused_ = true;
};

// Tag of a node that has none.
inline constexpr int kNoTag = -1;

}  // namespace engine
