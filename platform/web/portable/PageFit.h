// Where the 720 x 1280 design area sits on a web page, and how page points
// and the drawing buffer follow from that. Pure arithmetic: built and tested
// on every platform, used by the browser backend.
#pragma once
#include "platform/Geometry.h"

namespace engine {

// The design area's rectangle on the page, in CSS pixels, origin top left.
struct PageFit {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const PageFit&) const = default;
};

// A portrait page (no wider than tall), a phone's, is filled exactly: the
// design area is stretched to it, as the game's exact fit asks. A wider page,
// a desktop browser's, shows the design area whole at full height, centred
// between black bars. A page without a usable size counts as 1 x 1.
PageFit fitDesignArea(float pageWidth, float pageHeight);

// A page point (CSS pixels, origin top left) as a design point; points in the
// bars or off the page map outside the design area.
Vec2 pageToDesign(float x, float y, const PageFit& fit);

// Device pixels per CSS pixel of the drawing buffer: the screen's own density,
// but no more than the design-sized pictures can show (the design area at most
// 1280 pixels high), so a dense phone screen does not pay for pixels that add
// nothing; never below one.
double bufferScale(const PageFit& fit, double devicePixelRatio);

}  // namespace engine
