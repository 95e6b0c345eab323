// The headless engine of one lab run: the services of the headless runtime
// with a store in memory, no sound, no event log, and picture sizes read once
// per process instead of once per run. The game and the driver see the same
// director as in any headless run. It pulls in neither the window nor SQLite,
// so that the lab's program loads few libraries and forks cheaply.
#pragma once
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/HeadlessDriver.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Audio;
class KeyValueStore;
class PhoneSide;
class SocialPlugin;
}  // namespace engine

namespace lab {

// Picture sizes by path, filled before the runs fork so that every run finds them.
class PictureSizes final : public engine::ImageLoader {
public:
    bool load(const std::string& path, Image& out) override;
    void unload(void*) override {}
    // Reads every picture under a content folder.
    void preload(const std::string& contentDir);

private:
    engine::HeaderImageLoader reader_;
    std::map<std::string, Image> known_;
    std::map<std::string, bool> missing_;
};

// Fonts read once a process, with pictures of their own, for runtimes to copy.
class FontBook {
public:
    FontBook(PictureSizes& pictures, const std::string& contentDir) : textures_(pictures, contentDir) {}
    const engine::BitmapFont& get(const std::string& fontName) { return *fonts_.get(fontName); }

private:
    engine::TextureCache textures_;
    engine::FontCache fonts_{textures_};
};

// The content folder beside the running program, or empty.
std::string contentBesideProgram();

class LabRuntime {
public:
    LabRuntime(PictureSizes& pictures, const std::string& contentDir, std::time_t clock);
    ~LabRuntime();
    LabRuntime(const LabRuntime&) = delete;
    LabRuntime& operator=(const LabRuntime&) = delete;

    engine::Director& director() { return *director_; }
    engine::HeadlessDriver& driver() { return *driver_; }

private:
    engine::NullRenderer renderer_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::PhoneSide> phone_;
    std::unique_ptr<engine::SocialPlugin> social_;
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace lab
