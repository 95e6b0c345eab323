// What decides whether frames go to X11 through our own shared image, what
// one frame puts there, how the server's answers are read, and frames shown
// in a window of a private Xvfb, read back from the server.
#include "platform/X11Presenter.h"

#include <SDL.h>

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename some of its names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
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

namespace {

uint32_t field(const uint8_t* request, int at, int size) {
    uint32_t v = 0;
    if (size == 1) v = request[at];
    if (size == 2) {
        uint16_t h = 0;
        std::memcpy(&h, request + at, 2);
        v = h;
    }
    if (size == 4) std::memcpy(&v, request + at, 4);
    return v;
}

}  // namespace

TEST(X11Presenter, WritesEachRectangleAsOneSharedImageRequest) {
    uint8_t request[kX11ShmPutImageSize];
    std::memset(request, 0xAB, sizeof request);  // nothing of an older request may show through
    x11ShmPutImage(130, 0x00400007, 0x00600002, 0x00600001, 24, 708, 1260, {12, 34, 56, 78}, request);
    struct Field {
        const char* what;
        int at, size;
        uint32_t value;
    };
    const Field fields[] = {
        {"the extension's opcode", 0, 1, 130},
        {"PutImage", 1, 1, 3},
        {"its length in 4-byte words", 2, 2, 10},
        {"the window", 4, 4, 0x00400007},
        {"the graphics context", 8, 4, 0x00600002},
        {"the image's width", 12, 2, 708},
        {"the image's height", 14, 2, 1260},
        {"from x", 16, 2, 12},
        {"from y", 18, 2, 34},
        {"width", 20, 2, 56},
        {"height", 22, 2, 78},
        {"to x", 24, 2, 12},
        {"to y", 26, 2, 34},
        {"depth", 28, 1, 24},
        {"ZPixmap", 29, 1, 2},
        {"no completion event", 30, 1, 0},
        {"padding", 31, 1, 0},
        {"the segment", 32, 4, 0x00600001},
        {"the offset into it", 36, 4, 0},
    };
    for (const Field& f : fields) EXPECT_EQ(field(request, f.at, f.size), f.value) << f.what;
}

TEST(X11Presenter, CountsTheServersErrorsHoweverTheReadsSplitThem) {
    // An event every client gets, then two errors: a BadDrawable (9) of
    // PutImage (major 130, minor 3), and a BadMatch (8).
    std::vector<uint8_t> sent(96, 0);
    sent[0] = 34;  // MappingNotify
    sent[32 + 0] = 0;
    sent[32 + 1] = 9;
    sent[32 + 8] = 3;
    sent[32 + 10] = 130;
    sent[64 + 1] = 8;
    for (size_t cut : {size_t{0}, size_t{1}, size_t{31}, size_t{32}, size_t{33}, size_t{70}, size_t{96}}) {
        X11Answers answers;
        answers.read(sent.data(), cut);
        answers.read(sent.data() + cut, sent.size() - cut);
        EXPECT_EQ(answers.errors, 2) << "cut at " << cut;
        EXPECT_EQ(answers.firstCode, 9) << "cut at " << cut;
        EXPECT_EQ(answers.firstMajor, 130) << "cut at " << cut;
        EXPECT_EQ(answers.firstMinor, 3) << "cut at " << cut;
    }
    X11Answers partial;
    partial.read(sent.data() + 32, 31);
    EXPECT_EQ(partial.errors, 0) << "an error is counted once all of it came";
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

namespace {

// An Xvfb of the test's own, on the first free display it finds itself.
class PrivateServer {
public:
    PrivateServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // It writes its display's number once it takes connections.
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&p, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool haveXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t at = 0; at <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', at), dirs.size());
        if (access((dirs.substr(at, end - at) + "/Xvfb").c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

TEST(X11Presenter, ShowsTheDrawnRectanglesInAnXWindow) {
    if (!haveXvfb()) GTEST_SKIP() << "no Xvfb here";
    PrivateServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.display().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int kW = 64, kH = 48;
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    std::string why;
    std::unique_ptr<X11Presenter> presenter = X11Presenter::open(window, why);
    ASSERT_NE(presenter, nullptr) << why;

    const PixelTarget target = presenter->target();
    ASSERT_NE(target.pixels, nullptr);
    ASSERT_EQ(target.width, kW);
    ASSERT_EQ(target.height, kH);
    auto paint = [&](const PixelRect& r, uint32_t colour) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) target.pixels[y * target.pitch + x] = colour;
    };
    // A whole frame, then one rectangle of the next: the rest of the window
    // keeps the first frame's pixels. (A frame only writes pixels that it
    // shows: the server may still be reading the last one.)
    paint({0, 0, kW, kH}, 0x00204060);
    presenter->present({}, true);
    paint({10, 5, 20, 8}, 0x00F08010);
    presenter->present({{10, 5, 20, 8}}, false);

    // Read back on a connection of the test's own. The server has our requests
    // before these, and takes every waiting client's in each round.
    Display* reader = XOpenDisplay(server.display().c_str());
    ASSERT_NE(reader, nullptr);
    auto pixelAt = [&](int x, int y) {
        XImage* image = XGetImage(reader, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return uint32_t{0xDEADBEEF};
        const auto p = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0x00FFFFFFu;
        XDestroyImage(image);
        return p;
    };
    uint32_t inside = 0;
    for (int round = 0; round < 100 && inside != 0x00F08010u; ++round) inside = pixelAt(15, 7);
    EXPECT_EQ(inside, 0x00F08010u) << "the rectangle shown";
    EXPECT_EQ(pixelAt(29, 12), 0x00F08010u) << "its far corner";
    EXPECT_EQ(pixelAt(30, 12), 0x00204060u) << "just outside it";
    EXPECT_EQ(pixelAt(0, 0), 0x00204060u) << "the first frame";
    XCloseDisplay(reader);

    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("DISPLAY");
}
