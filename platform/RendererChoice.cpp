/*
 * Turns the renderer option's text into a choice and back, and settles which renderer to use. The
 * decision runs through its reasons in order of weight: an explicit choice, then the environment,
 * then the hardware facts, and the first match returns. The result is never Auto.
 */
#include "platform/RendererChoice.h"

#include <algorithm>

namespace engine {

// Matching is exact and case-sensitive; on failure `out` keeps its former value.
bool parseRendererChoice(std::string_view text, RendererChoice& out) {
    if (text == "auto") out = RendererChoice::Auto;
    else if (text == "gl") out = RendererChoice::Gl;
    else if (text == "software") out = RendererChoice::Software;
    else return false;
    return true;
}

const char* rendererChoiceName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Auto: return "auto";
        case RendererChoice::Gl: return "gl";
        case RendererChoice::Software: return "software";
    }
    return "auto";
}

RendererChoice decideRenderer(RendererChoice asked, const GraphicsFacts& facts, std::string& why) {
    if (asked == RendererChoice::Gl) {
        why = "asked for on the command line";
        return RendererChoice::Gl;
    }
    if (asked == RendererChoice::Software) {
        why = "asked for on the command line";
        return RendererChoice::Software;
    }
    if (facts.softwareGlAsked) {
        why = "the environment asks for software GL";
        return RendererChoice::Software;
    }
    // Render nodes of drivers that only stand in for a GPU do not count.
    const bool gpu = std::any_of(facts.renderNodeDrivers.begin(), facts.renderNodeDrivers.end(),
                                 [](const std::string& d) { return d != "vgem" && d != "vkms"; });
    // An empty driver list counts as no GPU, while {"vgem", "i915"} passes because one other
    // driver is enough.
    if (!gpu) {
        why = "no GPU render node: GL would run in software";
        return RendererChoice::Software;
    }
    // Off X11 the direct rendering flag is not consulted.
    if (facts.x11 && !facts.x11DirectRendering) {
        why = "the X server offers no direct rendering: GL would run in software";
        return RendererChoice::Software;
    }
    why = "a GPU is there";
    return RendererChoice::Gl;
}

}  // namespace engine
