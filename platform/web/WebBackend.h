// The browser backend over emscripten: the page's canvas drawn with WebGL,
// touches, the mouse, keys, the page being hidden and shown, and its size
// turned into the director's input and hooks; sound through Web Audio;
// progress in the browser's local storage; the phone side's calls in the
// console and in new tabs.
//
// Depends on emscripten's html5 events, its WebGL layer and its file system
// (the content lives in /content, put there by the page's loader), and on the
// JavaScript half in library_nomvale.js. Limits: one finger at a time (others
// are ignored); WebGL 1 only; one canvas, the page's "#canvas".
#pragma once
#include "platform/FixedStep.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/web/portable/PageFit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Audio;
class Director;
class EventLog;
class HeadlessDriver;
class KeyValueStore;
class PhoneSide;

// A picture uploaded to WebGL. Kept with its file so that it can be uploaded
// again when the browser takes the GL context away and gives it back.
struct WebTexture {
    std::string path;
    unsigned glName = 0;
    bool opaque = false;  // no pixel lets anything show through
};

// Loads PNG and JPEG files with stb_image into WebGL textures.
class WebImageLoader final : public ImageLoader {
public:
    ~WebImageLoader() override;
    bool load(const std::string& path, Image& out) override;
    void unload(void* handle) override;
    // Uploads every live texture again into the new context.
    void restore();
    int loadedCount() const { return static_cast<int>(live_.size()); }
    // Grows with every texture made, dropped or uploaded again.
    long changes() const { return changes_; }

private:
    std::vector<WebTexture*> live_;
    long changes_ = 0;
};

// Draws the quads with one WebGL program. The 720 x 1280 design area goes to
// the viewport that the page's fit gives; consecutive quads of one texture and
// blend mode go out in one draw call, all of a frame's vertices in one upload
// at its end. A frame whose quads are those of the frame on the screen, on the
// same textures, is not drawn again: the canvas keeps showing it, and a
// software GL has nothing to do while the board rests. Quads that cover what is behind them
// (an opaque picture at full opacity) are drawn without blending, which a
// software GL does at a fraction of the cost.
class WebGlRenderer final : public Renderer {
public:
    WebGlRenderer() = default;
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;
    // Makes the program, buffers and the white texture of plain colour; false
    // (with the reason in the log) when the context cannot.
    bool init();
    // The drawing buffer's size and where the design area sits in it
    // (device pixels, origin top left).
    void setTarget(int bufferWidth, int bufferHeight, const PageFit& area);
    // The textures whose changes make the next frame drawn whatever its quads.
    void watch(const WebImageLoader* images) { images_ = images; }
    // While muted, frames draw nothing (the test hook's long runs).
    void setMuted(bool muted) { muted_ = muted; }
    void contextLost() { lost_ = true; }
    void contextRestored();
    void beginFrame() override;
    void drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) override;
    void endFrame() override;
    int drawCallsThisFrame() const { return drawCalls_; }
    long framesDrawn() const { return framesDrawn_; }

private:
    bool drawing() const { return ready_ && !lost_ && !muted_; }

    bool ready_ = false, lost_ = false, muted_ = false;
    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    int bufferWidth_ = 1, bufferHeight_ = 1;
    PageFit area_;
    enum class Mode { Opaque, Alpha, Additive };
    struct Batch {
        unsigned texture;
        Mode mode;
        int firstQuad, quads;
        bool operator==(const Batch&) const = default;
    };
    bool blending_ = true;
    int drawCalls_ = 0;
    long framesDrawn_ = 0;
    const WebImageLoader* images_ = nullptr;
    long shownChanges_ = -1;
    bool stale_ = true;  // the canvas may not show shown_ (new size, new context)
    // The frame's quads, drawn at its end; kept between frames: no allocation once warmed up.
    std::vector<Vertex> vertices_, shown_;
    std::vector<Batch> batches_, shownBatches_;
};

// The page: its canvas, its events and the frame loop driven by the
// browser's animation frames.
class WebPage {
public:
    // Null when the page cannot draw (no WebGL); `error` then says why.
    static std::unique_ptr<WebPage> create(std::string& error);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    Renderer& renderer() { return renderer_; }
    ImageLoader& images() { return images_; }
    // For Services::messageBox: the browser's own alert.
    static std::function<void(const std::string& title, const std::string& message)> messageBox();

    // The page holds the game at `seconds` of play while the content that
    // comes after the first screen is still on its way, so nothing is built
    // from pictures that are not there yet.
    void holdUntilContent(double seconds) { holdAt_ = seconds; }
    // The test hook: the driver's commands from JavaScript (nomvale.command).
    // With manual time the game moves only with the driver's `step`.
    void setDriver(HeadlessDriver* driver, bool manualTime);
    std::string command(const std::string& line);

    // Runs the director from the browser's animation frames. Returns at once.
    void run(Director& director);

private:
    WebPage() = default;
    void installEvents();
    void frame();
    void layout();
    void render();
    void touch(int phase, float pageX, float pageY);
    void endTouch();
    void setAway(bool away);
    void finish();

    friend struct WebPageEvents;

    WebGlRenderer renderer_;
    WebImageLoader images_;
    Director* director_ = nullptr;
    HeadlessDriver* driver_ = nullptr;
    bool manualTime_ = false;
    bool softwareGl_ = false;  // WebGL drawn by the processor (SwiftShader, llvmpipe)
    FixedStep step_;
    double lastTime_ = 0;
    bool restartClock_ = true;
    bool away_ = false;
    bool contentReady_ = false;
    double holdAt_ = -1;
    float pageWidth_ = 0, pageHeight_ = 0;
    double pixelRatio_ = 0;
    PageFit fit_;
    bool needsDraw_ = true;
    bool touchDown_ = false;
    bool mouseDown_ = false;
    int touchId_ = -1;
    Vec2 lastTouch_;
};

// Plays through Web Audio (library_nomvale.js): silent until the page may
// play sound, which browsers allow from the first touch, click or key on.
std::unique_ptr<Audio> makeWebAudio(const std::string& contentDir);
// The saved progress in the browser's local storage under `name`.
std::unique_ptr<KeyValueStore> openWebStore(const std::string& name);
// Banner and interstitial calls go to the console; "openURL" opens a plain
// http(s) link in a new tab.
std::unique_ptr<PhoneSide> makeWebPhoneSide(EventLog& events);
// Opens a plain http(s) link in a new tab; false, with a warning, for any other.
bool openBrowserTab(const std::string& url);
// Tells the player, over the page, that the game cannot run.
void showPageError(const std::string& message);

}  // namespace engine
