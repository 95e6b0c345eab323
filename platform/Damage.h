// What changed on the screen since the last presented frame, as rectangles in
// design points: the old and the new bounds of every node whose drawing
// changed, and the old bounds of every node that went away or was hidden.
//
// Nodes mark themselves when their transform, size, opacity, visibility,
// picture, text or colour change, when they are added, and when their
// particles move; the marks run up the tree, so a still scene costs one look
// at its root. Each node remembers the bounds of what it drew, so a removed or
// hidden node damages exactly where it was.
#pragma once
#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;
class Renderer;

class DamageTracker {
public:
    // Measures what changed under `root` (the running scene) and keeps the
    // damage until take(). A new root damages the whole screen. With `drawer`,
    // a node changes only when its quads change at the drawer's precision.
    void collect(Node* root, const Renderer* drawer = nullptr);
    // The whole screen must be drawn again (a new window size, an expose).
    void damageAll() { full_ = true; }
    // Called when `node` leaves the tree: where it and its children were drawn.
    void erase(Node* node);
    // A node's place among its siblings changed: what it covers is drawn again.
    void restack(Node* node);

    bool any() const { return full_ || !rects_.empty(); }
    bool full() const { return full_; }
    const std::vector<Rect>& rects() const { return rects_; }
    // Hands over the damage collected so far and starts afresh.
    void clear() {
        rects_.clear();
        full_ = false;
    }

    // Few rectangles covering `rects`, each grown by `margin` and clipped to
    // `screen`, into `out`: near or overlapping ones are joined, and at most
    // `maxRects` are left, so that a redraw visits the tree only a few times.
    // `out` is the caller's, kept from frame to frame so that none allocates.
    static void merge(const std::vector<Rect>& rects, const Rect& screen, float margin, std::size_t maxRects,
                      std::vector<Rect>& out);

private:
    void visit(Node* node, const Affine& parentWorld, uint8_t parentOpacity, bool forced);
    void measure(Node* node, const Affine& world, uint8_t opacity);
    void add(const Rect& r) {
        if (!r.empty()) rects_.push_back(r);
    }

    const Node* root_ = nullptr;  // compared, never followed
    const Renderer* drawer_ = nullptr;  // during collect
    bool full_ = true;
    std::vector<Rect> rects_;
    std::vector<Node*> changed_;  // the changed children of the node being visited
    // Where they stand among its children, for each node being visited, one
    // part above the next: kept between frames, so a frame allocates nothing.
    std::vector<size_t> places_;
};

}  // namespace engine
