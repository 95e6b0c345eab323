// The phone side in a browser: there are no ads to show, so the banner and
// interstitial calls are written to the console for whoever looks; the store
// link (and the social network's share page) opens in a new tab, only when it
// is a plain http(s) link.
#include "platform/Phone.h"
#include "platform/web/WebBackend.h"

extern "C" {
// library_nomvale.js
void nv_phone_log(const char* method, const char* argument);
void nv_phone_open(const char* url);
}

namespace engine {

bool openBrowserTab(const std::string& url) {
    return openCheckedLink(url, [](const std::string& link) {
        nv_phone_open(link.c_str());
        return true;  // a tab opened without a hold on this page cannot be asked about
    });
}

std::unique_ptr<PhoneSide> makeWebPhoneSide(EventLog& events) {
    return makePhoneSide(events, [](const std::string& method, const std::string& argument) {
        nv_phone_log(method.c_str(), argument.c_str());
        if (method == "openURL") openBrowserTab(argument);
    });
}

}  // namespace engine
