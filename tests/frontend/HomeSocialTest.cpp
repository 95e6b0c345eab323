// The title view's market and social buttons, the blinking marker, the social
// bonus pop-up, the login and post through the scripted plug-in with every
// result, and the `social` driver command.
#include "frontend/Home.h"

#include "frontend/HomeLinks.h"
#include "frontend/Market.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Social.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/HomeFixture.h"
#include "support/Json.h"

#include <string>
#include <vector>

using namespace engine;
using namespace nvtest;

namespace {

// The expected positions below are worked out for a 720 by 1280 screen, so W / 2 is 360 and H / 2
// is 640: the market button, for example, belongs at (360, 340).
constexpr float W = 720, H = 1280;

// Drives the social flow with driver commands and checks it in the widgets under `home`, the event
// log, the store and the scripted plug-in. Pressing yes sends a login, a login answered with 200
// sends the post, and the post's code decides the message and the payment. An answer scripted
// before its call is queued for it; one scripted while a call waits goes to that call. Whenever a
// test puts up another scene, `home` must be fetched again before it is used.
class HomeSocialTest : public HomeFixture {
protected:
    // Looks at the direct children of the home menu and gives the first one with this normal
    // picture, or null. The pop-up's yes and no stand in another menu, so they cannot be found
    // here.
    MenuItemImage* homeButton(const std::string& picture) const {
        for (Node* n : home->homeMenu->getChildren()) {
            if (auto* b = dynamic_cast<MenuItemImage*>(n); b && b->normalPicture() == picture) return b;
        }
        return nullptr;
    }
    // The bonus pop-up's yes, with the plug-in's answers queued first.
    void share(int loginCode, int postCode) {
        // A successful `social` command replies with the state of its queues rather than with kOk,
        // so success is told by the absence of "error". Both answers are queued before yes is
        // pressed, so neither call is left waiting.
        ASSERT_EQ(run("social login " + std::to_string(loginCode)).find("error"), std::string::npos);
        ASSERT_EQ(run("social post " + std::to_string(postCode)).find("error"), std::string::npos);
        ASSERT_EQ(press("button/button_fb.png"), kOk);
        ASSERT_EQ(press("button/button_yes.png"), kOk);
        frames(3);  // the login's answer, then the post's
    }
    // Reading the log empties it, so this returns just the boxes raised since the last read, in
    // order, and drops the other events read along with them. A test that needs both must read
    // events() once and pick from that.
    std::vector<std::string> messageBoxes() {
        std::vector<std::string> out;
        for (const std::string& e : events()) {
            if (nvtest::holds(nvtest::parseJson(e), {{"kind", "messageBox"}})) out.push_back(e);
        }
        return out;
    }
};

// ---------------------------------------------------------------- the title view

TEST_F(HomeSocialTest, TheTitleViewShowsStartMarketHelpAndTheSocialButton) {
    // The scene is put up by hand because the entrance has to be watched from its start; the
    // delays in the table are checked after the 0.3 s stepped here.
    director().replaceSceneAtOnce(Home::scene());
    home = runningHome();
    ASSERT_NE(home, nullptr);
    run("step 0.3");
    const struct Button {
        const char* picture;
        const char* pressed;
        float x, y;
        double delay;  // before its entrance
    } buttons[] = {
        {"button/button_start.png", "button/button_start_clicked.png", W / 2, H / 2 - 100, 0},
        {"button/button_market.png", "button/button_market_clicked.png", W / 2, H / 2 - 300, 0.2},
        {"button/button_help.png", "button/button_help_clicked.png", W / 2, H / 2 - 500, 0.4},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.picture);
        MenuItemImage* item = homeButton(b.picture);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getPositionX(), b.x);
        EXPECT_FLOAT_EQ(item->getPositionY(), b.y);
        EXPECT_EQ(item->getZOrder(), 1);
    }
    // Each waits its delay at scale 0, then squashes, stretches and settles.
    MenuItemImage* market = homeButton("button/button_market.png");
    // At 0.15 s the start button (no delay) is growing while the market button (0.2 s) is still at
    // scale 0. At 0.25 s the market button has begun and the help button (0.4 s) has not. Two more
    // seconds bring all three to full size.
    run("step 0.15");
    EXPECT_FLOAT_EQ(market->getScaleX(), 0) << "the market button waits 0.2 s";
    EXPECT_GT(homeButton("button/button_start.png")->getScaleX(), 0);
    run("step 0.1");
    EXPECT_GT(market->getScaleX(), 0);
    EXPECT_FLOAT_EQ(homeButton("button/button_help.png")->getScaleX(), 0);
    run("step 2");
    for (const Button& b : buttons) EXPECT_FLOAT_EQ(homeButton(b.picture)->getScaleX(), 1) << b.picture;

    MenuItemImage* social = home->socialButton;
    ASSERT_NE(social, nullptr);
    // The field and the menu must hold the same node, since the tests press the button by its
    // picture but switch it through the field.
    EXPECT_EQ(social, homeButton("button/button_fb.png"));
    EXPECT_FLOAT_EQ(social->getPositionX(), 100);
    EXPECT_FLOAT_EQ(social->getPositionY(), 100);
    EXPECT_FLOAT_EQ(social->getScaleX(), 1);
    EXPECT_EQ(press("button/button_market.png"), kOk);
    EXPECT_NE(home->market, nullptr);
}

TEST_F(HomeSocialTest, TheMarkerBlinksOverTheSocialButtonOnlyWhileTheBonusIsUnpaid) {
    const struct Case {
        // A null entry leaves the key unwritten, which must count as unpaid just like a stored
        // "false".
        const char* stored;
        bool marker;
    } cases[] = {{nullptr, true}, {"false", true}, {"true", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "fresh");
        // Written before the scene is made, because bonusPaid is checked right after creation,
        // before any frame is stepped.
        if (c.stored) set("getMoney1", c.stored);
        director().replaceSceneAtOnce(Home::scene());
        home = runningHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->bonusPaid, !c.marker);
        run("step 0.3");
        frames(1);
        // Counted on the screen as well as through notifIcon, so a marker that is drawn but no
        // longer held by the field would still be noticed.
        EXPECT_EQ(spritesShowing(home, "notif.png").size(), c.marker ? 1u : 0u);
        if (!c.marker) {
            EXPECT_EQ(home->notifIcon, nullptr);
            continue;
        }
        Sprite* marker = home->notifIcon;
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->getParent(), home->homeLayer);
        EXPECT_EQ(marker->getZOrder(), 5);
        EXPECT_EQ(marker->getPosition(), home->socialButton->getPosition());
        // Out in 0.3 s, back in 0.3 s, 0.7 s shown; again and again. Each
        // look falls within a frame of a turn or in the middle of a stretch.
        const struct Look {
            // One round lasts 1.3 s. The looks fall at 0.3 (out), 0.6 (back), 0.9 and 1.2 (shown),
            // 1.6 (out again, 0.3 s into the second round) and 1.9 (back).
            double step;
            bool out;
        } looks[] = {{0.3, true}, {0.3, false}, {0.3, false}, {0.3, false}, {0.4, true}, {0.3, false}};
        for (const Look& l : looks) {
            run("step " + std::to_string(l.step));
            // A frame is a sixtieth of a second, so a 0.3 s fade changes the opacity by about 255
            // / 18 = 14 a frame. The limit of 20 allows a look that falls one frame beside the
            // turn.
            if (l.out) EXPECT_LE(marker->getOpacity(), 20);
            else EXPECT_EQ(marker->getOpacity(), 255);
        }
    }
}

// ---------------------------------------------------------------- the pop-up

TEST_F(HomeSocialTest, ThePopUpOffersTheBonusUntilItIsPaid) {
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid" : "unpaid");
        // Both rounds create the home screen while the bonus is unpaid, since the end of the loop
        // sets the key back to false. In the second round bonusPaid can therefore turn true only
        // through the read made when the pop-up opens.
        openHome();
        // Read again when the pop-up opens, not when the home screen was made.
        set("getMoney1", paid ? "true" : "false");
        events();
        ASSERT_EQ(press("button/button_fb.png"), kOk);
        EXPECT_EQ(nvtest::soundsPlayed(events(), "sound/click.ogg"), 1);
        EXPECT_EQ(home->bonusPaid, paid);
        Layer* layer = home->bonusLayer;
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getZOrder(), 10);
        BitmapLabel* question = labelWithText(layer, "Do you want to share \non your facebook wall?");
        ASSERT_NE(question, nullptr);
        EXPECT_FLOAT_EQ(question->getPositionY(), H / 2 + 200);
        EXPECT_FLOAT_EQ(question->getScale(), 0.8f);
        BitmapLabel* offer = labelWithText(layer, "You will get 2500 bonus Coins");
        // One comparison covers both rounds: the offer has to be there while the bonus is unpaid
        // and absent once it is paid, whereas the question is asked in either case.
        EXPECT_EQ(offer != nullptr, !paid);
        if (offer) {
            EXPECT_FLOAT_EQ(offer->getPositionY(), H / 2 + 50);
            EXPECT_FLOAT_EQ(offer->getScale(), 0.6f);
        }
        const struct Button {
            const char* picture;
            float x;
        } buttons[] = {{"button/button_yes.png", W / 2 - 150}, {"button/button_no.png", W / 2 + 150}};
        for (const Button& b : buttons) {
            MenuItemImage* item = nullptr;
            // Searched in the pop-up's own menu, because homeButton looks only through the home
            // menu.
            for (Node* n : home->bonusMenu->getChildren()) {
                if (auto* i = dynamic_cast<MenuItemImage*>(n); i && i->normalPicture() == b.picture) item = i;
            }
            ASSERT_NE(item, nullptr) << b.picture;
            EXPECT_FLOAT_EQ(item->getPositionX(), b.x);
            EXPECT_FLOAT_EQ(item->getPositionY(), H / 2 - 120);
            EXPECT_FLOAT_EQ(item->getScale(), 0.7f);
        }
        set("getMoney1", "false");
    }
}

TEST_F(HomeSocialTest, NoClosesThePopUpAndGivesBackExactlyWhatItTook) {
    openHome();
    ASSERT_EQ(press("button/button_fb.png"), kOk);
    // The pop-up takes the back key and all touch input. The map menu and the map's scrolling were
    // already off, as the title view is showing, and that matters when things are given back
    // below.
    EXPECT_FALSE(home->isKeypadEnabled());
    EXPECT_FALSE(home->homeMenu->isTouchEnabled() || home->settingMenu->isTouchEnabled() ||
                 home->levelMenu->isTouchEnabled() || home->mapMenu->isTouchEnabled() || home->isTouchEnabled());
    EXPECT_NE(press("button/button_start.png"), kOk);
    // The back key takes effect on the next frame. Without the frame stepped here, the check for a
    // missing exit dialog would pass even if the key still worked.
    run("back");
    frames(1);
    EXPECT_EQ(home->exitLayer, nullptr) << "the back key is off under the pop-up";
    events();

    ASSERT_EQ(press("button/button_no.png"), kOk);
    EXPECT_EQ(nvtest::soundsPlayed(events(), "sound/click.ogg"), 1);
    EXPECT_EQ(home->bonusLayer, nullptr);
    EXPECT_TRUE(home->isKeypadEnabled());
    EXPECT_TRUE(home->homeMenu->isTouchEnabled() && home->settingMenu->isTouchEnabled() &&
                home->levelMenu->isTouchEnabled());
    // Giving back means restoring what was on before, not switching everything on: an enabled map
    // menu or scrolling would act on the hidden map.
    EXPECT_FALSE(home->mapMenu->isTouchEnabled()) << "the map stays closed";
    EXPECT_FALSE(home->isTouchEnabled()) << "and does not scroll under the title";
    // The cast to a reference throws if the run has another plug-in, so the test cannot pass by
    // looking at the wrong one. No answer is queued here, so a login sent by mistake would show up
    // as one waiting call.
    ScriptedSocialPlugin& social = dynamic_cast<ScriptedSocialPlugin&>(director().social());
    EXPECT_EQ(social.waitingCalls(ScriptedSocialPlugin::Call::Login), 0) << "no login";
}

TEST_F(HomeSocialTest, YesClosesThePopUpAndLogsInThenASuccessfulLoginPostsTheGame) {
    openHome();
    ASSERT_EQ(press("button/button_fb.png"), kOk);
    events();
    ASSERT_EQ(press("button/button_yes.png"), kOk);
    EXPECT_EQ(home->bonusLayer, nullptr);
    EXPECT_TRUE(home->homeMenu->isTouchEnabled());
    const std::vector<std::string> pressed = events();
    // Exactly two events in this order: the click, then the login request. The count also shows
    // that no post goes out before the login is answered.
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(nvtest::soundsPlayed({pressed[0]}, "sound/click.ogg"), 1);
    EXPECT_EQ(pressed[1], R"({"kind":"social","method":"login","flag":false})");

    frames(5);
    EXPECT_TRUE(events().empty()) << "the login waits for its answer";
    // The waiting login takes the answer at once; the post is not asked for yet.
    ASSERT_EQ(nvtest::parseJson(run("social login 200")),
              nvtest::parseJson(R"({"login":{"waiting":0,"queued":[]},"post":{"waiting":0,"queued":[]}})"));
    // The result is delivered on a frame, not inside the command. That one frame logs the login's
    // result and then the post it leads to.
    frames(1);
    const std::vector<std::string> posted = events();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(nvtest::holds(nvtest::parseJson(posted[0]), {{"result", "login"}, {"code", 200}})) << posted[0];
    // Compared as one whole string, so the order of the fields, the single space in "status" and
    // every word of the text count.
    EXPECT_EQ(posted[1], std::string(R"({"kind":"social","method":"post","heading":"Nomvale by Quillbyte",)") +
                             R"("caption":"Let's play and download for FREE on Play Store","status":" ",)" +
                             R"("description":"The animals are hungry. Feed them by matching 3 of foods. )" +
                             R"(Features: 200+ levels, items upgrade, and more challenges",)" + R"("picture":")" +
                             HomeLinks::kIconPicture + R"(","link":")" + HomeLinks::kGamePage + R"("})");
}

// ---------------------------------------------------------------- results

TEST_F(HomeSocialTest, EachResultShowsItsMessageAndOnlyAPublishedPostPays) {
    const struct Case {
        // A login succeeds with 200 alone: 500, 0 and even 201 are refusals. Of the post codes,
        // 302 pays, 301 and 300 show a message without paying, and others such as 303 and 0 pass
        // in silence. Rows with a refused login carry 302, but no post answer is scripted for
        // them.
        int login, post;
        std::vector<std::string> boxes;
        bool paid;
    } cases[] = {
        {200, 302, {messageBox("Share Response", "Success! Get 2500 Coins")}, true},
        {200, 301, {messageBox("Share Response", "Share Cancelled")}, false},
        {200, 300, {messageBox("Share Response", "Share Error")}, false},
        {200, 303, {}, false},
        {200, 0, {}, false},
        {500, 302, {messageBox("Facebook Login Response", "Login Failed!")}, false},
        {0, 302, {messageBox("Facebook Login Response", "Login Failed!")}, false},
        {201, 302, {messageBox("Facebook Login Response", "Login Failed!")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("login " + std::to_string(c.login) + ", post " + std::to_string(c.post));
        // The store is put back before the home screen is made, because a row that paid leaves the
        // flag true and 3700 coins behind, and the new screen reads the flag as it is created.
        director().store().setBoolForKey("getMoney1", false);
        director().store().setIntegerForKey("myCoin", 1200);
        openHome();
        events();
        {
            // Created after the resets and openHome, so their writes do not count; it covers the
            // pop-up, the login and the post.
            Writes writes(director());
            ASSERT_EQ(press("button/button_fb.png"), kOk);
            ASSERT_EQ(press("button/button_yes.png"), kOk);
            // The button is switched off before each answer, to see which give it back.
            home->socialButton->setEnabled(false);
            run("social login " + std::to_string(c.login));
            frames(1);
            EXPECT_TRUE(home->socialButton->isEnabled()) << "every login answer gives it back";
            // Off once more, so that if the button is on at the end of the row, the post's answer
            // must have done it.
            home->socialButton->setEnabled(false);
            if (c.login == 200) run("social post " + std::to_string(c.post));
            // Stepped for refused logins as well, which gives a post sent by mistake the time to
            // reach the log.
            frames(2);
            // The order is part of the check: the flag, then the coins (1200 + 2500 = 3700), then
            // the flush that ends the payment.
            const std::vector<std::string> paid = {"getMoney1=true", "myCoin=3700", "flush"};
            EXPECT_EQ(writes.list(), c.paid ? paid : std::vector<std::string>{}) << "nothing else is stored";
        }
        const std::vector<std::string> log = events();
        int posts = 0;
        std::vector<std::string> boxes;
        for (const std::string& e : log) {
            const nvtest::Json event = nvtest::parseJson(e);
            posts += nvtest::holds(event, {{"method", "post"}}) ? 1 : 0;
            if (nvtest::holds(event, {{"kind", "messageBox"}})) boxes.push_back(e);
        }
        EXPECT_EQ(posts, c.login == 200 ? 1 : 0) << "a refused login posts nothing";
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(storedInt("myCoin", -1), c.paid ? 3700 : 1200);
        EXPECT_EQ(storedBool("getMoney1"), c.paid);
        EXPECT_EQ(home->bonusPaid, c.paid);
        EXPECT_EQ(home->notifIcon == nullptr, c.paid);
        EXPECT_EQ(spritesShowing(home, "notif.png").empty(), c.paid);
        // Of the post answers, a cancelled or a failed post gives it back.
        if (c.login == 200) {
            // After 302, 303 or 0 the button stays as the test left it, switched off.
            EXPECT_EQ(home->socialButton->isEnabled(), c.post == 301 || c.post == 300);
        }
    }
}

TEST_F(HomeSocialTest, ThePaidBonusShowsOnTheStatusBarAndASecondSuccessAddsNothing) {
    openHome();
    // Opening the map fills the status bar with the 1000 coins of a fresh store. The test then
    // goes back, since the social button stands on the title view.
    ASSERT_EQ(press("button/button_start.png"), kOk);
    ASSERT_EQ(home->coinLabel->getString(), "1000");
    ASSERT_EQ(press("button/button_back.png"), kOk);
    share(200, 302);
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{messageBox("Share Response", "Success! Get 2500 Coins")}));
    EXPECT_EQ(storedInt("myCoin", -1), 3500);
    // The map has not been opened again, so the payment itself must have changed the label from
    // 1000 to 3500.
    EXPECT_EQ(home->coinLabel->getString(), "3500") << "the status bar is refreshed at once";
    EXPECT_EQ(home->notifIcon, nullptr);

    // Again, on this home screen and on a new one.
    for (bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "new home screen" : "same home screen");
        if (fresh) openHome();
        EXPECT_TRUE(spritesShowing(home, "notif.png").empty());
        Writes writes(director());
        share(200, 302);
        // An empty list means that a second success does not even write the flag or the coins
        // again with the same values.
        EXPECT_TRUE(writes.list().empty());
        EXPECT_EQ(messageBoxes(), (std::vector<std::string>{messageBox("Share Response", "Share Success")}));
        EXPECT_EQ(storedInt("myCoin", -1), 3500);
    }
}

TEST_F(HomeSocialTest, CancelledOrFailedPostsLeaveTheBonusToBeHadLater) {
    openHome();
    share(200, 301);
    share(200, 300);
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{messageBox("Share Response", "Share Cancelled"),
                                                        messageBox("Share Response", "Share Error")}));
    EXPECT_FALSE(storedBool("getMoney1"));
    // Opening the pop-up again shows that the offer still stands after both failures; no then
    // closes it, so that share() can start from the title view.
    ASSERT_EQ(press("button/button_fb.png"), kOk);
    EXPECT_NE(labelWithText(home->bonusLayer, "You will get 2500 bonus Coins"), nullptr);
    ASSERT_EQ(press("button/button_no.png"), kOk);
    share(200, 302);
    EXPECT_EQ(storedInt("myCoin", -1), 3500);
}

TEST_F(HomeSocialTest, TwoPublishedPostsInFlightPayOnce) {
    // The pop-up can be opened again while the first login is still out.
    openHome();
    ASSERT_EQ(press("button/button_fb.png"), kOk);
    ASSERT_EQ(press("button/button_yes.png"), kOk);
    ASSERT_EQ(press("button/button_fb.png"), kOk);
    ASSERT_EQ(press("button/button_yes.png"), kOk);
    // Both logins are out by now, so each takes one answer. The two post answers are queued ahead
    // of the posts: the first published post pays 2500, and the second finds the bonus paid and
    // shows the plain message.
    run("social login 200");
    run("social login 200");
    run("social post 302");
    run("social post 302");
    frames(3);
    EXPECT_EQ(storedInt("myCoin", -1), 3500);
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{messageBox("Share Response", "Success! Get 2500 Coins"),
                                                        messageBox("Share Response", "Share Success")}));
}

// The answers come frames after the call: by then the player may have started
// a level and the home screen that asked is gone. The bonus still reaches the
// store, once, and nothing reaches the freed screen (the sanitizer build sees
// any such access).
TEST_F(HomeSocialTest, AResultAfterTheHomeScreenIsGonePaysIntoTheStoreOnce) {
    openHome();
    ASSERT_EQ(press("button/button_fb.png"), kOk);
    ASSERT_EQ(press("button/button_yes.png"), kOk);
    startScene();
    // These frames let the new scene take over, and the check below confirms that no home screen
    // is left before any answer is given.
    frames(2);
    ASSERT_EQ(runningHome(), nullptr);
    // Empties the log, so that the last event read below belongs to the login's answer and not to
    // the presses or the change of scene.
    events();

    run("social login 200");
    frames(1);
    EXPECT_TRUE(nvtest::holds(nvtest::parseJson(events().back()), {{"method", "post"}})) << "the post still goes out";
    run("social post 302");
    frames(1);
    EXPECT_EQ(storedInt("myCoin", -1), 3500);
    EXPECT_TRUE(storedBool("getMoney1"));
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{messageBox("Share Response", "Success! Get 2500 Coins")}));

    // A second answer (a second post in flight) pays nothing more.
    Home::postResult(302, "Published");
    EXPECT_EQ(storedInt("myCoin", -1), 3500);
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{messageBox("Share Response", "Share Success")}));

    // The next home screen shows the paid bonus.
    openHome();
    EXPECT_TRUE(home->bonusPaid);
    EXPECT_TRUE(spritesShowing(home, "notif.png").empty());
    ASSERT_EQ(press("button/button_start.png"), kOk);
    EXPECT_EQ(home->coinLabel->getString(), "3500");
}

TEST_F(HomeSocialTest, ALoginResultWithoutAHomeScreenStillSaysWhatHappened) {
    startScene();
    // With no home screen running, both result handlers must still show their message and leave
    // the bonus unpaid.
    Home::loginResult(500, "Login failed");
    EXPECT_EQ(messageBoxes(),
              (std::vector<std::string>{messageBox("Facebook Login Response", "Login Failed!")}));
    Home::postResult(301, "Cancelled");
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{messageBox("Share Response", "Share Cancelled")}));
    EXPECT_FALSE(storedBool("getMoney1"));
}

TEST_F(HomeSocialTest, APaymentDuringTheFadeToTheHomeScreenReachesTheNewScreen) {
    startScene();
    director().replaceScene(TransitionFade::create(0.5, Home::scene()));
    // Three frames are 0.05 s of the 0.5 s fade. The new home screen was created while the bonus
    // was unpaid, so the payment arriving now has to reach it; its own read of the store came too
    // early.
    frames(3);
    ASSERT_TRUE(director().inTransition());
    Home::postResult(302, "Published");
    run("step 1");
    // Fetched after the fade is over, when the new home screen is the running one.
    home = runningHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->bonusPaid);
    EXPECT_TRUE(spritesShowing(home, "notif.png").empty());
}

// ---------------------------------------------------------------- the driver's command

TEST_F(HomeSocialTest, TheSocialCommandQueuesAnswersAndShowsWhatWaits) {
    // The rows build on each other: answers queued by one are still there in the next, and a
    // refused line must leave the queues alone. A negative code is accepted; a word, a missing or
    // extra argument and a number too large for an int are not.
    const struct Case {
        const char* line;
        const char* answer;
    } cases[] = {
        {"social", R"({"login":{"waiting":0,"queued":[]},"post":{"waiting":0,"queued":[]}})"},
        {"social login 200", R"({"login":{"waiting":0,"queued":[200]},"post":{"waiting":0,"queued":[]}})"},
        {"social post 301", R"({"login":{"waiting":0,"queued":[200]},"post":{"waiting":0,"queued":[301]}})"},
        {"social post -7", R"({"login":{"waiting":0,"queued":[200]},"post":{"waiting":0,"queued":[301,-7]}})"},
        {"social login", R"({"error":"usage: social [login|post CODE]"})"},
        {"social post 302 303", R"({"error":"usage: social [login|post CODE]"})"},
        {"social share 302", R"({"error":"usage: social [login|post CODE]"})"},
        {"social login two", R"({"error":"usage: social [login|post CODE]"})"},
        {"social login 99999999999", R"({"error":"usage: social [login|post CODE]"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.line), c.answer) << c.line;
    // The first login takes the queued 200 and the second finds nothing, hence one waiting call
    // and an empty login queue. The post queue still holds 301 and -7, untouched by the five
    // refused lines.
    director().social().login(false);
    director().social().login(false);
    EXPECT_EQ(run("social"), R"({"login":{"waiting":1,"queued":[]},"post":{"waiting":0,"queued":[301,-7]}})");
}

TEST(HomeSocialCommand, RefusesAPlugInThatTakesNoScript) {
    EventLog events;
    // Declared before the runtime, which gets it as a raw pointer: locals are destroyed in reverse
    // order, so the plug-in outlives the runtime that uses it.
    auto browser = makeBrowserSocialPlugin(events, "https://share.example/", [](const std::string&) { return false; });
    engine::RuntimeOptions o;
    o.contentDir = NOMVALE_CONTENT_DIR;
    HeadlessRuntime runtime(o);
    Director& d = runtime.director();
    // Replaces the social plug-in alone and hands the runtime's own audio, store and phone back
    // unchanged.
    d.attach(&d.audio(), &d.store(), &d.phone(), browser.get());
    addHomeCommands(runtime.driver());
    EXPECT_EQ(runtime.driver().execute("social login 200"),
              R"({"error":"the social plug-in of this run takes no scripted answers"})");
}

TEST(HomeLinks, TheSharePageCarriesTheGamesPageEncoded) {
    // The colon, slashes, question mark and equals sign of the game's link are all encoded, so the
    // whole link travels as one value in the share page's address.
    EXPECT_EQ(HomeLinks::sharePageForGame(),
              std::string(HomeLinks::kSharePage) +
                  "https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.quillbyte.nomvale");
    // A space becomes %20 rather than a plus sign, the euro sign is encoded byte by byte (E2, 82,
    // AC), and the four marks ~ - . _ stay as they are.
    EXPECT_EQ(HomeLinks::percentEncoded("a b&c=d/\xE2\x82\xAC~-._"), "a%20b%26c%3Dd%2F%E2%82%AC~-._");
    for (const char* link : {HomeLinks::kGamePage, HomeLinks::kMoreGamesPage, HomeLinks::kIconPicture}) {
        // rfind with position 0 can match only at the very start, so this tests the prefix.
        EXPECT_EQ(std::string(link).rfind("https://", 0), 0u) << link;
    }
}

}  // namespace
