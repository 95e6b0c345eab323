// Assembles the headless services and the director: used by `--headless`, the
// tests and the bots. The desktop assembles its own around the window.
#pragma once
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/HeadlessDriver.h"
#include "platform/Phone.h"
#include "platform/Renderer.h"
#include "platform/Social.h"
#include "platform/Store.h"
#include "platform/Texture.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct RuntimeOptions {
    std::string contentDir;
    std::string storePath;  // empty: a store in memory only
    StoreOptions storeOptions;
    std::optional<std::time_t> clock;
};

class HeadlessRuntime {
public:
    explicit HeadlessRuntime(const RuntimeOptions& options);
    ~HeadlessRuntime();
    Director& director() { return *director_; }
    HeadlessDriver& driver() { return *driver_; }

private:
    HeaderImageLoader images_;
    NullRenderer renderer_;
    EventLog* events_ = nullptr;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<PhoneSide> phone_;
    std::unique_ptr<SocialPlugin> social_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<HeadlessDriver> driver_;
};

// The content folder of an installed or built game: beside the executable, or
// in ../share/nomvale/content from it. Empty when neither exists.
std::string findContentDir();
// The file of the saved progress in a data folder.
std::string storePathIn(const std::string& dataDir);
// Opens the saved progress at `path`; whatever the player must know about it
// (saving stopped, saving works again, a damaged file moved aside) is shown in
// the director's message box, and recorded as a log event in headless runs.
// Can be called at any moment after the director exists.
std::unique_ptr<KeyValueStore> openProgressStore(Director& director, const std::string& path,
                                                 const StoreOptions& options = {});

}  // namespace engine
