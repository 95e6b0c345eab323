// The social plug-in: login and a wall post, results delivered later on the
// main thread through the listener.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class EventLog;

struct WallPost {
    std::string heading, caption, status, description, pictureUrl, link;
};

class SocialPlugin {
public:
    // Called on the main thread with the result code and a message.
    using Callback = std::function<void(int code, const std::string& message)>;
    virtual ~SocialPlugin() = default;
    virtual void setLoginListener(Callback cb) = 0;
    virtual void setPostListener(Callback cb) = 0;
    virtual void login(bool flag) = 0;
    virtual void post(const WallPost& post) = 0;
    // Delivers results that are due; the director calls it once a frame.
    virtual void deliver() = 0;
    // The codes later calls will answer with (login 200 = success; post 302 =
    // published, 301 = cancelled, 300 = failed), for tests and headless runs.
    virtual void scriptResults(int loginCode, int postCode) = 0;
};

std::unique_ptr<SocialPlugin> makeSocialPlugin(EventLog& events);

}  // namespace engine
