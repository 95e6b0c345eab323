// Which renderer draws the window: the GPU through OpenGL, or the CPU into the
// window's own surface. OpenGL without a GPU (Mesa's llvmpipe or softpipe,
// SwiftShader) rasterises on the CPU in several threads and maps a compiler
// into the process; drawing the kept frame in software costs a small part of
// that. The choice is made once at start, can be forced, and is logged.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RendererChoice { Auto, Gl, Software };

// "auto", "gl" or "software"; false for anything else.
bool parseRendererChoice(std::string_view text, RendererChoice& out);
const char* rendererChoiceName(RendererChoice choice);

// What the machine says about its graphics, read without loading any GL library.
struct GraphicsFacts {
    // The environment asks Mesa for software GL (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER=llvmpipe...).
    bool softwareGlAsked = false;
    // Kernel drivers of the GPU render nodes (/dev/dri/renderD*) this user may open.
    std::vector<std::string> renderNodeDrivers;
    // An X11 display, and whether its server offers direct rendering (DRI3 or
    // DRI2). Without it (Xvfb, most remote servers) GL runs in software.
    bool x11 = false;
    bool x11DirectRendering = true;
};

// Gl or Software for `asked` on a machine with `facts`; `why` gets the reason
// in a few words for the log.
RendererChoice decideRenderer(RendererChoice asked, const GraphicsFacts& facts, std::string& why);

}  // namespace engine
