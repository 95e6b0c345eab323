// The social plug-in: a login and a wall post, each answered later, on the
// main thread, through its listener with a result code and a message.
//
// Two adapters stand behind the one interface:
// - the browser adapter of the desktop, where "login" opens the network's
//   share page for the game in the player's browser and a post is then taken
//   as published;
// - the scripted adapter of headless runs and tests, whose answers the driver
//   (or the test) queues one by one.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EventLog;

struct WallPost {
    std::string heading, caption, status, description, pictureUrl, link;
};

namespace social {
// Login: 200 is success, anything else a failure.
inline constexpr int kLoggedIn = 200;
// What the browser adapter answers when no browser could be started.
inline constexpr int kNoBrowser = 503;
// Post: published, cancelled by the player, failed.
inline constexpr int kPublished = 302;
inline constexpr int kCancelled = 301;
inline constexpr int kPostError = 300;
}  // namespace social

class SocialPlugin {
public:
    // Called on the main thread with the result code and a message.
    using Callback = std::function<void(int code, const std::string& message)>;
    virtual ~SocialPlugin() = default;
    virtual void setLoginListener(Callback cb) = 0;
    virtual void setPostListener(Callback cb) = 0;
    virtual void login(bool flag) = 0;
    virtual void post(const WallPost& post) = 0;
    // Delivers the answers that are due; the director calls it once a frame.
    virtual void deliver() = 0;
    // Some answer waits for the next delivery.
    virtual bool hasDue() const = 0;
};

// Headless: every call is recorded in the event log and waits for its answer.
// An answer queued before the call is used by the next call of its kind; a
// call made first waits until an answer of its kind is queued. Either way
// the result reaches the listener at the next delivery, never inside a call.
class ScriptedSocialPlugin : public SocialPlugin {
public:
    enum class Call { Login, Post };
    explicit ScriptedSocialPlugin(EventLog& events);

    void setLoginListener(Callback cb) override { loginListener_ = std::move(cb); }
    void setPostListener(Callback cb) override { postListener_ = std::move(cb); }
    void login(bool flag) override;
    void post(const WallPost& post) override;
    void deliver() override;
    bool hasDue() const override { return !due_.empty(); }

    void queueAnswer(Call call, int code);
    // Calls still waiting for an answer, and answers still waiting for a call.
    int waitingCalls(Call call) const;
    std::vector<int> queuedAnswers(Call call) const;

private:
    struct Line {
        std::deque<int> answers;  // queued, not yet taken by a call
        int waiting = 0;          // calls made without an answer yet
    };
    struct Due {
        Call call;
        int code;
    };
    Line& line(Call call) { return call == Call::Login ? login_ : post_; }
    const Line& line(Call call) const { return call == Call::Login ? login_ : post_; }
    void called(Call call);

    EventLog& events_;
    Callback loginListener_, postListener_;
    Line login_, post_;
    std::vector<Due> due_;
};

// The scripted adapter.
std::unique_ptr<SocialPlugin> makeSocialPlugin(EventLog& events);

// The desktop: `openLink` hands an address to the browser and says whether it
// could; login opens `sharePage` with it and answers kLoggedIn when it could,
// kNoBrowser when not; a post answers kPublished.
std::unique_ptr<SocialPlugin> makeBrowserSocialPlugin(EventLog& events, std::string sharePage,
                                                      std::function<bool(const std::string& url)> openLink);

// The message that comes with a result code.
const char* loginMessage(int code);
const char* postMessage(int code);

}  // namespace engine
