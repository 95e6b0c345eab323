// The social bonus: a pop-up asks to share the game on the player's wall; yes
// logs in through the social plug-in, a successful login posts, and the first
// published post pays 2500 coins.
//
// The plug-in answers on a later frame, by which time the home screen that
// asked may be gone (the player started a level). So its results never go to
// the screen that asked: they look for the home screen on screen now, and the
// bonus is paid into the store whether or not there is one.
#include "frontend/Home.h"

#include "frontend/HomeLinks.h"
#include "frontend/ScreenParts.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Social.h"
#include "platform/Sprite.h"
#include "services/SavedProgress.h"

using namespace engine;

namespace {

constexpr const char* kFont = "font/geek.fnt";
constexpr const char* kShareResponse = "Share Response";

void click() { Home::playEffect("sound/click.ogg"); }

// The home screen on screen, or the one a fade is bringing in; none during
// play or while a fade leads away from the home screen.
Home* homeOnScreen() {
    Scene* scene = Director::get()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) scene = fade->inScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        if (auto* home = dynamic_cast<Home*>(child)) return home;
    }
    return nullptr;
}

void enableSocialButton(Home* home) {
    if (home && home->socialButton) home->socialButton->setEnabled(true);
}

}  // namespace

void Home::popGetMoney() {
    if (bonusLayer) return;
    const float W = visibleSize.width, H = visibleSize.height;
    click();
    bonusPaid = SavedProgress::bonusPaid();
    beforeBonus = inputState();
    restore({false, false, false, false, false, false});

    bonusLayer = screen::layerIn(this, 10);
    bonusMenu = screen::menuIn(bonusLayer, 1);
    Sprite* panel = screen::addPicture(bonusLayer, "PopUp/pop_up.png", {W / 2, H / 2}, 0);
    const Vec2 p = panel->getPosition();

    BitmapLabel* question = BitmapLabel::create("Do you want to share \non your facebook wall?", kFont);
    question->setPosition(p.x, p.y + 200);
    question->setScale(0.8f);
    bonusLayer->addChild(question, 1);
    if (!bonusPaid) {
        BitmapLabel* offer = BitmapLabel::create("You will get 2500 bonus Coins", kFont);
        offer->setPosition(p.x, p.y + 50);
        offer->setScale(0.6f);
        bonusLayer->addChild(offer, 1);
    }
    auto add = [&](const char* normal, const char* pressed, float dx, std::function<void()> target) {
        MenuItemImage* b = MenuItemImage::create(normal, pressed, std::move(target));
        b->setPosition(p.x + dx, p.y - 120);
        b->setScale(0.7f);
        bonusMenu->addChild(b, 1);
    };
    add("button/button_yes.png", "button/button_yes_clicked.png", -150, [this] { shareFB(); });
    add("button/button_no.png", "button/button_no_clicked.png", 150, [this] { removePopMoney(); });
}

// Gives back exactly what the pop-up took: on the title view the map's menu
// and scrolling stay off.
void Home::removePopMoney() {
    if (!bonusLayer) return;
    click();
    bonusLayer->removeAllChildren();
    bonusLayer->removeFromParent();
    bonusLayer = nullptr;
    bonusMenu = nullptr;
    restore(beforeBonus);
}

void Home::shareFB() {
    if (!bonusLayer) return;
    removePopMoney();
    Director::get()->social().login(false);
}

void Home::postFB() {
    Director::get()->social().post({"Nomvale by Quillbyte", "Let's play and download for FREE on Play Store", " ",
                                    "The animals are hungry. Feed them by matching 3 of foods. Features: 200+ "
                                    "levels, items upgrade, and more challenges",
                                    HomeLinks::kIconPicture, HomeLinks::kGamePage});
}

void Home::loginResult(int code, const std::string&) {
    if (code == social::kLoggedIn) postFB();
    else Director::get()->messageBox("Facebook Login Response", "Login Failed!");
    enableSocialButton(homeOnScreen());
}

void Home::postResult(int code, const std::string&) {
    Home* home = homeOnScreen();
    Director* d = Director::get();
    switch (code) {
        case social::kPublished:
            // Paid once: the store decides, not a copy read when some screen opened.
            if (SavedProgress::bonusPaid()) {
                if (home) home->bonusPaid = true;
                d->messageBox(kShareResponse, "Share Success");
                return;
            }
            if (home && home->notifIcon) {
                home->notifIcon->stopAllActions();
                home->notifIcon->removeFromParent();
                home->notifIcon = nullptr;
            }
            SavedProgress::writeBonusPaid(SavedProgress::clampedSum(SavedProgress::coins(), kSocialBonus));
            if (home) {
                home->bonusPaid = true;
                home->checkStatus();
            }
            d->messageBox(kShareResponse, "Success! Get 2500 Coins");
            return;
        case social::kCancelled:
            d->messageBox(kShareResponse, "Share Cancelled");
            enableSocialButton(home);
            return;
        case social::kPostError:
            d->messageBox(kShareResponse, "Share Error");
            enableSocialButton(home);
            return;
        default: return;
    }
}
