// The web store over one text slot: the same key-value behaviour as the
// desktop store, durability only through flush, whole-store writes, and
// damaged or missing storage handled without losing what was there.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <vector>

#include "platform/web/portable/SlotStore.h"
#include "support/PlatformTestSupport.h"

namespace {

using engine::KeyValueStore;
using engine::TextSlot;
using nvtest::LogCapture;

// A stand-in for the browser's local storage: named texts that outlive the
// stores opened on them, as they outlive a page.
struct FakeStorage {
    // Texts by slot name. A rescued copy is one more item under its own name, so a test can look
    // at the original and the rescue side by side.
    std::map<std::string, std::string> items;
    bool available = true;
    // Stops write and keepAside but leaves read working, so a store can load a text it cannot
    // replace. Turning `available` off stops read as well.
    bool refuseWrites = false;
    // Counts only the writes that went through: a refused one, or a copy made by keepAside, leaves
    // it as it was.
    int writes = 0;
};

// Holds the storage by reference, so the storage must outlive every slot on it. Two slots with the
// same name work on the same text, which is how the tests play a page reload.
class FakeSlot final : public TextSlot {
public:
    FakeSlot(FakeStorage& storage, std::string name) : storage_(storage), name_(std::move(name)) {}
    // Sets `out` only when it answers Text; an item that exists is Text whatever it holds, so
    // judging the content is left to the store.
    Read read(std::string& out) override {
        if (!storage_.available) return Read::Unavailable;
        auto it = storage_.items.find(name_);
        if (it == storage_.items.end()) return Read::Absent;
        out = it->second;
        return Read::Text;
    }
    bool write(const std::string& text) override {
        if (!storage_.available || storage_.refuseWrites) return false;
        ++storage_.writes;
        storage_.items[name_] = text;
        return true;
    }
    // Copies the text to the first free numbered name, counting from 1: with ".damaged-1" taken,
    // the copy goes to ".damaged-2". The original stays where it is until a later write replaces
    // it.
    bool keepAside(std::string& aside) override {
        if (storage_.refuseWrites) return false;
        for (int n = 1;; ++n) {
            aside = name_ + ".damaged-" + std::to_string(n);
            if (!storage_.items.count(aside)) break;
        }
        storage_.items[aside] = storage_.items[name_];
        return true;
    }
    std::string where() const override { return "fake storage " + name_; }

private:
    FakeStorage& storage_;
    std::string name_;
};

constexpr const char* kName = "nomvale.progress";

// Each call makes a new slot and a new store on the same name, so opening twice on one storage
// stands for leaving the page and coming back.
std::unique_ptr<KeyValueStore> open(FakeStorage& storage) {
    return engine::openSlotStore(std::make_unique<FakeSlot>(storage, kName));
}

TEST(SlotStore, FlushedValuesComeBackAfterAReloadWithTheirTypes) {
    struct Case {
        std::string key;
        std::optional<int> integer;  // written as an int, else as a bool
        bool boolean;
        int readAsInt;
        bool readAsBool;
    };
    const Case cases[] = {
        {"myCoin", 42, false, 42, true},
        {"zero", 0, false, 0, false},
        {"max", INT_MAX, false, INT_MAX, true},
        {"min", INT_MIN, false, INT_MIN, true},
        {"Star3", std::nullopt, true, 1, true},
        {"area_0", std::nullopt, false, 0, false},
        // Keys travel whatever their bytes.
        {"two words", 5, false, 5, true},
        {"100%\n\tend", 6, false, 6, true},
        {"caf\xc3\xa9", 7, false, 7, true},
        {std::string("nul\0byte", 8), 8, false, 8, true},
        {"", 9, false, 9, true},
    };
    // Declared outside the block so that it outlives the first store. That store is gone before
    // the second opens, so the values read below can only come from the stored text.
    FakeStorage storage;
    {
        auto store = open(storage);
        for (const Case& c : cases) {
            if (c.integer) store->setIntegerForKey(c.key, *c.integer);
            else store->setBoolForKey(c.key, c.boolean);
        }
        store->flush();
    }
    auto store = open(storage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The fallback 12345 is no case's expected value, and the bool fallback is the opposite of
        // the expected one, so a lost key fails here instead of passing by its default.
        EXPECT_EQ(store->getIntegerForKey(c.key, 12345), c.readAsInt);
        EXPECT_EQ(store->getBoolForKey(c.key, !c.readAsBool), c.readAsBool);
    }
    auto all = store->all();
    // Eleven different keys must give eleven entries; a key altered on its way through the text
    // would show here as a merged or missing one.
    EXPECT_EQ(all.size(), std::size(cases));
    // Star3 also reads as the integer 1, so the getters alone cannot tell its type. Comparing the
    // value itself checks that it came back as a bool.
    EXPECT_EQ(all["Star3"], KeyValueStore::Value(true));
    EXPECT_EQ(all["myCoin"], KeyValueStore::Value(42));
    EXPECT_EQ(store->getIntegerForKey("absent", -3), -3);
}

TEST(SlotStore, WritesAreSeenAtOnceButOnlyAFlushKeepsThem) {
    FakeStorage storage;
    {
        auto store = open(storage);
        store->setIntegerForKey("myCoin", 1100);
        store->flush();
        // From here on the changes are not flushed. The first store must show 1200, while a second
        // one opened beside it still finds 1100 and no Star0.
        store->setIntegerForKey("myCoin", 1200);
        store->setBoolForKey("Star0", true);
        EXPECT_EQ(store->getIntegerForKey("myCoin", 0), 1200);
        EXPECT_TRUE(store->getBoolForKey("Star0", false));
        // A reload now, before any flush, finds what the storage holds.
        auto reloaded = open(storage);
        EXPECT_EQ(reloaded->getIntegerForKey("myCoin", 0), 1100);
        EXPECT_FALSE(reloaded->getBoolForKey("Star0", false));
    }
}

TEST(SlotStore, EachFlushWritesTheWholeStoreOnceAndOnlyWhenSomethingChanged) {
    FakeStorage storage;
    auto store = open(storage);
    // Opening an absent slot is no change in itself, so this flush must leave the storage
    // untouched.
    store->flush();
    EXPECT_EQ(storage.writes, 0);
    store->setIntegerForKey("myCoin", 1);
    store->setIntegerForKey("myDiamond", 2);
    store->setBoolForKey("Star0", true);
    store->flush();
    // Nothing was set since the flush above, so the count stays at 1: three values went out in one
    // write, and this call adds none.
    store->flush();
    EXPECT_EQ(storage.writes, 1);
    // The exact text is pinned, since stores already saved depend on it. The entries do not follow
    // the order of the calls: Star0 was set last and is written first.
    EXPECT_EQ(storage.items[kName], "nomvale progress 1\nbool Star0 true\nint myCoin 1\nint myDiamond 2\nend\n");
}

TEST(SlotStore, ARefusedWriteIsSaidAndTriedAgainAtTheNextFlush) {
    FakeStorage storage;
    auto store = open(storage);
    std::vector<std::string> told;
    store->setNotifier([&](const std::string& m) { told.push_back(m); });
    storage.refuseWrites = true;
    store->setIntegerForKey("myCoin", 1050);
    {
        LogCapture log;
        EXPECT_FALSE(store->flush());
        EXPECT_FALSE(store->flush());
        EXPECT_NE(log.text().find("could not save progress"), std::string::npos);
    }
    // An ASSERT, because the next lines index told[0]. Two flushes failed, but the notifier speaks
    // when saving breaks, not at each failure.
    ASSERT_EQ(told.size(), 1u) << "told once";
    // Finding the phrase at position 0 means the message must begin with it; what follows is left
    // free.
    EXPECT_EQ(told[0].find("progress cannot be saved: the storage refused the write"), 0u) << told[0];
    EXPECT_EQ(store->problem(), told[0]);
    EXPECT_EQ(store->getIntegerForKey("myCoin", 0), 1050);
    storage.refuseWrites = false;
    // No value was set since the refusal, so the 1050 found by the reopened store below shows that
    // a failed write leaves the change pending.
    EXPECT_TRUE(store->flush());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].find("progress is saved again"), 0u) << told[1];
    EXPECT_EQ(open(storage)->getIntegerForKey("myCoin", 0), 1050);
}

TEST(SlotStore, DamagedTextIsKeptAsideIntactAndAFreshStoreStarts) {
    const std::string whole = "nomvale progress 1\nint myCoin 5\nend\n";
    // One fault condemns the whole text: even where a line such as "int myCoin 5" is readable,
    // nothing is salvaged from it and the store must start empty.
    const std::string damaged[] = {
        "garbage",
        "nomvale progress 1\nint myCoin 5\n",                 // cut before its end
        "nomvale progress 1\nint myCoin 5\nend",             // cut in the last line
        "nomvale progress 2\nint myCoin 5\nend\n",           // not ours
        "nomvale progress 1\nint myCoin 99999999999\nend\n",  // beyond 32 bits
        "nomvale progress 1\nint myCoin five\nend\n",
        "nomvale progress 1\nbool Star0 yes\nend\n",
        "nomvale progress 1\ntext myCoin 5\nend\n",
        "nomvale progress 1\nint myCoin 5\nint myCoin 6\nend\n",
        "nomvale progress 1\nint my%2 5\nend\n",
        "nomvale progress 1\nint my Coin 5\nend\n",
        "nomvale progress 1\nend\nint myCoin 5\n",
        "",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        FakeStorage storage;
        // Put straight into the map, as if an earlier page had left it there, so it does not pass
        // through write.
        storage.items[kName] = text;
        storage.items[std::string(kName) + ".damaged-1"] = whole;  // an older rescue is never overwritten
        LogCapture log;
        auto store = open(storage);
        EXPECT_NE(log.text().find("is damaged"), std::string::npos);
        EXPECT_TRUE(store->all().empty());
        EXPECT_EQ(storage.items[std::string(kName) + ".damaged-1"], whole);
        EXPECT_EQ(storage.items[std::string(kName) + ".damaged-2"], text);
        // After the rescue the store must be able to save again under the original name, replacing
        // the damaged text, which by now survives only as the copy.
        store->setIntegerForKey("Locker", 3);
        store->flush();
        EXPECT_EQ(open(storage)->getIntegerForKey("Locker", 0), 3);
    }
}

TEST(SlotStore, WithoutStorageOrARescueTheProgressLivesInMemoryAndTheLogSaysSo) {
    struct Case {
        const char* name;
        bool available, refuseWrites;
        // In the second case the text can be read but not copied aside. Saving over it would
        // destroy the only copy, so the store has to give up saving for the run.
        std::string text;
    } cases[] = {
        {"no storage", false, false, ""},
        {"damaged and read-only", true, true, "garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStorage storage;
        if (!c.text.empty()) storage.items[kName] = c.text;
        storage.available = c.available;
        storage.refuseWrites = c.refuseWrites;
        LogCapture log;
        auto store = open(storage);
        EXPECT_NE(log.text().find("progress of this run will not be saved"), std::string::npos);
        std::vector<std::string> told;
        // The trouble was found while opening, before there was a notifier, so setting one must
        // deliver the message at once, without waiting for a flush.
        store->setNotifier([&](const std::string& m) { told.push_back(m); });
        ASSERT_EQ(told.size(), 1u) << "the player is told";
        EXPECT_NE(told[0].find("this game plays without saving"), std::string::npos) << told[0];
        store->setIntegerForKey("myCoin", 7);
        // Flush keeps reporting failure and problem() keeps the same message, yet the value set
        // above stays readable from memory.
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(store->problem(), told[0]);
        EXPECT_EQ(store->getIntegerForKey("myCoin", 0), 7);
        if (!c.text.empty()) {
            EXPECT_EQ(storage.items[kName], c.text);
        }
    }
}

TEST(SlotStore, AFreshInstallSaysSoAndReadsDefaults) {
    FakeStorage storage;
    // The capture is asked for Info because the line looked for tells of a normal start, not of a
    // problem.
    LogCapture log(engine::LogLevel::Info);
    auto store = open(storage);
    EXPECT_NE(log.text().find("starting a fresh install"), std::string::npos);
    EXPECT_EQ(store->getIntegerForKey("myCoin", 1000), 1000);
    EXPECT_TRUE(store->all().empty());
}

}  // namespace
