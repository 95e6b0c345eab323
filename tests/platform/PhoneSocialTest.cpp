// The desktop phone side (method look-up, recorded calls, link checks) and the
// two social plug-in adapters: the scripted one of headless runs (recorded
// calls, queued answers, results a delivery later) and the browser one.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/EventLog.h"
#include "platform/Phone.h"
#include "platform/Social.h"
#include "support/PlatformTestSupport.h"
#include "support/Json.h"

namespace {

// Checks the desktop phone side and the two social plug-ins through what they leave behind:
// entries in an EventLog, captured log text, and results passed to listeners. A social call is
// recorded when it is made, but its result reaches the listener only from a later deliver. The
// scripted plug-in also needs an answer queued by the test, before or after the call, while the
// browser one settles the result itself, for a login by asking an opener function. Heard collects
// the results for both fixtures.
const std::string kClass = "com/quillbyte/nomvale/Nomvale";

TEST(PhoneSide, KnowsExactlyTheFourMethodsOfTheGameClass) {
    engine::EventLog events;
    auto phone = engine::makeDesktopPhoneSide(events, false);
    struct Case {
        std::string className, method, signature;
        bool found;
    };
    // Class, method and signature must all match, letter case included: hideAds with "()V" is as
    // unknown as a method of another class.
    const Case cases[] = {
        {kClass, "hideAds", "(I)V", true},
        {kClass, "initInterstitialAds", "()V", true},
        {kClass, "showInterstitial", "()V", true},
        {kClass, "openURL", "(Ljava/lang/String;)V", true},
        {kClass, "hideAds", "()V", false},
        {kClass, "openURL", "(I)V", false},
        {kClass, "showinterstitial", "()V", false},
        {kClass, "rateApp", "()V", false},
        {"com/quillbyte/nomvale/Other", "hideAds", "(I)V", false},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className + "." + c.method + c.signature);
        EXPECT_EQ(phone->hasStaticMethod(c.className, c.method, c.signature), c.found);
    }
}

TEST(PhoneSide, RecordsEachCallWithItsArgument) {
    engine::EventLog events;
    events.setEnabled(true);
    auto phone = engine::makeDesktopPhoneSide(events, false);
    // Arguments come in as text and the signature decides how they are written: "1" under "(I)V"
    // becomes the number 1, a String argument becomes an escaped JSON string, and a method without
    // parameters gets no argument field.
    phone->callStaticMethod(kClass, "hideAds", "(I)V", "1");
    phone->callStaticMethod(kClass, "initInterstitialAds", "()V", "");
    phone->callStaticMethod(kClass, "showInterstitial", "()V", "");
    phone->callStaticMethod(kClass, "openURL", "(Ljava/lang/String;)V", "https://example.com/a?b=\"c\"");
    nvtest::LogCapture log;
    // An unknown method leaves a log message and no event, which is why the five calls here end in
    // four expected entries.
    phone->callStaticMethod(kClass, "vibrate", "()V", "");
    EXPECT_NE(log.text().find("vibrate"), std::string::npos);
    const std::vector<std::string> expected = {
        R"({"kind":"phone","method":"hideAds","argument":1})",
        R"({"kind":"phone","method":"initInterstitialAds"})",
        R"({"kind":"phone","method":"showInterstitial"})",
        R"({"kind":"phone","method":"openURL","argument":"https://example.com/a?b=\"c\""})",
    };
    EXPECT_EQ(events.take(), expected);
}

TEST(PhoneSide, OpensOnlyPlainWebLinks) {
    // None of these may reach the browser: each is refused with a warning.
    const char* refused[] = {
        "javascript:alert(1)", "file:///etc/passwd", "ftp://example.com", "example.com", "",
        "https://example.com/\nrm -rf ~", "http://example.com/\x7f",
    };
    engine::EventLog events;
    events.setEnabled(true);
    auto phone = engine::makeDesktopPhoneSide(events, true);
    // The last two addresses start like ordinary web links and are refused for a control character
    // further on, so checking the beginning alone would not do.
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // A fresh capture for each link, so that the message for an earlier one cannot satisfy
        // this check.
        nvtest::LogCapture log;
        phone->callStaticMethod(kClass, "openURL", "(Ljava/lang/String;)V", url);
        std::string text = log.text();
        EXPECT_NE(text.find("not opening link"), std::string::npos) << text;
    }
    // A refused link is still recorded as a call: seven links, seven events.
    EXPECT_EQ(events.take().size(), std::size(refused));
}

TEST(PhoneSide, SaysWhetherALinkReachedTheBrowser) {
    // Refused before any browser is asked, so nothing opens while testing.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "https://example.com/\nx", ""}) {
        SCOPED_TRACE(url);
        nvtest::LogCapture log;
        EXPECT_FALSE(engine::openWebLink(url));
        EXPECT_NE(log.text().find("not opening link"), std::string::npos);
    }
}

// Records what the listeners hear.
struct Heard {
    // Pairs of code and message, in the order they arrived.
    std::vector<std::pair<int, std::string>> logins, posts;
    // The callback keeps a pointer to this object, so a Heard must stay where it is while a
    // plug-in may still call it. Assigning heard = {} is fine: it empties the lists in place and
    // the listeners stay valid.
    engine::SocialPlugin::Callback login() {
        return [this](int code, const std::string& message) { logins.emplace_back(code, message); };
    }
    engine::SocialPlugin::Callback post() {
        return [this](int code, const std::string& message) { posts.emplace_back(code, message); };
    }
};

using Result = std::pair<int, std::string>;
using Results = std::vector<Result>;
using Call = engine::ScriptedSocialPlugin::Call;

// In order: heading, caption, status, description, picture, link. The lone space and the inner
// quotes are there to show that the fields reach the log untrimmed and properly escaped.
const engine::WallPost kPost{"Nomvale by Quillbyte", "Let's play", " ", "The \"animals\" are hungry.",
                             "https://x/icon.png", "https://x/store"};

// Gives every test a scripted plug-in with a recording log and both listeners set, so a test only
// makes calls, queues answers and delivers.
class ScriptedSocial : public testing::Test {
protected:
    void SetUp() override {
        events.setEnabled(true);
        social.setLoginListener(heard.login());
        social.setPostListener(heard.post());
    }
    // The events of the calls alone, the results aside.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (std::string& e : events.take()) {
            if (nvtest::parseJson(e).contains("method")) out.push_back(std::move(e));
        }
        return out;
    }
    // Members are built in this order and destroyed in reverse, so the log exists before the
    // plug-in that is given it and outlives it.
    engine::EventLog events;
    engine::ScriptedSocialPlugin social{events};
    Heard heard;
};

TEST_F(ScriptedSocial, RecordsEveryCallWithItsArguments) {
    social.login(false);
    social.post(kPost);
    const std::vector<std::string> expected = {
        R"({"kind":"social","method":"login","flag":false})",
        R"({"kind":"social","method":"post","heading":"Nomvale by Quillbyte","caption":"Let's play",)"
        R"("status":" ","description":"The \"animals\" are hungry.","picture":"https://x/icon.png",)"
        R"("link":"https://x/store"})",
    };
    // Just the two calls: with no answer queued and nothing delivered there is no result to log.
    EXPECT_EQ(events.take(), expected);
}

TEST_F(ScriptedSocial, ACallWaitsForItsAnswerHoweverLongItTakes) {
    social.login(false);
    // A hundred deliveries change nothing for a call without an answer; it goes on waiting and is
    // neither timed out nor dropped.
    for (int frame = 0; frame < 100; ++frame) social.deliver();
    EXPECT_TRUE(heard.logins.empty()) << "no answer is made up";
    EXPECT_EQ(social.waitingCalls(Call::Login), 1);

    // The answer is paired with the waiting call at once, so the waiting count drops to 0 here,
    // yet the listener hears of it only from the next deliver.
    social.queueAnswer(Call::Login, 200);
    EXPECT_TRUE(heard.logins.empty()) << "never inside the driver's command";
    EXPECT_EQ(social.waitingCalls(Call::Login), 0);
    social.deliver();
    EXPECT_EQ(heard.logins, (Results{{200, "Login success"}}));
    EXPECT_TRUE(heard.posts.empty());
}

TEST_F(ScriptedSocial, AnswersQueuedFirstAreTakenInOrderOneACall) {
    // Answers may come before their calls. They wait in one queue for each kind of call, first in,
    // first out.
    social.queueAnswer(Call::Post, 301);
    social.queueAnswer(Call::Post, 302);
    social.queueAnswer(Call::Login, 500);
    EXPECT_EQ(social.queuedAnswers(Call::Post), (std::vector<int>{301, 302}));
    social.deliver();
    EXPECT_TRUE(heard.posts.empty()) << "an answer waits for its call";

    social.post({});
    social.deliver();
    EXPECT_EQ(heard.posts, (Results{{301, "Cancelled"}}));
    EXPECT_EQ(social.queuedAnswers(Call::Post), (std::vector<int>{302}));
    // Two posts with one answer left: the first takes 302, the second stays waiting and is counted
    // below.
    social.post({});
    social.post({});
    social.deliver();
    EXPECT_EQ(heard.posts, (Results{{301, "Cancelled"}, {302, "Published"}}));
    EXPECT_EQ(social.waitingCalls(Call::Post), 1);
    EXPECT_EQ(social.queuedAnswers(Call::Login), (std::vector<int>{500})) << "kinds do not mix";
}

TEST_F(ScriptedSocial, EachCodeComesWithItsMessage) {
    // The code is passed on unchanged, with a message that depends on the kind of call as well.
    // The other login codes tried, 0 among them, read as failed, and a post code without a text of
    // its own, 404, comes with an empty message.
    const struct Case {
        Call call;
        int code;
        Result heard;
    } cases[] = {
        {Call::Login, 200, {200, "Login success"}}, {Call::Login, 500, {500, "Login failed"}},
        {Call::Login, 0, {0, "Login failed"}},      {Call::Post, 302, {302, "Published"}},
        {Call::Post, 301, {301, "Cancelled"}},      {Call::Post, 300, {300, "Failed"}},
        {Call::Post, 404, {404, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        heard = {};
        social.queueAnswer(c.call, c.code);
        if (c.call == Call::Login) social.login(false);
        else social.post({});
        social.deliver();
        EXPECT_EQ(c.call == Call::Login ? heard.logins : heard.posts, (Results{c.heard}));
        // take also empties the log, so the last entry is the result of this round's call.
        const std::vector<std::string> log = events.take();
        ASSERT_FALSE(log.empty());
        // The fallback is -1 and not 0, because 0 is one of the codes tried and a missing field
        // must not pass for it.
        EXPECT_EQ(nvtest::parseJson(log.back()).value("code", -1), c.code) << log.back();
    }
}

TEST_F(ScriptedSocial, APostMadeFromTheLoginListenerWaitsForTheNextDelivery) {
    // As the home screen does: a successful login posts at once.
    social.setLoginListener([&](int code, const std::string&) {
        if (code == 200) social.post({});
    });
    social.queueAnswer(Call::Login, 200);
    // The post's answer is ready before the post is made, so only the rule of one delivery's delay
    // can hold the result back. The first deliver reports the login and makes the post, the second
    // reports the post.
    social.queueAnswer(Call::Post, 302);
    social.login(false);
    social.deliver();
    EXPECT_TRUE(heard.posts.empty());
    social.deliver();
    EXPECT_EQ(heard.posts, (Results{{302, "Published"}}));
}

TEST_F(ScriptedSocial, ResultsGoToTheListenerSetAtDeliveryOrAreDropped) {
    social.queueAnswer(Call::Login, 200);
    social.queueAnswer(Call::Post, 302);
    social.login(false);
    social.post({});
    // The listeners change between call and delivery: the login result must go to the new one, and
    // the post result finds none.
    Heard later;
    social.setLoginListener(later.login());
    social.setPostListener(nullptr);
    social.deliver();
    EXPECT_TRUE(heard.logins.empty());
    EXPECT_EQ(later.logins.size(), 1u);
    social.setPostListener(heard.post());
    // Setting a listener again does not bring the lost result back.
    social.deliver();
    EXPECT_TRUE(heard.posts.empty()) << "it was dropped, not kept for later";
}

// The desktop adapter, with a stand-in for the browser.
class BrowserSocial : public testing::Test {
protected:
    // Builds a fresh plug-in whose opener notes the address and reports browserOpens instead of
    // starting anything. The listeners are set here because a new plug-in has none.
    void make(bool browserOpens) {
        events.setEnabled(true);
        social = engine::makeBrowserSocialPlugin(events, "https://share.example/?u=game", [this, browserOpens](const std::string& url) {
            opened.push_back(url);
            return browserOpens;
        });
        social->setLoginListener(heard.login());
        social->setPostListener(heard.post());
    }
    engine::EventLog events;
    std::unique_ptr<engine::SocialPlugin> social;
    std::vector<std::string> opened;
    Heard heard;
};

TEST_F(BrowserSocial, LoginOpensTheSharePageAndSaysWhetherTheBrowserCame) {
    const struct Case {
        bool browserOpens;
        Result login;
    } cases[] = {{true, {200, "Login success"}}, {false, {503, "No browser could be opened"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.browserOpens);
        opened.clear();
        heard = {};
        make(c.browserOpens);
        nvtest::LogCapture log;
        social->login(false);
        // The opener runs inside login, but its outcome is held until deliver, so the listener is
        // still empty on the next line.
        EXPECT_EQ(opened, (std::vector<std::string>{"https://share.example/?u=game"}));
        EXPECT_TRUE(heard.logins.empty());
        social->deliver();
        EXPECT_EQ(heard.logins, (Results{c.login}));
        // Both sides are truth values: the warning must be there when the browser failed and
        // absent when it came.
        EXPECT_EQ(log.text().find("could not be opened") != std::string::npos, !c.browserOpens);
    }
}

TEST_F(BrowserSocial, APostIsPublishedAndOpensNothing) {
    make(true);
    social->post(kPost);
    social->deliver();
    EXPECT_EQ(heard.posts, (Results{{302, "Published"}}));
    EXPECT_TRUE(opened.empty());
    const std::vector<std::string> log = events.take();
    // The post and its result make two events; the size is asserted before log[0] is read.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(nvtest::parseJson(log[0]).value("link", ""), "https://x/store") << log[0];
}

TEST(BrowserSocialWithTheRealOpener, AnUnsafeSharePageNeverReachesABrowser) {
    engine::EventLog events;
    // Uses the real openWebLink, which refuses this address before asking any browser; that false
    // becomes the kNoBrowser result.
    auto social = engine::makeBrowserSocialPlugin(events, "javascript:alert(1)", engine::openWebLink);
    std::vector<int> codes;
    social->setLoginListener([&](int code, const std::string&) { codes.push_back(code); });
    nvtest::LogCapture log;
    social->login(false);
    social->deliver();
    EXPECT_EQ(codes, (std::vector<int>{engine::social::kNoBrowser}));
    EXPECT_NE(log.text().find("not opening link"), std::string::npos);
}

}  // namespace
