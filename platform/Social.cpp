// The desktop stand-in for the social network plug-in.
//
// Nothing is sent anywhere: each call is recorded and answered with a scripted
// result code (success unless told otherwise). Like the real plug-in, the
// answer never arrives inside the call: deliver(), which the director calls
// once a frame, hands over the results of calls made before it, so a result
// reaches the game on the frame after its call. Results go to the listener set
// at delivery time; with none set they are dropped.
#include "platform/Social.h"

#include <utility>
#include <vector>

#include "platform/EventLog.h"
#include "platform/Json.h"

namespace engine {

namespace {

const char* loginMessage(int code) { return code == 200 ? "Login success" : "Login failed"; }

const char* postMessage(int code) {
    switch (code) {
        case 302: return "Published";
        case 301: return "Cancelled";
        case 300: return "Failed";
        default: return "";
    }
}

class DesktopSocial final : public SocialPlugin {
public:
    explicit DesktopSocial(EventLog& events) : events_(events) {}

    void setLoginListener(Callback cb) override { loginListener_ = std::move(cb); }
    void setPostListener(Callback cb) override { postListener_ = std::move(cb); }

    void login(bool flag) override {
        JsonWriter w;
        w.beginObject().field("kind", "social").field("method", "login").field("flag", flag).endObject();
        events_.record(w.str());
        pending_.push_back({true, loginCode_});
    }

    void post(const WallPost& p) override {
        JsonWriter w;
        w.beginObject().field("kind", "social").field("method", "post");
        w.field("heading", p.heading).field("caption", p.caption).field("status", p.status);
        w.field("description", p.description).field("picture", p.pictureUrl).field("link", p.link);
        events_.record(w.endObject().str());
        pending_.push_back({false, postCode_});
    }

    void deliver() override {
        // A listener may call again (its result waits for the next frame) or
        // replace itself, so each one is called through a copy.
        for (const Result& r : std::exchange(pending_, {})) {
            Callback listener = r.login ? loginListener_ : postListener_;
            if (listener) listener(r.code, r.login ? loginMessage(r.code) : postMessage(r.code));
        }
    }

    void scriptResults(int loginCode, int postCode) override {
        loginCode_ = loginCode;
        postCode_ = postCode;
    }

private:
    struct Result {
        bool login;
        int code;
    };
    EventLog& events_;
    Callback loginListener_, postListener_;
    std::vector<Result> pending_;
    int loginCode_ = 200;
    int postCode_ = 302;
};

}  // namespace

std::unique_ptr<SocialPlugin> makeSocialPlugin(EventLog& events) { return std::make_unique<DesktopSocial>(events); }

}  // namespace engine
