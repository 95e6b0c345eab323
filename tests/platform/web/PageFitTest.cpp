// The web page's fit: exact on a phone-shaped page, whole and centred on a
// wide one, and touches mapped back through the same rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/web/portable/PageFit.h"

namespace {

using engine::PageFit;

TEST(PageFit, PortraitPagesAreFilledAndWideOnesShowTheWholeAreaCentred) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float w, h;
        PageFit fit;
    } cases[] = {
        {390, 844, {0, 0, 390, 844}},          // a phone: stretched, nothing cut
        {720, 1280, {0, 0, 720, 1280}},
        {800, 800, {0, 0, 800, 800}},          // square still counts as portrait
        {1920, 1080, {656.25f, 0, 607.5f, 1080}},
        {844, 390, {312.3125f, 0, 219.375f, 390}},  // a phone turned sideways
        {0, 0, {0, 0, 1, 1}},
        {nan, 500, {0, 0, 1, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const PageFit f = engine::fitDesignArea(c.w, c.h);
        EXPECT_FLOAT_EQ(f.x, c.fit.x);
        EXPECT_FLOAT_EQ(f.y, c.fit.y);
        EXPECT_FLOAT_EQ(f.width, c.fit.width);
        EXPECT_FLOAT_EQ(f.height, c.fit.height);
    }
}

TEST(PageFit, PagePointsMapToDesignPointsAndBarsFallOutside) {
    const PageFit wide = engine::fitDesignArea(1920, 1080);
    struct Case {
        PageFit fit;
        float x, y, dx, dy;
    } cases[] = {
        {engine::fitDesignArea(390, 844), 0, 844, 0, 0},    // bottom left
        {engine::fitDesignArea(390, 844), 390, 0, 720, 1280},
        {engine::fitDesignArea(390, 844), 195, 422, 360, 640},
        {wide, 656.25f, 1080, 0, 0},
        {wide, 960, 540, 360, 640},
        {wide, 100, 540, (100 - 656.25f) * 720 / 607.5f, 640},  // in the left bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const engine::Vec2 p = engine::pageToDesign(c.x, c.y, c.fit);
        EXPECT_NEAR(p.x, c.dx, 1e-3);
        EXPECT_NEAR(p.y, c.dy, 1e-3);
    }
    EXPECT_LT(engine::pageToDesign(100, 540, wide).x, 0);
}

TEST(PageFit, TheBufferFollowsTheScreenDensityUpToWhatThePicturesCanShow) {
    struct Case {
        float w, h;
        double dpr, scale;
    } cases[] = {
        {390, 844, 3, 1280.0 / 844},  // a dense phone: capped at the design's own pixels
        {390, 844, 2, 1280.0 / 844},
        {390, 844, 1.5, 1.5},
        {390, 844, 1, 1},
        {1920, 1080, 1, 1},
        {1920, 2000, 2, 1},  // a page taller than the design: never below 1
        {390, 844, std::nan(""), 1},
        {390, 844, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " @" << c.dpr);
        EXPECT_DOUBLE_EQ(engine::bufferScale(engine::fitDesignArea(c.w, c.h), c.dpr), c.scale);
    }
}

}  // namespace
