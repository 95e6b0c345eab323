// The two social plug-in adapters. Like a real plug-in, neither answers inside
// a call: deliver(), which the director calls once a frame, hands over what is
// due, so a result reaches the game on a later frame than its call. Results go
// to the listener set at delivery time; with none set they are dropped.
#include "platform/Social.h"

#include <utility>

#include "platform/EventLog.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace engine {

const char* loginMessage(int code) {
    switch (code) {
        case social::kLoggedIn: return "Login success";
        case social::kNoBrowser: return "No browser could be opened";
        default: return "Login failed";
    }
}

const char* postMessage(int code) {
    switch (code) {
        case social::kPublished: return "Published";
        case social::kCancelled: return "Cancelled";
        case social::kPostError: return "Failed";
        default: return "";
    }
}

namespace {

void recordLogin(EventLog& events, bool flag) {
    JsonWriter w;
    w.beginObject().field("kind", "social").field("method", "login").field("flag", flag).endObject();
    events.record(w.str());
}

void recordPost(EventLog& events, const WallPost& p) {
    JsonWriter w;
    w.beginObject().field("kind", "social").field("method", "post");
    w.field("heading", p.heading).field("caption", p.caption).field("status", p.status);
    w.field("description", p.description).field("picture", p.pictureUrl).field("link", p.link);
    events.record(w.endObject().str());
}

void recordResult(EventLog& events, bool login, int code, const std::string& message) {
    JsonWriter w;
    w.beginObject().field("kind", "social").field("result", login ? "login" : "post").field("code", code);
    events.record(w.field("message", message).endObject().str());
}

// A listener may call again (its answer waits for a later delivery) or
// replace itself, so each one is called through a copy.
void hand(EventLog& events, bool login, int code, const SocialPlugin::Callback& listener) {
    const std::string message = login ? loginMessage(code) : postMessage(code);
    recordResult(events, login, code, message);
    if (SocialPlugin::Callback copy = listener) copy(code, message);
}

class BrowserSocial final : public SocialPlugin {
public:
    BrowserSocial(EventLog& events, std::string sharePage, std::function<bool(const std::string&)> openLink)
        : events_(events), sharePage_(std::move(sharePage)), openLink_(std::move(openLink)) {}

    void setLoginListener(Callback cb) override { loginListener_ = std::move(cb); }
    void setPostListener(Callback cb) override { postListener_ = std::move(cb); }

    void login(bool flag) override {
        recordLogin(events_, flag);
        const bool opened = openLink_ && openLink_(sharePage_);
        if (!opened) NV_LOG_WARN("social: the share page could not be opened in a browser");
        due_.push_back({true, opened ? social::kLoggedIn : social::kNoBrowser});
    }

    // The player shares on the page the login opened; the game cannot see
    // that page, so the post counts as published.
    void post(const WallPost& p) override {
        recordPost(events_, p);
        due_.push_back({false, social::kPublished});
    }

    void deliver() override {
        for (const Due& d : std::exchange(due_, {})) hand(events_, d.login, d.code, d.login ? loginListener_ : postListener_);
    }
    bool hasDue() const override { return !due_.empty(); }

private:
    struct Due {
        bool login;
        int code;
    };
    EventLog& events_;
    std::string sharePage_;
    std::function<bool(const std::string&)> openLink_;
    Callback loginListener_, postListener_;
    std::vector<Due> due_;
};

}  // namespace

ScriptedSocialPlugin::ScriptedSocialPlugin(EventLog& events) : events_(events) {}

void ScriptedSocialPlugin::login(bool flag) {
    recordLogin(events_, flag);
    called(Call::Login);
}

void ScriptedSocialPlugin::post(const WallPost& p) {
    recordPost(events_, p);
    called(Call::Post);
}

void ScriptedSocialPlugin::called(Call call) {
    Line& l = line(call);
    if (l.answers.empty()) {
        ++l.waiting;
        return;
    }
    due_.push_back({call, l.answers.front()});
    l.answers.pop_front();
}

void ScriptedSocialPlugin::queueAnswer(Call call, int code) {
    Line& l = line(call);
    if (l.waiting > 0) {
        --l.waiting;
        due_.push_back({call, code});
        return;
    }
    l.answers.push_back(code);
}

int ScriptedSocialPlugin::waitingCalls(Call call) const { return line(call).waiting; }

std::vector<int> ScriptedSocialPlugin::queuedAnswers(Call call) const {
    const Line& l = line(call);
    return {l.answers.begin(), l.answers.end()};
}

void ScriptedSocialPlugin::deliver() {
    for (const Due& d : std::exchange(due_, {})) {
        const bool login = d.call == Call::Login;
        hand(events_, login, d.code, login ? loginListener_ : postListener_);
    }
}

std::unique_ptr<SocialPlugin> makeSocialPlugin(EventLog& events) {
    return std::make_unique<ScriptedSocialPlugin>(events);
}

std::unique_ptr<SocialPlugin> makeBrowserSocialPlugin(EventLog& events, std::string sharePage,
                                                      std::function<bool(const std::string&)> openLink) {
    return std::make_unique<BrowserSocial>(events, std::move(sharePage), std::move(openLink));
}

}  // namespace engine
