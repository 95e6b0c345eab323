// The calls into the phone side of the application: the banner, the
// interstitial ads and the store link. A method the phone side lacks is
// simply not called. Home::hideAds and its kin are these; the play screen
// calls them from below the home screen.
#pragma once
#include <string>

class PhoneAds {
public:
    // Finished level runs since launch; every fifth may show an interstitial ad.
    static int interstitialAdsCount;

    // The banner: 0 shows it, 1 hides it.
    static void hideAds(int flag);
    static void loadInterstitialAds();
    static void showInterstitialAds();
    static void openURL(const std::string& text);
};
