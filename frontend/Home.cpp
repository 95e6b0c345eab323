#include "frontend/Home.h"

bool Home::SoundSetting = true;

engine::Scene* Home::scene() {
    engine::Scene* s = engine::Scene::create();
    s->addChild(Home::create());
    return s;
}

Home* Home::create() {
    auto* h = new Home();
    h->autorelease();
    return h;
}
