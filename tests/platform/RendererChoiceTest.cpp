// Which renderer the window gets on which machine, and the names of the choices.
#include "platform/RendererChoice.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks the choice between OpenGL and software drawing as a plain function of what was asked and
// a GraphicsFacts value, so no window or graphics card is needed. One test takes the names of the
// choices there and back, the other runs decideRenderer over made-up machines.
TEST(RendererChoice, NamesGoBothWays) {
    for (RendererChoice c : {RendererChoice::Auto, RendererChoice::Gl, RendererChoice::Software}) {
        RendererChoice back = RendererChoice::Auto;
        ASSERT_TRUE(parseRendererChoice(rendererChoiceName(c), back));
        EXPECT_EQ(back, c);
    }
    // Starts at Gl, not at Auto, so that a failed parse writing a default into the result would
    // show. Names match exactly: case and a trailing space count.
    RendererChoice untouched = RendererChoice::Gl;
    for (const char* bad : {"", "GL", "opengl", "soft", "auto "}) {
        EXPECT_FALSE(parseRendererChoice(bad, untouched)) << bad;
        EXPECT_EQ(untouched, RendererChoice::Gl);
    }
}

TEST(RendererChoice, SoftwareWhereGlWouldNotUseAGpu) {
    struct Case {
        const char* what;
        RendererChoice asked;
        GraphicsFacts facts;
        RendererChoice expected;
    };
    GraphicsFacts gpu;
    gpu.renderNodeDrivers = {"i915"};
    gpu.x11 = true;
    GraphicsFacts none;
    GraphicsFacts virtualOnly;
    virtualOnly.renderNodeDrivers = {"vgem"};
    GraphicsFacts xvfb = gpu;
    // Differs from the gpu machine in this one fact, so it alone must turn the choice to software.
    xvfb.x11DirectRendering = false;
    GraphicsFacts wayland;
    wayland.renderNodeDrivers = {"amdgpu"};
    GraphicsFacts forcedSoftware = gpu;
    forcedSoftware.softwareGlAsked = true;
    GraphicsFacts twoNodes;
    // One real driver is enough, even when a virtual node is listed first.
    twoNodes.renderNodeDrivers = {"vgem", "nouveau"};
    const Case cases[] = {
        {"a GPU under X with DRI", RendererChoice::Auto, gpu, RendererChoice::Gl},
        {"a GPU under Wayland", RendererChoice::Auto, wayland, RendererChoice::Gl},
        {"a GPU beside a virtual node", RendererChoice::Auto, twoNodes, RendererChoice::Gl},
        {"no render node", RendererChoice::Auto, none, RendererChoice::Software},
        {"only a virtual node", RendererChoice::Auto, virtualOnly, RendererChoice::Software},
        {"an X server without DRI (Xvfb)", RendererChoice::Auto, xvfb, RendererChoice::Software},
        {"software GL asked in the environment", RendererChoice::Auto, forcedSoftware, RendererChoice::Software},
        {"gl asked for without a GPU", RendererChoice::Gl, none, RendererChoice::Gl},
        {"software asked for with a GPU", RendererChoice::Software, gpu, RendererChoice::Software},
    };
    // The last two cases show that an explicit choice wins over the facts in both directions. The
    // reason must be filled in for those as well.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(decideRenderer(c.asked, c.facts, why), c.expected) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace
