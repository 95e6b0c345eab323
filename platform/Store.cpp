// The saved progress: one SQLite table of (key, type, value) rows.
//
// Every value is read into memory when the store opens; reads come from there
// and writes go there first, noted as pending. flush() writes the pending
// values in one transaction. The database runs in WAL mode with
// synchronous=FULL: a commit is an fsynced append to the write-ahead log, so a
// flushed value survives a kill at any later moment, and a kill before the
// flush leaves only an uncommitted tail that SQLite ignores on the next open.
// A flush that fails keeps its values pending for the next one.
//
// Damage and trouble are told apart. Damage (not a database, a failed
// integrity check, tables of something else) moves the file aside, never
// overwriting it, so a player's progress can be rescued. Trouble (a full disk,
// a read-only or unreadable file or folder, a lock held by someone else)
// leaves the file alone: the game reads what it can and keeps trying to save.
// A store that could not be read at all is never written in that run: values
// built on defaults would overwrite the real ones.
//
// One game at a time owns a data folder: it holds an advisory lock on the
// folder for as long as it runs. A second game reads and never writes.
#include "platform/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Values of both kinds of store, converted between int and bool on read.
class ValueMap {
public:
    int getInt(const std::string& key, int defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
        return std::get<int>(it->second);
    }
    bool getBool(const std::string& key, bool defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
        return std::get<bool>(it->second);
    }
    std::map<std::string, KeyValueStore::Value>& map() { return values_; }

private:
    std::map<std::string, KeyValueStore::Value> values_;
};

class MemoryStore final : public KeyValueStore {
public:
    int getIntegerForKey(const std::string& key, int defaultValue) override { return values_.getInt(key, defaultValue); }
    bool getBoolForKey(const std::string& key, bool defaultValue) override { return values_.getBool(key, defaultValue); }
    void setIntegerForKey(const std::string& key, int value) override { values_.map()[key] = value; }
    void setBoolForKey(const std::string& key, bool value) override { values_.map()[key] = value; }
    bool flush() override { return true; }
    std::map<std::string, Value> all() override { return values_.map(); }

private:
    ValueMap values_;
};

// ---- The few file-system calls of the store, each behind one function, so
// that a platform without them needs only these replaced.

enum class FolderLock { Held, InUse, Unavailable };

class InstanceLock {
public:
    ~InstanceLock() { release(); }
    FolderLock acquire(const std::string& folder) {
        if (fd_ >= 0) return FolderLock::Held;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return FolderLock::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            return err == EWOULDBLOCK ? FolderLock::InUse : FolderLock::Unavailable;
        }
        fd_ = fd;
        return FolderLock::Held;
    }
    bool held() const { return fd_ >= 0; }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// What a folder itself says about a failure to make files in it.
std::string folderRefusal(const std::string& folder) {
    struct statvfs fsInfo {};
    if (::statvfs(folder.c_str(), &fsInfo) == 0 && (fsInfo.f_flag & ST_RDONLY)) return "the disk is read-only";
    if (::access(folder.c_str(), W_OK) != 0) return "the folder is read-only";
    return {};
}

std::optional<std::uintmax_t> fileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

// The copies "<name>.damaged-N" beside a store, highest N first.
std::vector<std::pair<int, std::string>> damagedCopies(const std::string& path) {
    std::vector<std::pair<int, std::string>> out;
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".damaged-";
    std::error_code ec;
    fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size() ||
            name.size() - prefix.size() > 6)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        out.emplace_back(std::atoi(digits.c_str()), it->path().string());
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return out;
}

// Moves the file and its journal files together: a stale log must never be
// replayed into another store.
bool moveWithJournals(const std::string& from, const std::string& to) {
    if (!renameFile(from, to)) return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (fileExists(from + suffix)) renameFile(from + suffix, to + suffix);
    return true;
}

// Garbage is recognised from the header alone. Only what was actually read
// counts: a file that cannot be read is trouble, not damage.
bool headerIsForeign(const std::string& path) {
    const auto size = fileSize(path);
    if (!size || *size == 0) return false;
    if (*size < 16) return true;
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() == sizeof header &&
           std::string_view(header, sizeof header) != std::string_view("SQLite format 3\0", 16);
}

// ---- SQLite helpers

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

// SQLITE_OK, or the error of the step that failed.
int exec(sqlite3* db, const char* sql) {
    Stmt s = prepare(db, sql);
    if (!s) return sqlite3_extended_errcode(db);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'bool')),"
    " value INTEGER NOT NULL)";

// What went wrong with the file, in the player's words.
struct Failure {
    bool damage = false;
    std::string reason;
};

std::string errnoReason(int err) {
    switch (err) {
        case ENOSPC: return "the disk is full";
        case EDQUOT: return "the disk quota is used up";
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "permission denied";
        case 0: return {};
        default: return std::strerror(err);
    }
}

Failure classify(sqlite3* db, int rc, const char* doing) {
    const int err = db ? sqlite3_system_errno(db) : 0;
    std::string fromErrno = errnoReason(err);
    Failure f;
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            f.damage = true;
            f.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            return f;
        case SQLITE_FULL: f.reason = "the disk is full"; break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: f.reason = "the file is locked by another program"; break;
        case SQLITE_PERM:
        case SQLITE_AUTH: f.reason = "permission denied"; break;
        case SQLITE_READONLY:
            f.reason = !fromErrno.empty() ? fromErrno : doing[0] == 'w' ? "the file is read-only" : "the folder is read-only";
            break;
        case SQLITE_CANTOPEN:
            f.reason = !fromErrno.empty() ? fromErrno : "the file cannot be opened";
            break;
        default:
            f.reason = !fromErrno.empty() ? fromErrno : std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    // "permission denied" while making the log beside the file is the folder's.
    if (doing[0] == 'j' && f.reason == "permission denied") f.reason = "the folder is read-only";
    return f;
}

// quick_check lists every problem; the log line names the first one.
std::string firstProblem(std::string_view report) {
    constexpr std::string_view banner = "*** in database main ***\n";
    if (report.substr(0, banner.size()) == banner) report.remove_prefix(banner.size());
    return std::string(report.substr(0, report.find('\n')));
}

std::optional<KeyValueStore::Value> decode(sqlite3_stmt* s, int col) {
    auto type = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    const int value = sqlite3_column_int(s, col + 1);
    if (!type) return std::nullopt;
    // A row of an unknown type reads as absent rather than as a guess.
    if (std::string_view(type) == "int") return KeyValueStore::Value(value);
    if (std::string_view(type) == "bool") return KeyValueStore::Value(value != 0);
    return std::nullopt;
}

// Checks that an open connection holds a sound database with our table, or no
// table at all.
std::optional<Failure> checkSound(sqlite3* db, const char* doing = "reading") {
    Stmt check = prepare(db, "PRAGMA quick_check");
    const int rc = check ? sqlite3_step(check.get()) : sqlite3_extended_errcode(db);
    if (rc != SQLITE_ROW) return classify(db, rc, doing);
    auto first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!first || std::string_view(first) != "ok") return Failure{true, first ? firstProblem(first) : "no answer"};
    check.reset();

    Stmt shape = prepare(db,
                         "SELECT (SELECT group_concat(name, ',') FROM"
                         " (SELECT name FROM pragma_table_info('store') ORDER BY cid)),"
                         " (SELECT count(*) FROM sqlite_schema WHERE type = 'table')");
    const int src = shape ? sqlite3_step(shape.get()) : sqlite3_extended_errcode(db);
    if (src != SQLITE_ROW) return classify(db, src, "reading");
    auto columns = reinterpret_cast<const char*>(sqlite3_column_text(shape.get(), 0));
    const bool empty = sqlite3_column_int(shape.get(), 1) == 0;
    if (columns ? std::string_view(columns) != "key,type,value" : !empty)
        return Failure{true, "not a store of this game (unexpected tables)"};
    return std::nullopt;
}

// Reads every row; the table may not exist yet.
std::optional<Failure> loadRows(sqlite3* db, std::map<std::string, KeyValueStore::Value>& out) {
    Stmt has = prepare(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'store'");
    int rc = has ? sqlite3_step(has.get()) : sqlite3_extended_errcode(db);
    if (rc != SQLITE_ROW) return classify(db, rc, "reading");
    if (sqlite3_column_int(has.get(), 0) == 0) return std::nullopt;
    Stmt rows = prepare(db, "SELECT key, type, value FROM store");
    if (!rows) return classify(db, sqlite3_extended_errcode(db), "reading");
    std::map<std::string, KeyValueStore::Value> read;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        if (auto v = decode(rows.get(), 1)) read[key ? key : ""] = *v;
    }
    if (rc != SQLITE_DONE) return classify(db, rc, "reading");
    out = std::move(read);
    return std::nullopt;
}

class SqliteStore final : public KeyValueStore {
public:
    SqliteStore(std::string path, StoreOptions options) : path_(std::move(path)), options_(std::move(options)) {
        const fs::path parent = fs::path(path_).parent_path();
        folder_ = parent.empty() ? "." : parent.string();
    }
    ~SqliteStore() override {
        setNotifier(nullptr);  // whoever showed the notices may be gone
        if (!pending_.empty() && mode_ != Mode::ReadOnlyRun) flush();
        put_.reset();
        db_.reset();
    }

    void open();

    int getIntegerForKey(const std::string& key, int defaultValue) override { return values_.getInt(key, defaultValue); }
    bool getBoolForKey(const std::string& key, bool defaultValue) override { return values_.getBool(key, defaultValue); }
    void setIntegerForKey(const std::string& key, int value) override { set(key, value); }
    void setBoolForKey(const std::string& key, bool value) override { set(key, value); }
    std::map<std::string, Value> all() override { return values_.map(); }
    std::string problem() const override { return problem_; }
    bool flush() override;

private:
    // Saving: the file is open for writing. Retrying: it is not, and each
    // flush tries to open it again. ReadOnlyRun: this run never writes.
    enum class Mode { Saving, Retrying, ReadOnlyRun };

    void set(const std::string& key, Value v) {
        values_.map()[key] = v;
        pending_[key] = v;
    }
    std::string where() const { return " (in " + folder_ + ")"; }
    std::string fileName() const { return fs::path(path_).filename().string(); }

    // Opens the file for writing and reads it. Empty on success.
    std::optional<Failure> openWritable(bool load);
    // Reads what can be read without writing anything.
    std::optional<Failure> readOnly();
    bool restoreSoundCopy();
    void trouble(const std::string& reason);
    void readOnlyRun(const std::string& message);
    std::optional<Failure> writePending();

    std::string path_, folder_;
    StoreOptions options_;
    InstanceLock lock_;
    Db db_;
    Stmt put_;
    ValueMap values_;
    std::map<std::string, Value> pending_;
    Mode mode_ = Mode::Retrying;
    std::string problem_;
};

std::optional<Failure> SqliteStore::openWritable(bool load) {
    put_.reset();
    db_.reset();
    const bool exists = fileExists(path_);
    if (exists && headerIsForeign(path_)) return Failure{true, "not a database"};
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path_.c_str(), &raw, flags, options_.vfs.empty() ? nullptr : options_.vfs.c_str());
    Db db(raw);
    if (rc != SQLITE_OK) return classify(db.get(), rc, "opening");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), options_.busyTimeoutMs);
    // Past the open, what fails to open is a file beside the store.
    if (auto f = checkSound(db.get(), "journal")) return f;
    if (sqlite3_db_readonly(db.get(), "main") == 1) return Failure{false, "the file is read-only"};

    // Setting up the log needs new files beside the store.
    Stmt wal = prepare(db.get(), "PRAGMA journal_mode=WAL");
    int wrc = wal ? sqlite3_step(wal.get()) : sqlite3_extended_errcode(db.get());
    if (wrc != SQLITE_ROW) return classify(db.get(), wrc, "journal");
    auto mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.get(), 0));
    // Where WAL is refused SQLite keeps its rollback journal, with the same guarantees.
    if (!mode || std::string_view(mode) != "wal")
        NV_LOG_INFO("saved progress in %s keeps a rollback journal (%s)", path_.c_str(), mode ? mode : "?");
    wal.reset();
    if (int e = exec(db.get(), "PRAGMA synchronous=FULL")) return classify(db.get(), e, "writing");
    if (int e = exec(db.get(), kCreateTable)) return classify(db.get(), e, "writing");
    if (load) {
        std::map<std::string, Value> rows;
        if (auto f = loadRows(db.get(), rows)) return f;
        values_.map() = std::move(rows);
    }
    put_ = prepare(db.get(), "INSERT OR REPLACE INTO store (key, type, value) VALUES (?1, ?2, ?3)");
    if (!put_) return classify(db.get(), sqlite3_extended_errcode(db.get()), "writing");
    db_ = std::move(db);
    return std::nullopt;
}

// The store as an SQLite URI, for options that only URIs carry.
std::string uriOf(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri;
}

std::optional<Failure> SqliteStore::readOnly() {
    std::optional<Failure> failure;
    // The shared index of the log needs a file beside the store. Where none
    // can be made (a full disk, a read-only folder), a connection that keeps
    // the file to itself builds the index in memory instead (SQLite gives that
    // mode only to connections opened for writing; this one only reads). And
    // where no log can be made either, a store without a log beside it is all
    // in its own file, which can be read as it stands.
    enum Way { Shared, Alone, AsItStands };
    for (Way way : {Shared, Alone, AsItStands}) {
        if (way == AsItStands && fileSize(path_ + "-wal").value_or(0) > 0) break;
        sqlite3* raw = nullptr;
        const std::string name = way == AsItStands ? uriOf(path_) + "?immutable=1" : path_;
        const int flags = way == Alone ? SQLITE_OPEN_READWRITE
                                       : SQLITE_OPEN_READONLY | (way == AsItStands ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, options_.vfs.empty() ? nullptr : options_.vfs.c_str());
        Db db(raw);
        if (rc != SQLITE_OK) {
            if (!failure) failure = classify(db.get(), rc, "opening");
            continue;
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), options_.busyTimeoutMs);
        if (way == Alone && exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK) continue;
        std::map<std::string, Value> rows;
        auto f = loadRows(db.get(), rows);
        if (!f) {
            values_.map() = std::move(rows);
            return std::nullopt;
        }
        if (!failure) failure = f;
        if (f->damage || f->reason == "the file is locked by another program") break;
    }
    return failure;
}

// A store left empty beside a sound copy that was moved aside (older games
// took a full disk for damage): the copy is the player's progress.
bool SqliteStore::restoreSoundCopy() {
    for (const auto& [n, copy] : damagedCopies(path_)) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READONLY,
                                       options_.vfs.empty() ? nullptr : options_.vfs.c_str());
        Db db(raw);
        std::map<std::string, Value> rows;
        if (rc != SQLITE_OK || headerIsForeign(copy) || checkSound(db.get()) || loadRows(db.get(), rows) ||
            rows.empty())
            continue;
        db.reset();
        put_.reset();
        db_.reset();
        if (fileExists(path_ + "-wal")) return false;  // the empty store is not as empty as it looks
        if (!moveWithJournals(copy, path_)) return false;
        NV_LOG_WARN("saved progress in %s was empty: restored it from %s", path_.c_str(), copy.c_str());
        notify("saved progress was restored from " + fs::path(copy).filename().string() + where());
        return true;
    }
    return false;
}

void SqliteStore::trouble(const std::string& reasonFound) {
    std::string reason = reasonFound;
    if (reason != "the disk is full" && reason != "the file is locked by another program") {
        const std::string refusal = folderRefusal(folder_);
        if (refusal == "the disk is read-only" ||
            (!refusal.empty() && (reason == "permission denied" || reason == std::strerror(ENOENT) ||
                                  reason == "the file cannot be opened")))
            reason = refusal;
    }
    const std::string message = "progress cannot be saved: " + reason + where();
    if (problem_ == message) return;
    const bool first = problem_.empty();
    problem_ = message;
    NV_LOG_WARN("%s: the game goes on and tries again at the next save", message.c_str());
    if (first) notify(message);
}

void SqliteStore::readOnlyRun(const std::string& message) {
    mode_ = Mode::ReadOnlyRun;
    put_.reset();
    db_.reset();
    problem_ = message;
    NV_LOG_ERROR("%s", message.c_str());
    notify(message);
}

void SqliteStore::open() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        // Nothing can be stored there yet, so the defaults are the truth.
        trouble("the folder cannot be made (" + ec.message() + ")");
        return;
    }
    switch (lock_.acquire(folder_)) {
        case FolderLock::InUse: {
            auto f = readOnly();
            readOnlyRun("progress is in use by another game" + where() + ": this game plays without saving" +
                        (f ? " and could not read it (" + f->reason + ")" : ""));
            return;
        }
        case FolderLock::Unavailable:
            NV_LOG_WARN("cannot lock %s: a second game there would not be noticed", folder_.c_str());
            break;
        case FolderLock::Held: break;
    }

    const bool existed = fileExists(path_);
    bool made = !existed;  // a file that opening may leave behind
    if (!existed) NV_LOG_INFO("no saved progress at %s: starting a fresh install", path_.c_str());
    std::optional<Failure> f = openWritable(true);
    if (!f && values_.map().empty() && existed && !damagedCopies(path_).empty()) {
        if (restoreSoundCopy()) f = openWritable(true);
        else
            notify("saved progress was damaged earlier: it is kept as " +
                   fs::path(damagedCopies(path_).front().second).filename().string() + where() +
                   " and the game starts afresh");
    }
    if (f && f->damage && existed) {
        const std::string why = f->reason;
        put_.reset();
        db_.reset();
        std::string aside;
        bool moved = false;
        for (int n = 1; n < 100000 && !moved; ++n) {
            aside = path_ + ".damaged-" + std::to_string(n);
            if (fileExists(aside)) continue;
            moved = moveWithJournals(path_, aside);
            if (!moved) break;
        }
        if (!moved) {
            readOnlyRun("saved progress is damaged (" + why + ") and cannot be moved aside" + where() +
                        ": this game plays without saving");
            return;
        }
        NV_LOG_WARN("saved progress in %s is damaged (%s): moved it to %s and started afresh", path_.c_str(),
                    why.c_str(), aside.c_str());
        notify("saved progress was damaged: it is kept as " + fs::path(aside).filename().string() + where() +
               " and the game starts afresh");
        values_.map().clear();
        made = true;
        f = openWritable(false);
    } else if (f && existed && !f->damage) {
        // Trouble, not damage: read what can be read, write nothing over it.
        put_.reset();
        db_.reset();
        if (auto r = readOnly()) {
            readOnlyRun("progress cannot be read: " + r->reason + where() + ": this game plays without saving");
            return;
        }
    }
    if (f) {
        // Never leave an empty file where a store is looked for.
        if (made && fileSize(path_) == std::uintmax_t(0) && !fileExists(path_ + "-wal")) {
            std::error_code rec;
            fs::remove(path_, rec);
        }
        if (f->damage) f->reason = "the file is damaged (" + f->reason + ")";
        mode_ = Mode::Retrying;
        trouble(f->reason);
        return;
    }
    mode_ = Mode::Saving;
}

std::optional<Failure> SqliteStore::writePending() {
    if (int rc = exec(db_.get(), "BEGIN IMMEDIATE")) return classify(db_.get(), rc, "writing");
    auto fail = [&](int rc) {
        Failure failure = classify(db_.get(), rc, "writing");
        if (!sqlite3_get_autocommit(db_.get())) exec(db_.get(), "ROLLBACK");
        return failure;
    };
    sqlite3_stmt* s = put_.get();
    for (const auto& [key, v] : pending_) {
        const bool isBool = std::holds_alternative<bool>(v);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, isBool ? "bool" : "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, isBool ? (std::get<bool>(v) ? 1 : 0) : std::get<int>(v));
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_.get()));
    }
    if (int rc = exec(db_.get(), "COMMIT")) return fail(rc);
    return std::nullopt;
}

bool SqliteStore::flush() {
    if (pending_.empty()) return true;
    if (mode_ == Mode::ReadOnlyRun) return false;
    if (mode_ == Mode::Retrying) {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (!lock_.held() && lock_.acquire(folder_) == FolderLock::InUse) {
            readOnlyRun("progress is in use by another game" + where() + ": this game plays without saving");
            return false;
        }
        if (auto f = openWritable(false)) {
            trouble(f->damage ? "the file is damaged (" + f->reason + ")" : f->reason);
            return false;
        }
        mode_ = Mode::Saving;
    }
    if (auto f = writePending()) {
        // A lock passes by itself; after any other failure the connection is
        // opened afresh next time.
        if (f->reason != "the file is locked by another program") {
            put_.reset();
            db_.reset();
            mode_ = Mode::Retrying;
        }
        trouble(f->reason);
        return false;
    }
    pending_.clear();
    if (!problem_.empty()) {
        problem_.clear();
        const std::string message = "progress is saved again" + where();
        NV_LOG_WARN("%s", message.c_str());
        notify(message);
    }
    return true;
}

}  // namespace

std::unique_ptr<KeyValueStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<KeyValueStore> openStore(const std::string& path, const StoreOptions& options) {
    auto store = std::make_unique<SqliteStore>(path, options);
    store->open();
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
