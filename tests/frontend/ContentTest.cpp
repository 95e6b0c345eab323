// Every content file the game names is generated, and each one is readable
// as what its name says it is.
#include "platform/BitmapLabel.h"
#include "platform/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Returns up to n bytes. A shorter file gives a shorter string and an unreadable one an empty
// string, so the signature checks fail plainly instead of matching padding.
std::string head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The length is tested first because s.size() - tail.size() would wrap around for a name shorter
// than its ending.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ContentTest, EveryListedFileIsGeneratedAndReadable) {
    std::ifstream list(std::string(NOMVALE_TEST_DATA) + "/content-files.txt");
    ASSERT_TRUE(list) << "the list of content files is missing";
    engine::HeaderImageLoader images;
    engine::TextureCache cache(images, NOMVALE_CONTENT_DIR);
    int files = 0;
    // One name a line. Blank lines are skipped and not counted. A name with an ending not handled
    // below needs only to exist as a regular file.
    for (std::string name; std::getline(list, name);) {
        if (name.empty()) continue;
        ++files;
        const std::string path = std::string(NOMVALE_CONTENT_DIR) + "/" + name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << name;
        if (endsWith(name, ".png") || endsWith(name, ".jpg")) {
            engine::ImageLoader::Image img;
            EXPECT_TRUE(images.load(path, img)) << name;
            EXPECT_GT(img.width, 0) << name;
        } else if (endsWith(name, ".ogg")) {
            EXPECT_EQ(head(path, 4), "OggS") << name;
            // In an Ogg Vorbis file the first page starts with a 28-byte header, then a packet
            // type byte, so the word vorbis stands at byte 29, well within 64.
            EXPECT_NE(head(path, 64).find("vorbis"), std::string::npos) << name;
        } else if (endsWith(name, ".wav")) {
            EXPECT_EQ(head(path, 4), "RIFF") << name;
        } else if (endsWith(name, ".fnt")) {
            std::ifstream in(path);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const auto font = engine::parseBitmapFont(text, name, cache);
            EXPECT_TRUE(font->valid) << name;
            // The printable ASCII range, from the space to the tilde.
            for (int ch = 32; ch < 127; ++ch) EXPECT_NE(font->glyph(ch), nullptr) << name << " lacks " << ch;
            // Stops here when there are no pages, as the next line reads the first one.
            ASSERT_FALSE(font->pages.empty());
            EXPECT_TRUE(font->pages[0]->loaded()) << "its page picture";
        }
    }
    // Guards against a cut or empty list, with which the loop would pass having checked little.
    EXPECT_GT(files, 300);
}

TEST(ContentTest, SizesFitTheLayouts) {
    engine::HeaderImageLoader images;
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {
        {"bgBlockCell.png", 100, 100}, {"BarWhite.png", 1, 1}, {"BarRed.png", 1, 1},
        {"Default.jpg", 720, 1280},    {"Theme/jungle.png", 720, 400}, {"gem/iceanim/Ice1.png", 192, 192},
        {"gem/wateranim/water7.png", 192, 192}, {"credits/credits01.jpg", 720, 880},
    };
    // Sizes must match exactly. An unreadable picture ends the test before its size is compared.
    for (const Case& c : cases) {
        engine::ImageLoader::Image img;
        ASSERT_TRUE(images.load(std::string(NOMVALE_CONTENT_DIR) + "/" + c.name, img)) << c.name;
        EXPECT_EQ(img.width, c.width) << c.name;
        EXPECT_EQ(img.height, c.height) << c.name;
    }
}

}  // namespace
