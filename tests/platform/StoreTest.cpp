// The saved-progress store: typed reads with defaults, durability across a
// real kill, damaged files moved aside intact, and the in-memory fallback.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/Store.h"
#include "support/PlatformTestSupport.h"

namespace {

using engine::KeyValueStore;
using nvtest::LogCapture;
using nvtest::readFile;
using nvtest::TempDir;
using nvtest::writeFile;

// Both kinds of store must read and write alike.
class StoreValues : public testing::TestWithParam<bool> {
protected:
    // The test parameter picks the store: true opens a file inside dir, false makes the memory
    // store. Since dir is declared before store, the store is destroyed first and lets go of its
    // file while the folder object still exists.
    void SetUp() override {
        store = GetParam() ? engine::openStore(dir / "progress.db") : engine::makeMemoryStore();
    }
    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

// Asking for the same key twice with different defaults shows that a read stores nothing: had the
// first call kept 1000, the second would return 1000 instead of -3, and all() would not be empty
// at the end.
TEST_P(StoreValues, AbsentKeysReadAsTheirDefault) {
    EXPECT_EQ(store->getIntegerForKey("myCoin", 1000), 1000);
    EXPECT_EQ(store->getIntegerForKey("myCoin", -3), -3);
    EXPECT_TRUE(store->getBoolForKey("getMoney1", true));
    EXPECT_FALSE(store->getBoolForKey("getMoney1", false));
    EXPECT_TRUE(store->all().empty());
}

TEST_P(StoreValues, ValuesRoundTripAndConvertBetweenTypes) {
    struct Case {
        const char* key;
        std::optional<int> integer;  // written as an int, else as a bool
        // Counts only when integer is empty. The rows written as ints carry a false here that is
        // not used.
        bool boolean;
        int readAsInt;
        bool readAsBool;
    };
    // The rows fix the conversion rules: a nonzero int, negative ones included, reads as true and
    // 0 as false, while a bool reads back as 1 or 0. INT_MAX and INT_MIN must come through without
    // being cut or wrapped.
    const Case cases[] = {
        {"myCoin", 42, false, 42, true},
        {"zero", 0, false, 0, false},
        {"negative", -7, false, -7, true},
        {"max", INT_MAX, false, INT_MAX, true},
        {"min", INT_MIN, false, INT_MIN, true},
        {"Star3", std::nullopt, true, 1, true},
        {"area_0", std::nullopt, false, 0, false},
        // Keys are bound, never spliced into SQL.
        {"x'); DROP TABLE store; --", 5, false, 5, true},
        {"", 9, false, 9, true},
    };
    // The whole table is written before the first read, so a key that overwrote or removed another
    // one's value is caught.
    for (const Case& c : cases) {
        if (c.integer) store->setIntegerForKey(c.key, *c.integer);
        else store->setBoolForKey(c.key, c.boolean);
    }
    store->flush();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // No row holds 12345, so a lost key shows up as that number.
        EXPECT_EQ(store->getIntegerForKey(c.key, 12345), c.readAsInt);
        // The default is the opposite of the expected answer, so a missing key cannot pass. For
        // "zero" the default is true, and only a stored 0 gives false.
        EXPECT_EQ(store->getBoolForKey(c.key, !c.readAsBool), c.readAsBool);
    }
    auto all = store->all();
    // Nine entries must come back, which makes the empty key and the key that looks like SQL
    // entries of their own.
    ASSERT_EQ(all.size(), std::size(cases));
    // all() keeps the type a value was written with: 42 comes back as an int and Star3 as the bool
    // true, not as 1.
    EXPECT_EQ(all["myCoin"], KeyValueStore::Value(42));
    EXPECT_EQ(all["Star3"], KeyValueStore::Value(true));
}

// One key goes from int to bool and back without a flush, so the reads must see writes that are
// still pending. After setBoolForKey the int read gives 0, neither the old 3 nor the default 7.
TEST_P(StoreValues, ALaterWriteReplacesValueAndType) {
    store->setIntegerForKey("k", 3);
    store->setBoolForKey("k", false);
    EXPECT_EQ(store->getIntegerForKey("k", 7), 0);
    EXPECT_EQ(store->all().at("k"), KeyValueStore::Value(false));
    store->setIntegerForKey("k", 8);
    EXPECT_EQ(store->all().at("k"), KeyValueStore::Value(8));
}

// Gives the two runs readable names in place of numbers. The test library accepts only letters,
// digits and underscores here, and the names must differ.
std::string storeKindName(const testing::TestParamInfo<bool>& param) { return param.param ? "File" : "Memory"; }
INSTANTIATE_TEST_SUITE_P(FileAndMemory, StoreValues, testing::Bool(), storeKindName);

// The path lies in a folder "saves" that does not exist at first, so openStore has to make it. A
// test that puts a file there beforehand must create the folder itself.
class StoreFile : public testing::Test {
protected:
    std::string path() const { return dir / "saves/progress.db"; }
    TempDir dir;
};

TEST_F(StoreFile, FreshInstallCreatesFoldersAndSaysSo) {
    // The capture starts before the store is opened, because the message comes during opening, and
    // it asks for Info because a fresh install is not reported as a warning.
    LogCapture log(engine::LogLevel::Info);
    auto store = engine::openStore(path());
    std::string text = log.text();
    EXPECT_NE(text.find("fresh install"), std::string::npos) << text;
    EXPECT_EQ(text.find("warning"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(path()));
}

TEST_F(StoreFile, ValuesSurviveReopen) {
    {
        // The inner scope ends this store before the next one opens. Its destructor is what
        // commits the last, unflushed write.
        auto store = engine::openStore(path());
        store->setIntegerForKey("myCoin", 3500);
        store->setBoolForKey("area_4", true);
        store->flush();
        // Left unflushed: a clean shutdown still keeps it.
        store->setIntegerForKey("Locker", 12);
    }
    LogCapture log(engine::LogLevel::Info);
    auto store = engine::openStore(path());
    // Opening an existing store says nothing even at Info level, so a fresh install is not
    // announced a second time.
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(store->getIntegerForKey("myCoin", 1000), 3500);
    EXPECT_TRUE(store->getBoolForKey("area_4", false));
    EXPECT_EQ(store->getIntegerForKey("Locker", 0), 12);
}

// Runs `work` in a child process that is then killed outright, as a crash or
// the system ending the game would.
void runAndKill(const std::function<void()>& work) {
    // The child starts with a copy of this process's memory. Values it stores can reach the parent
    // only through the file, so the parent's later reads prove what was on disk.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        work();
        // SIGKILL cannot be caught or put off: no destructor, exit handler or buffered write runs
        // after it.
        raise(SIGKILL);
        // Reached only if the signal could not be raised. The child then exits normally with 1,
        // which the parent's check for SIGKILL reports as a failure.
        _exit(1);
    }
    int status = 0;
    // Waiting makes sure that the child is gone, along with the file locks it held, before the
    // caller opens the store again.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
}

// Three values of myCoin tell the outcomes apart: 1000 would mean the child's flush was lost,
// 99999 that an unflushed write got through, and 1500 is right. DBStars was written after the
// flush, so it must read as its default.
TEST_F(StoreFile, KillKeepsFlushedValuesAndDropsTheRest) {
    {
        // This store is closed before the fork because an SQLite connection must not be carried
        // into a child process. The child opens its own.
        auto store = engine::openStore(path());
        store->setIntegerForKey("myCoin", 1000);
        store->flush();
    }
    runAndKill([&] {
        auto store = engine::openStore(path());
        store->setIntegerForKey("myCoin", 1500);
        store->setBoolForKey("Star0", true);
        store->flush();
        store->setIntegerForKey("myCoin", 99999);
        store->setIntegerForKey("DBStars", 7);
        store.release();  // the kill comes before any destructor could commit
    });
    auto store = engine::openStore(path());
    EXPECT_EQ(store->getIntegerForKey("myCoin", 0), 1500);
    EXPECT_TRUE(store->getBoolForKey("Star0", false));
    EXPECT_EQ(store->getIntegerForKey("DBStars", -1), -1);
}

// Here the child also makes the folder and the store itself, so the kill follows the very first
// flush of a new file. The parent has opened nothing before.
TEST_F(StoreFile, KillRightAfterFlushKeepsEverything) {
    runAndKill([&] {
        auto store = engine::openStore(path());
        for (int i = 0; i < 50; ++i) store->setIntegerForKey("Star" + std::to_string(i), i);
        store->flush();
        store.release();
    });
    auto store = engine::openStore(path());
    auto all = store->all();
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(all.at("Star49"), KeyValueStore::Value(49));
}

// A healthy store file big enough to span several pages.
std::string makeStoreBytes(const std::string& scratch) {
    {
        // The store is closed before its file is read, so the returned bytes are those of a store
        // at rest, not of one still being written.
        auto store = engine::openStore(scratch);
        for (int i = 0; i < 400; ++i) store->setIntegerForKey("key-with-a-long-name-" + std::to_string(i), i);
        store->flush();
    }
    return readFile(scratch);
}

// Builds a valid SQLite file without going through the store, for databases that hold something
// other than saved progress. If the SQL failed, the file would stay empty, and the caller checks
// for that.
std::string makeSqlite(const std::string& scratch, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readFile(scratch);
}

TEST_F(StoreFile, DamagedFilesAreMovedAsideIntactAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Returns the content of the damaged file. The scratch path is a place to build a real
        // database first; the rows made of plain text ignore it.
        std::function<std::string(const std::string& scratch)> bytes;
        bool earlierDamagedCopy;  // "<path>.damaged-1" is taken already
    };
    // The rows go from bytes that are no database to valid databases with the wrong content. The
    // last two open without error in SQLite, so the store has to look at its table as well. The
    // explicit lengths 26 and 16 matter: the second keeps the zero byte that ends the SQLite
    // header text.
    const Case cases[] = {
        {"garbage", [](const std::string&) { return std::string("this is not a database\n\x01\x02\xff", 26); },
         false},
        {"header only", [](const std::string&) { return std::string("SQLite format 3\0", 16); }, false},
        {"truncated",
         [](const std::string& scratch) {
             // Half of the file keeps a good header, but that header promises more pages than are
             // left.
             std::string bytes = makeStoreBytes(scratch);
             return bytes.substr(0, bytes.size() / 2);
         },
         true},
        {"overwritten page",
         [](const std::string& scratch) {
             std::string bytes = makeStoreBytes(scratch);
             // Overwrites bytes 4096 to 8191 and keeps the file's length, so neither the header
             // text nor the size gives the damage away.
             bytes.replace(4096, 4096, std::string(4096, 'x'));
             return bytes;
         },
         false},
        {"foreign database",
         [](const std::string& scratch) { return makeSqlite(scratch, "CREATE TABLE scores (name TEXT, points INT)"); },
         false},
        {"wrong table shape",
         [](const std::string& scratch) { return makeSqlite(scratch, "CREATE TABLE store (key TEXT, value INT)"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case lets the numbering of damaged copies start afresh.
        TempDir run;
        const std::string file = run / "progress.db";
        const std::string bytes = c.bytes(run / "scratch.db");
        // An empty file counts as a new store, so empty bytes here would test something else.
        ASSERT_FALSE(bytes.empty());
        writeFile(file, bytes);
        if (c.earlierDamagedCopy) writeFile(file + ".damaged-1", "older");
        // With number 1 taken, the copy must go to number 2, and the older copy must keep its
        // content.
        const std::string aside = file + (c.earlierDamagedCopy ? ".damaged-2" : ".damaged-1");

        LogCapture log;
        auto store = engine::openStore(file);
        std::string text = log.text();
        EXPECT_NE(text.find("warning"), std::string::npos) << text;
        // The space after the name matters: it matches the store's own path, while the path of the
        // copy goes on with ".damaged-" and would not.
        EXPECT_NE(text.find(file + " "), std::string::npos) << text;
        EXPECT_NE(text.find(aside), std::string::npos) << text;
        EXPECT_EQ(readFile(aside), bytes);
        if (c.earlierDamagedCopy) {
            EXPECT_EQ(readFile(file + ".damaged-1"), "older");
        }

        // Some of the damaged files held this key with the value 1. Reading -1 shows that nothing
        // of them was carried over.
        EXPECT_EQ(store->getIntegerForKey("key-with-a-long-name-1", -1), -1);
        store->setIntegerForKey("myCoin", 77);
        store->flush();
        // Closed by hand first. The assignment below opens the new store before it destroys the
        // old one, so the two would otherwise be open together.
        store.reset();
        LogCapture again;
        store = engine::openStore(file);
        // The replacement is an ordinary store: it opens without a message although the damaged
        // copy still lies beside it.
        EXPECT_EQ(again.text(), "");
        EXPECT_EQ(store->getIntegerForKey("myCoin", 0), 77);
    }
}

TEST_F(StoreFile, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    // writeFile comes before openStore here, so the folder has to be there already.
    std::filesystem::create_directories(dir / "saves");
    writeFile(path(), "");
    LogCapture log;
    auto store = engine::openStore(path());
    EXPECT_EQ(log.text(), "");
    EXPECT_FALSE(std::filesystem::exists(path() + ".damaged-1"));
    store->setBoolForKey("tutor1", true);
    store->flush();
    // The first store is still open, so this second one can only see the value because flush
    // committed it to the file.
    EXPECT_TRUE(engine::openStore(path())->getBoolForKey("tutor1", false));
}

TEST_F(StoreFile, AFolderThatCannotBeMadeKeepsValuesInMemoryAndSaysSo) {
    // A plain file in the middle of the path makes creating the folder fail for root too, so this
    // case runs under every user.
    writeFile(dir / "plain-file", "x");
    std::vector<std::string> paths = {dir / "plain-file/saves/progress.db"};
    if (geteuid() != 0) {  // root writes through permission bits
        std::filesystem::create_directories(dir / "locked");
        // Mode 0555 lets the folder be entered and listed, but nothing can be created in it.
        chmod((dir / "locked").c_str(), 0555);
        paths.push_back(dir / "locked/saves/progress.db");
    }
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        LogCapture log;
        auto store = engine::openStore(p);
        std::vector<std::string> told;
        // The notifier is set after the failure has already happened. The store has to hold the
        // message and hand it over now, as the count of one below requires.
        store->setNotifier([&](const std::string& m) { told.push_back(m); });
        std::string text = log.text();
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(told.size(), 1u);
        // Position 0 means that the message starts with these words. The folder's name and further
        // detail may follow.
        EXPECT_EQ(told[0].find("progress cannot be saved: the folder cannot be made"), 0u) << told[0];
        EXPECT_NE(told[0].find(std::filesystem::path(p).parent_path().string()), std::string::npos) << told[0];
        EXPECT_NE(text.find(told[0]), std::string::npos) << text;
        store->setIntegerForKey("myCoin", 5);
        // flush reports that nothing reached the disk, but the value stays readable for as long as
        // the store lives.
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(store->getIntegerForKey("myCoin", 0), 5);
        EXPECT_FALSE(std::filesystem::exists(p));
    }
    chmod((dir / "locked").c_str(), 0755);
}

TEST_F(StoreFile, ADamagedStoreTakesItsJournalFilesAsideWithIt) {
    std::filesystem::create_directories(dir / "saves");
    const std::string garbage(8192, '\x5a');
    writeFile(path(), garbage);
    // SQLite finds these files by adding "-wal" and "-shm" to the database's name. Left in place
    // they would lie beside the new database, so they move too, and the suffix goes after
    // ".damaged-1" to keep them paired with the copy.
    writeFile(path() + "-wal", "a log that belongs to the damaged file");
    writeFile(path() + "-shm", "its index");
    LogCapture quiet(engine::LogLevel::Off);
    auto store = engine::openStore(path());
    std::vector<std::string> told;
    store->setNotifier([&](const std::string& m) { told.push_back(m); });
    EXPECT_EQ(readFile(path() + ".damaged-1"), garbage);
    EXPECT_EQ(readFile(path() + ".damaged-1-wal"), "a log that belongs to the damaged file");
    EXPECT_EQ(readFile(path() + ".damaged-1-shm"), "its index");
    ASSERT_EQ(told.size(), 1u);
    // The player's message is compared whole: it gives the copy's bare name and then the folder.
    EXPECT_EQ(told[0], "saved progress was damaged: it is kept as progress.db.damaged-1 (in " + (dir / "saves") +
                           ") and the game starts afresh");
    store->setIntegerForKey("myCoin", 10);
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->all().size() == 1);
}

// Older games took a full disk for damage: they moved a sound store aside and
// left an empty file in its place, which then passed for a fresh install.
TEST_F(StoreFile, AnEmptyStoreBesideAMovedCopyIsNeverASilentFreshInstall) {
    std::filesystem::create_directories(dir / "saves");
    {
        // The earlier progress is built under another name, then closed, so that its bytes can
        // serve as the moved copy.
        auto played = engine::openStore(dir / "saves/scratch.db");
        played->setIntegerForKey("myCoin", 4200);
        played->setIntegerForKey("Locker", 30);
        ASSERT_TRUE(played->flush());
    }
    const std::string sound = readFile(dir / "saves/scratch.db");
    struct Case {
        const char* name;
        std::string copy;  // the bytes of progress.db.damaged-1
        const char* told;
        // What myCoin reads as afterwards: 4200 comes from the restored copy, while 1000 is the
        // default given to the read and means that the store started empty.
        int coins;
    };
    const Case cases[] = {
        {"the copy is sound", sound, "saved progress was restored from progress.db.damaged-1", 4200},
        {"the copy is damaged", std::string(4096, 'x'), "saved progress was damaged earlier: it is kept as "
                                                        "progress.db.damaged-1",
         1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(), "");
        writeFile(path() + ".damaged-1", c.copy);
        LogCapture quiet(engine::LogLevel::Off);
        auto store = engine::openStore(path());
        std::vector<std::string> told;
        store->setNotifier([&](const std::string& m) { told.push_back(m); });
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].find(c.told), 0u) << told[0];
        EXPECT_EQ(store->getIntegerForKey("myCoin", 1000), c.coins);
        // The store is closed before its files are removed, and both files go so that the next
        // case starts from nothing.
        store.reset();
        std::filesystem::remove(path() + ".damaged-1");
        std::filesystem::remove(path());
    }
}

TEST(StoreDataDir, FollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* xdg;  // null: unset
        const char* expected;
    };
    // A relative, empty or unset XDG_DATA_HOME gives the same result: the folder under HOME.
    const Case cases[] = {
        {"/data/me", "/data/me/nomvale"},
        {"relative/dir", "/home/player/.local/share/nomvale"},
        {"", "/home/player/.local/share/nomvale"},
        {nullptr, "/home/player/.local/share/nomvale"},
    };
    // Copies the text, because the pointer from getenv may no longer hold once setenv runs. An
    // empty optional stands for unset, which differs from set but empty.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(engine::defaultDataDir(), c.expected);
    }
    // The checks above are EXPECT, which does not leave the test on failure, so the environment is
    // put back for later tests in this process even then.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
