#include "platform/SdlBackend.h"

#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/WindowSettings.h"

#include <SDL_syswm.h>
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Pictures from PNG and JPEG files, with libpng and libjpeg alone: 32-bit
// pixels, 0xAARRGGBB with straight (not premultiplied) alpha, rows top first.
struct DecodedPicture {
    int width = 0, height = 0;
    bool hasAlpha = false;  // the file can hold alpha below full (PNG)
    Texels pixels;
};

constexpr int kLargestSide = 16384;

bool decodePng(const std::string& path, DecodedPicture& out, std::string& why) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        why = image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
        png_image_free(&image);
        why = "absurd size";
        return false;
    }
    // Bytes B, G, R, A: one little-endian 0xAARRGGBB word a pixel.
    image.format = PNG_FORMAT_BGRA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    out.hasAlpha = true;
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Plain data only between setjmp and longjmp: nothing here needs destroying.
bool decodeJpeg(std::FILE* file, DecodedPicture& out, std::string& why) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegFail;
    error.message[0] = '\0';
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        why = error.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kLargestSide ||
        info.image_height > kLargestSide) {
        jpeg_destroy_decompress(&info);
        why = "absurd size";
        return false;
    }
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.hasAlpha = false;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() + static_cast<size_t>(info.output_scanline) *
                                                                          static_cast<size_t>(out.width));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // JPEG has no alpha: libjpeg leaves the fourth byte at full.
    return true;
}

bool decodePictureFile(const std::string& path, DecodedPicture& out, std::string& why) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        why = "cannot open the file";
        return false;
    }
    unsigned char magic[8] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file.get());
    if (got >= 8 && png_sig_cmp(magic, 0, 8) == 0) {
        file.reset();
        return decodePng(path, out, why);
    }
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        std::rewind(file.get());
        return decodeJpeg(file.get(), out, why);
    }
    why = "neither PNG nor JPEG";
    return false;
}



constexpr float kDesignH = Director::kDesignHeight;

// While minimised the loop only waits for the window to come back.
constexpr int kAwayWaitMs = 250;
// With nothing running, input is all the loop waits for; the timeout only
// bounds how long a missed wake-up could last.
constexpr int kIdleWaitMs = 1000;
// The longest sleep through ticks that change nothing; input ends it at once.
constexpr int kMostQuietTicks = 60;
// How often the debug log tells what drawing cost (ten seconds of ticks).
constexpr long kStatsEvery = 600;

}  // namespace


// SdlRenderer

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vertices_.reserve(4 * 256);
    indices_.reserve(6 * 256);
}

SdlRenderer::~SdlRenderer() {
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* SdlRenderer::whiteTexture() {
    if (!white_) {
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 white = 0xFFFFFFFF;
        if (white_) SDL_UpdateTexture(white_, nullptr, &white, sizeof white);
    }
    return white_;
}

void SdlRenderer::startFrame() {
    int w = 0, h = 0;
    // The output's pixels: on a high-DPI screen more than the window's points.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) w = h = 1;
    fit_ = DesignFit::of(w, h, stretch_);
    scaleX_ = fit_.scaleX();
    scaleY_ = fit_.scaleY();
    batches_ = 0;
    vertices_.clear();
    batchTexture_ = nullptr;
    batchBlend_ = Blend::Alpha;
}

void SdlRenderer::beginFrame() {
    startFrame();
    if (clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipped_ = false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Whatever reaches past the design area stays out of the bars.
    clip_ = SDL_Rect{fit_.x, fit_.y, fit_.w, fit_.h};
    SDL_RenderSetClipRect(renderer_, &clip_);
    clipped_ = true;
}

void SdlRenderer::beginKeptFrame() { startFrame(); }

SDL_Rect SdlRenderer::pixelsOf(const Rect& area) const {
    const int x0 = std::max(fit_.x, fit_.x + static_cast<int>(std::floor(area.origin.x * scaleX_)));
    const int x1 = std::min(fit_.x + fit_.w, fit_.x + static_cast<int>(std::ceil(area.maxX() * scaleX_)));
    const int y0 = std::max(fit_.y, fit_.y + static_cast<int>(std::floor((kDesignH - area.maxY()) * scaleY_)));
    const int y1 = std::min(fit_.y + fit_.h, fit_.y + static_cast<int>(std::ceil((kDesignH - area.origin.y) * scaleY_)));
    return SDL_Rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

Rect SdlRenderer::clipReach(const Rect& area) const {
    const SDL_Rect p = pixelsOf(area);
    if (scaleX_ <= 0 || scaleY_ <= 0) return area;
    return fit_.reachOf(p.x, p.y, p.w, p.h).united(area);
}

void SdlRenderer::clipTo(const Rect& area) {
    flush();
    clip_ = pixelsOf(area);
    SDL_RenderSetClipRect(renderer_, &clip_);
    clipped_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &clip_);
}

void SdlRenderer::drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) {
    if (!vertices || quadCount <= 0) return;
    SDL_Texture* tex = nullptr;
    if (texture && texture->loaded()) {
        tex = static_cast<SDL_Texture*>(texture->handle());
        // A picture that cannot be decoded is drawn as nothing, not as a plain quad.
        if (!tex) return;
    }
    if (!vertices_.empty() && (tex != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = tex;
    batchBlend_ = blend;

    const size_t count = static_cast<size_t>(quadCount) * 4;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = static_cast<float>(fit_.x) + v.x * scaleX_;
        out.position.y = static_cast<float>(fit_.y) + (kDesignH - v.y) * scaleY_;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.u;
        out.tex_coord.y = v.v;
        vertices_.push_back(out);
    }
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    const int quads = static_cast<int>(vertices_.size() / 4);
    // The index pattern never changes: it only grows to the largest batch seen.
    for (int q = static_cast<int>(indices_.size() / 6); q < quads; ++q) {
        const int b = q * 4;
        // Corners come bottom-left, bottom-right, top-left, top-right.
        const int quad[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
        indices_.insert(indices_.end(), quad, quad + 6);
    }
    const SDL_BlendMode mode = batchBlend_ == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = batchTexture_;
    // SDL 2.26's software renderer fills opaque plain-colour rectangles without
    // adding them; a white texture takes the path that honours the blend mode.
    if (!texture && software_ && batchBlend_ == Blend::Additive) texture = whiteTexture();
    // SDL takes the blend mode from the texture, or from the renderer for plain colour.
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), quads * 6) != 0) {
        NV_LOG_DEBUG("SDL_RenderGeometry failed: %s", SDL_GetError());
    }
    ++batches_;
    vertices_.clear();
}

void SdlRenderer::endFrame() {
    flush();
    if (clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipped_ = false;
    }
    SDL_RenderPresent(renderer_);
}

// SdlImageLoader

SdlImageLoader::SdlImageLoader(SDL_Renderer* renderer, bool decodeLate)
    : renderer_(renderer), decodeLate_(decodeLate) {}

SdlImageLoader::~SdlImageLoader() {
    unloadAll();
}

bool SdlImageLoader::load(const std::string& path, Image& out) {
    // The size alone; the pixels come when the picture is first drawn.
    if (decodeLate_) return HeaderImageLoader{}.load(path, out);
    SDL_Texture* texture = static_cast<SDL_Texture*>(decode(path));
    if (!texture) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    out.width = w;
    out.height = h;
    out.handle = texture;
    return true;
}

void* SdlImageLoader::decode(const std::string& path) {
    DecodedPicture decoded;
    std::string why;
    if (!decodePictureFile(path, decoded, why)) {
        NV_LOG_DEBUG("cannot decode %s: %s", path.c_str(), why.c_str());
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, decoded.width, decoded.height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, decoded.pixels.data(), decoded.width * 4) != 0) {
        NV_LOG_DEBUG("no texture for %s: %s", path.c_str(), SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    live_.insert(texture);
    return texture;
}

void SdlImageLoader::unload(void* handle) {
    auto* texture = static_cast<SDL_Texture*>(handle);
    // A texture the loader no longer knows went with unloadAll: never free it twice.
    if (live_.erase(texture) != 0) SDL_DestroyTexture(texture);
}

void SdlImageLoader::unloadAll() {
    for (SDL_Texture* t : live_) SDL_DestroyTexture(t);
    live_.clear();
}

// SdlPictureLoader

SdlPictureLoader::SdlPictureLoader() = default;

SdlPictureLoader::~SdlPictureLoader() {
    for (SoftwarePicture* p : live_) delete p;
    live_.clear();
}

bool SdlPictureLoader::load(const std::string& path, Image& out) { return HeaderImageLoader{}.load(path, out); }

void* SdlPictureLoader::decode(const std::string& path) {
    const Uint64 start = SDL_GetPerformanceCounter();
    DecodedPicture decoded;
    decoded.pixels = Texels(ArenaAllocator<uint32_t>(&arena_));
    std::string why;
    if (!decodePictureFile(path, decoded, why)) {
        NV_LOG_DEBUG("cannot decode %s: %s", path.c_str(), why.c_str());
        return nullptr;
    }
    auto picture = std::make_unique<SoftwarePicture>();
    picture->width = decoded.width;
    picture->height = decoded.height;
    picture->texels = std::move(decoded.pixels);
    // JPEG texels come with full alpha.
    preparePicture(*picture);
    SoftwarePicture* p = picture.release();
    live_.insert(p);
    NV_LOG_DEBUG("%s decoded in %.1f ms", path.c_str(),
                 static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 /
                     static_cast<double>(SDL_GetPerformanceFrequency()));
    return p;
}

bool SdlPictureLoader::contentBox(const void* handle, int& x, int& y, int& w, int& h) const {
    const auto* p = static_cast<const SoftwarePicture*>(handle);
    if (!p) return false;
    x = p->contentX;
    y = p->contentY;
    w = p->contentW;
    h = p->contentH;
    return true;
}

void SdlPictureLoader::unload(void* handle) {
    auto* p = static_cast<SoftwarePicture*>(handle);
    if (live_.erase(p) != 0) delete p;
}

// Message box

void showMessageBox(SDL_Window* window, const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window) != 0) {
        NV_LOG_WARN("cannot show message \"%s: %s\": %s", title.c_str(), message.c_str(), SDL_GetError());
    }
}

// SdlWindow

namespace {

bool envSaysYes(const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v && std::strcmp(v, "0") != 0 && SDL_strcasecmp(v, "false") != 0;
}

// Kernel drivers of the render nodes this user may open, from /dev and /sys alone.
std::vector<std::string> renderNodeDrivers() {
    std::vector<std::string> out;
    DIR* dir = opendir("/dev/dri");
    if (!dir) return out;
    while (const dirent* e = readdir(dir)) {
        if (std::strncmp(e->d_name, "renderD", 7) != 0) continue;
        const std::string node = std::string("/dev/dri/") + e->d_name;
        if (access(node.c_str(), R_OK | W_OK) != 0) continue;
        char target[512];
        const std::string link = std::string("/sys/class/drm/") + e->d_name + "/device/driver";
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) {
            out.emplace_back("unknown");
            continue;
        }
        target[n] = '\0';
        const char* slash = std::strrchr(target, '/');
        out.emplace_back(slash ? slash + 1 : target);
    }
    closedir(dir);
    return out;
}

// Asks the window's X server something through the Xlib that SDL already
// loaded, without linking Xlib: `ask` gets the display and the library, and
// `otherwise` is the answer when the window is not on X11 or no Xlib is loaded.
template <class Ask>
bool askX11(SDL_Window* window, bool otherwise, Ask ask) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return otherwise;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return otherwise;
    const bool answer = ask(info.info.x11.display, xlib);
    dlclose(xlib);
    return answer;
}

// Asks the X server for DRI3 or DRI2; true when that cannot be asked
// (nothing is known against GL then).
bool x11DirectRendering(SDL_Window* window) {
    return askX11(window, true, [](Display* d, void* xlib) {
        using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
        auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
        if (!query) return true;
        int op = 0, event = 0, err = 0;
        return query(d, "DRI3", &op, &event, &err) || query(d, "DRI2", &op, &event, &err);
    });
}

// Whether a window manager runs that can make a window fullscreen. With none
// (a bare X server), SDL's request leaves the window as it is while SDL takes
// it for the size of the screen, and the picture lands off the window.
bool canGoFullscreen(SDL_Window* window) {
    return askX11(window, true, [](Display* d, void* xlib) {
        using InternAtom = Atom (*)(Display*, const char*, Bool);
        using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                    unsigned long*, unsigned char**);
        using Free = int (*)(void*);
        using RootWindow = Window (*)(Display*);
        auto intern = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
        auto get = reinterpret_cast<GetProperty>(dlsym(xlib, "XGetWindowProperty"));
        auto release = reinterpret_cast<Free>(dlsym(xlib, "XFree"));
        auto root = reinterpret_cast<RootWindow>(dlsym(xlib, "XDefaultRootWindow"));
        if (!intern || !get || !release || !root) return true;
        const Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == 0) return false;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (get(d, root(d), check, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data) != 0)
            return false;
        if (data) release(data);
        return items > 0;
    });
}

// Pixels our rasteriser writes: 32 bits, 0x00RRGGBB.
bool ownPixelFormat(const SDL_Surface* s) {
    return s && s->pixels && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
           s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu;
}

void announce(SDL_Window* window, bool software, const std::string& why) {
    NV_LOG_DEBUG("%u ms after SDL started: the window is made", SDL_GetTicks());
    NV_LOG_INFO("drawing with %s (%s; --renderer %s to change)", software ? "the software renderer" : "OpenGL",
                why.c_str(), software ? "gl" : "software");
    SDL_ShowWindow(window);
}

GraphicsFacts readGraphicsFacts(SDL_Window* window) {
    GraphicsFacts f;
    const char* gallium = SDL_getenv("GALLIUM_DRIVER");
    const bool softGallium = gallium && (std::strcmp(gallium, "llvmpipe") == 0 ||
                                         std::strcmp(gallium, "softpipe") == 0 || std::strcmp(gallium, "swr") == 0);
    f.softwareGlAsked = envSaysYes("LIBGL_ALWAYS_SOFTWARE") || softGallium;
    f.renderNodeDrivers = renderNodeDrivers();
    const char* driver = SDL_GetCurrentVideoDriver();
    f.x11 = driver && std::strcmp(driver, "x11") == 0;
    if (f.x11) f.x11DirectRendering = x11DirectRendering(window);
    return f;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(std::string& error, const WindowOptions& options) {
    const RendererChoice choice = options.renderer;
    // Without a runtime folder there can be no Wayland session, and trying one
    // only prints the client library's complaint above our own message.
    // SDL_VIDEODRIVER in the environment still wins over this.
    const char* runtimeDir = SDL_getenv("XDG_RUNTIME_DIR");
    if (!runtimeDir || !*runtimeDir) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    // Keeping the screen saver off goes through D-Bus and may start a session
    // bus: time before the first picture, for a game played with the mouse.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the game window: no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // With no display SDL falls back to drawing off screen: a game nobody can
    // see. Only take that when it was asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && std::strstr(asked, driver.c_str()))) {
        error = "cannot open the game window: no display (set DISPLAY or WAYLAND_DISPLAY)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Portrait at the design aspect, as tall as fits with a margin for the title bar.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = SDL_Rect{0, 0, mode.w, mode.h};
        else usable = SDL_Rect{0, 0, 720, 1280};
    }
    int h = usable.h * 9 / 10;
    int w = h * 720 / 1280;
    if (w > usable.w && usable.w > 0) {
        w = usable.w * 9 / 10;
        h = w * 1280 / 720;
    }
    if (w < 1 || h < 1) {
        w = 360;
        h = 640;
    }
    const int x = usable.x + (usable.w - w) / 2, y = usable.y + (usable.h - h) / 2;

    // Hidden until the renderer exists: an OpenGL renderer remakes the window,
    // and the hide and show of that would reach the game as a trip to the background.
    // High-DPI: drawn at the screen's pixels, however many window points they are.
    SDL_Window* window =
        SDL_CreateWindow(kTitle, x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("cannot open the game window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Fullscreen as the player left it, before the window is first shown.
    bool fullscreen = false;
    if (!options.settingsPath.empty() && WindowSettings::load(options.settingsPath).fullscreen) {
        if (!canGoFullscreen(window)) {
            NV_LOG_INFO("no window manager can make the window fullscreen: it opens as a window");
        } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            fullscreen = true;
        } else {
            NV_LOG_WARN("the window cannot go fullscreen: %s", SDL_GetError());
        }
    }
    std::string why;
    const RendererChoice use = decideRenderer(choice, readGraphicsFacts(window), why);
    SDL_Renderer* renderer = nullptr;
    bool software = use == RendererChoice::Software;
    if (!software) {
        // Pictures are scaled with the window: smooth rather than blocky.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) {
            NV_LOG_INFO("no OpenGL renderer (%s): drawing in software", SDL_GetError());
            why = "OpenGL did not start";
            software = true;
        }
    }
    if (software) {
        // The window's own surface, drawn by the CPU: no GL library is loaded.
        // Nearest pixels: the window is close to the design size, and
        // filtering would cost more than the rest of the drawing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // Our own presenter first: asking for the window's surface makes SDL
        // allocate a framebuffer that would then go unused.
        std::unique_ptr<X11Presenter> presenter;
        if (driver == "x11") {
            std::string whyNot;
            presenter = X11Presenter::open(window, whyNot);
            if (presenter) NV_LOG_DEBUG("frames go to the X server through shared memory of our own");
            else NV_LOG_INFO("frames are shown through SDL's window surface: %s", whyNot.c_str());
        }
        if (presenter || ownPixelFormat(SDL_GetWindowSurface(window))) {
            // Our rasteriser draws the surface and shows the rectangles it
            // drew; SDL's renderer is only asked to present, so that each shown
            // frame passes through SDL_RenderPresent as on every other path
            // (frame-timing tools hook it). Made over a surface of its own, it
            // shows nothing and holds no pointer to the window's surface, which
            // SDL remakes on every resize.
            SDL_Surface* marker = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = marker ? SDL_CreateSoftwareRenderer(marker) : nullptr;
            if (renderer) {
                std::unique_ptr<SdlWindow> made(new SdlWindow(window, renderer, marker, std::move(presenter)));
                made->configure(options, fullscreen);
                announce(window, true, why);
                return made;
            }
            if (marker) SDL_FreeSurface(marker);
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot draw in the game window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> made(new SdlWindow(window, renderer, software));
    made->configure(options, fullscreen);
    announce(window, software, why);
    return made;
}

void SdlWindow::configure(const WindowOptions& options, bool fullscreen) {
    stretch_ = options.stretch;
    fullscreen_ = fullscreen;
    settingsPath_ = options.settingsPath;
    if (auto* own = dynamic_cast<SoftwareRenderer*>(renderer_.get())) own->setStretch(stretch_);
    if (auto* sdl = dynamic_cast<SdlRenderer*>(renderer_.get())) sdl->setStretch(stretch_);
    if (options.iconPath.empty()) return;
    DecodedPicture icon;
    std::string why;
    if (!decodePictureFile(options.iconPath, icon, why)) {
        NV_LOG_WARN("no window icon (%s: %s): the window goes on without one", options.iconPath.c_str(), why.c_str());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        NV_LOG_WARN("no window icon (%s): the window goes on without one", SDL_GetError());
        return;
    }
    // SDL copies the pixels: the picture may go at once.
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::toggleFullscreen() {
    const bool want = !fullscreen_;
    if (want && !canGoFullscreen(window_)) {
        NV_LOG_INFO("no window manager can make the window fullscreen: it stays a window");
        return;
    }
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        NV_LOG_WARN("the window cannot go %s: %s", want ? "fullscreen" : "back to a window", SDL_GetError());
        return;
    }
    fullscreen_ = want;
    redraw_ = true;
    if (!settingsPath_.empty()) WindowSettings{fullscreen_}.save(settingsPath_);
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool software)
    : window_(window), sdlRenderer_(renderer), software_(software) {
    auto sdl = std::make_unique<SdlRenderer>(renderer);
    // A software SDL renderer draws on the window's surface, which keeps its
    // pixels; a GL back buffer does not.
    sdl->setKeepFrame(software);
    renderer_ = std::move(sdl);
    images_ = std::make_unique<SdlImageLoader>(renderer, true);
    if (software) NV_LOG_DEBUG("window pixels of an unusual format: SDL's software renderer draws them");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        NV_LOG_DEBUG("renderer %s%s", info.name, vsync ? " with vsync" : "");
    }
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* marker, SDL_Surface* markerSurface,
                     std::unique_ptr<X11Presenter> presenter)
    : window_(window), sdlRenderer_(marker), markerSurface_(markerSurface), presenter_(std::move(presenter)),
      software_(true) {
    // Drawn by our own rasteriser straight into pixels the window shows, which
    // keep what they hold between frames.
    renderer_ = std::make_unique<SoftwareRenderer>(
        [this] { return pixelTarget(); },
        [this](const std::vector<PixelRect>& drawn, bool whole) { show(drawn, whole); });
    images_ = std::make_unique<SdlPictureLoader>();
}

PixelTarget SdlWindow::pixelTarget() {
    // A new image holds none of the last frame's pixels: the loop has the
    // frame that makes it drawn whole, before it is drawn.
    if (presenter_) return presenter_->target();
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!ownPixelFormat(s)) return PixelTarget{};
    return PixelTarget{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

void SdlWindow::show(const std::vector<PixelRect>& drawn, bool whole) {
    if (!whole && drawn.empty()) return;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    int rc = 0;
    if (presenter_) {
        presenter_->present(drawn, whole);
    } else if (whole) {
        rc = SDL_UpdateWindowSurface(window_);
    } else {
        // Only the rectangles drawn go to the screen: the X server copies a
        // few thousand pixels a frame instead of the whole window.
        shownRects_.clear();
        for (const PixelRect& r : drawn) shownRects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
        rc = SDL_UpdateWindowSurfaceRects(window_, shownRects_.data(), static_cast<int>(shownRects_.size()));
    }
    if (rc != 0) {
        // The surface went (a resize not yet announced): all of it on the next one.
        NV_LOG_DEBUG("the frame could not be shown (%s): the next is drawn whole", SDL_GetError());
        redraw_ = true;
        return;
    }
    SDL_RenderPresent(sdlRenderer_);
    presentSeconds_ += static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL reads the connection several times over on every look, found
// something or not; one poll of it tells the same when nothing came. SDL still
// looks four times a second: it turns signals into SDL_QUIT there, and applies
// a change of focus that it holds back for a moment.
bool SdlWindow::eventsWaiting(double sinceLastLook, bool connectionQuiet) {
    constexpr double kMostUnread = 0.25;
    if (sinceLastLook >= kMostUnread || (!connectionQuiet && presenter_->connectionReadable()) ||
        presenter_->xlibQueued())
        return true;
    SDL_Event e;
    return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

SdlWindow::~SdlWindow() {
    if (touchDown_) SDL_CaptureMouse(SDL_FALSE);
    images_.reset();
    renderer_.reset();
    // Its connection draws into the window: closed while the window is still there.
    presenter_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    if (markerSurface_) SDL_FreeSurface(markerSurface_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::function<void(const std::string&, const std::string&)> SdlWindow::messageBox() const {
    SDL_Window* window = window_;
    return [window](const std::string& title, const std::string& message) { showMessageBox(window, title, message); };
}

// Mouse positions are in window points: the design area is fitted to the
// window's points as the renderer fits it to the pixels.
Vec2 SdlWindow::toDesign(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return DesignFit::of(w, h, stretch_).toDesign(static_cast<float>(x), static_cast<float>(y));
}

std::optional<Vec2> SdlWindow::touchAt(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return DesignFit::of(w, h, stretch_).touchAt(static_cast<float>(x), static_cast<float>(y));
}

void SdlWindow::endTouch(Director& director) {
    if (!touchDown_) return;
    touchDown_ = false;
    SDL_CaptureMouse(SDL_FALSE);
    director.queueTouch(TouchPhase::Ended, lastTouch_);
}

void SdlWindow::setPresence(WindowPresence::Change change, Director& director) {
    if (change != WindowPresence::Change::Unchanged)
        NV_LOG_DEBUG("the game goes to the %s", change == WindowPresence::Change::Away ? "background" : "foreground");
    if (change == WindowPresence::Change::Away) {
        // The release would go to another window: the touch ends where it was.
        endTouch(director);
    } else if (change == WindowPresence::Change::Back) {
        restartClock_ = true;
        redraw_ = true;
    }
}

void SdlWindow::handleWindowEvent(const SDL_WindowEvent& e, Director& director) {
    NV_LOG_DEBUG("window event %d (flags %#x)", static_cast<int>(e.event), SDL_GetWindowFlags(window_));
    setPresence(presence_->onWindowEvent(e.event, SDL_GetWindowFlags(window_)), director);
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // The window's pixels are gone or of another size: all of it again.
            redraw_ = true;
            break;
        default: break;
    }
}

void SdlWindow::handleEvent(const SDL_Event& e, Director& director) {
    switch (e.type) {
        case SDL_QUIT: director.end(); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID == SDL_GetWindowID(window_)) handleWindowEvent(e.window, director);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !presence_->away()) {
                // A press in the bars beside the design area touches nothing.
                const std::optional<Vec2> at = touchAt(e.button.x, e.button.y);
                if (!at) break;
                lastTouch_ = *at;
                touchDown_ = true;
                // Keeps the release coming when it happens outside the window.
                SDL_CaptureMouse(SDL_TRUE);
                director.queueTouch(TouchPhase::Began, lastTouch_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (!touchDown_) break;
            if (!(e.motion.state & SDL_BUTTON_LMASK)) {
                // The button went up where this window could not see it.
                endTouch(director);
                break;
            }
            lastTouch_ = toDesign(e.motion.x, e.motion.y);
            director.queueTouch(TouchPhase::Moved, lastTouch_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && touchDown_) {
                lastTouch_ = toDesign(e.button.x, e.button.y);
                endTouch(director);
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_F11: toggleFullscreen(); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (e.key.keysym.mod & KMOD_ALT) toggleFullscreen();
                    break;
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK: director.queueBackKey(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlWindow::run(Director& director, const std::function<void()>& afterFirstFrame) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency](Uint64 ticks) { return static_cast<double>(ticks) / frequency; };
    presence_ = std::make_unique<WindowPresence>(director);
    const auto* own = dynamic_cast<const SoftwareRenderer*>(renderer_.get());
    FixedStep step;
    SDL_Event e;
    struct {
        long ticks = 0, drawn = 0, sleeps = 0, pixels = 0;
        double drawing = 0;
    } stats;
    // The first picture before anything else: the scene as it was launched.
    NV_LOG_DEBUG("%u ms after SDL started: the first frame", SDL_GetTicks());
    director.redrawAll();
    director.render();
    NV_LOG_DEBUG("%u ms: the first frame is shown", SDL_GetTicks());
    if (afterFirstFrame) afterFirstFrame();
    NV_LOG_DEBUG("%u ms: the store and sound are open", SDL_GetTicks());
    Uint64 last = SDL_GetPerformanceCounter();
    int slept = 0;        // quiet ticks slept through, run on waking
    bool pumped = false;  // the last wait read the window system's events and found none
    bool connectionQuiet = false;  // the last sleep waited on our presenter's connection, and nothing came
    Uint64 lastPump = last;  // when SDL last read the window system
    while (!director.hasEnded()) {
        // A wait that timed out has just asked the window system; asking again
        // at once costs a round of system calls for nothing.
        if (pumped) {
            while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handleEvent(e, director);
            lastPump = SDL_GetPerformanceCounter();
        } else if (!presenter_ || eventsWaiting(seconds(SDL_GetPerformanceCounter() - lastPump), connectionQuiet)) {
            while (SDL_PollEvent(&e)) handleEvent(e, director);
            lastPump = SDL_GetPerformanceCounter();
        }
        pumped = false;
        connectionQuiet = false;
        if (director.hasEnded()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const bool away = presence_->away();
        if (away || restartClock_) {
            restartClock_ = false;
            step.reset();
            last = now;
            slept = 0;
            if (away) {
                // Behind another window the game stands still, but what the
                // window shows is put back when it is uncovered or resized.
                if (redraw_ && presence_->seen()) {
                    redraw_ = false;
                    director.redrawAll();
                    director.render();
                }
                // Only wait for the window to come back.
                if (SDL_WaitEventTimeout(&e, kAwayWaitMs)) handleEvent(e, director);
                continue;
            }
        }
        const int due = step.advance(seconds(now - last), FixedStep::kMaxTicks + slept);
        last = now;
        slept = 0;
        for (int i = 0; i < due && !director.hasEnded(); ++i) director.tick();
        if (director.hasEnded()) break;
        // SDL learns a new size while reading events; our image follows it
        // at the next frame, which must then be drawn whole.
        if (presenter_ && presenter_->sizeChanged()) redraw_ = true;
        if (redraw_) {
            redraw_ = false;
            director.redrawAll();
        }
        // Only what changed is drawn, and nothing at all when nothing did.
        if (due > 0 || director.damage().any()) {
            const Uint64 t0 = SDL_GetPerformanceCounter();
            stats.drawn += director.render();
            stats.drawing += seconds(SDL_GetPerformanceCounter() - t0);
            if (own) stats.pixels += own->pixelsThisFrame();
        }
        stats.ticks += due;
        if (stats.ticks >= kStatsEvery) {
            NV_LOG_DEBUG("last %ld ticks: %ld frames drawn, %.1f ms drawing %ld pixels and %.1f ms showing them, "
                         "%ld sleeps through quiet ticks",
                         stats.ticks, stats.drawn, (stats.drawing - presentSeconds_) * 1000, stats.pixels,
                         presentSeconds_ * 1000, stats.sleeps);
            stats = {};
            presentSeconds_ = 0;
        }

        if (director.isIdle()) {
            // Nothing runs until input arrives: no frames, no wake-ups. The
            // clock starts again at the input, so no catching up follows.
            if (SDL_WaitEventTimeout(&e, kIdleWaitMs)) handleEvent(e, director);
            restartClock_ = true;
            continue;
        }
        // Sleep until the next tick that may change something is due, or input
        // comes. The quiet ticks before it run on waking, so every tick and
        // scheduled call keeps its place on the 1/60 s grid.
        const int quiet = redraw_ ? 0 : director.quietFrames(kMostQuietTicks);
        const double elapsed = seconds(SDL_GetPerformanceCounter() - last);
        const double wait = (quiet + 1) * Director::kFrame - step.accumulator() - elapsed;
        if (quiet > 0) ++stats.sleeps;
        slept = quiet;
        if (wait > 0.0005 && quiet == 0) {
            // Input that comes meanwhile waits for the next tick all the same:
            // a plain sleep, and one look at the events after it, cost less
            // than waiting on the window system, which asks it three times.
            const int ms = static_cast<int>(std::ceil(wait * 1000));
            if (presenter_) {
                // Asleep on the connection itself: one system call sleeps and
                // looks, so the look at the top of the loop is spared when
                // nothing came, and input that comes wakes it at once.
                connectionQuiet = !presenter_->connectionReadable(ms);
            } else {
                SDL_Delay(static_cast<Uint32>(ms));
            }
        } else if (wait > 0.0005) {
            const int ms = static_cast<int>(std::ceil(wait * 1000));
            if (SDL_WaitEventTimeout(&e, ms)) {
                if (quiet > 0) {
                    // Woken early: the ticks already due run before the input
                    // is queued, but for the last, which takes it.
                    const Uint64 woke = SDL_GetPerformanceCounter();
                    const int ready = step.advance(seconds(woke - last), FixedStep::kMaxTicks + quiet);
                    last = woke;
                    slept = 0;
                    for (int i = 0; i + 1 < ready && !director.hasEnded(); ++i) director.tick();
                    step.giveBack(std::min(ready, 1));
                    stats.ticks += std::max(ready - 1, 0);
                }
                handleEvent(e, director);
            } else {
                pumped = true;
            }
        }
    }
    if (touchDown_) {
        touchDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
    }
}

}  // namespace engine
