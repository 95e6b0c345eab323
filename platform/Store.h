// The persistent key-value store of saved progress, backed by SQLite.
// Writes are visible at once and made durable by flush(): a value whose flush
// answered true survives a kill of the process at any later moment.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<int, bool>;
    // Receives what the player must be told about the saved progress.
    using Notifier = std::function<void(const std::string& message)>;

    virtual ~KeyValueStore() = default;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) = 0;
    virtual bool getBoolForKey(const std::string& key, bool defaultValue) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    // Puts every value set so far on storage. False when that failed: the
    // values stay readable and are written again at the next flush.
    virtual bool flush() = 0;
    // Every stored key with its value, for the headless driver.
    virtual std::map<std::string, Value> all() = 0;
    // Why progress is not being saved right now; empty while saving works.
    virtual std::string problem() const { return {}; }

    // Notices raised before a notifier is set wait for it, so the store can be
    // opened before the screen that shows them exists.
    void setNotifier(Notifier notifier) {
        notifier_ = std::move(notifier);
        if (!notifier_) return;
        for (const std::string& m : std::exchange(waiting_, {})) notifier_(m);
    }

protected:
    void notify(const std::string& message) {
        if (notifier_) notifier_(message);
        else waiting_.push_back(message);
    }

private:
    Notifier notifier_;
    std::vector<std::string> waiting_;
};

struct StoreOptions {
    // How long a write waits for a lock held by another program.
    int busyTimeoutMs = 1000;
    // The SQLite file layer to use (tests put faults in one); empty: the default.
    std::string vfs;
};

// Opens (or creates) the store file at `path`. A missing file is a fresh
// install. A damaged file (not a database, or failing its integrity check) is
// moved aside with its journal files, and a fresh store starts in its place.
// Any other trouble (a full disk, a read-only or unreadable file or folder, a
// lock) leaves the file as it is: what can be read is read, and writes are
// kept in memory and tried again at each flush. A second game on the same
// folder reads the progress and never writes it. Never returns null.
std::unique_ptr<KeyValueStore> openStore(const std::string& path, const StoreOptions& options = {});
// A store that lives in memory only (tests).
std::unique_ptr<KeyValueStore> makeMemoryStore();

// $XDG_DATA_HOME/nomvale, else ~/.local/share/nomvale.
std::string defaultDataDir();

}  // namespace engine
