// The home screen: title view and area map.
#pragma once
#include "platform/Layer.h"

class Home : public engine::Layer {
public:
    // Sound effects and music play only while this is on; on at every launch.
    static bool SoundSetting;

    static engine::Scene* scene();
    static Home* create();

    const char* typeName() const override { return "Home"; }
};
