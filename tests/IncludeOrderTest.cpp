// The folders of the game only look down: platform <- services <- levels <-
// blocks <- board <- frontend. A file may include its own folder's headers and
// those of the folders below it, never one above it, and nothing outside the
// platform includes SDL, SQLite or the picture decoders. This scans every
// #include line of the tree, so a file that reaches upward fails here even
// when the build would let it through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/PlatformTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Each folder with the folders it may include besides itself, lowest first.
struct Layer {
    std::string_view folder;
    std::vector<std::string_view> below;
};
const std::vector<Layer> kLayers = {
    {"platform", {}},
    {"services", {"platform"}},
    {"levels", {"services", "platform"}},
    {"blocks", {"levels", "services", "platform"}},
    {"board", {"blocks", "levels", "services", "platform"}},
    {"frontend", {"board", "blocks", "levels", "services", "platform"}},
};

// System headers that only the engine may include.
const std::vector<std::string_view> kEngineOnly = {"SDL", "sqlite3", "png.h", "jpeglib.h"};

const Layer* layerOf(std::string_view path) {
    const std::string_view top = path.substr(0, path.find('/'));
    for (const Layer& l : kLayers)
        if (l.folder == top && top.size() < path.size()) return &l;
    return nullptr;
}

// Whether `file` (a path from the top of the tree) may include `target`, as
// written between the quotes or angle brackets of its #include line.
bool mayInclude(std::string_view file, std::string_view target, bool angled) {
    const Layer* from = layerOf(file);
    if (!from) return true;
    if (angled) {
        if (from->folder == "platform") return true;
        return std::none_of(kEngineOnly.begin(), kEngineOnly.end(),
                            [&](std::string_view h) { return target.substr(0, h.size()) == h; });
    }
    // Every game include names its folder from the top of the tree.
    const Layer* to = layerOf(target);
    if (!to) return false;
    return to == from || std::find(from->below.begin(), from->below.end(), to->folder) != from->below.end();
}

// "file:line: includes X" for every include under `root` that breaks the order.
std::vector<std::string> upwardIncludes(const fs::path& root) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const Layer& layer : kLayers) {
        const fs::path dir = root / layer.folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            const std::string name = fs::relative(path, root).generic_string();
            std::ifstream in(path);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (std::regex_search(line, m, kInclude) && !mayInclude(name, m[2].str(), m[1] == "<"))
                    found.push_back(name + ":" + std::to_string(n) + ": includes " + m[2].str());
            }
        }
    }
    return found;
}

TEST(IncludeOrder, EachFolderIncludesItselfAndWhatLiesBelowIt) {
    struct Case {
        const char* file;
        const char* target;
        bool angled;
        bool allowed;
    };
    const Case cases[] = {
        {"board/Play.cpp", "blocks/Block.h", false, true},
        {"board/PopUp.cpp", "board/Play.h", false, true},
        {"frontend/Home.cpp", "board/PopUp.h", false, true},
        {"levels/Animal.cpp", "services/Sound.h", false, true},
        {"services/Sound.cpp", "platform/Audio.h", false, true},
        {"frontend/web/main.cpp", "platform/web/WebBackend.h", false, true},
        {"platform/web/WebGl.cpp", "platform/web/portable/PageFit.h", false, true},
        // Upward, one step and several.
        {"blocks/Block.h", "board/Play.h", false, false},
        {"levels/Animal.cpp", "blocks/Label.h", false, false},
        {"services/SavedProgress.cpp", "levels/Database.h", false, false},
        {"board/Play.cpp", "frontend/Home.h", false, false},
        {"platform/Node.cpp", "services/Sound.h", false, false},
        // Out of the game, or a path that names no folder.
        {"frontend/Home.cpp", "tools/lab/Csv.h", false, false},
        {"board/Play.cpp", "Play.h", false, false},
        // The engine's libraries stay behind the engine.
        {"board/Play.cpp", "SDL.h", true, false},
        {"frontend/Desktop.cpp", "SDL2/SDL.h", true, false},
        {"services/SavedProgress.cpp", "sqlite3.h", true, false},
        {"platform/Store.cpp", "sqlite3.h", true, true},
        {"board/Play.cpp", "vector", true, true},
        // Outside the game folders (tests, tools, benchmarks) anything goes.
        {"tools/lab/LevelRun.cpp", "frontend/Home.h", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayInclude(c.file, c.target, c.angled), c.allowed) << c.file << " -> " << c.target;
}

TEST(IncludeOrder, AScanFindsTheUpwardLineOfASmallTree) {
    nvtest::TempDir root;
    fs::create_directories(root / "board");
    fs::create_directories(root / "blocks/kinds");
    nvtest::writeFile(root / "board/Play.cpp", "#include \"board/Play.h\"\n#include \"blocks/Block.h\"\n");
    // Commented out, it is not an include.
    nvtest::writeFile(root / "blocks/kinds/Fire.h",
                      "#pragma once\n// #include \"board/Play.h\"\n  #  include \"board/Play.h\"\n#include <sqlite3.h>\n");
    EXPECT_EQ(upwardIncludes(root.path()),
              (std::vector<std::string>{"blocks/kinds/Fire.h:3: includes board/Play.h",
                                        "blocks/kinds/Fire.h:4: includes sqlite3.h"}));
}

TEST(IncludeOrder, NoFileOfTheGameIncludesUpward) {
    const fs::path root = NOMVALE_SOURCE_DIR;
    ASSERT_TRUE(fs::is_regular_file(root / "board/Play.h")) << root;
    const std::vector<std::string> found = upwardIncludes(root);
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
