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
    void setPosition(Vec2 p) {
        if (p.x != position_.x || p.y != position_.y) moved();
        position_ = p;
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) {
        if (a.x != anchor_.x || a.y != anchor_.y) moved();
        anchor_ = a;
    }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { setSize(s); }
    Size getContentSize() const { return size_; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScaleX(float s) {
        if (s != scaleX_) moved();
        scaleX_ = s;
    }
    void setScaleY(float s) {
        if (s != scaleY_) moved();
        scaleY_ = s;
    }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setVisible(bool v) {
        if (v != visible_) moved();
        visible_ = v;
    }
    bool isVisible() const { return visible_; }
    int getZOrder() const { return zOrder_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    virtual void setOpacity(uint8_t o) {
        if (o != opacity_) moved();
        opacity_ = o;
    }
    uint8_t getOpacity() const { return opacity_; }
    // With cascading on, children multiply their opacity by this node's.
    void setCascadeOpacityEnabled(bool on) {
        if (on != cascadeOpacity_) moved();
        cascadeOpacity_ = on;
    }
    virtual void setColor(Color3B c) {
        if (c.r != color_.r || c.g != color_.g || c.b != color_.b) changed();
        color_ = c;
    }
    Color3B getColor() const { return color_; }
    // Layers and scenes place their bottom-left corner, not their anchor, at the position.
    void ignoreAnchorPointForPosition(bool ignore) {
        if (ignore != ignoreAnchor_) moved();
        ignoreAnchor_ = ignore;
    }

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

    // Drawing. With `only`, nodes whose last drawn bounds miss that area (design
    // points) are passed over: a redraw of part of a kept frame.
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
               const Rect* only = nullptr);
    virtual void draw(Renderer& renderer, const Affine& world, uint8_t opacity);
    // What this node drew when the damage was last collected (see DamageTracker).
    bool hasDrawnBounds() const { return hasDrawn_; }
    Rect drawnBounds() const { return drawn_; }
    // A node whose drawing shows more than its own state (a transition drawing
    // two scenes) is measured again every frame.
    virtual bool drawsOtherNodes() const { return false; }

    // The node as a layer, or null: touch dispatch walks the whole tree on
    // every event, and a type test per node there would cost more than the rest.
    virtual Layer* asLayer() { return nullptr; }

    // Introspection for the headless driver's `tree`.
    virtual const char* typeName() const { return "Node"; }
    virtual void describe(JsonWriter& json) const;

protected:
    void sortChildren() const;
    virtual void onChildrenChanged() {}
    // Change marks for drawing only what changed: `changed` for this node's own
    // look (picture, text, colour, particles), `moved` for anything that also
    // moves or hides its children (transform, size, opacity, visibility).
    void changed() {
        selfDirty_ = true;
        markAncestors();
    }
    void moved() {
        treeDirty_ = true;
        markAncestors();
    }
    void setSize(Size s) {
        if (s.width != size_.width || s.height != size_.height) moved();
        size_ = s;
    }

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
    friend class DamageTracker;
    void forgetDrawing(Node* child);
    // Each marked node is listed once with its parent, so that collecting the
    // damage goes only down the changed children of a long list of them.
    void markAncestors() {
        Node* c = this;
        for (Node* p = parent_; p; c = p, p = p->parent_) {
            if (!c->listed_) {
                c->listed_ = true;
                p->changedChildren_.push_back(c);
            }
            if (p->childDirty_) break;
            p->childDirty_ = true;
        }
    }
    // `child` leaves this node: it must not stay in the list of changed children.
    void unlist(Node* child);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    unsigned arrival_ = 0;           // insertion order among siblings, for z ties
    unsigned nextArrival_ = 0;
    bool running_ = false;
    // Damage bookkeeping, kept by DamageTracker.
    Rect drawn_;                // screen bounds of this node's own quads when last measured
    Rect treeDrawn_;            // the same for this node and all below it
    uint64_t drawnSignature_ = 0;
    bool hasDrawn_ = false;     // drawn_ holds something
    bool treeHasDrawn_ = false; // this node or one below it has drawn bounds
    bool selfDirty_ = true, treeDirty_ = true, childDirty_ = false;
    bool listed_ = false;       // in the parent's changedChildren_
    std::vector<Node*> changedChildren_;  // marked since the damage was last collected here
    // The children's treeDrawn_ side by side, in drawing order: a redraw of a
    // small area passes over a long list of children without reading each.
    // Valid from the last damage collection until the children change.
    mutable std::vector<Rect> childBounds_;
    mutable bool childBoundsValid_ = false;

public:
    // Paused until the node enters the running scene.
    bool actionsPaused_ = true;
    bool schedulerPaused_ = true;
};

// Tag of a node that has none.
inline constexpr int kNoTag = -1;

}  // namespace engine
