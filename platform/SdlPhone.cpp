// The desktop stand-in for the phone side of the application: the ads have
// nowhere to show and do nothing; the store link opens in the user's browser
// (SDL starts the browser directly, never through a shell).
#include "platform/Phone.h"

#include <SDL.h>

#include "platform/Log.h"

namespace engine {

bool openWebLink(const std::string& url) {
    return openCheckedLink(url, [](const std::string& link) {
        if (SDL_OpenURL(link.c_str()) == 0) return true;
        NV_LOG_WARN("cannot open link %s: %s", link.c_str(), SDL_GetError());
        return false;
    });
}

std::unique_ptr<PhoneSide> makeDesktopPhoneSide(EventLog& events, bool openLinks) {
    return makePhoneSide(events, [openLinks](const std::string& method, const std::string& argument) {
        if (method == "openURL" && openLinks) openWebLink(argument);
    });
}

}  // namespace engine
