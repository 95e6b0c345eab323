// Nomvale: a desktop window by default, or the headless driver with --headless.
#include "frontend/AppDelegate.h"
#include "frontend/Desktop.h"
#include "frontend/HomeCommands.h"
#include "frontend/LevelEntry.h"
#include "frontend/Options.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "nomvale: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options.verbose) engine::setLogLevel(engine::LogLevel::Debug);
    if (options.contentDir.empty()) options.contentDir = engine::findContentDir();
    if (options.contentDir.empty()) NV_LOG_WARN("no content folder found beside the executable; pass --content DIR");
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
