// The desktop backend over SDL2: the game window, quad drawing, pictures,
// message boxes and the frame loop that turns the mouse, keys and window
// events into the director's input.
//
// The window owns the SDL renderer that every texture belongs to: destroy the
// director (and with it the texture cache) before the window. Should the order
// go wrong, the window frees the textures it still knows about and later
// unload calls for them do nothing.
#pragma once
#include "platform/DesignFit.h"
#include "platform/DesktopWindow.h"
#include "platform/FixedStep.h"
#include "platform/Geometry.h"
#include "platform/Renderer.h"
#include "platform/RendererChoice.h"
#include "platform/SoftwareRenderer.h"
#include "platform/Texture.h"
#include "platform/WindowPresence.h"
#include "platform/X11Presenter.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Director;

// Draws quads through SDL_RenderGeometry, the 720 x 1280 design area kept at
// its shape in the output (or stretched over all of it). Consecutive quads of one texture and blend mode
// go out in a single call.
//
// Over a software renderer the target (the window's surface, or a surface in
// memory) keeps its pixels between frames: with keepFrame on, a frame may
// redraw only some areas of it.
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    void beginFrame() override;
    void drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) override;
    void endFrame() override;
    bool keepsFrame() const override { return keepFrame_; }
    void beginKeptFrame() override;
    void clipTo(const Rect& designArea) override;
    Rect clipReach(const Rect& designArea) const override;
    void setKeepFrame(bool on) { keepFrame_ = on; }
    void setStretch(bool on) { stretch_ = on; }
    // Geometry calls sent to SDL since beginFrame.
    int batchesThisFrame() const { return batches_; }

private:
    void flush();
    SDL_Rect pixelsOf(const Rect& designArea) const;
    void startFrame();
    SDL_Texture* whiteTexture();

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool keepFrame_ = false;
    bool clipped_ = false;
    bool stretch_ = false;
    DesignFit fit_;
    SDL_Rect clip_{0, 0, 0, 0};
    SDL_Texture* white_ = nullptr;  // stands in for "no texture" where SDL needs one
    float scaleX_ = 1, scaleY_ = 1;
    SDL_Texture* batchTexture_ = nullptr;
    Blend batchBlend_ = Blend::Alpha;
    int batches_ = 0;
    // Kept between frames so that drawing does not allocate once warmed up.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Loads PNG and JPEG files with SDL2_image into textures of one SDL renderer.
// Decoding late, load() reads only the size and decode() the pixels.
class SdlImageLoader final : public ImageLoader {
public:
    explicit SdlImageLoader(SDL_Renderer* renderer, bool decodeLate = false);
    ~SdlImageLoader() override;
    SdlImageLoader(const SdlImageLoader&) = delete;
    SdlImageLoader& operator=(const SdlImageLoader&) = delete;

    bool load(const std::string& path, Image& out) override;
    void unload(void* handle) override;
    bool decodesLate() const override { return decodeLate_; }
    void* decode(const std::string& path) override;
    // Frees every texture still loaded; called before the renderer goes.
    void unloadAll();
    int loadedCount() const { return static_cast<int>(live_.size()); }

private:
    SDL_Renderer* renderer_;
    bool decodeLate_;
    std::unordered_set<SDL_Texture*> live_;
};

// Decodes PNG and JPEG files with SDL2_image into pictures for the
// SoftwareRenderer, when they are first drawn.
class SdlPictureLoader final : public ImageLoader {
public:
    SdlPictureLoader();
    ~SdlPictureLoader() override;
    SdlPictureLoader(const SdlPictureLoader&) = delete;
    SdlPictureLoader& operator=(const SdlPictureLoader&) = delete;

    bool load(const std::string& path, Image& out) override;
    void unload(void* handle) override;
    bool decodesLate() const override { return true; }
    void* decode(const std::string& path) override;
    bool contentBox(const void* handle, int& x, int& y, int& w, int& h) const override;
    int loadedCount() const { return static_cast<int>(live_.size()); }

private:
    HugePageArena arena_;  // the pictures' texels; they all go before it does
    std::unordered_set<SoftwarePicture*> live_;
};

// Shows a message with an OK button over the window (null: no parent window).
void showMessageBox(SDL_Window* window, const std::string& title, const std::string& message);

// The game window: portrait, nine tenths of the screen's usable height,
// resizable; fullscreen with F11 or Alt+Enter, remembered.
class SdlWindow {
public:
    static constexpr const char* kTitle = "Nomvale";

    // Null when there is no display or no window can be made; `error` then
    // says why in one line. The renderer is chosen for the machine unless
    // the options name one; the choice and its reason are logged.
    static std::unique_ptr<SdlWindow> create(std::string& error, const WindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // On our own software path, a renderer that only marks each shown frame.
    SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
    Renderer& renderer() { return *renderer_; }
    ImageLoader& images() { return *images_; }
    // For Services::messageBox.
    std::function<void(const std::string& title, const std::string& message)> messageBox() const;

    // Runs the director until it ends or the window is closed. The first
    // frame is shown before the first tick; `afterFirstFrame` then runs once
    // (start-up work that need not delay it), and time starts counting after it.
    void run(Director& director, const std::function<void()>& afterFirstFrame = {});
    bool drawsInSoftware() const { return software_; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool software);
    // Our own rasteriser on the window's surface, or on the presenter's image
    // when there is one; `marker` presents nothing.
    SdlWindow(SDL_Window* window, SDL_Renderer* marker, SDL_Surface* markerSurface,
              std::unique_ptr<X11Presenter> presenter);
    PixelTarget pixelTarget();
    void show(const std::vector<PixelRect>& drawn, bool whole);
    // With our presenter: whether SDL must read the window system now.
    // `connectionQuiet`: a wait on the connection has just found nothing.
    bool eventsWaiting(double sinceLastLook, bool connectionQuiet);
    void handleEvent(const SDL_Event& e, Director& director);
    void handleWindowEvent(const SDL_WindowEvent& e, Director& director);
    void setPresence(WindowPresence::Change change, Director& director);
    void toggleFullscreen();
    void configure(const WindowOptions& options, bool fullscreen);
    // A window point as a design point; nothing in the bars.
    std::optional<Vec2> touchAt(int x, int y) const;
    Vec2 toDesign(int x, int y) const;
    void endTouch(Director& director);

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    SDL_Surface* markerSurface_ = nullptr;
    std::vector<SDL_Rect> shownRects_;
    std::unique_ptr<X11Presenter> presenter_;  // made before the renderer, which draws into it
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ImageLoader> images_;
    bool software_ = false;
    double presentSeconds_ = 0;  // spent showing frames, for the debug log
    bool redraw_ = true;         // the window lost its pixels or changed size
    std::unique_ptr<WindowPresence> presence_;  // made with the director, in run()
    bool stretch_ = false;
    bool fullscreen_ = false;
    std::string settingsPath_;
    bool restartClock_ = false;  // the time spent away must not count
    bool touchDown_ = false;
    Vec2 lastTouch_;
};

}  // namespace engine
