#include "platform/DesignFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kW = 720, kH = 1280;
}

DesignFit DesignFit::of(int outputWidth, int outputHeight, bool stretch) {
    const int W = std::max(outputWidth, 1), H = std::max(outputHeight, 1);
    if (stretch) return {0, 0, W, H};
    // Compared in whole numbers: a window of exactly the design's shape has no bars.
    const long long across = static_cast<long long>(W) * kH, down = static_cast<long long>(H) * kW;
    if (across >= down) {
        const int w = std::clamp(static_cast<int>(std::lround(static_cast<double>(down) / kH)), 1, W);
        return {(W - w) / 2, 0, w, H};
    }
    const int h = std::clamp(static_cast<int>(std::lround(static_cast<double>(across) / kW)), 1, H);
    return {0, (H - h) / 2, W, h};
}

float DesignFit::scaleX() const { return static_cast<float>(w) / kW; }
float DesignFit::scaleY() const { return static_cast<float>(h) / kH; }

Vec2 DesignFit::toDesign(float px, float py) const {
    return {(px - static_cast<float>(x)) * kW / static_cast<float>(w),
            (static_cast<float>(y + h) - py) * kH / static_cast<float>(h)};
}

Rect DesignFit::reachOf(int px, int py, int pw, int ph) const {
    const float sx = scaleX(), sy = scaleY();
    // A hundredth of a unit more on every side keeps float rounding on the safe side.
    const float x0 = (static_cast<float>(px - x) - 0.01f) / sx;
    const float x1 = (static_cast<float>(px + pw - x) + 0.01f) / sx;
    const float top = (static_cast<float>(py - y) - 0.01f) / sy;
    const float bottom = (static_cast<float>(py + ph - y) + 0.01f) / sy;
    return Rect{x0, kH - bottom, x1 - x0, bottom - top};
}

}  // namespace engine
