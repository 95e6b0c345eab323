#include "platform/web/portable/PageFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDesignWidth = 720, kDesignHeight = 1280;
// Every picture and the font are made for the design size: a buffer of more
// pixels than that would only interpolate them twice, and a software GL pays
// for each of those pixels. The page scales the buffer to the screen once.
constexpr double kMostOversampling = 1.0;

float usable(float v) { return std::isfinite(v) && v >= 1 ? v : 1; }

}  // namespace

PageFit fitDesignArea(float pageWidth, float pageHeight) {
    const float w = usable(pageWidth), h = usable(pageHeight);
    if (w <= h) return {0, 0, w, h};
    const float width = std::min(w, h * kDesignWidth / kDesignHeight);
    return {(w - width) / 2, 0, width, h};
}

Vec2 pageToDesign(float x, float y, const PageFit& fit) {
    return {(x - fit.x) * kDesignWidth / fit.width, (fit.y + fit.height - y) * kDesignHeight / fit.height};
}

double bufferScale(const PageFit& fit, double devicePixelRatio) {
    const double dpr = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
    const double enough = kMostOversampling * kDesignHeight / fit.height;
    return std::min(dpr, std::max(1.0, enough));
}

}  // namespace engine
