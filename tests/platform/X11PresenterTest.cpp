// What decides whether frames go to X11 through our own shared image, and
// what one frame puts there. The X path itself is started by the installed
// game's check under Xvfb.
#include "platform/X11Presenter.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

X11VisualFacts usual() {
    X11VisualFacts f;
    f.depth = 24;
    f.decomposed = true;
    f.redMask = 0xFF0000;
    f.greenMask = 0xFF00;
    f.blueMask = 0xFF;
    f.bitsPerPixel = 32;
    f.hostByteOrder = true;
    return f;
}

}  // namespace

namespace engine {
// Found by the vector's comparison through the type's own namespace.
bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace engine

TEST(X11Presenter, TakesOnlyVisualsWhosePixelsAreOurs) {
    struct Case {
        const char* what;
        void (*change)(X11VisualFacts&);
        bool fits;
    };
    const Case cases[] = {
        {"24-bit", [](X11VisualFacts&) {}, true},
        {"32-bit", [](X11VisualFacts& f) { f.depth = 32; }, true},
        {"a colour map of indices", [](X11VisualFacts& f) { f.decomposed = false; }, false},
        {"16-bit", [](X11VisualFacts& f) { f.depth = 16; }, false},
        {"blue and red swapped",
         [](X11VisualFacts& f) {
             f.redMask = 0xFF;
             f.blueMask = 0xFF0000;
         },
         false},
        {"packed 24-bit pixels", [](X11VisualFacts& f) { f.bitsPerPixel = 24; }, false},
        {"the other byte order", [](X11VisualFacts& f) { f.hostByteOrder = false; }, false},
    };
    for (const Case& c : cases) {
        X11VisualFacts f = usual();
        c.change(f);
        const std::string why = x11VisualMismatch(f);
        EXPECT_EQ(why.empty(), c.fits) << c.what << ": " << why;
    }
}

TEST(X11Presenter, PutsTheDrawnRectanglesInsideTheImageOrAllOfIt) {
    struct Case {
        const char* what;
        std::vector<PixelRect> drawn;
        bool whole;
        std::vector<PixelRect> put;
    };
    const Case cases[] = {
        {"whole", {{5, 5, 2, 2}}, true, {{0, 0, 400, 300}}},
        {"as drawn", {{10, 20, 30, 40}, {0, 0, 1, 1}}, false, {{10, 20, 30, 40}, {0, 0, 1, 1}}},
        {"clipped at the far edges", {{390, 290, 30, 30}}, false, {{390, 290, 10, 10}}},
        {"clipped at the near edges", {{-5, -10, 20, 20}}, false, {{0, 0, 15, 10}}},
        {"outside or empty: nothing", {{400, 0, 5, 5}, {0, -9, 5, 9}, {3, 3, 0, 7}}, false, {}},
    };
    // One vector for all, as the presenter keeps it: nothing of a frame stays for the next.
    std::vector<PixelRect> out{{1, 2, 3, 4}};
    for (const Case& c : cases) {
        x11PutRects(c.drawn, c.whole, 400, 300, out);
        EXPECT_EQ(out, c.put) << c.what;
    }
    x11PutRects({}, true, 0, 300, out);
    EXPECT_TRUE(out.empty()) << "an image of no pixels puts nothing";
}

TEST(X11Presenter, AWindowNotOnX11IsLeftToSdl) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::string why;
    EXPECT_EQ(X11Presenter::open(window, why), nullptr);
    EXPECT_FALSE(why.empty());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
