#include "frontend/Desktop.h"

#include "frontend/AppDelegate.h"
#include "frontend/HomeLinks.h"
#include "frontend/LevelEntry.h"
#include "platform/Audio.h"
#include "platform/DesktopWindow.h"
#include "platform/Director.h"
#include "platform/LateAudio.h"
#include "platform/Phone.h"
#include "platform/Runtime.h"
#include "platform/Social.h"
#include "platform/Store.h"

#include <cstdio>
#include <filesystem>

int runDesktop(const Options& options) {
    std::string error;
    engine::WindowOptions look;
    look.renderer = options.renderer;
    look.stretch = options.stretch;
    look.settingsPath = (std::filesystem::path(options.dataDir) / "window.conf").string();
    look.iconPath = (std::filesystem::path(options.contentDir) / "icon" / "nomvale-64.png").string();
    std::unique_ptr<engine::DesktopWindow> window = engine::DesktopWindow::create(error, look);
    if (!window) {
        std::fprintf(stderr, "nomvale: %s; --headless runs without one\n", error.c_str());
        return 1;
    }
    engine::Services services;
    services.contentDir = options.contentDir;
    services.images = &window->images();
    services.renderer = &window->renderer();
    services.messageBox = window->messageBox();
    auto director = std::make_unique<engine::Director>(services);
    // The splash needs neither the store nor a sound device to show its
    // picture: both open once the first frame is on the screen, and the
    // splash's jingle waits for the device.
    auto audio = std::make_unique<engine::LateAudio>();
    std::unique_ptr<engine::KeyValueStore> store;
    auto phone = engine::makeDesktopPhoneSide(director->events(), true);
    auto social = engine::makeBrowserSocialPlugin(director->events(), HomeLinks::sharePageForGame(), engine::openWebLink);
    auto openTheRest = [&] {
        if (!store) store = engine::openProgressStore(*director, engine::storePathIn(options.dataDir));
        if (!audio->attached()) audio->attach(engine::makeMixerAudio(options.contentDir));
        director->attach(audio.get(), store.get(), phone.get(), social.get());
    };
    // A level entered directly skips the splash and needs everything at once.
    if (options.level > 0) openTheRest();
    else director->attach(audio.get(), nullptr, phone.get(), social.get());

    AppDelegate app;
    director->setApplication(&app);
    int code = 0;
    if (director->launch()) {
        if (options.level > 0) openLevelDirectly(options.level);
        window->run(*director, openTheRest);
    } else {
        code = 1;
    }
    // Textures belong to the window's renderer: the director goes first.
    director.reset();
    return code;
}
