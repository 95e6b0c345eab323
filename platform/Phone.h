// The phone side of the application: banner and interstitial ads and the store
// link, reached as static methods of one class looked up by name and signature.
// On the desktop the ads are absent and the link opens in the browser.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class EventLog;

class PhoneSide {
public:
    virtual ~PhoneSide() = default;
    // True when the class has a static method of that name and signature.
    virtual bool hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) = 0;
    // Calls it; `argument` is empty for "()V", the decimal int for "(I)V", the text for a string.
    virtual void callStaticMethod(const std::string& className, const std::string& method,
                                  const std::string& signature, const std::string& argument) = 0;
};

// What a platform does with each call of a known method, after it is recorded.
using PhoneCallHandler = std::function<void(const std::string& method, const std::string& argument)>;
// The class and methods of the phone build; every call is recorded in `events`
// while it records, then handed to `handler`.
std::unique_ptr<PhoneSide> makePhoneSide(EventLog& events, PhoneCallHandler handler);
// Hands `url` to `open` only when it is a plain http(s) link without control
// characters; anything else is refused with a warning in the log. What `open`
// answered, or false when refused.
bool openCheckedLink(const std::string& url, const std::function<bool(const std::string& url)>& open);

// Desktop (SdlPhone.cpp): "openURL" opens http(s) links in the user's browser;
// the ad methods do nothing.
std::unique_ptr<PhoneSide> makeDesktopPhoneSide(EventLog& events, bool openLinks);

// Desktop (SdlPhone.cpp): hands a plain http(s) link to the user's browser
// (never through a shell). False, with a warning, for any other link or when
// no browser could be started.
bool openWebLink(const std::string& url);

}  // namespace engine
