// The splash screen: the logo and its sound, "NOW LOADING...", then the home
// screen 3.9 s after the logo appeared.
#pragma once
#include "platform/Layer.h"
#include "platform/Sprite.h"

class Splash : public engine::Layer {
public:
    static engine::Scene* scene();
    static Splash* create();

    void loading();
    void play();

    const char* typeName() const override { return "Splash"; }

    engine::Size visibleSize;
    engine::Sprite* logo = nullptr;

private:
    bool init();
};
