/*
 * Passes ad and link requests to static methods on the phone side, found by class, name and JNI
 * signature.
 */
#include "services/PhoneAds.h"

#include "platform/Director.h"
#include "platform/Phone.h"

namespace {
constexpr const char* kPhoneClass = "com/quillbyte/nomvale/Nomvale";

void callPhone(const char* method, const char* signature, const std::string& argument) {
    engine::PhoneSide& phone = engine::Director::get()->phone();
    if (phone.hasStaticMethod(kPhoneClass, method, signature))
        phone.callStaticMethod(kPhoneClass, method, signature, argument);
}
}  // namespace

int PhoneAds::interstitialAdsCount = 0;

// The signature names an int, but the number travels as text: 1 goes out as "1".
void PhoneAds::hideAds(int flag) { callPhone("hideAds", "(I)V", std::to_string(flag)); }
// The phone side's name for this differs from the one here.
void PhoneAds::loadInterstitialAds() { callPhone("initInterstitialAds", "()V", ""); }
void PhoneAds::showInterstitialAds() { callPhone("showInterstitial", "()V", ""); }
void PhoneAds::openURL(const std::string& text) { callPhone("openURL", "(Ljava/lang/String;)V", text); }
