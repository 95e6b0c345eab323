// Nomvale in a web page: the same game over the browser backend.
//
// The page turns its address's parameters into the command line (see
// web/page.js): level=N and clock=EPOCH are the desktop's --level and
// --clock, verbose=1 is --verbose, and driver=1 (or driver=live) opens the
// test hook, nomvale.command(LINE), which answers the headless driver's
// commands; with driver=1 the game moves only with its `step`.
#include "frontend/AppDelegate.h"
#include "frontend/HomeCommands.h"
#include "frontend/HomeLinks.h"
#include "frontend/LevelEntry.h"
#include "frontend/Options.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Phone.h"
#include "platform/Social.h"
#include "platform/Store.h"
#include "platform/web/WebBackend.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kContentDir = "/content";
constexpr const char* kStoreName = "nomvale.progress";
// The splash needs only its own pictures and sound, which come first; the
// home screen it fades to at 3.9 s is built from the rest.
constexpr double kSplashNeedsNoMore = 3.85;

// Everything the page runs; it lives as long as the page.
struct WebGame {
    std::unique_ptr<engine::WebPage> page;
    std::unique_ptr<engine::Director> director;
    std::unique_ptr<engine::Audio> audio;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::PhoneSide> phone;
    std::unique_ptr<engine::SocialPlugin> social;
    std::unique_ptr<engine::HeadlessDriver> driver;
    AppDelegate app;
};

enum class Driver { None, ManualTime, LiveTime };

// Takes the page's own --driver[=live] out of the arguments.
Driver takeDriverOption(std::vector<char*>& args) {
    Driver driver = Driver::None;
    std::vector<char*> rest;
    for (char* a : args) {
        const std::string_view arg(a);
        if (arg == "--driver") driver = Driver::ManualTime;
        else if (arg == "--driver=live") driver = Driver::LiveTime;
        else rest.push_back(a);
    }
    args = rest;
    return driver;
}

// The page's parameters as web/page.js hands them over: --level N, --clock
// EPOCH and --verbose, with the desktop's meaning; false on anything else.
bool readPageOptions(const std::vector<char*>& args, Options& out, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string arg(args[i]);
        if (arg == "--verbose") {
            out.verbose = true;
            continue;
        }
        const std::string value = i + 1 < args.size() ? args[++i] : std::string();
        std::time_t epoch = 0;
        if (arg == "--level" && readLevelNumber(value, out.level)) continue;
        if (arg == "--clock" && readEpoch(value, epoch)) {
            out.clock = epoch;
            continue;
        }
        error = arg == "--level" || arg == "--clock" ? arg + " \"" + value + "\" is out of range"
                                                     : "unknown parameter " + arg;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const Driver driverMode = takeDriverOption(args);
    Options options;
    std::string error;
    if (!readPageOptions(args, options, error)) {
        // The address is the player's to type: a bad parameter is said and left out.
        NV_LOG_WARN("ignoring the page's parameters: %s", error.c_str());
        options = Options{};
    }
    if (options.verbose) engine::setLogLevel(engine::LogLevel::Debug);

    auto* game = new WebGame();
    game->page = engine::WebPage::create(error);
    if (!game->page) {
        engine::showPageError(error);
        return 1;
    }
    engine::Services services;
    services.contentDir = kContentDir;
    services.images = &game->page->images();
    services.renderer = &game->page->renderer();
    services.messageBox = engine::WebPage::messageBox();
    services.virtualEpoch = options.clock;
    game->director = std::make_unique<engine::Director>(services);
    engine::EventLog& events = game->director->events();
    game->audio = engine::makeWebAudio(kContentDir);
    game->store = engine::openWebStore(kStoreName);
    game->store->setNotifier([director = game->director.get()](const std::string& message) {
        director->messageBox("Saved progress", message);
    });
    game->phone = engine::makeWebPhoneSide(events);
    // As on the desktop: the login opens the network's share page, here in a new tab.
    game->social = engine::makeBrowserSocialPlugin(events, HomeLinks::sharePageForGame(), engine::openBrowserTab);
    game->director->attach(game->audio.get(), game->store.get(), game->phone.get(), game->social.get());
    game->director->setApplication(&game->app);
    if (!game->director->launch()) {
        engine::showPageError("the game could not start");
        return 1;
    }
    // The page loads all the content before it starts a level directly.
    if (options.level > 0) openLevelDirectly(options.level);
    else game->page->holdUntilContent(kSplashNeedsNoMore);

    if (driverMode != Driver::None) {
        events.setEnabled(true);
        game->driver = std::make_unique<engine::HeadlessDriver>(*game->director);
        addGameCommands(*game->driver);
        addHomeCommands(*game->driver);
        game->page->setDriver(game->driver.get(), driverMode == Driver::ManualTime);
    }
    // The page's frames run the game from here on; `game` stays for the page's life.
    game->page->run(*game->director);
    return 0;
}
