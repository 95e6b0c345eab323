// The phone side's class and methods, as every platform knows them.
//
// Each platform gets the same look-ups and the same record of calls, so the
// game behaves alike everywhere; only what a call then does is the
// platform's. A link is handed on only when it is a plain http(s) address.
#include "platform/Phone.h"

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

class RecordedPhoneSide final : public PhoneSide {
public:
    RecordedPhoneSide(EventLog& events, PhoneCallHandler handler) : events_(events), handler_(std::move(handler)) {}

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
        NV_LOG_INFO("phone side: %s%s %s", method.c_str(), signature.c_str(), argument.c_str());
        record(method, signature, argument);
        if (handler_) handler_(method, argument);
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
    PhoneCallHandler handler_;
};

}  // namespace

std::unique_ptr<PhoneSide> makePhoneSide(EventLog& events, PhoneCallHandler handler) {
    return std::make_unique<RecordedPhoneSide>(events, std::move(handler));
}

bool openCheckedLink(const std::string& url, const std::function<bool(const std::string& url)>& open) {
    if (!isWebLink(url)) {
        NV_LOG_WARN("not opening link %s: only plain http and https links are opened", jsonEscape(url).c_str());
        return false;
    }
    return open(url);
}

}  // namespace engine
