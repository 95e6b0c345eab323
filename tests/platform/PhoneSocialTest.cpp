// The desktop phone side (method look-up, recorded calls, link checks) and the
// social plug-in stand-in (recorded calls, results delivered a frame later).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/EventLog.h"
#include "platform/Phone.h"
#include "platform/Social.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

const std::string kClass = "com/quillbyte/nomvale/Nomvale";

TEST(PhoneSide, KnowsExactlyTheFourMethodsOfTheGameClass) {
    engine::EventLog events;
    auto phone = engine::makeDesktopPhoneSide(events, false);
    struct Case {
        std::string className, method, signature;
        bool found;
    };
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
    phone->callStaticMethod(kClass, "hideAds", "(I)V", "1");
    phone->callStaticMethod(kClass, "initInterstitialAds", "()V", "");
    phone->callStaticMethod(kClass, "showInterstitial", "()V", "");
    phone->callStaticMethod(kClass, "openURL", "(Ljava/lang/String;)V", "https://example.com/a?b=\"c\"");
    nvtest::LogCapture log;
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
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        nvtest::LogCapture log;
        phone->callStaticMethod(kClass, "openURL", "(Ljava/lang/String;)V", url);
        std::string text = log.text();
        EXPECT_NE(text.find("not opening link"), std::string::npos) << text;
    }
    EXPECT_EQ(events.take().size(), std::size(refused));
}

// Records what the listeners hear.
struct Heard {
    std::vector<std::pair<int, std::string>> logins, posts;
    engine::SocialPlugin::Callback login() {
        return [this](int code, const std::string& message) { logins.emplace_back(code, message); };
    }
    engine::SocialPlugin::Callback post() {
        return [this](int code, const std::string& message) { posts.emplace_back(code, message); };
    }
};

class Social : public testing::Test {
protected:
    void SetUp() override {
        events.setEnabled(true);
        social->setLoginListener(heard.login());
        social->setPostListener(heard.post());
    }
    using Result = std::pair<int, std::string>;
    engine::EventLog events;
    std::unique_ptr<engine::SocialPlugin> social = engine::makeSocialPlugin(events);
    Heard heard;
};

TEST_F(Social, RecordsLoginAndPost) {
    social->login(false);
    social->post({"Nomvale by Quillbyte", "Let's play", " ", "The \"animals\" are hungry.", "https://x/icon.png",
                  "https://x/store"});
    const std::vector<std::string> expected = {
        R"({"kind":"social","method":"login","flag":false})",
        R"({"kind":"social","method":"post","heading":"Nomvale by Quillbyte","caption":"Let's play",)"
        R"("status":" ","description":"The \"animals\" are hungry.","picture":"https://x/icon.png",)"
        R"("link":"https://x/store"})",
    };
    EXPECT_EQ(events.take(), expected);
}

TEST_F(Social, ResultsArriveOnTheNextDeliveryOnly) {
    social->login(true);
    social->post({});
    EXPECT_TRUE(heard.logins.empty());
    EXPECT_TRUE(heard.posts.empty());
    social->deliver();
    EXPECT_EQ(heard.logins, (std::vector<Result>{{200, "Login success"}}));
    EXPECT_EQ(heard.posts, (std::vector<Result>{{302, "Published"}}));
    social->deliver();
    EXPECT_EQ(heard.logins.size(), 1u);
    EXPECT_EQ(heard.posts.size(), 1u);
}

TEST_F(Social, APostMadeFromTheLoginListenerWaitsForTheNextFrame) {
    // As the home screen does: a successful login posts at once.
    social->setLoginListener([&](int code, const std::string&) {
        if (code == 200) social->post({});
    });
    social->login(false);
    social->deliver();
    EXPECT_TRUE(heard.posts.empty());
    social->deliver();
    EXPECT_EQ(heard.posts, (std::vector<Result>{{302, "Published"}}));
}

TEST_F(Social, ResultsGoToTheListenerSetAtDelivery) {
    social->login(false);
    social->post({});
    Heard later;
    social->setLoginListener(later.login());
    social->setPostListener(nullptr);
    social->deliver();
    EXPECT_TRUE(heard.logins.empty());
    EXPECT_EQ(later.logins.size(), 1u);
    social->setPostListener(heard.post());
    social->deliver();
    EXPECT_TRUE(heard.posts.empty());  // it was dropped, not kept for later
}

TEST_F(Social, ScriptedCodesAnswerLaterCalls) {
    struct Case {
        int loginCode, postCode;
        Result login, post;
    };
    const Case cases[] = {
        {200, 302, {200, "Login success"}, {302, "Published"}},
        {500, 301, {500, "Login failed"}, {301, "Cancelled"}},
        {0, 300, {0, "Login failed"}, {300, "Failed"}},
        {200, 404, {200, "Login success"}, {404, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.postCode);
        heard = {};
        social->scriptResults(c.loginCode, c.postCode);
        social->login(false);
        social->post({});
        social->deliver();
        EXPECT_EQ(heard.logins, (std::vector<Result>{c.login}));
        EXPECT_EQ(heard.posts, (std::vector<Result>{c.post}));
    }
}

}  // namespace
