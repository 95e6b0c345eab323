// Saved progress of the game binary on real file systems: a second game on
// the same folder, and, where this machine lets the test mount a small disk of
// its own, a disk that really fills up and one that really turns read-only.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <fstream>
#include <string>

#include "support/Process.h"
#include "support/PlatformTestSupport.h"
#include "support/Json.h"

namespace {

using nvtest::headless;

// Whether the game's log answer holds the saved-progress message box with `message`.
bool shown(const std::string& log, const std::string& message) {
    const nvtest::Json box = {{"kind", "messageBox"}, {"title", "Saved progress"}, {"message", message}};
    return nvtest::countHolding(nvtest::loggedEvents(log), box) > 0;
}

TEST(StoreProcess, ASecondGameOnTheFolderPlaysWithoutSavingAndSaysSo) {
    nvtest::TempDir dir;
    nvtest::GameProcess first(headless(dir.path()));
    ASSERT_EQ(first.ask("set myCoin 1234"), "{\"ok\":true}");
    first.ask("log");

    nvtest::GameProcess second(headless(dir.path()));
    const std::string inUse = "progress is in use by another game (in " + dir.path() + "): this game plays without saving";
    EXPECT_EQ(second.ask("store"), "{\"myCoin\":1234}") << "it reads the progress";
    EXPECT_EQ(second.ask("set myCoin 5"), "{\"error\":\"" + inUse + "\"}");
    EXPECT_TRUE(shown(second.ask("log"), inUse));

    EXPECT_EQ(first.ask("set Locker 3"), "{\"ok\":true}");
    EXPECT_EQ(first.ask("log"), "{\"events\":[]}") << "the first game is not disturbed";
    second.killHard();
    EXPECT_EQ(first.ask("set Locker 4"), "{\"ok\":true}");
    first.killHard();

    nvtest::GameProcess again(headless(dir.path()));
    EXPECT_EQ(again.ask("store"), "{\"Locker\":4,\"myCoin\":1234}");
}

// A 2 MB tmpfs of the test's own, gone with it.
class SmallDisk {
public:
    SmallDisk() { mounted_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=2m") == 0; }
    ~SmallDisk() {
        if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& path() const { return dir_.path(); }
    void fill() {
        std::ofstream out(dir_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size())) {
        }
    }
    void empty() { std::remove((dir_ / "filler").c_str()); }
    bool setReadOnly(bool on) {
        return mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | (on ? MS_RDONLY : 0), "size=2m") == 0;
    }

private:
    nvtest::TempDir dir_;
    bool mounted_ = false;
};

TEST(StoreProcess, ARealFullDiskAtStartAndDuringPlayLosesNothing) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "this machine lets no test mount a disk; the file-layer faults stand in";
    const std::string full = "progress cannot be saved: the disk is full (in " + disk.path() + ")";
    const std::string again = "progress is saved again (in " + disk.path() + ")";
    {
        nvtest::GameProcess game(headless(disk.path()));
        ASSERT_EQ(game.ask("set myCoin 1234"), "{\"ok\":true}");
        ASSERT_EQ(game.ask("set Locker 5"), "{\"ok\":true}");
        game.ask("log");
        disk.fill();  // during play
        EXPECT_EQ(game.ask("set myCoin 1300"), "{\"error\":\"" + full + "\"}");
        EXPECT_TRUE(shown(game.ask("log"), full));
        disk.empty();
        EXPECT_EQ(game.ask("set Star0 true"), "{\"ok\":true}");
        EXPECT_TRUE(shown(game.ask("log"), again));
        game.killHard();
    }
    {
        // A clean stop leaves no log beside the store: a start must make one.
        nvtest::GameProcess game(headless(disk.path()));
        ASSERT_EQ(game.ask("quit"), "{\"ok\":true}");
        game.finish();
    }
    const std::string before = nvtest::readFile(disk.path() + "/progress.sqlite");
    disk.fill();
    {
        nvtest::GameProcess game(headless(disk.path()));  // at start
        EXPECT_EQ(game.ask("store"), "{\"Locker\":5,\"Star0\":true,\"myCoin\":1300}");
        EXPECT_TRUE(shown(game.ask("log"), full));
        EXPECT_EQ(game.ask("set myCoin 1400"), "{\"error\":\"" + full + "\"}");
        EXPECT_EQ(nvtest::readFile(disk.path() + "/progress.sqlite"), before);
        EXPECT_EQ(game.ask("quit"), "{\"ok\":true}");
        EXPECT_EQ(game.finish(), 0);
    }
    EXPECT_EQ(nvtest::readFile(disk.path() + "/progress.sqlite"), before);
    disk.empty();
    nvtest::GameProcess game(headless(disk.path()));
    EXPECT_EQ(game.ask("store"), "{\"Locker\":5,\"Star0\":true,\"myCoin\":1300}") << "no fresh install, nothing lost";
    EXPECT_EQ(nvtest::countHolding(nvtest::loggedEvents(game.ask("log")), {{"kind", "messageBox"}}), 0);
}

TEST(StoreProcess, ARealReadOnlyDiskIsReadAndSavedToOnceItIsWritable) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "this machine lets no test mount a disk; the file-layer faults stand in";
    {
        nvtest::GameProcess game(headless(disk.path()));
        ASSERT_EQ(game.ask("set myCoin 2222"), "{\"ok\":true}");
        ASSERT_EQ(game.ask("quit"), "{\"ok\":true}");
        game.finish();
    }
    const std::string before = nvtest::readFile(disk.path() + "/progress.sqlite");
    ASSERT_TRUE(disk.setReadOnly(true));
    const std::string readOnly = "progress cannot be saved: the disk is read-only (in " + disk.path() + ")";
    nvtest::GameProcess game(headless(disk.path()));
    EXPECT_EQ(game.ask("store"), "{\"myCoin\":2222}");
    EXPECT_TRUE(shown(game.ask("log"), readOnly));
    EXPECT_EQ(game.ask("set myCoin 2300"), "{\"error\":\"" + readOnly + "\"}");
    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_EQ(nvtest::readFile(disk.path() + "/progress.sqlite"), before);
    EXPECT_EQ(game.ask("set Locker 1"), "{\"ok\":true}");
    game.killHard();
    nvtest::GameProcess after(headless(disk.path()));
    EXPECT_EQ(after.ask("store"), "{\"Locker\":1,\"myCoin\":2300}");
}

// Without root, permission bits are real faults too.
TEST(StoreProcess, PermissionsOfAnOrdinaryPlayerAreTroubleNotDamage) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads and writes through permission bits; the file-layer faults stand in";
    struct Case {
        const char* name;
        const char* file;  // chmod of the file, or null
        const char* folder;
    };
    const Case cases[] = {{"read-only file", "0444", nullptr}, {"read-only folder", nullptr, "0555"},
                          {"unreadable file", "0000", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nvtest::TempDir dir;
        {
            nvtest::GameProcess game(headless(dir.path()));
            ASSERT_EQ(game.ask("set myCoin 3333"), "{\"ok\":true}");
            game.ask("quit");
            game.finish();
        }
        const std::string file = dir / "progress.sqlite";
        const std::string before = nvtest::readFile(file);
        if (c.file) chmod(file.c_str(), std::stoi(c.file, nullptr, 8));
        if (c.folder) chmod(dir.path().c_str(), std::stoi(c.folder, nullptr, 8));
        {
            nvtest::GameProcess game(headless(dir.path()));
            EXPECT_GT(nvtest::countHolding(nvtest::loggedEvents(game.ask("log")), {{"kind", "messageBox"}}), 0);
            EXPECT_TRUE(nvtest::parseJson(game.ask("set myCoin 1")).contains("error"));
            game.ask("quit");
            game.finish();
        }
        chmod(dir.path().c_str(), 0755);
        chmod(file.c_str(), 0644);
        EXPECT_EQ(nvtest::readFile(file), before);
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
    }
}

}  // namespace
