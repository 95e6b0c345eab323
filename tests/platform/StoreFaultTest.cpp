// The store when the disk misbehaves: trouble never moves or overwrites the
// file, nothing acknowledged is lost, unsaved values wait for the next flush,
// and the player is told once when saving stops and once when it works again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "platform/Store.h"
#include "support/FaultyFiles.h"
#include "support/PlatformTestSupport.h"

namespace {

using engine::KeyValueStore;
using nvtest::fileFaults;
using nvtest::FileFaults;
using nvtest::readFile;
using nvtest::TempDir;

class StoreFault : public testing::Test {
protected:
    std::string path() const { return dir() / "progress.sqlite"; }
    engine::StoreOptions options() const {
        engine::StoreOptions o;
        o.vfs = nvtest::faultyVfs();
        o.busyTimeoutMs = 20;
        return o;
    }
    // A store the player has played: values flushed and the file closed cleanly.
    void playedStore() {
        auto store = engine::openStore(path(), options());
        store->setIntegerForKey("myCoin", 2300);
        store->setIntegerForKey("Locker", 7);
        store->setBoolForKey("Star3", true);
        ASSERT_TRUE(store->flush());
    }
    std::unique_ptr<KeyValueStore> open() {
        auto store = engine::openStore(path(), options());
        store->setNotifier([this](const std::string& m) { told.push_back(m); });
        return store;
    }
    void expectPlayedValues(KeyValueStore& store) {
        EXPECT_EQ(store.getIntegerForKey("myCoin", 1000), 2300);
        EXPECT_EQ(store.getIntegerForKey("Locker", 0), 7);
        EXPECT_TRUE(store.getBoolForKey("Star3", false));
    }
    // What the folder holds, file by file (a digest of the bytes), that a
    // fault must leave as it was. An empty log and the shared index hold no
    // progress: SQLite may make them while it tries.
    std::map<std::string, size_t> folderBytes() const {
        std::map<std::string, size_t> out;
        for (const auto& e : std::filesystem::directory_iterator(dir().path())) {
            const std::string name = e.path().filename().string();
            const std::string bytes = readFile(e.path().string());
            if (name.ends_with("-shm") || (name.ends_with("-wal") && bytes.empty())) continue;
            out[name] = std::hash<std::string>()(bytes);
        }
        return out;
    }

    const TempDir& dir() const { return *dir_; }
    void newFolder() {
        dir_ = std::make_unique<TempDir>();
        told.clear();
    }

    nvtest::FaultScope scope;
    std::unique_ptr<TempDir> dir_ = std::make_unique<TempDir>();
    std::vector<std::string> told;
    nvtest::LogCapture quiet{engine::LogLevel::Off};
};

TEST_F(StoreFault, TroubleAtStartReadsWhatItCanAndSavesWhenItCan) {
    struct Case {
        const char* name;
        std::function<void(FileFaults&)> fault;
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", [](FileFaults& f) { f.diskFull = true; }, "the disk is full"},
        {"read-only file", [](FileFaults& f) { f.readOnlyFile = true; }, "the file is read-only"},
        {"read-only folder", [](FileFaults& f) { f.readOnlyFolder = true; }, "the folder is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newFolder();
        playedStore();
        const auto before = folderBytes();

        c.fault(fileFaults());
        auto store = open();
        expectPlayedValues(*store);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], "progress cannot be saved: " + std::string(c.reason) + " (in " + dir().path() + ")");
        EXPECT_EQ(store->problem(), told[0]);

        store->setIntegerForKey("myCoin", 2350);
        EXPECT_FALSE(store->flush());
        store->setBoolForKey("Star4", true);
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(store->getIntegerForKey("myCoin", 0), 2350) << "the game reads what it wrote";
        EXPECT_EQ(told.size(), 1u) << "told once, not at every flush";
        EXPECT_EQ(folderBytes(), before) << "nothing moved, nothing written";

        fileFaults() = {};
        EXPECT_TRUE(store->flush());
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], "progress is saved again (in " + dir().path() + ")");
        EXPECT_EQ(store->problem(), "");
        store.reset();

        auto again = open();
        EXPECT_EQ(again->getIntegerForKey("myCoin", 0), 2350);
        EXPECT_TRUE(again->getBoolForKey("Star4", false));
        EXPECT_EQ(again->getIntegerForKey("Locker", 0), 7);
        EXPECT_EQ(told.size(), 2u) << "a sound start says nothing";
    }
}

TEST_F(StoreFault, AFullDiskDuringPlayKeepsTheValuesForTheNextFlush) {
    auto store = open();
    store->setIntegerForKey("myCoin", 1500);
    ASSERT_TRUE(store->flush());
    const auto before = folderBytes();

    fileFaults().diskFull = true;
    store->setIntegerForKey("myCoin", 1550);
    store->setIntegerForKey("DBStars", 1);
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "progress cannot be saved: the disk is full (in " + dir().path() + ")");
    EXPECT_EQ(folderBytes(), before);
    {
        // What a kill now would leave: the acknowledged value.
        fileFaults() = {};
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = 'myCoin'", -1, &s, nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), 1500);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    EXPECT_TRUE(store->flush());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "progress is saved again (in " + dir().path() + ")");
    store.reset();
    auto again = open();
    EXPECT_EQ(again->getIntegerForKey("myCoin", 0), 1550);
    EXPECT_EQ(again->getIntegerForKey("DBStars", 0), 1);
}

TEST_F(StoreFault, AnUnreadableStoreIsNeitherMovedNorWrittenThatRun) {
    playedStore();
    const auto before = folderBytes();
    fileFaults().unreadable = true;
    auto store = open();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "progress cannot be read: permission denied (in " + dir().path() +
                           "): this game plays without saving");
    EXPECT_EQ(store->getIntegerForKey("myCoin", 1000), 1000);
    store->setIntegerForKey("myCoin", 1050);
    EXPECT_FALSE(store->flush());
    // Even once the file can be read again: 1050 was built on a default, not on the 2300 stored.
    fileFaults() = {};
    EXPECT_FALSE(store->flush());
    store.reset();
    EXPECT_EQ(folderBytes(), before);
    auto again = open();
    expectPlayedValues(*again);
}

TEST_F(StoreFault, ALockHeldByAnotherProgramDelaysWritesAndLosesNone) {
    playedStore();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto store = open();
    expectPlayedValues(*store);
    EXPECT_TRUE(told.empty()) << "reading is not blocked";
    store->setIntegerForKey("myCoin", 2400);
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "progress cannot be saved: the file is locked by another program (in " + dir().path() + ")");
    store->setIntegerForKey("Locker", 8);
    EXPECT_FALSE(store->flush());

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->flush());
    ASSERT_EQ(told.size(), 2u);
    store.reset();
    auto again = open();
    EXPECT_EQ(again->getIntegerForKey("myCoin", 0), 2400);
    EXPECT_EQ(again->getIntegerForKey("Locker", 0), 8);
}

TEST_F(StoreFault, ASecondGameReadsTheProgressAndNeverWritesIt) {
    playedStore();
    auto first = open();
    std::vector<std::string> secondTold;
    auto second = engine::openStore(path(), options());
    second->setNotifier([&](const std::string& m) { secondTold.push_back(m); });

    ASSERT_EQ(secondTold.size(), 1u);
    EXPECT_EQ(secondTold[0], "progress is in use by another game (in " + dir().path() + "): this game plays without saving");
    expectPlayedValues(*second);
    second->setIntegerForKey("myCoin", 9);
    EXPECT_FALSE(second->flush());
    EXPECT_EQ(second->problem(), secondTold[0]);

    first->setIntegerForKey("myCoin", 2500);
    EXPECT_TRUE(first->flush());
    EXPECT_TRUE(told.empty()) << "the first game is not disturbed";
    second.reset();
    first->setIntegerForKey("Locker", 9);
    EXPECT_TRUE(first->flush());
    first.reset();

    auto again = open();
    EXPECT_EQ(again->getIntegerForKey("myCoin", 0), 2500);
    EXPECT_EQ(again->getIntegerForKey("Locker", 0), 9);
}

TEST_F(StoreFault, NoticesRaisedBeforeANotifierWaitForIt) {
    playedStore();
    fileFaults().diskFull = true;
    auto store = engine::openStore(path(), options());
    store->setIntegerForKey("myCoin", 1);
    EXPECT_FALSE(store->flush());
    store->setNotifier([this](const std::string& m) { told.push_back(m); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("the disk is full"), std::string::npos);
}

}  // namespace
