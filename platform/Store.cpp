// The saved progress: one SQLite table of (key, type, value) rows.
//
// Writes go into an open transaction that flush() commits. The database runs
// in WAL mode with synchronous=FULL: a commit is an fsynced append to the
// write-ahead log, so a flushed value survives a kill at any later moment, and
// a kill before the flush leaves only an uncommitted tail that SQLite ignores
// on the next open. (Where WAL is not available SQLite keeps its rollback
// journal, which gives the same guarantees.) A file that cannot be trusted is
// renamed aside, never overwritten, so a player's progress can be rescued.
// Limits: one process at a time; a store locked by another process is not
// touched and this run keeps its progress in memory only.
#include "platform/Store.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

class MemoryStore final : public KeyValueStore {
public:
    int getIntegerForKey(const std::string& key, int defaultValue) override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
        return std::get<int>(it->second);
    }
    bool getBoolForKey(const std::string& key, bool defaultValue) override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
        return std::get<bool>(it->second);
    }
    void setIntegerForKey(const std::string& key, int value) override { values_[key] = value; }
    void setBoolForKey(const std::string& key, bool value) override { values_[key] = value; }
    void flush() override {}
    std::map<std::string, Value> all() override { return values_; }

private:
    std::map<std::string, Value> values_;
};

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;
struct DbDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;

Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Stmt(s);
}

bool exec(sqlite3* db, const char* sql) {
    Stmt s = prepare(db, sql);
    if (!s) return false;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'bool')),"
    " value INTEGER NOT NULL)";

class SqliteStore final : public KeyValueStore {
public:
    // Takes a connection whose file has passed the checks in openChecked.
    explicit SqliteStore(Db db) : db_(std::move(db)) {
        get_ = prepare(db_.get(), "SELECT type, value FROM store WHERE key = ?1");
        put_ = prepare(db_.get(), "INSERT OR REPLACE INTO store (key, type, value) VALUES (?1, ?2, ?3)");
        all_ = prepare(db_.get(), "SELECT key, type, value FROM store ORDER BY key");
    }
    ~SqliteStore() override { flush(); }
    bool ready() const { return get_ && put_ && all_; }

    int getIntegerForKey(const std::string& key, int defaultValue) override {
        auto v = read(key);
        if (!v) return defaultValue;
        if (auto* b = std::get_if<bool>(&*v)) return *b ? 1 : 0;
        return std::get<int>(*v);
    }
    bool getBoolForKey(const std::string& key, bool defaultValue) override {
        auto v = read(key);
        if (!v) return defaultValue;
        if (auto* i = std::get_if<int>(&*v)) return *i != 0;
        return std::get<bool>(*v);
    }
    void setIntegerForKey(const std::string& key, int value) override { write(key, "int", value); }
    void setBoolForKey(const std::string& key, bool value) override { write(key, "bool", value ? 1 : 0); }

    void flush() override {
        if (!inTransaction_) return;
        inTransaction_ = false;
        if (!exec(db_.get(), "COMMIT"))
            NV_LOG_WARN("could not save progress: %s", sqlite3_errmsg(db_.get()));
    }

    std::map<std::string, Value> all() override {
        std::map<std::string, Value> out;
        sqlite3_stmt* s = all_.get();
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (auto v = decode(s, 1)) out[key ? key : ""] = *v;
        }
        sqlite3_reset(s);
        return out;
    }

private:
    // A row of an unknown type reads as absent rather than as a guess.
    static std::optional<Value> decode(sqlite3_stmt* s, int col) {
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        int value = sqlite3_column_int(s, col + 1);
        if (!type) return std::nullopt;
        if (std::string_view(type) == "int") return Value(value);
        if (std::string_view(type) == "bool") return Value(value != 0);
        return std::nullopt;
    }

    std::optional<Value> read(const std::string& key) {
        sqlite3_stmt* s = get_.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<Value> v;
        if (sqlite3_step(s) == SQLITE_ROW) v = decode(s, 0);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return v;
    }

    void write(const std::string& key, const char* type, int value) {
        if (!inTransaction_) {
            if (!exec(db_.get(), "BEGIN IMMEDIATE")) {
                NV_LOG_WARN("could not start saving progress: %s", sqlite3_errmsg(db_.get()));
                return;
            }
            inTransaction_ = true;
        }
        sqlite3_stmt* s = put_.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, value);
        if (sqlite3_step(s) != SQLITE_DONE)
            NV_LOG_WARN("could not store \"%s\": %s", key.c_str(), sqlite3_errmsg(db_.get()));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    Db db_;
    Stmt get_, put_, all_;
    bool inTransaction_ = false;
};

// Unusable: sound but not ours to write (locked or read-only); left alone.
enum class Check { Ok, Damaged, Unusable };

// Garbage is recognised from the header alone, before SQLite gets the file.
bool hasSqliteHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0 && in.eof()) return true;  // an empty file is an empty database
    return in.gcount() == sizeof header && std::string_view(header, sizeof header) ==
                                               std::string_view("SQLite format 3\0", 16);
}

// quick_check lists every problem; the log line names the first one.
std::string firstProblem(std::string_view report) {
    constexpr std::string_view banner = "*** in database main ***\n";
    if (report.substr(0, banner.size()) == banner) report.remove_prefix(banner.size());
    return std::string(report.substr(0, report.find('\n')));
}

// Opens `path` and checks that it is a sound database holding our table (or no
// table at all). `why` says what is wrong when the answer is not Ok.
Check openChecked(const std::string& path, bool mustExist, Db& out, std::string& why) {
    if (mustExist && !hasSqliteHeader(path)) {
        why = "unreadable or not a database";
        return Check::Damaged;
    }
    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (mustExist ? 0 : SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return Check::Damaged;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        why = "the file is read-only";
        return Check::Unusable;
    }
    sqlite3_busy_timeout(db.get(), 2000);
    Stmt check = prepare(db.get(), "PRAGMA quick_check");
    rc = check ? sqlite3_step(check.get()) : sqlite3_errcode(db.get());
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        why = "in use by another process";
        return Check::Unusable;
    }
    auto first = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : nullptr;
    if (!first || std::string_view(first) != "ok") {
        why = first ? firstProblem(first) : sqlite3_errmsg(db.get());
        return Check::Damaged;
    }
    check.reset();

    Stmt shape = prepare(db.get(),
                         "SELECT (SELECT group_concat(name, ',') FROM"
                         " (SELECT name FROM pragma_table_info('store') ORDER BY cid)),"
                         " (SELECT count(*) FROM sqlite_schema WHERE type = 'table')");
    if (!shape || sqlite3_step(shape.get()) != SQLITE_ROW) {
        why = sqlite3_errmsg(db.get());
        return Check::Damaged;
    }
    auto columns = reinterpret_cast<const char*>(sqlite3_column_text(shape.get(), 0));
    bool empty = sqlite3_column_int(shape.get(), 1) == 0;
    if (columns ? std::string_view(columns) != "key,type,value" : !empty) {
        why = "not a store of this game (unexpected tables)";
        return Check::Damaged;
    }
    shape.reset();

    if (!exec(db.get(), "PRAGMA journal_mode=WAL") || !exec(db.get(), "PRAGMA synchronous=FULL") ||
        !exec(db.get(), kCreateTable)) {
        why = sqlite3_errmsg(db.get());
        return Check::Damaged;
    }
    out = std::move(db);
    return Check::Ok;
}

// Renames the file to the first free "<path>.damaged-N"; its journal files go
// with it, so that a stale log is never replayed into the fresh store.
bool moveAside(const std::string& path, std::string& aside) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (ec) return false;
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            if (fs::exists(fs::symlink_status(path + suffix, ec))) fs::rename(path + suffix, aside + suffix, ec);
        return true;
    }
    return false;
}

std::unique_ptr<KeyValueStore> memoryFallback(const std::string& path, const std::string& why) {
    NV_LOG_ERROR("cannot keep saved progress in %s (%s): progress of this run will not be saved",
                 path.c_str(), why.c_str());
    return makeMemoryStore();
}

}  // namespace

std::unique_ptr<KeyValueStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<KeyValueStore> openStore(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) return memoryFallback(path, "cannot create " + parent.string() + ": " + ec.message());

    bool exists = fs::exists(fs::symlink_status(path, ec));
    if (!exists) NV_LOG_INFO("no saved progress at %s: starting a fresh install", path.c_str());
    Db db;
    std::string why;
    Check result = openChecked(path, exists, db, why);
    if (result == Check::Unusable) return memoryFallback(path, why);
    if (result == Check::Damaged && exists) {
        std::string aside;
        if (!moveAside(path, aside)) return memoryFallback(path, "damaged (" + why + ") and cannot be moved aside");
        NV_LOG_WARN("saved progress in %s is damaged (%s): moved it to %s and started afresh", path.c_str(),
                    why.c_str(), aside.c_str());
        result = openChecked(path, false, db, why);
    }
    if (result != Check::Ok) return memoryFallback(path, why);
    auto store = std::make_unique<SqliteStore>(std::move(db));
    if (!store->ready()) return memoryFallback(path, "cannot prepare statements");
    return store;
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/nomvale";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : ".";
    }
    return std::string(home) + "/.local/share/nomvale";
}

}  // namespace engine
