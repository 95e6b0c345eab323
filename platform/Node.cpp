/*
 * Keeps a tree of nodes: ownership, drawing order, life cycle, transforms and drawing. A parent
 * holds one reference to each child and passes onEnter, onExit and cleanup down to it. Children
 * are sorted only when the order is needed, by zOrder_ and then by arrival_, and visit() draws
 * them in that order around the node's own drawing. Actions and timers live in the director's
 * action manager and scheduler, so the methods for them only forward, and do nothing when there is
 * no director.
 */
#include "platform/Node.h"

#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Json.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ref* Ref::autorelease() {
    if (Director* d = Director::get()) {
        d->addToPool(this);
    }
    return this;
}

void Node::forgetDrawing(Node* child) {
    // Where it was drawn must be drawn again without it.
    if (child->treeHasDrawn_) {
        if (Director* d = Director::get()) d->damage().erase(child);
    }
}

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    if (Director* d = Director::get()) {
        // Actions and timers are registered for this node, so they have to go before it does.
        d->actionManager().removeAllFromTarget(this);
        d->scheduler().unscheduleAll(this);
    }
    for (Node* child : children_) {
        // A child that someone else still holds lives on, so its link to this parent is cut.
        child->parent_ = nullptr;
        child->listed_ = false;
        child->release();
    }
}

void Node::unlist(Node* child) {
    if (!child->listed_) return;
    child->listed_ = false;
    std::erase(changedChildren_, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A node has at most one parent: remove it from the old one first, or the call does nothing.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    if (!children_.empty()) {
        const Node* last = children_.back();
        // With zOrder 0 and 2 in place, a new 1 marks the list unsorted, while a new 2 belongs at
        // the end anyway, its arrival_ being higher.
        if (last->zOrder_ > zOrder) childrenSorted_ = false;
    }
    children_.push_back(child);
    childBoundsValid_ = false;
    child->moved();
    // A running parent has already had its own onEnter, so the child catches up at once.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    onChildrenChanged();
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    // Bounds are matched to children by index, so a new order makes them useless.
    childBoundsValid_ = false;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    forgetDrawing(child);
    if (running_) {
        child->onExit();
    }
    // Cleanup runs before the parent's reference is given up; release comes last because it may
    // free the child.
    if (cleanup) child->cleanup();
    // Look again: onExit or cleanup may have changed the children.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    childBoundsValid_ = false;
    unlist(child);
    child->parent_ = nullptr;
    onChildrenChanged();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // With the list emptied first, callbacks see none of the old children here and can add new
    // ones without disturbing the loops.
    old.swap(children_);
    childBoundsValid_ = false;
    for (Node* c : old) forgetDrawing(c);
    for (Node* c : old) {
        if (running_) c->onExit();
        if (cleanup) c->cleanup();
        unlist(c);
        c->parent_ = nullptr;
    }
    onChildrenChanged();
    for (Node* c : old) c->release();
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    forgetDrawing(child);
    child->moved();
    child->zOrder_ = zOrder;
    // A fresh arrival number puts the child after others of the same zOrder: with A and B both at
    // 0, reordering A to 0 draws it over B.
    child->arrival_ = nextArrival_++;
    childrenSorted_ = false;
    childBoundsValid_ = false;
}

Action* Node::runAction(Action* action) {
    if (Director* d = Director::get()) d->actionManager().add(action, this);
    return action;
}

void Node::stopAllActions() {
    if (Director* d = Director::get()) d->actionManager().removeAllFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (Director* d = Director::get()) d->actionManager().remove(action);
}

int Node::numberOfRunningActions() const {
    Director* d = Director::get();
    return d ? d->actionManager().count(this) : 0;
}

void Node::scheduleKeyed(const SelectorKey& key, std::function<void(float)> fn, float interval) {
    if (Director* d = Director::get()) d->scheduler().schedule(this, key, std::move(fn), interval);
}

void Node::unscheduleKeyed(const SelectorKey& key) {
    if (Director* d = Director::get()) d->scheduler().unschedule(this, key);
}

void Node::unscheduleAllSelectors() {
    if (Director* d = Director::get()) d->scheduler().unscheduleAll(this);
}

void Node::pauseSchedulerAndActions() {
    actionsPaused_ = true;
    schedulerPaused_ = true;
}

void Node::resumeSchedulerAndActions() {
    actionsPaused_ = false;
    schedulerPaused_ = false;
}

void Node::onEnter() {
    // Set first, so that a child added during the loop, and missing from the copy, is entered by
    // addChild.
    running_ = true;
    resumeSchedulerAndActions();
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> kids(children_);
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
    for (Node* c : kids) c->release();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids(children_);
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
    for (Node* c : kids) c->release();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so that addChild no longer enters a child added
    // meanwhile.
    running_ = false;
    std::vector<Node*> kids(children_);
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
    for (Node* c : kids) c->release();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> kids(children_);
    for (Node* c : kids) c->retain();
    for (Node* c : kids) c->cleanup();
    for (Node* c : kids) c->release();
}

Affine Node::nodeToParentTransform() const {
    Vec2 anchorPts{anchor_.x * size_.width, anchor_.y * size_.height};
    Vec2 pos = position_;
    // Adding the scaled anchor cancels the subtraction below. With width 100, anchor 0.5, scale 2
    // and position 10, the left edge lands at 10 with the flag set and at 10 - 2 * 50 = -90
    // without it.
    if (ignoreAnchor_) pos = pos + Vec2{anchorPts.x * scaleX_, anchorPts.y * scaleY_};
    // translate(pos) * scale * translate(-anchor)
    return Affine{scaleX_, 0, 0, scaleY_, pos.x - scaleX_ * anchorPts.x, pos.y - scaleY_ * anchorPts.y};
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point goes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::worldAnchorPosition() const {
    return convertToWorldSpace({anchor_.x * size_.width, anchor_.y * size_.height});
}

Rect Node::worldBoundingBox() const {
    const Affine t = nodeToWorldTransform();
    const Vec2 c[4] = {t.apply({0, 0}), t.apply({size_.width, 0}), t.apply({0, size_.height}),
                       t.apply({size_.width, size_.height})};
    // A negative scale swaps corners, so the edges come from the smallest and largest values:
    // corners at x 0 and -100 give x0 = -100 and width 100.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Node::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity, const Rect* only) {
    if (!visible_) return;
    // Nothing here or below was drawn where this redraw goes.
    if (only && !(treeHasDrawn_ && treeDrawn_.intersects(*only))) return;
    const Affine world = parentTransform * nodeToParentTransform();
    // Opacities multiply as fractions of 255: 128 under 128 gives 16384 / 255, cut to 64.
    const uint8_t shown = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading, children start again from full opacity, whatever the ancestors have.
    const uint8_t forChildren = cascadeOpacity_ ? shown : 255;
    // Must come before the bounds are consulted, since sorting can invalidate them.
    sortChildren();
    // Only the children whose drawing meets the area, found from the list of their bounds.
    const bool skim = only && childBoundsValid_ && childBounds_.size() == children_.size();
    auto child = [&](size_t i) {
        if (!skim || childBounds_[i].intersects(*only)) children_[i]->visit(renderer, world, forChildren, only);
    };
    // Shared by both loops, so the second goes on at the first child with zOrder 0 or more.
    size_t i = 0;
    // Children may be removed while drawing only by bugs; hold them anyway.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) child(i);
    if (!only || (hasDrawn_ && drawn_.intersects(*only))) draw(renderer, world, shown);
    for (; i < children_.size(); ++i) child(i);
}

void Node::draw(Renderer&, const Affine&, uint8_t) {}

void Node::describe(JsonWriter& json) const {
    // The x and y fields are the position relative to the parent, while wx and wy tell where the
    // anchor falls in the world.
    const Vec2 w = worldAnchorPosition();
    json.field("type", typeName())
        .field("x", position_.x)
        .field("y", position_.y)
        .field("wx", w.x)
        .field("wy", w.y)
        .field("z", zOrder_)
        .field("tag", tag_)
        .field("scaleX", scaleX_)
        .field("scaleY", scaleY_)
        .field("anchorX", anchor_.x)
        .field("anchorY", anchor_.y)
        .field("opacity", static_cast<int>(opacity_))
        .field("visible", visible_);
}

}  // namespace engine
