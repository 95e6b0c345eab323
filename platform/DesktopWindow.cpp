/*
 * Passes the calls of the game's start on to the one SdlWindow it owns.
 */
#include "platform/DesktopWindow.h"

#include "platform/SdlBackend.h"

namespace engine {

std::unique_ptr<DesktopWindow> DesktopWindow::create(std::string& error, const WindowOptions& options) {
    std::unique_ptr<SdlWindow> window = SdlWindow::create(error, options);
    if (!window) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(window)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<SdlWindow> window) : window_(std::move(window)) {}
// Defaulted here rather than in the header, where SdlWindow is only declared: unique_ptr needs the
// complete type to delete it.
DesktopWindow::~DesktopWindow() = default;

Renderer& DesktopWindow::renderer() { return window_->renderer(); }
ImageLoader& DesktopWindow::images() { return window_->images(); }

std::function<void(const std::string& title, const std::string& message)> DesktopWindow::messageBox() const {
    return window_->messageBox();
}

void DesktopWindow::run(Director& director, const std::function<void()>& afterFirstFrame) {
    window_->run(director, afterFirstFrame);
}

}  // namespace engine
