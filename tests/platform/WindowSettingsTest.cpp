// What the window remembers between runs survives a missing, damaged or
// unwritable file: the window then opens as at first and the log says why.
#include "support/PlatformTestSupport.h"
#include "platform/WindowSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

TEST(WindowSettings, FullscreenIsRememberedInAFolderMadeForIt) {
    nvtest::TempDir dir;
    // Neither "not" nor "yet" exists, so loading must cope with a missing folder and saving must
    // create both levels.
    const std::string path = dir / "not/yet/window.conf";
    EXPECT_FALSE(WindowSettings::load(path).fullscreen) << "nothing kept yet";
    ASSERT_TRUE(WindowSettings{true}.save(path));
    EXPECT_TRUE(WindowSettings::load(path).fullscreen);
    // Saving false over a kept true shows that an existing file is replaced, not merely created.
    ASSERT_TRUE(WindowSettings{false}.save(path));
    EXPECT_FALSE(WindowSettings::load(path).fullscreen);
    EXPECT_FALSE(std::filesystem::exists(path + ".new")) << "no half-written file is left";
}

TEST(WindowSettings, ADamagedFileOpensTheWindowAsAtFirst) {
    nvtest::TempDir dir;
    const std::string path = dir / "window.conf";
    struct Case {
        const char* what;
        std::string bytes;
        bool fullscreen;
        // Whether the log must speak of damage. Content without a usable setting, such as an empty
        // file, falls back to windowed quietly; a bad value or an overlong file is reported.
        bool logged;
    } cases[] = {
        {"kept", "fullscreen=1\n", true, false},
        {"no last newline, and a line of a later version", "size=3\nfullscreen=1", true, false},
        {"empty", "", false, false},
        {"a value that is not one", "fullscreen=banana\n", false, true},
        {"cut short", "fullscreen=", false, true},
        {"garbage", std::string("\x00\xff\x13" "fullscreen=1\x00", 16), false, false},
        {"absurdly long", std::string(1 << 20, 'x'), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nvtest::writeFile(path, c.bytes);
        // A new capture for each row, so a warning from an earlier one cannot count for this one.
        nvtest::LogCapture log(LogLevel::Warn);
        EXPECT_EQ(WindowSettings::load(path).fullscreen, c.fullscreen);
        // Checked both ways: a missing warning fails, and so does one that was not called for.
        EXPECT_EQ(log.text().find("damaged") != std::string::npos, c.logged);
    }
}

TEST(WindowSettings, AnUnwritablePlaceIsSaidAndNothingElseChanges) {
    nvtest::TempDir dir;
    // A plain file used as a folder makes the save fail for root as well.
    nvtest::writeFile(dir / "plain-file", "x");
    nvtest::LogCapture log(LogLevel::Warn);
    EXPECT_FALSE(WindowSettings{true}.save(dir / "plain-file/window.conf"));
    EXPECT_NE(log.text().find("cannot be kept"), std::string::npos);
    // A folder where the file should be: it cannot be renamed over.
    std::filesystem::create_directory(dir / "window.conf");
    // The new content is written beside the target and then renamed over it. When the rename
    // fails, the folder must stay and the ".new" file must be gone.
    EXPECT_FALSE(WindowSettings{true}.save(dir / "window.conf"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "window.conf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "window.conf.new"));
}
