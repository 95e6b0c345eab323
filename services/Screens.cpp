/*
 * Forwards to the front end through two function pointers, both null until name stores them; until
 * then home logs an error and returns null, and openTutorial returns false.
 */
#include "services/Screens.h"

#include "platform/Log.h"

int Screens::nextLv = 0;
Screens::HomeScene Screens::home_ = nullptr;
Screens::TutorialOpener Screens::tutorial_ = nullptr;

void Screens::name(HomeScene home, TutorialOpener tutorial) {
    home_ = home;
    tutorial_ = tutorial;
}

engine::Scene* Screens::home() {
    if (!home_) {
        NV_LOG_ERROR("no home screen to go back to: the front end was not loaded");
        return nullptr;
    }
    return home_();
}

bool Screens::openTutorial(Play* play, int level, engine::KeyValueStore& store) {
    return tutorial_ && tutorial_(play, level, store);
}
