// The desktop stand-in for the phone side of the application: the ads have
// nowhere to show and do nothing; the store link opens in the user's browser
// (SDL starts the browser directly, never through a shell).
#include "platform/Phone.h"

#include <SDL.h>

#include "platform/Log.h"

namespace engine {

std::unique_ptr<PhoneSide> makeDesktopPhoneSide(EventLog& events, bool openLinks) {
    return makePhoneSide(events, [openLinks](const std::string& method, const std::string& argument) {
        if (method != "openURL" || !openLinks) return;
        openWebLink(argument, [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) NV_LOG_WARN("cannot open link %s: %s", url.c_str(), SDL_GetError());
        });
    });
}

}  // namespace engine
