// Shows the software renderer's frames in an X11 window through a shared
// memory image of our own, without SDL's window surface.
//
// SDL's surface ends every shown frame with XSync: a round trip that puts the
// game to sleep until the X server has answered, twice a frame. Here a frame
// is one XShmPutImage per drawn rectangle and one XFlush. The server copies
// from the segment while it handles each request, in order, and a later frame
// only writes pixels it shows again itself, so the screen always ends on the
// newest pixels without waiting for the server.
//
// Xlib and its shared memory extension are the ones SDL already loaded, found
// at run time: no link to them. Anything missing or refused (no MIT-SHM, a
// remote display, a visual whose pixels are not ours) means the window shows
// its frames through SDL's surface as before.
#pragma once
#include "platform/SoftwareRenderer.h"

#include <SDL.h>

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
    // Whether anything waits to be read, on the connection (waiting up to
    // `waitMs` for it) or in Xlib's queue (SDL's own queue is the caller's to
    // look at).
    bool connectionReadable(int waitMs = 0) const;
    bool xlibQueued() const;

private:
    struct State;
    explicit X11Presenter(std::unique_ptr<State> state);
    bool makeImage(int width, int height, std::string& why);
    void dropImage();

    std::unique_ptr<State> s_;
    std::vector<PixelRect> puts_;
};

}  // namespace engine
