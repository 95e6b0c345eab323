// The desktop game window as the game's start sees it: what SdlWindow does,
// behind a header that names nothing of SDL, so that the game's code builds
// without SDL's headers.
#pragma once
#include "platform/RendererChoice.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Director;
class ImageLoader;
class Renderer;
class SdlWindow;

struct WindowOptions {
    RendererChoice renderer = RendererChoice::Auto;
    // The design area over the whole window, squashed if need be, instead of
    // whole at its shape with bars.
    bool stretch = false;
    // Where the window remembers itself between runs (empty: it does not).
    std::string settingsPath;
    // The window's icon picture (empty or missing: none, said once in the log).
    std::string iconPath;
};

class DesktopWindow {
public:
    // Null when there is no display or no window can be made; `error` then says why.
    static std::unique_ptr<DesktopWindow> create(std::string& error, const WindowOptions& options = {});
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    Renderer& renderer();
    ImageLoader& images();
    // For Services::messageBox.
    std::function<void(const std::string& title, const std::string& message)> messageBox() const;
    // Runs the director until it ends or the window is closed (SdlWindow::run).
    void run(Director& director, const std::function<void()>& afterFirstFrame = {});

private:
    explicit DesktopWindow(std::unique_ptr<SdlWindow> window);
    std::unique_ptr<SdlWindow> window_;
};

}  // namespace engine
