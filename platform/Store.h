// The persistent key-value store of saved progress, backed by SQLite.
// Writes are visible at once and made durable by flush(): a value flushed
// survives a kill of the process at any later moment.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<int, bool>;

    virtual ~KeyValueStore() = default;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) = 0;
    virtual bool getBoolForKey(const std::string& key, bool defaultValue) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void flush() = 0;
    // Every stored key with its value, for the headless driver.
    virtual std::map<std::string, Value> all() = 0;
};

// Opens (or creates) the store file at `path`. A missing file is a fresh
// install. A damaged or unreadable file is moved aside (renamed with a
// suffix), logged, and a fresh store is started in its place.
// Never returns null: if even a fresh file cannot be made, the store lives in
// memory only and says so in the log.
std::unique_ptr<KeyValueStore> openStore(const std::string& path);
// A store that lives in memory only (tests).
std::unique_ptr<KeyValueStore> makeMemoryStore();

// $XDG_DATA_HOME/nomvale, else ~/.local/share/nomvale.
std::string defaultDataDir();

}  // namespace engine
