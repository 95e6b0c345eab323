// The home screen: the title view (background, animated animals, the home
// buttons and the settings fan) and the map view (26 hills of eight levels
// each, scrolled by touch, with the status bar and a back button). Both views
// live on one layer; the start button and the back button switch between them.
// A level button launches its level and opens its start pop-up; the pop-up's
// play button comes back to gotoPlay, which fades to the play screen.
#pragma once
#include "board/PopUp.h"
#include "board/StartPopUpHost.h"
#include "platform/Geometry.h"
#include "platform/Layer.h"
#include "platform/Ref.h"
#include "services/PhoneAds.h"
#include "services/Screens.h"
#include "services/Sound.h"

#include <array>
#include <string>

namespace engine {
class BitmapLabel;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine
class Market;

class Home : public engine::Layer, public StartPopUpHost {
public:
    // Sound effects and music play only while this is on; on at every launch.
    static inline bool& SoundSetting = Sound::SoundSetting;

    // 1 when the home screen is reached from a won level's continue button:
    // it then opens the next level.
    static inline int& nextLv = Screens::nextLv;
    // Finished level runs since launch; every fifth may show an interstitial ad.
    static inline int& interstitialAdsCount = PhoneAds::interstitialAdsCount;

    static constexpr int kHills = 26;
    static constexpr int kMapLevels = 192;       // level buttons on the map: hills 0 to 23
    static constexpr int kStarFlags = 208;       // "Star0" to "Star207"
    static constexpr int kHelpPages = 8;
    static constexpr float kMapLowest = -13750;  // the map's y when its top is on screen

    // A sound effect, only while the sound switch is on; with a volume, set first.
    static void playEffect(const char* file);
    static void playEffect(const char* file, float volume);

    static engine::Scene* scene();
    // The phone side: banner (0 shows it, 1 hides it), interstitial ads and links.
    static void hideAds(int flag);
    static void loadInterstitialAds();
    static void showInterstitialAds();
    static void openURL(const std::string& text);
    static Home* create();

    // Map view
    void createMap();
    void createButtonLevel();
    void checkStatus() override;
    void menuPlayCallback();
    void menuBackCallback(engine::Node* sender);
    void onTouchesBegan(const std::vector<engine::Touch>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch>& touches) override;
    void onKeyBack() override;

    // Level choice
    void menuL1Callback(engine::Node* sender);
    void menuLevelCallback(int level);
    void CallMenuCallback();
    void reOpenPopUp(int level);
    void gotoPlay() override;
    void doNothing() {}
    // Input back after a dialog over the title view, and over the map.
    void setEnableMenu();
    void setEnableMenu2() override;

    // Home buttons and their dialogs
    void createButtonHome();
    void openSetting();
    void enabledMenuSetting();
    void changeSound();
    void removeSetting();
    void openHelp();
    void nextHelp();
    void swipeHand(int page);
    void removeHelp();
    void openCredits();
    void AnimCredits();
    void removeCredits();
    void confirmExit();
    void removeConfirmExit();
    void menuCloseCallback(engine::Node* sender);
    void openMore();
    // The market, over the title view or on the way from a start pop-up.
    void openMarket() override;

    // The social bonus: the pop-up, the login and the wall post. The plug-in's
    // results go to the home screen on screen, if any; the bonus is paid into
    // the store whether or not one is.
    void popGetMoney();
    void removePopMoney();
    void shareFB();
    static void postFB();
    static void loginResult(int code, const std::string& message);
    static void postResult(int code, const std::string& message);
    static constexpr int kSocialBonus = 2500;

    // A start pop-up is open, or the arrow is gliding to the next level.
    bool levelChoiceShowing() const { return startPopUpOpen || gliding; }

    const char* typeName() const override { return "Home"; }

    // Map view
    bool mapOpen = false;
    engine::Menu* levelMenu = nullptr;
    engine::Menu* homeMenu = nullptr;
    engine::Size visibleSize;
    engine::Layer* homeLayer = nullptr;
    engine::Layer* mapLayer = nullptr;
    engine::Layer* lockLayer = nullptr;
    engine::Layer* statusLayer = nullptr;
    Market* market = nullptr;  // the open market
    std::array<bool, kStarFlags> starFlags{};
    engine::Sprite* arrow = nullptr;
    std::array<engine::Sprite*, kHills> hills{};
    std::array<engine::Sprite*, kHills> letters{};
    std::array<engine::MenuItemImage*, kMapLevels> levelButtons{};
    engine::Menu* mapMenu = nullptr;
    engine::BitmapLabel* coinLabel = nullptr;
    engine::BitmapLabel* diamondLabel = nullptr;
    engine::BitmapLabel* starLabel = nullptr;
    std::array<std::string, 3> statusText;  // coins, diamonds, stars
    int starTotal = 0;
    engine::Menu* settingMenu = nullptr;
    bool firstTouch = false;
    bool secondTouch = false;
    engine::Vec2 touchStart, touchCurrent, mapStart;
    engine::RefPtr<PopUp> popUp;  // the last start pop-up opened

    // Home buttons and their dialogs
    engine::Layer* exitLayer = nullptr;
    engine::Layer* helpLayer = nullptr;
    std::array<engine::Sprite*, kHelpPages + 1> helpPages{};  // by page number; slot 0 unused
    engine::Sprite* helpHand = nullptr;
    engine::BitmapLabel* helpCaption = nullptr;
    int helps = 0;  // the help page shown, 0 while closed
    engine::Menu* settingFanMenu = nullptr;
    engine::MenuItemImage* settingButton = nullptr;
    engine::Layer* settingLayer = nullptr;
    engine::MenuItemImage* soundOnButton = nullptr;
    engine::MenuItemImage* soundOffButton = nullptr;
    bool settingOpen = false;
    engine::Layer* creditsLayer = nullptr;
    engine::MenuItemImage* creditsButton = nullptr;
    engine::MenuItemImage* moreButton = nullptr;
    engine::Sprite* notifIcon = nullptr;  // blinks while the social bonus is unpaid
    engine::MenuItemImage* socialButton = nullptr;

    // The social bonus
    bool bonusPaid = false;  // "getMoney1" as last read
    engine::Layer* bonusLayer = nullptr;
    engine::Menu* bonusMenu = nullptr;

private:
    bool init();
    void createTitleView();
    void createStatusBar();
    // Step of creation after a won level's continue button: open the map on the next level.
    void openNextLevel();
    void bobArrow();
    // What the exit confirmation switched off, to give back exactly that.
    struct InputState {
        bool keypad, levelMenu, homeMenu, settingMenu, mapMenu, layer;
    };
    InputState inputState() const;
    void restore(const InputState& state);

    bool startPopUpOpen = false;
    bool gliding = false;
    InputState beforeExit{};
    InputState beforeBonus{};
};
