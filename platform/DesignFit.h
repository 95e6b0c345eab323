// Where the 720 x 1280 design area sits in a window or in its pixels.
//
// Kept whole and unsquashed, it is as large as fits and centred, with bars on
// the two sides that are too long; stretched, it covers the whole output. The
// area is a whole number of output units, so that drawing and input agree on
// its edges to the unit.
#pragma once
#include "platform/Geometry.h"

#include <optional>

namespace engine {

struct DesignFit {
    int x = 0, y = 0, w = 1, h = 1;  // in output units, origin top left

    static DesignFit of(int outputWidth, int outputHeight, bool stretch);

    // Output units per design point, across and down.
    float scaleX() const;
    float scaleY() const;
    // A point of the output (origin top left) as a design point (origin
    // bottom left). Points outside the area map outside the design area.
    Vec2 toDesign(float px, float py) const;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    // The point as a design point, or nothing when it falls in a bar.
    std::optional<Vec2> touchAt(float px, float py) const {
        if (!contains(px, py)) return std::nullopt;
        return toDesign(px, py);
    }
    // The design rectangle (origin bottom left) that the whole output units
    // [px, px + pw) x [py, py + ph) cover: a clip rounded out to them reaches
    // this far.
    Rect reachOf(int px, int py, int pw, int ph) const;
    bool operator==(const DesignFit&) const = default;
};

}  // namespace engine
