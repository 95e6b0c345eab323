// Nomvale: a desktop window by default, or the headless driver with --headless.
#include "frontend/AppDelegate.h"
#include "frontend/Desktop.h"
#include "frontend/HomeCommands.h"
#include "frontend/LevelEntry.h"
#include "frontend/Options.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

namespace {

// The content of this program: beside it in the build tree; installed, in the
// data folder as seen from the binary's folder (a prefix that was moved, or
// staged with DESTDIR), then the data folder the build was configured for.
std::string findOwnContent() {
    const std::string beside = engine::findContentDir();
    if (!beside.empty()) return beside;
#if defined(NOMVALE_CONTENT_FROM_BINDIR) && defined(NOMVALE_INSTALLED_CONTENT)
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> candidates;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(exe.parent_path() / NOMVALE_CONTENT_FROM_BINDIR);
    candidates.emplace_back(NOMVALE_INSTALLED_CONTENT);
    for (const fs::path& dir : candidates)
        if (fs::is_directory(dir, ec)) return fs::weakly_canonical(dir, ec).string();
#endif
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "nomvale: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("nomvale " NOMVALE_VERSION);
        return 0;
    }
    if (options.verbose) engine::setLogLevel(engine::LogLevel::Debug);
    if (options.contentDir.empty()) options.contentDir = findOwnContent();
    if (options.contentDir.empty())
        NV_LOG_WARN("no content folder found beside the executable or where it was installed; pass --content DIR");
    else
        NV_LOG_DEBUG("content from %s", options.contentDir.c_str());
    if (options.dataDir.empty()) options.dataDir = engine::defaultDataDir();

    if (!options.headless) return runDesktop(options);

    engine::RuntimeOptions ro;
    ro.contentDir = options.contentDir;
    ro.storePath = engine::storePathIn(options.dataDir);
    ro.clock = options.clock;
    engine::HeadlessRuntime runtime(ro);
    AppDelegate app;
    runtime.director().setApplication(&app);
    if (!runtime.director().launch()) return 1;
    addGameCommands(runtime.driver());
    addHomeCommands(runtime.driver());
    if (options.level > 0) openLevelDirectly(options.level);
    return runtime.driver().run(std::cin, std::cout);
}
