// The home screen: title view and area map.
#pragma once
#include "platform/Layer.h"

#include <string>

class Home : public engine::Layer {
public:
    // Sound effects and music play only while this is on; on at every launch.
    static bool SoundSetting;

    // 1 when the home screen is reached from a won level's continue button:
    // it then opens the next level.
    static int nextLv;
    // Finished level runs since launch; every fifth may show an interstitial ad.
    static int interstitialAdsCount;

    // A sound effect, only while the sound switch is on; with a volume, set first.
    static void playEffect(const char* file);
    static void playEffect(const char* file, float volume);

    static engine::Scene* scene();
    // The phone side: banner (0 shows it, 1 hides it), interstitial ads and links.
    static void hideAds(int flag);
    static void loadInterstitialAds();
    static void showInterstitialAds();
    static void openURL(const std::string& text);
    static Home* create();

    const char* typeName() const override { return "Home"; }
};
