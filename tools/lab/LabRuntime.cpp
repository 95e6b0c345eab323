/*
 * Sets up an engine without window, sound or saved progress for one lab run, and answers picture
 * sizes from memory. The director is built first from the content folder, picture loader, renderer
 * and clock; the other services are then attached to it by raw pointer, and the driver goes on
 * top. LabRuntime owns these services, while the PictureSizes passed in belongs to the caller and
 * must outlive it.
 */
#include "tools/lab/LabRuntime.h"

#include "frontend/LevelEntry.h"
#include "platform/Audio.h"
#include "platform/Phone.h"
#include "platform/Social.h"
#include "platform/Store.h"

#include <filesystem>
#include <system_error>

namespace lab {

namespace {

// No ads and no links in a lab run.
class QuietPhone final : public engine::PhoneSide {
public:
    // Every method is said to exist, and the call below then does nothing.
    bool hasStaticMethod(const std::string&, const std::string&, const std::string&) override { return true; }
    void callStaticMethod(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

// Progress of one run: kept in memory, gone with the run's process.
class MemoryStore final : public engine::KeyValueStore {
public:
    int getIntegerForKey(const std::string& key, int fallback) override {
        auto it = values_.find(key);
        // A value stored as another type counts as absent: a bool under this key gives the
        // fallback.
        const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
        return v ? *v : fallback;
    }
    bool getBoolForKey(const std::string& key, bool fallback) override {
        auto it = values_.find(key);
        const bool* v = it == values_.end() ? nullptr : std::get_if<bool>(&it->second);
        return v ? *v : fallback;
    }
    void setIntegerForKey(const std::string& key, int value) override { values_[key] = value; }
    void setBoolForKey(const std::string& key, bool value) override { values_[key] = value; }
    bool flush() override { return true; }
    std::map<std::string, Value> all() override { return values_; }

private:
    std::map<std::string, Value> values_;
};

}  // namespace

std::string contentBesideProgram() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // This link is a Linux feature; where it can't be read the result is empty.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path dir = exe.parent_path() / "content";
    return fs::is_directory(dir, ec) ? dir.string() : std::string();
}

bool PictureSizes::load(const std::string& path, Image& out) {
    if (auto it = known_.find(path); it != known_.end()) {
        out = it->second;
        return true;
    }
    // A failed read is remembered too, so a missing picture costs one disk access per process. A
    // file that appears later stays missing.
    if (missing_.count(path)) return false;
    Image img;
    if (!reader_.load(path, img)) {
        missing_[path] = true;
        return false;
    }
    known_[path] = img;
    out = img;
    return true;
}

void PictureSizes::preload(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty or absent folder is no error: pictures are then read when first asked for.
    if (contentDir.empty() || !fs::is_directory(contentDir, ec)) return;
    // The error_code forms don't throw; an error while walking ends the loop with what was read so
    // far.
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string ext = p.extension().string();
        if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
        // The texture cache asks by the folder and the content name joined with '/'.
        const std::string name = fs::relative(p, contentDir, ec).generic_string();
        Image img;
        // The result is dropped, as load itself files the picture as known or missing.
        load(contentDir + "/" + name, img);
    }
}

LabRuntime::LabRuntime(PictureSizes& pictures, const std::string& contentDir, std::time_t clock) {
    engine::Services s;
    s.contentDir = contentDir;
    s.images = &pictures;
    s.renderer = &renderer_;
    s.virtualEpoch = clock;
    director_ = std::make_unique<engine::Director>(s);
    audio_ = engine::makeSilentAudio();
    store_ = std::make_unique<MemoryStore>();
    phone_ = std::make_unique<QuietPhone>();
    // The plugin needs the director's events, so the director must exist by now.
    social_ = engine::makeSocialPlugin(director_->events());
    director_->attach(audio_.get(), store_.get(), phone_.get(), social_.get());
    driver_ = std::make_unique<engine::HeadlessDriver>(*director_);
    addGameCommands(*driver_);
}

LabRuntime::~LabRuntime() {
    // The driver refers to the director, and the director to the attached services, so they go in
    // that order before the members they use.
    driver_.reset();
    director_.reset();
}

}  // namespace lab
