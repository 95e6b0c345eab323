#include "platform/Damage.h"

#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

Rect quadBounds(const Vertex* v) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part of an upright quad (corners bottom-left, bottom-right, top-left,
// top-right; mirrored or not) that shows the picture's content box: where
// the texels are all transparent nothing is drawn. Other quads keep `whole`.
Rect contentOf(const Vertex* v, const Rect& whole, float cu0, float cv0, float cu1, float cv1) {
    const Vertex &bl = v[0], &br = v[1], &tl = v[2];
    const bool upright = bl.y == br.y && bl.x == tl.x && v[3].x == br.x && v[3].y == tl.y;
    if (!upright || bl.u == br.u || bl.v == tl.v) return whole;
    // Position along each side as a function of the texture coordinate.
    auto along = [](float p0, float p1, float t0, float t1, float c0, float c1, float& lo, float& hi) {
        const float a = std::max(std::min(t0, t1), c0), b = std::min(std::max(t0, t1), c1);
        if (!(b > a)) return false;
        const float pa = p0 + (a - t0) * (p1 - p0) / (t1 - t0), pb = p0 + (b - t0) * (p1 - p0) / (t1 - t0);
        lo = std::min(pa, pb);
        hi = std::max(pa, pb);
        return true;
    };
    float xa, xb, ya, yb;
    if (!along(bl.x, br.x, bl.u, br.u, cu0, cu1, xa, xb) || !along(bl.y, tl.y, bl.v, tl.v, cv0, cv1, ya, yb))
        return {};
    return Rect{xa, ya, xb - xa, yb - ya}.intersection(whole);
}

// Bounds that meet no area: a child that draws nothing.
constexpr Rect kNowhere{-1e9f, -1e9f, 0, 0};

// Takes a node's quads instead of drawing them: their bounds and a signature
// of everything that decides their pixels.
class Measure final : public Renderer {
public:
    explicit Measure(const Renderer* drawer) : drawer_(drawer) {}
    void beginFrame() override {}
    void endFrame() override {}
    void drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) override {
        if (!vertices || quadCount <= 0) return;
        mix(reinterpret_cast<uintptr_t>(texture));
        mix(static_cast<uint64_t>(blend));
        float cu0 = 0, cv0 = 0, cu1 = 1, cv1 = 1;
        const bool content = texture && texture->contentBox(cu0, cv0, cu1, cv1);
        for (int q = 0; q < quadCount; ++q) {
            const Vertex* v = vertices + 4 * q;
            Rect r = quadBounds(v);
            if (content) r = contentOf(v, r, cu0, cv0, cu1, cv1);
            if (r.empty()) continue;
            x0 = std::min(x0, r.origin.x);
            x1 = std::max(x1, r.maxX());
            y0 = std::min(y0, r.origin.y);
            y1 = std::max(y1, r.maxY());
        }
        for (int i = 0; i < quadCount * 4; ++i) {
            if (i % 4 == 0 && drawer_) {
                uint64_t folded = 0x243F6A8885A308D3ull;
                if (drawer_->quadSignature(texture, vertices + i, blend, folded)) {
                    mix(folded);
                    i += 3;
                    continue;
                }
            }
            const Vertex& v = vertices[i];
            uint32_t bits[4];
            std::memcpy(&bits[0], &v.x, 4);
            std::memcpy(&bits[1], &v.y, 4);
            std::memcpy(&bits[2], &v.u, 4);
            std::memcpy(&bits[3], &v.v, 4);
            mix((uint64_t(bits[0]) << 32) | bits[1]);
            mix((uint64_t(bits[2]) << 32) | bits[3]);
            mix((uint64_t(v.color.r) << 24) | (uint64_t(v.color.g) << 16) | (uint64_t(v.color.b) << 8) | v.color.a);
        }
        any = true;
    }
    void reset() {
        any = false;
        signature = 0x243F6A8885A308D3ull;
        x0 = y0 = INFINITY;
        x1 = y1 = -INFINITY;
    }
    Rect bounds() const { return any && x1 >= x0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{}; }

    bool any = false;
    uint64_t signature = 0;

private:
    const Renderer* drawer_;
    void mix(uint64_t v) {
        signature ^= v + 0x9E3779B97F4A7C15ull + (signature << 6) + (signature >> 2);
        signature *= 0xFF51AFD7ED558CCDull;
    }
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
};

}  // namespace

void DamageTracker::collect(Node* root, const Renderer* drawer) {
    if (root != root_) {
        root_ = root;
        full_ = true;
    }
    if (!root) return;
    drawer_ = drawer;
    visit(root, Affine{}, 255, full_);
    drawer_ = nullptr;
}

void DamageTracker::measure(Node* node, const Affine& world, uint8_t opacity) {
    Measure m(drawer_);
    m.reset();
    node->draw(m, world, opacity);
    const Rect now = m.bounds();
    const bool drawsNow = m.any && !now.empty();
    if (drawsNow == node->hasDrawn_ && (!drawsNow || m.signature == node->drawnSignature_)) {
        // The same pixels, from bounds that moved by less than one (or the same bounds).
        if (drawsNow && (drawer_ || now == node->drawn_)) {
            node->drawn_ = now;
            return;
        }
        if (!drawsNow) return;
    }
    if (node->hasDrawn_) add(node->drawn_);
    if (drawsNow) add(now);
    node->hasDrawn_ = drawsNow;
    node->drawn_ = drawsNow ? now : Rect{};
    node->drawnSignature_ = drawsNow ? m.signature : 0;
}

void DamageTracker::visit(Node* node, const Affine& parentWorld, uint8_t parentOpacity, bool forced) {
    if (!node->visible_) {
        // Hidden: whatever it showed is gone. It is measured afresh when shown again.
        if (node->treeHasDrawn_) erase(node);
        node->childDirty_ = false;
        return;
    }
    const bool tree = forced || node->treeDirty_;
    if (!tree && !node->selfDirty_ && !node->childDirty_ && !node->drawsOtherNodes()) return;

    const Affine world = parentWorld * node->nodeToParentTransform();
    const uint8_t shown = static_cast<uint8_t>(node->opacity_ * parentOpacity / 255);
    const uint8_t forChildren = node->cascadeOpacity_ ? shown : 255;
    if (tree || node->selfDirty_ || node->drawsOtherNodes()) measure(node, world, shown);
    node->selfDirty_ = node->treeDirty_ = node->childDirty_ = false;

    // A child's call-backs cannot run here: measuring only draws.
    const std::vector<Node*>& children = node->getChildren();
    // Taken before the children are visited: a node that is measured every
    // frame lists itself again for the next one.
    changed_.clear();
    changed_.swap(node->changedChildren_);
    for (Node* child : changed_) child->listed_ = false;
    const bool wholeList = tree || !node->childBoundsValid_ || node->childBounds_.size() != children.size();
    if (wholeList) {
        node->childBounds_.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i) {
            Node* child = children[i];
            visit(child, world, forChildren, tree);
            node->childBounds_[i] = child->treeHasDrawn_ ? child->treeDrawn_ : kNowhere;
        }
    } else {
        // Only the children marked since the last collection can have changed;
        // they are visited in drawing order, as a walk of the whole list would.
        const size_t first = places_.size();
        for (Node* child : changed_) {
            const auto it = std::find(children.begin(), children.end(), child);
            if (it != children.end()) places_.push_back(static_cast<size_t>(it - children.begin()));
        }
        const auto from = places_.begin() + static_cast<std::ptrdiff_t>(first);
        std::sort(from, places_.end());
        places_.erase(std::unique(from, places_.end()), places_.end());
        // Read by index: the visits below add their own part after this one.
        const size_t last = places_.size();
        for (size_t k = first; k < last; ++k) {
            const size_t i = places_[k];
            Node* child = children[i];
            visit(child, world, forChildren, false);
            node->childBounds_[i] = child->treeHasDrawn_ ? child->treeDrawn_ : kNowhere;
        }
        places_.resize(first);
    }
    if (node->drawsOtherNodes() && node->parent_) node->markAncestors();
    Rect all = node->hasDrawn_ ? node->drawn_ : Rect{};
    for (const Rect& r : node->childBounds_) {
        if (r.origin.x != kNowhere.origin.x) all = all.united(r);
    }
    node->childBoundsValid_ = true;
    node->treeHasDrawn_ = !all.empty();
    node->treeDrawn_ = all;
}

void DamageTracker::erase(Node* node) {
    node->childBoundsValid_ = false;
    if (!node->treeHasDrawn_) return;
    if (node->hasDrawn_) add(node->drawn_);
    node->hasDrawn_ = false;
    node->drawn_ = {};
    node->drawnSignature_ = 0;
    node->treeHasDrawn_ = false;
    node->treeDrawn_ = {};
    // Measured in full when it is drawn again.
    node->treeDirty_ = true;
    for (Node* child : node->children_) erase(child);
}

void DamageTracker::restack(Node* node) {
    if (node->treeHasDrawn_) erase(node);
}

void DamageTracker::merge(const std::vector<Rect>& rects, const Rect& screen, float margin, std::size_t maxRects,
                          std::vector<Rect>& out) {
    out.clear();
    for (const Rect& r : rects) {
        const Rect grown{std::floor(r.origin.x - margin), std::floor(r.origin.y - margin),
                         std::ceil(r.size.width + 2 * margin) + 1, std::ceil(r.size.height + 2 * margin) + 1};
        const Rect c = grown.intersection(screen);
        if (!c.empty()) out.push_back(c);
    }
    // So much changed that one rectangle does as well (and joining is quadratic).
    if (out.size() > 48) {
        Rect all;
        for (const Rect& r : out) all = all.united(r);
        out.assign(1, all);
        return;
    }
    // Join any two whose union costs little more than the two apart; then,
    // while there are too many, the pair whose union adds the least.
    bool joined = true;
    while (joined && out.size() > 1) {
        joined = false;
        size_t bi = 0, bj = 0;
        float best = INFINITY;
        for (size_t i = 0; i < out.size(); ++i) {
            for (size_t j = i + 1; j < out.size(); ++j) {
                const float extra = out[i].united(out[j]).area() - out[i].area() - out[j].area() +
                                    out[i].intersection(out[j]).area();
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        }
        // A strip of 64 points along a side costs less than another pass over the tree.
        if (best <= 64 * 64 || out.size() > maxRects) {
            out[bi] = out[bi].united(out[bj]);
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
            joined = true;
        }
    }
}

}  // namespace engine
