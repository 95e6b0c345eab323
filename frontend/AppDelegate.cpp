#include "frontend/AppDelegate.h"

#include "board/Play.h"
#include "frontend/Splash.h"
#include "platform/Audio.h"

using namespace engine;

bool AppDelegate::applicationDidFinishLaunching() {
    // The 720 x 1280 design area is stretched to the whole window by the engine.
    Director::get()->runWithScene(Splash::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director* d = Director::get();
    d->pause();
    d->audio().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director* d = Director::get();
    d->resume();
    // A level paused from its pause menu keeps its music paused.
    if (!Play::PauseGamePlay) d->audio().resumeBackgroundMusic();
}
