// The page's frame loop and events.
//
// The browser calls frame() once a display frame (requestAnimationFrame);
// real time is turned into whole 1/60 s ticks as on the desktop. Touches and
// the mouse become the director's single touch: the first finger down owns
// it until it lifts, and further fingers are ignored. The phone's back key is
// Escape or Backspace, or the browser's back gesture (a history entry that
// the page keeps armed, see library_nomvale.js). A hidden page is the game in
// the background; the time spent hidden does not count.
#include "platform/web/WebBackend.h"

#include "platform/Director.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

extern "C" {
// library_nomvale.js
void nv_page_install();
int nv_page_take_back_presses();
int nv_page_content_ready();
void nv_page_first_frame();
void nv_page_frames_drawn(double count);
void nv_page_ended();
void nv_page_error(const char* message);
void nv_page_alert(const char* title, const char* message);
int nv_page_software_gl();
}

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// The page that answers the test hook's commands.
WebPage* commandPage = nullptr;

}  // namespace

// The html5 callbacks reach the page's private parts through this.
struct WebPageEvents {
    static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto* page = static_cast<WebPage*>(data);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const auto x = static_cast<float>(t.clientX), y = static_cast<float>(t.clientY);
            const int id = static_cast<int>(t.identifier);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                if (page->touchDown_) continue;  // another finger already owns the touch
                page->touchId_ = id;
                page->touch(static_cast<int>(TouchPhase::Began), x, y);
            } else if (page->touchDown_ && id == page->touchId_) {
                const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved : TouchPhase::Ended;
                page->touch(static_cast<int>(phase), x, y);
            }
        }
        // Taken: no scrolling, no zoom, and no mouse events made up after it.
        return EM_TRUE;
    }

    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void* data) {
        auto* page = static_cast<WebPage*>(data);
        const auto x = static_cast<float>(e->clientX), y = static_cast<float>(e->clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                if (e->button != 0 || page->touchDown_) return EM_FALSE;
                page->mouseDown_ = true;
                page->touch(static_cast<int>(TouchPhase::Began), x, y);
                return EM_TRUE;
            case EMSCRIPTEN_EVENT_MOUSEMOVE:
                if (!page->mouseDown_) return EM_FALSE;
                if (!(e->buttons & 1)) {
                    // Released where the page could not see it.
                    page->endTouch();
                    return EM_FALSE;
                }
                page->touch(static_cast<int>(TouchPhase::Moved), x, y);
                return EM_TRUE;
            case EMSCRIPTEN_EVENT_MOUSEUP:
                if (!page->mouseDown_ || e->button != 0) return EM_FALSE;
                page->touch(static_cast<int>(TouchPhase::Ended), x, y);
                return EM_TRUE;
            default: return EM_FALSE;
        }
    }

    static EM_BOOL key(int, const EmscriptenKeyboardEvent* e, void* data) {
        auto* page = static_cast<WebPage*>(data);
        const bool back = std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0 ||
                          std::strcmp(e->key, "GoBack") == 0 || std::strcmp(e->key, "BrowserBack") == 0;
        if (!back) return EM_FALSE;
        if (!e->repeat && page->director_) page->director_->queueBackKey();
        return EM_TRUE;
    }

    static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        static_cast<WebPage*>(data)->setAway(e->hidden != 0);
        return EM_FALSE;
    }

    static EM_BOOL blur(int, const EmscriptenFocusEvent*, void* data) {
        // The release would go elsewhere: the touch ends where it was.
        static_cast<WebPage*>(data)->endTouch();
        return EM_FALSE;
    }

    static EM_BOOL resize(int, const EmscriptenUiEvent*, void* data) {
        static_cast<WebPage*>(data)->pageWidth_ = 0;  // measured again at the next frame
        return EM_FALSE;
    }

    static EM_BOOL contextLost(int, const void*, void* data) {
        auto* page = static_cast<WebPage*>(data);
        NV_LOG_WARN("the browser took the GL context away; drawing stops until it comes back");
        page->renderer_.contextLost();
        return EM_TRUE;  // asks for the context back
    }

    static EM_BOOL contextRestored(int, const void*, void* data) {
        auto* page = static_cast<WebPage*>(data);
        page->renderer_.contextRestored();
        page->images_.restore();
        page->needsDraw_ = true;
        return EM_TRUE;
    }

    static void frame(void* data) { static_cast<WebPage*>(data)->frame(); }
};

std::unique_ptr<WebPage> WebPage::create(std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // the page behind never shows through
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.failIfMajorPerformanceCaveat = EM_FALSE;  // a software GL still plays
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        error = "this browser cannot draw the game: WebGL is not available";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebPage> page(new WebPage());
    page->renderer_.watch(&page->images_);
    page->softwareGl_ = nv_page_software_gl() != 0;
    if (page->softwareGl_) NV_LOG_INFO("no graphics processor: drawing one pixel a page point to keep the frame rate");
    if (!page->renderer_.init()) {
        error = "this browser cannot draw the game: its WebGL refused the drawing program";
        return nullptr;
    }
    return page;
}

WebPage::~WebPage() {
    if (commandPage == this) commandPage = nullptr;
}

std::function<void(const std::string&, const std::string&)> WebPage::messageBox() {
    return [](const std::string& title, const std::string& message) {
        nv_page_alert(title.c_str(), message.c_str());
    };
}

void WebPage::setDriver(HeadlessDriver* driver, bool manualTime) {
    driver_ = driver;
    manualTime_ = manualTime;
    commandPage = driver ? this : nullptr;
}

std::string WebPage::command(const std::string& line) {
    if (!driver_ || !director_) return HeadlessDriver::error("the page was opened without the driver");
    // Long runs of frames draw nothing; the picture is drawn once at the end.
    renderer_.setMuted(true);
    std::string answer = driver_->execute(line);
    renderer_.setMuted(false);
    if (director_->hasEnded()) {
        finish();
    } else {
        layout();
        render();
    }
    return answer;
}

void WebPage::installEvents() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebPageEvents::touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebPageEvents::touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebPageEvents::touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebPageEvents::touch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebPageEvents::mouse);
    // Moves and releases outside the canvas still belong to a press made on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPageEvents::mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPageEvents::mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPageEvents::key);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPageEvents::visibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPageEvents::blur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPageEvents::resize);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &WebPageEvents::contextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, &WebPageEvents::contextRestored);
    nv_page_install();
}

void WebPage::run(Director& director) {
    director_ = &director;
    // A WebGL canvas without a preserved drawing buffer is given whole frames.
    director.setDrawEveryFrame(true);
    installEvents();
    contentReady_ = nv_page_content_ready() != 0;
    EmscriptenVisibilityChangeEvent visible;
    if (emscripten_get_visibility_status(&visible) == EMSCRIPTEN_RESULT_SUCCESS && visible.hidden) setAway(true);
    layout();
    render();
    nv_page_first_frame();
    emscripten_set_main_loop_arg(&WebPageEvents::frame, this, 0, EM_FALSE);
}

void WebPage::layout() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // A GL without a graphics processor draws every pixel on the processor: one
    // a page point keeps 60 frames a second where the screen's density would not.
    const double ratio = softwareGl_ ? 1.0 : emscripten_get_device_pixel_ratio();
    const auto w = static_cast<float>(cssWidth), h = static_cast<float>(cssHeight);
    if (w == pageWidth_ && h == pageHeight_ && ratio == pixelRatio_) return;
    pageWidth_ = w;
    pageHeight_ = h;
    pixelRatio_ = ratio;
    fit_ = fitDesignArea(w, h);
    const double scale = bufferScale(fit_, ratio);
    const int bufferWidth = std::max(1, static_cast<int>(std::lround(std::max(1.0f, w) * scale)));
    const int bufferHeight = std::max(1, static_cast<int>(std::lround(std::max(1.0f, h) * scale)));
    emscripten_set_canvas_element_size(kCanvas, bufferWidth, bufferHeight);
    const auto s = static_cast<float>(scale);
    renderer_.setTarget(bufferWidth, bufferHeight, PageFit{fit_.x * s, fit_.y * s, fit_.width * s, fit_.height * s});
    NV_LOG_DEBUG("page %.0f x %.0f at %.2f: drawing %d x %d", cssWidth, cssHeight, ratio, bufferWidth, bufferHeight);
    needsDraw_ = true;
}

void WebPage::render() {
    director_->render();
    needsDraw_ = false;
    nv_page_frames_drawn(static_cast<double>(renderer_.framesDrawn()));
}

void WebPage::touch(int phase, float pageX, float pageY) {
    if (!director_ || away_) return;
    const auto p = static_cast<TouchPhase>(phase);
    lastTouch_ = pageToDesign(pageX, pageY, fit_);
    if (p == TouchPhase::Began) touchDown_ = true;
    if (p == TouchPhase::Ended) {
        touchDown_ = false;
        mouseDown_ = false;
        touchId_ = -1;
    }
    director_->queueTouch(p, lastTouch_);
}

void WebPage::endTouch() {
    if (!touchDown_) return;
    touch(static_cast<int>(TouchPhase::Ended), 0, 0);
}

void WebPage::setAway(bool away) {
    if (away == away_ || !director_) return;
    if (away) {
        endTouch();
        away_ = true;
        director_->enterBackground();
    } else {
        away_ = false;
        restartClock_ = true;
        director_->enterForeground();
    }
}

void WebPage::frame() {
    for (int n = nv_page_take_back_presses(); n > 0; --n) director_->queueBackKey();
    if (!contentReady_) contentReady_ = nv_page_content_ready() != 0;
    layout();

    const double now = emscripten_get_now() / 1000.0;
    if (manualTime_ || away_ || restartClock_) {
        restartClock_ = false;
        step_.reset();
        lastTime_ = now;
        if (needsDraw_ && !away_) render();
        return;
    }
    const int due = step_.advance(now - lastTime_);
    lastTime_ = now;
    int ticks = 0;
    for (; ticks < due && !director_->hasEnded(); ++ticks) {
        // Held at the moment the first screen's own pictures stop being enough.
        if (!contentReady_ && holdAt_ >= 0 && director_->totalTime() + Director::kFrame > holdAt_ + 1e-9) break;
        director_->tick();
    }
    if (director_->hasEnded()) {
        finish();
        return;
    }
    if (ticks > 0 || needsDraw_) render();
}

void WebPage::finish() {
    emscripten_cancel_main_loop();
    endTouch();
    nv_page_ended();
}

void showPageError(const std::string& message) {
    NV_LOG_ERROR("%s", message.c_str());
    nv_page_error(message.c_str());
}

}  // namespace engine

// The test hook's entry from JavaScript: one driver command, one JSON answer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nv_command(const char* line) {
    static std::string answer;
    answer = engine::commandPage ? engine::commandPage->command(line ? line : "")
                                 : engine::HeadlessDriver::error("the page was opened without the driver");
    return answer.c_str();
}
