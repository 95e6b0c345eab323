#include "frontend/Options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {
bool toLong(const char* s, long long& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return errno == 0 && end != s && *end == '\0';
}
}  // namespace

const char* usageText() {
    return "usage: nomvale [--headless] [--data-dir DIR] [--content DIR] [--clock EPOCH] [--level N]\n"
           "               [--renderer auto|gl|software] [--stretch] [--verbose]\n"
           "  --headless       no window: read driver commands on standard input\n"
           "  --data-dir DIR   keep saved progress in DIR\n"
           "  --content DIR    load pictures, sounds and the font from DIR\n"
           "  --clock EPOCH    start the virtual wall clock at EPOCH (headless)\n"
           "  --level N        go straight into level N (a developer entry)\n"
           "  --renderer R     draw with OpenGL (gl), on the CPU (software), or as fits\n"
           "                   the machine (auto: software when GL would not use a GPU)\n"
           "  --stretch        stretch the picture over the whole window instead of\n"
           "                   keeping its shape with bars beside it\n"
           "  --verbose        log debug lines to standard error\n";
}

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--stretch") {
            out.stretch = true;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            out.dataDir = v;
        } else if (a == "--content") {
            const char* v = value("--content");
            if (!v) return false;
            out.contentDir = v;
        } else if (a == "--level") {
            const char* v = value("--level");
            long long n = 0;
            if (!v) return false;
            if (!toLong(v, n) || n < 1 || n > 185) {
                error = "--level needs a level number from 1 to 185";
                return false;
            }
            out.level = static_cast<int>(n);
        } else if (a == "--renderer") {
            const char* v = value("--renderer");
            if (!v) return false;
            if (!engine::parseRendererChoice(v, out.renderer)) {
                error = "--renderer needs auto, gl or software";
                return false;
            }
        } else if (a == "--clock") {
            const char* v = value("--clock");
            long long epoch = 0;
            if (!v) return false;
            if (!toLong(v, epoch) || epoch < 0) {
                error = "--clock needs a whole number of seconds since 1970";
                return false;
            }
            out.clock = static_cast<std::time_t>(epoch);
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    return true;
}
