/*
 * Builds a director around a renderer that draws nothing and recording services, and locates the
 * content and progress files. The runtime owns the services and hands the director plain pointers
 * to them, which fixes the order of building and teardown.
 */
#include "platform/Runtime.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

HeadlessRuntime::HeadlessRuntime(const RuntimeOptions& options) {
    // The director owns the event log, but the recorders need it before the
    // director exists: build the director first with the services filled in after.
    Services s;
    s.contentDir = options.contentDir;
    s.images = &images_;
    s.renderer = &renderer_;
    s.virtualEpoch = options.clock ? *options.clock : std::time(nullptr);
    director_ = std::make_unique<Director>(s);
    EventLog& events = director_->events();
    events.setEnabled(true);
    audio_ = makeRecordingAudio(events);
    store_ = options.storePath.empty() ? makeMemoryStore()
                                       : openProgressStore(*director_, options.storePath, options.storeOptions);
    phone_ = makeDesktopPhoneSide(events, false);
    social_ = makeSocialPlugin(events);
    director_->attach(audio_.get(), store_.get(), phone_.get(), social_.get());
    driver_ = std::make_unique<HeadlessDriver>(*director_);
}

// The driver refers to the director and the director to the services, so they go in that order;
// the services follow as members.
HeadlessRuntime::~HeadlessRuntime() {
    driver_.reset();
    director_.reset();
}

std::string findContentDir() {
    std::error_code ec;
    // The link names the executable itself, so the working directory does not matter.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path dir = exe.parent_path();
    // For /opt/bin/game this tries /opt/bin/content, then /opt/share/nomvale/content once ".." is
    // resolved.
    for (const fs::path& candidate : {dir / "content", dir / ".." / "share" / "nomvale" / "content"}) {
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return {};
}

std::string storePathIn(const std::string& dataDir) { return (fs::path(dataDir) / "progress.sqlite").string(); }

}  // namespace engine

namespace engine {

std::unique_ptr<KeyValueStore> openProgressStore(Director& director, const std::string& path,
                                                 const StoreOptions& options) {
    std::unique_ptr<KeyValueStore> store = openStore(path, options);
    // The lambda holds a reference, so the director must be alive whenever the store notifies.
    store->setNotifier([&director](const std::string& message) {
        director.messageBox("Saved progress", message);
    });
    return store;
}

}  // namespace engine
