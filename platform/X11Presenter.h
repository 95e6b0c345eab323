// Shows the software renderer's frames in an X11 window through a shared
// memory image of our own, without SDL's window surface.
//
// SDL's surface ends every shown frame with XSync: a round trip that puts the
// game to sleep until the X server has answered, twice a frame. Here a frame
// is one MIT-SHM PutImage request per drawn rectangle, all written at once on
// a connection of our own. The server copies from the segment while it
// handles each request, in order, and a later frame only writes pixels it
// shows again itself, so the screen always ends on the newest pixels without
// waiting for the server.
//
// The connection is our own so that a frame is one write and nothing else:
// through Xlib it was also a poll before the write and two reads after it.
// xcb (which SDL's Xlib already loaded, found at run time: no link to it)
// makes the connection and sets the image up; from then on only we write on
// it. A new window size means a new image, and a new connection for it.
// Anything missing or refused (no MIT-SHM, a remote display, a visual whose
// pixels are not ours) means the window shows its frames through SDL's
// surface as before.
#pragma once
#include "platform/SoftwareRenderer.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the window's visual and an image made for it are like.
struct X11VisualFacts {
    int depth = 0;
    // TrueColor, or DirectColor (Xvfb's default): the red, green and blue
    // bits of a pixel are its masks' fields, as SDL's own surface sends them.
    bool decomposed = false;
    unsigned long redMask = 0, greenMask = 0, blueMask = 0;
    int bitsPerPixel = 0;      // of a ZPixmap image for the visual
    bool hostByteOrder = true;  // the server reads pixels in this machine's byte order
};

// Empty when the renderer's 0x00RRGGBB words can go to such a window as they
// are; else why not, for the log.
std::string x11VisualMismatch(const X11VisualFacts& facts);

// The image rectangles one frame puts on the screen: the drawn rectangles
// clipped to a `width` x `height` image (empty ones dropped), or one for all of
// it when `whole`. Written into `out`, which keeps its memory between frames.
void x11PutRects(const std::vector<PixelRect>& drawn, bool whole, int width, int height,
                 std::vector<PixelRect>& out);

// One MIT-SHM PutImage request in this machine's byte order, the order our
// connection speaks: rectangle `r` of a `width` x `height` image of `depth`
// bits held in segment `segment`, put at the same place in `drawable`.
constexpr size_t kX11ShmPutImageSize = 40;
void x11ShmPutImage(uint8_t major, uint32_t drawable, uint32_t gc, uint32_t segment, int depth, int width,
                    int height, const PixelRect& r, uint8_t* out);

// What the X server sends on our connection, however the reads split it. It
// is all 32-byte packets (we ask for no replies and select no events, so
// only errors and the events every client gets), of which only the errors
// matter: they are counted and the first is kept, for the log.
struct X11Answers {
    long errors = 0;
    int firstCode = 0, firstMajor = 0, firstMinor = 0;
    void read(const uint8_t* data, size_t n);

private:
    uint8_t packet_[32]{};
    size_t inPacket_ = 0;  // bytes of the current packet read so far
};

class X11Presenter {
public:
    // Null, with `why` set, when the window cannot be shown this way.
    static std::unique_ptr<X11Presenter> open(SDL_Window* window, std::string& why);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // The image's pixels, made again first at the window's new pixel size
    // when it changed (its pixels then are not those of the last frame).
    // Null pixels when no image can be made.
    PixelTarget target();
    // The window's pixel size is no longer the image's.
    bool sizeChanged() const;
    void present(const std::vector<PixelRect>& drawn, bool whole);
    // Whether anything waits to be read on SDL's connection, waiting up to
    // `waitMs` for it. What comes on ours meanwhile is read and logged.
    bool connectionReadable(int waitMs = 0);
    // Whether Xlib's queue holds events (SDL's own queue is the caller's to look at).
    bool xlibQueued() const;

private:
    struct State;
    explicit X11Presenter(std::unique_ptr<State> state);
    bool makeImage(int width, int height, std::string& why);
    void dropImage();
    bool send(const uint8_t* data, size_t n);
    void readAnswers();

    std::unique_ptr<State> s_;
    std::vector<PixelRect> puts_;
    std::vector<uint8_t> requests_;
    X11Answers answers_;
    bool errorLogged_ = false;
};

}  // namespace engine
