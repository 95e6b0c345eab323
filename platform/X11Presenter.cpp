#include "platform/X11Presenter.h"

#include "platform/Log.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <dlfcn.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

void put16(uint8_t* at, int v) {
    const uint16_t u = static_cast<uint16_t>(v);
    std::memcpy(at, &u, 2);
}

void put32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

// MIT-SHM's requests, by their minor opcodes.
constexpr uint8_t kShmAttach = 1, kShmPutImage = 3;
constexpr uint8_t kZPixmap = 2;

void* openLibrary(const char* name) {
    // SDL has it loaded already on X11; the second try only for an SDL built
    // to load it later.
    void* lib = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    return lib ? lib : dlopen(name, RTLD_LAZY);
}

}  // namespace

void x11ShmPutImage(uint8_t major, uint32_t drawable, uint32_t gc, uint32_t segment, int depth, int width,
                    int height, const PixelRect& r, uint8_t* out) {
    std::memset(out, 0, kX11ShmPutImageSize);
    out[0] = major;
    out[1] = kShmPutImage;
    put16(out + 2, kX11ShmPutImageSize / 4);
    put32(out + 4, drawable);
    put32(out + 8, gc);
    put16(out + 12, width);
    put16(out + 14, height);
    put16(out + 16, r.x);  // from this part of the image...
    put16(out + 18, r.y);
    put16(out + 20, r.w);
    put16(out + 22, r.h);
    put16(out + 24, r.x);  // ...to the same place in the window
    put16(out + 26, r.y);
    out[28] = static_cast<uint8_t>(depth);
    out[29] = kZPixmap;
    out[30] = 0;  // no completion event: nothing waits for one
    put32(out + 32, segment);
    put32(out + 36, 0);  // the image starts the segment
}

void X11Answers::read(const uint8_t* data, size_t n) {
    while (n > 0) {
        const size_t take = std::min(n, sizeof packet_ - inPacket_);
        std::memcpy(packet_ + inPacket_, data, take);
        inPacket_ += take;
        data += take;
        n -= take;
        if (inPacket_ < sizeof packet_) return;
        inPacket_ = 0;
        // An error: its code, then the sequence number, the resource, and the
        // request that failed (minor, then major opcode).
        if (packet_[0] != 0) continue;
        if (errors++ == 0) {
            uint16_t minor = 0;
            std::memcpy(&minor, packet_ + 8, 2);
            firstCode = packet_[1];
            firstMinor = minor;
            firstMajor = packet_[10];
        }
    }
}

struct X11Presenter::State {
    void* x11 = nullptr;
    void* xcb = nullptr;
    decltype(&XGetWindowAttributes) windowAttributes = nullptr;
    decltype(&XConnectionNumber) connectionNumber = nullptr;
    decltype(&XDisplayString) displayString = nullptr;
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
    decltype(&xcb_connection_has_error) hasError = nullptr;
    decltype(&xcb_get_file_descriptor) fileDescriptor = nullptr;
    decltype(&xcb_generate_id) generateId = nullptr;
    decltype(&xcb_get_setup) setup = nullptr;
    decltype(&xcb_setup_pixmap_formats) pixmapFormats = nullptr;
    decltype(&xcb_setup_pixmap_formats_length) pixmapFormatCount = nullptr;
    decltype(&xcb_query_extension) queryExtension = nullptr;
    decltype(&xcb_query_extension_reply) queryExtensionReply = nullptr;
    decltype(&xcb_send_request) sendRequest = nullptr;
    decltype(&xcb_request_check) requestCheck = nullptr;
    decltype(&xcb_create_gc_checked) createGC = nullptr;

    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;  // SDL's
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    int sdlFd = -1;

    // The image's own connection, and what lives on it.
    xcb_connection_t* connection = nullptr;
    int fd = -1;
    bool broken = false;  // a write failed: nothing more is shown
    uint8_t shmMajor = 0;
    uint32_t gc = 0, segmentId = 0;
    int shmid = -1;
    void* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;  // pitch in pixels
    // The size no image could be made at: not tried again every frame.
    int refusedW = -1, refusedH = -1;

    // False, with `missing` naming it, when a function is not there.
    bool lookUp(const char*& missing) {
        auto find = [&missing](void* lib, const char* name, auto& fn) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && !missing) missing = name;
        };
        find(x11, "XGetWindowAttributes", windowAttributes);
        find(x11, "XConnectionNumber", connectionNumber);
        find(x11, "XDisplayString", displayString);
        find(xcb, "xcb_connect", connect);
        find(xcb, "xcb_disconnect", disconnect);
        find(xcb, "xcb_connection_has_error", hasError);
        find(xcb, "xcb_get_file_descriptor", fileDescriptor);
        find(xcb, "xcb_generate_id", generateId);
        find(xcb, "xcb_get_setup", setup);
        find(xcb, "xcb_setup_pixmap_formats", pixmapFormats);
        find(xcb, "xcb_setup_pixmap_formats_length", pixmapFormatCount);
        find(xcb, "xcb_query_extension", queryExtension);
        find(xcb, "xcb_query_extension_reply", queryExtensionReply);
        find(xcb, "xcb_send_request", sendRequest);
        find(xcb, "xcb_request_check", requestCheck);
        find(xcb, "xcb_create_gc_checked", createGC);
        return !missing;
    }

    // The request has been handled, and not refused.
    bool accepted(xcb_void_cookie_t cookie) {
        xcb_generic_error_t* error = requestCheck(connection, cookie);
        if (!error) return true;
        std::free(error);
        return false;
    }

    ~State() {
        if (xcb) dlclose(xcb);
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
    s->xcb = openLibrary("libxcb.so.1");
    if (!s->x11 || !s->xcb) {
        why = std::string("no ") + (s->x11 ? "libxcb.so.1" : "libX11.so.6");
        return nullptr;
    }
    const char* missing = nullptr;
    if (!s->lookUp(missing)) {
        why = std::string("no ") + missing;
        return nullptr;
    }
    XWindowAttributes attributes;
    if (!s->windowAttributes(s->display, s->window, &attributes) || !attributes.visual) {
        why = "the window's visual cannot be read";
        return nullptr;
    }
    s->visual = attributes.visual;
    s->depth = attributes.depth;
    s->sdlFd = s->connectionNumber(s->display);
    std::unique_ptr<X11Presenter> made(new X11Presenter(std::move(s)));
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (!made->makeImage(w, h, why)) return nullptr;
    return made;
}

X11Presenter::X11Presenter(std::unique_ptr<State> state) : s_(std::move(state)) {}

X11Presenter::~X11Presenter() { dropImage(); }

bool X11Presenter::makeImage(int width, int height, std::string& why) {
    State& s = *s_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    s.connection = s.connect(s.displayString(s.display), nullptr);
    if (s.hasError(s.connection)) {
        why = "no second connection to the X server";
        dropImage();
        return false;
    }
    const xcb_query_extension_cookie_t asked = s.queryExtension(s.connection, 7, "MIT-SHM");
    xcb_query_extension_reply_t* shm = s.queryExtensionReply(s.connection, asked, nullptr);
    const bool hasShm = shm && shm->present;
    if (shm) s.shmMajor = shm->major_opcode;
    std::free(shm);
    if (!hasShm) {
        why = "the X server has no MIT-SHM";
        dropImage();
        return false;
    }

    const xcb_setup_t* setup = s.setup(s.connection);
    const xcb_format_t* formats = s.pixmapFormats(setup);
    const xcb_format_t* format = nullptr;
    for (int i = 0, n = s.pixmapFormatCount(setup); i < n; ++i) {
        if (formats[i].depth == s.depth) format = &formats[i];
    }
    X11VisualFacts facts;
    facts.depth = s.depth;
    facts.decomposed = s.visual->c_class == TrueColor || s.visual->c_class == DirectColor;
    facts.redMask = s.visual->red_mask;
    facts.greenMask = s.visual->green_mask;
    facts.blueMask = s.visual->blue_mask;
    facts.bitsPerPixel = format ? format->bits_per_pixel : 0;
    facts.hostByteOrder =
        (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == (std::endian::native == std::endian::little);
    why = x11VisualMismatch(facts);
    const int padBits = format ? format->scanline_pad : 0;
    if (why.empty() && (padBits <= 0 || padBits % 32 != 0)) why = "image rows of an odd length";
    if (!why.empty()) {
        dropImage();
        return false;
    }
    // Rows of 32-bit pixels, padded to the server's unit.
    const int pad = padBits / 32;
    s.pitch = (width + pad - 1) / pad * pad;
    const size_t size = static_cast<size_t>(s.pitch) * 4 * static_cast<size_t>(height);
    s.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (s.shmid < 0) {
        why = "no shared memory segment";
        dropImage();
        return false;
    }
    void* at = shmat(s.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        why = "the shared memory cannot be mapped";
        dropImage();
        return false;
    }
    s.pixels = at;

    // A server on another machine, or one that may not map our segment,
    // refuses the attach: known only once it has answered.
    s.segmentId = s.generateId(s.connection);
    uint8_t attach[16] = {};
    attach[1] = kShmAttach;  // xcb writes the major opcode and the length
    put32(attach + 4, s.segmentId);
    put32(attach + 8, static_cast<uint32_t>(s.shmid));
    attach[12] = 1;  // read-only: the server only ever reads our pixels
    iovec parts[3] = {{}, {}, {attach, sizeof attach}};
    const xcb_protocol_request_t request{1, nullptr, s.shmMajor, 1};
    const xcb_void_cookie_t attached{s.sendRequest(s.connection, XCB_REQUEST_CHECKED, parts + 2, &request)};
    const bool shared = attached.sequence != 0 && s.accepted(attached);
    // Marked for removal at once: the segment goes with the last process
    // that has it mapped, however the game ends.
    shmctl(s.shmid, IPC_RMID, nullptr);
    s.shmid = -1;
    if (!shared) {
        why = "the X server refused the shared memory";
        dropImage();
        return false;
    }
    s.gc = s.generateId(s.connection);
    if (!s.accepted(s.createGC(s.connection, s.gc, static_cast<xcb_drawable_t>(s.window), 0, nullptr))) {
        why = "no graphics context";
        dropImage();
        return false;
    }
    // Everything xcb had to send is sent and answered: the socket's writes
    // are ours from here on, and they need no more of xcb.
    s.fd = s.fileDescriptor(s.connection);
    s.width = width;
    s.height = height;
    s.broken = false;
    return true;
}

void X11Presenter::dropImage() {
    State& s = *s_;
    // The server lets go of the segment and the graphics context when the
    // connection closes, after the requests already sent.
    if (s.connection) s.disconnect(s.connection);
    s.connection = nullptr;
    s.fd = -1;
    if (s.shmid >= 0) shmctl(s.shmid, IPC_RMID, nullptr);
    s.shmid = -1;
    if (s.pixels) shmdt(s.pixels);
    s.pixels = nullptr;
    s.width = s.height = s.pitch = 0;
}

bool X11Presenter::sizeChanged() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(s_->sdlWindow, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    return !s_->pixels || w != s_->width || h != s_->height;
}

PixelTarget X11Presenter::target() {
    if (sizeChanged()) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(s_->sdlWindow, &w, &h);
        if (!s_->pixels && w == s_->refusedW && h == s_->refusedH) return PixelTarget{};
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
    return PixelTarget{static_cast<uint32_t*>(s_->pixels), s_->width, s_->height, s_->pitch};
}

void X11Presenter::present(const std::vector<PixelRect>& drawn, bool whole) {
    State& s = *s_;
    if (!s.pixels || s.broken) return;
    x11PutRects(drawn, whole, s.width, s.height, puts_);
    if (puts_.empty()) return;
    requests_.resize(puts_.size() * kX11ShmPutImageSize);
    uint8_t* at = requests_.data();
    for (const PixelRect& r : puts_) {
        x11ShmPutImage(s.shmMajor, static_cast<uint32_t>(s.window), s.gc, s.segmentId, s.depth, s.width, s.height, r,
                       at);
        at += kX11ShmPutImageSize;
    }
    if (!send(requests_.data(), requests_.size())) {
        s.broken = true;
        NV_LOG_ERROR("the X server's connection for the window's image failed (%s): frames are no longer shown",
                     std::strerror(errno));
    }
}

bool X11Presenter::send(const uint8_t* data, size_t n) {
    const int fd = s_->fd;
    while (n > 0) {
        const ssize_t wrote = ::send(fd, data, n, MSG_NOSIGNAL);
        if (wrote > 0) {
            data += wrote;
            n -= static_cast<size_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The server is behind: wait for room, reading what it sent meanwhile.
            pollfd p{fd, POLLOUT | POLLIN, 0};
            if (poll(&p, 1, -1) < 0 && errno != EINTR) return false;
            if (p.revents & POLLIN) readAnswers();
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
                errno = EPIPE;  // for the log: the poll itself succeeded
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

void X11Presenter::readAnswers() {
    uint8_t buffer[512];
    for (;;) {
        const ssize_t got = recv(s_->fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            answers_.read(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            // The server closed it: there is nothing more to read, or to show.
            if (!s_->broken) NV_LOG_ERROR("the X server closed the connection of the window's image");
            s_->broken = true;
        }
        break;
    }
    // A refused frame means something is wrong with the image or the window:
    // said once, not once a frame.
    if (answers_.errors > 0 && !errorLogged_) {
        errorLogged_ = true;
        NV_LOG_WARN("the X server refused a frame (error %d, request %d.%d)", answers_.firstCode,
                    answers_.firstMajor, answers_.firstMinor);
    }
}

// An interrupted poll counts as readable: SDL then looks for itself.
bool X11Presenter::connectionReadable(int waitMs) {
    pollfd p[2] = {{s_->sdlFd, POLLIN, 0}, {s_->fd, POLLIN, 0}};
    const int n = poll(p, s_->fd >= 0 && !s_->broken ? 2 : 1, waitMs);
    if (n < 0) return true;
    if (n > 0 && p[1].revents) readAnswers();
    return p[0].revents != 0;
}

// What XEventsQueued answers for QueuedAlready, without its lock and its
// call: SDL uses its display on this thread only.
bool X11Presenter::xlibQueued() const { return QLength(s_->display) != 0; }

}  // namespace engine
