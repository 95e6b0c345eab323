#include "frontend/Home.h"

#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Phone.h"

namespace {
constexpr const char* kPhoneClass = "com/quillbyte/nomvale/Nomvale";

// A method the phone side lacks is simply not called.
void callPhone(const char* method, const char* signature, const std::string& argument) {
    engine::PhoneSide& phone = engine::Director::get()->phone();
    if (phone.hasStaticMethod(kPhoneClass, method, signature))
        phone.callStaticMethod(kPhoneClass, method, signature, argument);
}
}  // namespace

bool Home::SoundSetting = true;
int Home::interstitialAdsCount = 0;
int Home::nextLv = 0;

void Home::playEffect(const char* file) {
    if (SoundSetting) engine::Director::get()->audio().playEffect(file);
}

void Home::playEffect(const char* file, float volume) {
    if (!SoundSetting) return;
    engine::Audio& audio = engine::Director::get()->audio();
    audio.setEffectsVolume(volume);
    audio.playEffect(file);
}

void Home::hideAds(int flag) { callPhone("hideAds", "(I)V", std::to_string(flag)); }
void Home::loadInterstitialAds() { callPhone("initInterstitialAds", "()V", ""); }
void Home::showInterstitialAds() { callPhone("showInterstitial", "()V", ""); }
void Home::openURL(const std::string& text) { callPhone("openURL", "(Ljava/lang/String;)V", text); }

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
