#include "platform/X11Presenter.h"

#include "platform/Log.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <dlfcn.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>

namespace engine {

std::string x11VisualMismatch(const X11VisualFacts& f) {
    if (!f.decomposed) return "the window's visual is neither TrueColor nor DirectColor";
    if (f.depth != 24 && f.depth != 32) return "the window's visual is " + std::to_string(f.depth) + "-bit";
    if (f.redMask != 0xFF0000u || f.greenMask != 0xFF00u || f.blueMask != 0xFFu)
        return "the window's colours are not in 0x00RRGGBB order";
    if (f.bitsPerPixel != 32) return "its pixels take " + std::to_string(f.bitsPerPixel) + " bits";
    if (!f.hostByteOrder) return "the X server reads pixels in the other byte order";
    return {};
}

void x11PutRects(const std::vector<PixelRect>& drawn, bool whole, int width, int height,
                 std::vector<PixelRect>& out) {
    out.clear();
    if (width <= 0 || height <= 0) return;
    if (whole) {
        out.push_back({0, 0, width, height});
        return;
    }
    for (const PixelRect& r : drawn) {
        const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
        const int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

namespace {

// Xlib reports a refused request to a process-wide handler with no room for
// a pointer of ours: the attach's outcome has to pass through here. Only set
// while the handler is installed, around one XSync on the game's thread.
bool attachRefused = false;

int noteRefusal(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

void* openLibrary(const char* name) {
    // SDL has it loaded already on X11; the second try only for an SDL built
    // to load it later.
    void* lib = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    return lib ? lib : dlopen(name, RTLD_LAZY);
}

}  // namespace

struct X11Presenter::State {
    void* x11 = nullptr;
    void* xext = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XFlush) flush = nullptr;
    decltype(&XCreateGC) createGC = nullptr;
    decltype(&XFreeGC) freeGC = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XGetWindowAttributes) windowAttributes = nullptr;
    decltype(&XEventsQueued) eventsQueued = nullptr;
    decltype(&XConnectionNumber) connectionNumber = nullptr;
    decltype(&XShmQueryExtension) shmQuery = nullptr;
    decltype(&XShmAttach) shmAttach = nullptr;
    decltype(&XShmDetach) shmDetach = nullptr;
    decltype(&XShmCreateImage) shmCreateImage = nullptr;
    decltype(&XShmPutImage) shmPutImage = nullptr;

    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    int fd = -1;
    GC gc = nullptr;
    // XShmCreateImage keeps a pointer to it: it stays where it is for the image's life.
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    bool attached = false;
    // The size no image could be made at: not tried again every frame.
    int refusedW = -1, refusedH = -1;

    // False, with `missing` naming it, when a function is not there.
    bool lookUp(const char*& missing) {
        auto find = [&missing](void* lib, const char* name, auto& fn) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && !missing) missing = name;
        };
        find(x11, "XSync", sync);
        find(x11, "XFlush", flush);
        find(x11, "XCreateGC", createGC);
        find(x11, "XFreeGC", freeGC);
        find(x11, "XSetErrorHandler", setErrorHandler);
        find(x11, "XGetWindowAttributes", windowAttributes);
        find(x11, "XEventsQueued", eventsQueued);
        find(x11, "XConnectionNumber", connectionNumber);
        find(xext, "XShmQueryExtension", shmQuery);
        find(xext, "XShmAttach", shmAttach);
        find(xext, "XShmDetach", shmDetach);
        find(xext, "XShmCreateImage", shmCreateImage);
        find(xext, "XShmPutImage", shmPutImage);
        return !missing;
    }

    ~State() {
        if (xext) dlclose(xext);
        if (x11) dlclose(x11);
    }
};

std::unique_ptr<X11Presenter> X11Presenter::open(SDL_Window* window, std::string& why) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        why = "the window is not on X11";
        return nullptr;
    }
    auto s = std::make_unique<State>();
    s->sdlWindow = window;
    s->display = info.info.x11.display;
    s->window = info.info.x11.window;
    s->x11 = openLibrary("libX11.so.6");
    s->xext = openLibrary("libXext.so.6");
    if (!s->x11 || !s->xext) {
        why = std::string("no ") + (s->x11 ? "libXext.so.6" : "libX11.so.6");
        return nullptr;
    }
    const char* missing = nullptr;
    if (!s->lookUp(missing)) {
        why = std::string("Xlib has no ") + missing;
        return nullptr;
    }
    if (!s->shmQuery(s->display)) {
        why = "the X server has no MIT-SHM";
        return nullptr;
    }
    XWindowAttributes attributes;
    if (!s->windowAttributes(s->display, s->window, &attributes) || !attributes.visual) {
        why = "the window's visual cannot be read";
        return nullptr;
    }
    s->visual = attributes.visual;
    s->depth = attributes.depth;
    s->fd = s->connectionNumber(s->display);
    s->gc = s->createGC(s->display, s->window, 0, nullptr);
    if (!s->gc) {
        why = "no graphics context";
        return nullptr;
    }
    std::unique_ptr<X11Presenter> made(new X11Presenter(std::move(s)));
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (!made->makeImage(w, h, why)) return nullptr;
    return made;
}

X11Presenter::X11Presenter(std::unique_ptr<State> state) : s_(std::move(state)) {}

X11Presenter::~X11Presenter() {
    dropImage();
    if (s_->gc) s_->freeGC(s_->display, s_->gc);
    s_->flush(s_->display);
}

bool X11Presenter::makeImage(int width, int height, std::string& why) {
    State& s = *s_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    s.segment = XShmSegmentInfo{};
    s.image = s.shmCreateImage(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap, nullptr, &s.segment,
                               static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!s.image) {
        why = "no shared image";
        return false;
    }
    X11VisualFacts facts;
    facts.depth = s.depth;
    facts.decomposed = s.visual->c_class == TrueColor || s.visual->c_class == DirectColor;
    facts.redMask = s.visual->red_mask;
    facts.greenMask = s.visual->green_mask;
    facts.blueMask = s.visual->blue_mask;
    facts.bitsPerPixel = s.image->bits_per_pixel;
    facts.hostByteOrder = (s.image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
    why = x11VisualMismatch(facts);
    if (!why.empty() || s.image->bytes_per_line % 4 != 0) {
        if (why.empty()) why = "image rows of an odd length";
        dropImage();
        return false;
    }
    const size_t size = static_cast<size_t>(s.image->bytes_per_line) * static_cast<size_t>(s.image->height);
    s.segment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (s.segment.shmid < 0) {
        why = "no shared memory segment";
        dropImage();
        return false;
    }
    void* at = shmat(s.segment.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(s.segment.shmid, IPC_RMID, nullptr);
        s.segment.shmid = -1;
        why = "the shared memory cannot be mapped";
        dropImage();
        return false;
    }
    s.segment.shmaddr = static_cast<char*>(at);
    s.segment.readOnly = False;
    s.image->data = s.segment.shmaddr;
    // A server on another machine, or one that may not map our segment,
    // refuses the attach: known only once it has answered.
    attachRefused = false;
    const auto previous = s.setErrorHandler(noteRefusal);
    const bool sent = s.shmAttach(s.display, &s.segment) != 0;
    s.sync(s.display, False);
    s.setErrorHandler(previous);
    // Marked for removal at once: the segment goes with the last process
    // that has it mapped, however the game ends.
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    s.attached = sent && !attachRefused;
    if (!s.attached) {
        why = "the X server refused the shared memory";
        dropImage();
        return false;
    }
    return true;
}

void X11Presenter::dropImage() {
    State& s = *s_;
    if (s.attached) {
        // Requests still queued may read the segment: they are done first.
        s.sync(s.display, False);
        s.shmDetach(s.display, &s.segment);
        s.flush(s.display);
        s.attached = false;
    }
    if (s.segment.shmaddr) {
        shmdt(s.segment.shmaddr);
        s.segment.shmaddr = nullptr;
    }
    if (s.image) {
        // The pixels were the segment's, not Xlib's to free.
        s.image->data = nullptr;
        s.image->obdata = nullptr;
        s.image->f.destroy_image(s.image);
        s.image = nullptr;
    }
}

bool X11Presenter::sizeChanged() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(s_->sdlWindow, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    return !s_->image || w != s_->image->width || h != s_->image->height;
}

PixelTarget X11Presenter::target() {
    if (sizeChanged()) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(s_->sdlWindow, &w, &h);
        if (!s_->image && w == s_->refusedW && h == s_->refusedH) return PixelTarget{};
        dropImage();
        std::string why;
        if (!makeImage(w, h, why)) {
            s_->refusedW = w;
            s_->refusedH = h;
            NV_LOG_WARN("no image for the window at %d x %d (%s): nothing is shown until it is resized", w, h,
                        why.c_str());
            return PixelTarget{};
        }
        NV_LOG_DEBUG("the window's image is now %d x %d", w, h);
    }
    XImage* image = s_->image;
    return PixelTarget{reinterpret_cast<uint32_t*>(image->data), image->width, image->height,
                       image->bytes_per_line / 4};
}

void X11Presenter::present(const std::vector<PixelRect>& drawn, bool whole) {
    State& s = *s_;
    if (!s.image) return;
    x11PutRects(drawn, whole, s.image->width, s.image->height, puts_);
    if (puts_.empty()) return;
    for (const PixelRect& r : puts_) {
        s.shmPutImage(s.display, s.window, s.gc, s.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                      static_cast<unsigned>(r.h), False);
    }
    s.flush(s.display);
}

// An interrupted poll counts as readable: SDL then looks for itself.
bool X11Presenter::connectionReadable(int waitMs) const {
    pollfd p{s_->fd, POLLIN, 0};
    return poll(&p, 1, waitMs) != 0;
}

bool X11Presenter::xlibQueued() const { return s_->eventsQueued(s_->display, QueuedAlready) != 0; }

}  // namespace engine
