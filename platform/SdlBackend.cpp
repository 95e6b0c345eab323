#include "platform/SdlBackend.h"

#include "platform/Director.h"
#include "platform/Log.h"

#include <SDL_image.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr float kDesignW = Director::kDesignWidth;
constexpr float kDesignH = Director::kDesignHeight;

// While minimised the loop only waits for the window to come back.
constexpr int kAwayWaitMs = 250;

}  // namespace

Vec2 windowToDesign(float x, float y, int windowWidth, int windowHeight) {
    const float w = static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    const float h = static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    return {x * kDesignW / w, (h - y) * kDesignH / h};
}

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

void SdlRenderer::beginFrame() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) w = h = 1;
    scaleX_ = static_cast<float>(w) / kDesignW;
    scaleY_ = static_cast<float>(h) / kDesignH;
    batches_ = 0;
    vertices_.clear();
    batchTexture_ = nullptr;
    batchBlend_ = Blend::Alpha;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) {
    if (!vertices || quadCount <= 0) return;
    SDL_Texture* tex =
        texture && texture->loaded() ? static_cast<SDL_Texture*>(texture->handle()) : nullptr;
    if (!vertices_.empty() && (tex != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = tex;
    batchBlend_ = blend;

    const size_t count = static_cast<size_t>(quadCount) * 4;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = v.x * scaleX_;
        out.position.y = (kDesignH - v.y) * scaleY_;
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
    SDL_RenderPresent(renderer_);
}

// SdlImageLoader

SdlImageLoader::SdlImageLoader(SDL_Renderer* renderer) : renderer_(renderer) {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted) NV_LOG_WARN("SDL2_image lacks PNG or JPEG: %s", IMG_GetError());
}

SdlImageLoader::~SdlImageLoader() {
    unloadAll();
    IMG_Quit();
}

bool SdlImageLoader::load(const std::string& path, Image& out) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        NV_LOG_DEBUG("IMG_Load(%s): %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        NV_LOG_DEBUG("no texture for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    live_.insert(texture);
    out.width = w;
    out.height = h;
    out.handle = texture;
    return true;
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

// Message box

void showMessageBox(SDL_Window* window, const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window) != 0) {
        NV_LOG_WARN("cannot show message \"%s: %s\": %s", title.c_str(), message.c_str(), SDL_GetError());
    }
}

// SdlWindow

std::unique_ptr<SdlWindow> SdlWindow::create(std::string& error) {
    // Without a runtime folder there can be no Wayland session, and trying one
    // only prints the client library's complaint above our own message.
    // SDL_VIDEODRIVER in the environment still wins over this.
    const char* runtimeDir = SDL_getenv("XDG_RUNTIME_DIR");
    if (!runtimeDir || !*runtimeDir) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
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
    SDL_Window* window =
        SDL_CreateWindow(kTitle, x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("cannot open the game window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Pictures are scaled with the window: smooth rather than blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        NV_LOG_INFO("no accelerated renderer (%s): drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot draw in the game window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_ShowWindow(window);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<SdlRenderer>(renderer)),
      images_(std::make_unique<SdlImageLoader>(renderer)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        NV_LOG_INFO("renderer %s%s", info.name, vsync ? " with vsync" : "");
    }
}

SdlWindow::~SdlWindow() {
    if (touchDown_) SDL_CaptureMouse(SDL_FALSE);
    images_.reset();
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::function<void(const std::string&, const std::string&)> SdlWindow::messageBox() const {
    SDL_Window* window = window_;
    return [window](const std::string& title, const std::string& message) { showMessageBox(window, title, message); };
}

Vec2 SdlWindow::toDesign(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return windowToDesign(static_cast<float>(x), static_cast<float>(y), w, h);
}

void SdlWindow::endTouch(Director& director) {
    if (!touchDown_) return;
    touchDown_ = false;
    SDL_CaptureMouse(SDL_FALSE);
    director.queueTouch(TouchPhase::Ended, lastTouch_);
}

void SdlWindow::setAway(bool away, Director& director) {
    if (away == away_) return;
    away_ = away;
    if (away) {
        endTouch(director);
        director.enterBackground();
    } else {
        restartClock_ = true;
        director.enterForeground();
    }
}

void SdlWindow::handleWindowEvent(const SDL_WindowEvent& e, Director& director) {
    NV_LOG_DEBUG("window event %d (flags %#x)", static_cast<int>(e.event), SDL_GetWindowFlags(window_));
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setAway(true, director); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: {
            // Some window managers say "shown" while the window is still iconified.
            const Uint32 flags = SDL_GetWindowFlags(window_);
            if (!(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) setAway(false, director);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release would go to another window: the touch ends where it was.
            endTouch(director);
            break;
        default: break;
    }
}

void SdlWindow::handleEvent(const SDL_Event& e, Director& director) {
    switch (e.type) {
        case SDL_QUIT: director.end(); break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID == SDL_GetWindowID(window_)) handleWindowEvent(e.window, director);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !away_) {
                lastTouch_ = toDesign(e.button.x, e.button.y);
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
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK: director.queueBackKey(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlWindow::run(Director& director) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    FixedStep step;
    Uint64 last = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (!director.hasEnded()) {
        if (away_ && SDL_WaitEventTimeout(&e, kAwayWaitMs)) handleEvent(e, director);
        while (SDL_PollEvent(&e)) handleEvent(e, director);
        if (director.hasEnded()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        if (away_ || restartClock_) {
            restartClock_ = false;
            step.reset();
            last = now;
            if (away_) continue;
        }
        const int due = step.advance(static_cast<double>(now - last) / frequency);
        last = now;
        if (due == 0) {
            // Back before a tick is due: the same picture again would be wasted.
            // Vsync that does not block (software drawing, some X servers) and
            // displays faster than 60 Hz end up here; sleep rather than spin.
            const double wait = Director::kFrame - step.accumulator();
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
            continue;
        }
        for (int i = 0; i < due && !director.hasEnded(); ++i) director.tick();
        if (director.hasEnded()) break;
        director.render();
    }
    if (touchDown_) {
        touchDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
    }
}

}  // namespace engine
