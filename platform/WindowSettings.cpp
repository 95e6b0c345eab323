/*
 * Keeps the window's fullscreen choice in a text file of key=value lines. load() reads it with a
 * size limit and falls back to the defaults on anything it cannot accept, while save() writes a
 * side file and renames it into place.
 */
#include "platform/WindowSettings.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {
constexpr const char* kFullscreen = "fullscreen=";
constexpr size_t kLongestFile = 4096;
}  // namespace

WindowSettings WindowSettings::load(const std::string& path) {
    WindowSettings out;
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    std::string text;
    // One byte over the limit, so that a file too long can be told from one that just fits: 4096
    // bytes pass, 4097 count as damaged.
    text.resize(kLongestFile + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    bool damaged = text.size() > kLongestFile;
    size_t at = 0;
    while (!damaged && at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack its newline; at then becomes size + 1, which ends the loop.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        if (line.rfind(kFullscreen, 0) == 0) {
            const std::string value = line.substr(std::strlen(kFullscreen));
            // The match is exact, so "1" followed by a space or carriage return is damage. If the
            // key is repeated, the last line wins.
            if (value == "1") out.fullscreen = true;
            else if (value == "0") out.fullscreen = false;
            else damaged = true;
        }
        // Lines of later versions are passed over.
    }
    if (damaged) {
        NV_LOG_WARN("the window settings in %s are damaged: the window opens as at first", path.c_str());
        // Not out: an earlier good line may already have changed it.
        return WindowSettings{};
    }
    return out;
}

bool WindowSettings::save(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    // A failure here is not reported by itself; opening the side file then fails and is logged
    // below.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const std::string fresh = path + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << kFullscreen << (fullscreen ? "1" : "0") << '\n';
        out.flush();
        if (!out) {
            NV_LOG_WARN("the window settings cannot be kept in %s: %s", path.c_str(), std::strerror(errno));
            out.close();
            fs::remove(fresh, ec);
            return false;
        }
    }
    // The block above has closed the side file by now, so the rename moves a finished one.
    fs::rename(fresh, file, ec);
    if (ec) {
        NV_LOG_WARN("the window settings cannot be kept in %s: %s", path.c_str(), ec.message().c_str());
        fs::remove(fresh, ec);
        return false;
    }
    return true;
}

}  // namespace engine
