// The desktop stand-in for the phone side of the application.
//
// It knows the same class and methods as the phone build, so the game's
// look-ups behave alike. The ads have nowhere to show and do nothing; the
// store link opens in the user's browser, but only a plain http(s) address is
// handed on (SDL starts the browser directly, never through a shell).
#include "platform/Phone.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/EventLog.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace engine {

namespace {

constexpr std::string_view kClass = "com/quillbyte/nomvale/Nomvale";

struct Method {
    std::string_view name, signature;
};
constexpr Method kMethods[] = {
    {"hideAds", "(I)V"},
    {"initInterstitialAds", "()V"},
    {"showInterstitial", "()V"},
    {"openURL", "(Ljava/lang/String;)V"},
};

bool isWebLink(std::string_view url) {
    bool web = url.starts_with("https://") || url.starts_with("http://");
    return web && std::none_of(url.begin(), url.end(), [](char ch) {
               auto c = static_cast<unsigned char>(ch);
               return c < 0x20 || c == 0x7f;
           });
}

class DesktopPhoneSide final : public PhoneSide {
public:
    DesktopPhoneSide(EventLog& events, bool openLinks) : events_(events), openLinks_(openLinks) {}

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override {
        return className == kClass && std::any_of(std::begin(kMethods), std::end(kMethods), [&](const Method& m) {
                   return m.name == method && m.signature == signature;
               });
    }

    void callStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                          const std::string& argument) override {
        if (!hasStaticMethod(className, method, signature)) {
            NV_LOG_WARN("no static method %s.%s%s", className.c_str(), method.c_str(), signature.c_str());
            return;
        }
        // The desktop has no ads: the call is noted, and only a link does something.
        NV_LOG_INFO("phone side: %s%s %s", method.c_str(), signature.c_str(), argument.c_str());
        record(method, signature, argument);
        if (method == "openURL" && openLinks_) openWebLink(argument);
    }

private:
    void record(const std::string& method, const std::string& signature, const std::string& argument) {
        JsonWriter w;
        w.beginObject().field("kind", "phone").field("method", method);
        int number = 0;
        const char* end = argument.data() + argument.size();
        if (signature == "(I)V" && std::from_chars(argument.data(), end, number).ptr == end && !argument.empty())
            w.field("argument", number);  // an int on the phone side too
        else if (signature != "()V")
            w.field("argument", argument);
        events_.record(w.endObject().str());
    }

    EventLog& events_;
    bool openLinks_;
};

}  // namespace

bool openWebLink(const std::string& url) {
    if (!isWebLink(url)) {
        NV_LOG_WARN("not opening link %s: only plain http and https links are opened", jsonEscape(url).c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        NV_LOG_WARN("cannot open link %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<PhoneSide> makeDesktopPhoneSide(EventLog& events, bool openLinks) {
    return std::make_unique<DesktopPhoneSide>(events, openLinks);
}

}  // namespace engine
