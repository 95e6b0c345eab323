// The application object: start-up and the trips to the background and back.
#pragma once
#include "platform/Director.h"

class AppDelegate final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
