// The director runs the frame loop: queued input, actions, scheduled calls,
// scene changes, drawing and the autorelease pool, one 1/60 s frame at a time.
// It also holds the engine's services. There is one director per process (or
// per test); Director::get() reaches it.
#pragma once
#include "platform/BitmapLabel.h"
#include "platform/Damage.h"
#include "platform/EventLog.h"
#include "platform/Geometry.h"
#include "platform/Layer.h"
#include "platform/Scheduler.h"
#include "platform/Texture.h"

#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Audio;
class KeyValueStore;
class PhoneSide;
class Renderer;
class SocialPlugin;
class Menu;

// The game's side of start-up and of the application going to the background.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

enum class TouchPhase { Began, Moved, Ended };

struct Services {
    std::string contentDir;
    ImageLoader* images = nullptr;
    Renderer* renderer = nullptr;
    Audio* audio = nullptr;
    KeyValueStore* store = nullptr;
    PhoneSide* phone = nullptr;
    SocialPlugin* social = nullptr;
    std::function<void(const std::string& title, const std::string& message)> messageBox;
    // Seconds since the epoch at the first frame; the wall clock then follows
    // virtual time. Null: the system clock.
    std::optional<std::time_t> virtualEpoch;
};

class Director {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kDesignWidth = 720, kDesignHeight = 1280;

    explicit Director(Services services);
    ~Director();
    static Director* get();
    // Director::get() answers this director again (the last one built otherwise).
    void makeCurrent();

    // Application
    Size getVisibleSize() const { return {kDesignWidth, kDesignHeight}; }
    Size getWinSize() const { return getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    void setApplication(Application* app) { app_ = app; }
    Application* application() const { return app_; }
    bool launch();  // calls the application's launch hook
    void enterBackground();
    void enterForeground();
    // Pausing stops actions and scheduled calls; drawing goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // Scenes
    void runWithScene(Scene* scene);
    // The switch happens at the end of the current frame's update.
    void replaceScene(Scene* scene);
    // Switches now, not at the end of the frame: for developer entries that skip screens.
    void replaceSceneAtOnce(Scene* scene) {
        replaceScene(scene);
        if (next_) setNextScene();
    }
    Scene* getRunningScene() const { return running_; }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    bool inTransition() const;

    // Frames
    // One frame of kFrame seconds: queued input, actions, scheduled calls, the
    // scene change and the autorelease pool. Time stands still while paused.
    void tick();
    // Draws what changed since the last drawn frame; false when nothing did,
    // and then nothing is drawn or shown.
    bool render();
    void drawFrame() { tick(); render(); }
    // The screen must be drawn whole again (a new window size, an expose).
    void redrawAll() { damage_.damageAll(); }
    // Every render draws a whole frame, changed or not (a target that keeps
    // nothing between frames and shows only what is drawn into it).
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // The damage of the last render (design points, before it was joined up).
    const std::vector<Rect>& lastDamage() const { return lastDamage_; }
    bool lastDamageWasFull() const { return lastFull_; }
    DamageTracker& damage() { return damage_; }
    // Nothing will happen until input arrives: no running action, scheduled
    // call, pending scene or queued input.
    bool isIdle() const;
    // How many of the coming ticks, at most `most`, are certain to change
    // nothing and call nothing: every running action is in a phase that
    // changes nothing (a delay, a sequence's wait), no scheduled call comes
    // due and no input, scene change or answer waits. A window may sleep
    // through them and run them on waking: every tick still runs.
    int quietFrames(int most) const;
    long frames() const { return frames_; }
    double totalTime() const { return frames_ * kFrame; }
    std::time_t wallClock() const;
    // From now on the virtual wall clock reads `now` and follows virtual time:
    // a runtime built once can then start a run at any seed (headless runs).
    void setWallClock(std::time_t now);

    // Input, queued and delivered at the start of the next frame.
    void queueTouch(TouchPhase phase, Vec2 designPoint);
    void queueBackKey();

    // Services
    TextureCache& textures() { return textures_; }
    FontCache& fonts() { return fonts_; }
    ActionManager& actionManager() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    EventLog& events() { return events_; }
    Audio& audio() { return *services_.audio; }
    KeyValueStore& store() { return *services_.store; }
    PhoneSide& phone() { return *services_.phone; }
    SocialPlugin& social() { return *services_.social; }
    Renderer& renderer() { return *services_.renderer; }
    const std::string& contentDir() const { return services_.contentDir; }
    void messageBox(const std::string& title, const std::string& message);
    // Services that need the director's event log are attached after it exists.
    void attach(Audio* audio, KeyValueStore* store, PhoneSide* phone, SocialPlugin* social) {
        services_.audio = audio;
        services_.store = store;
        services_.phone = phone;
        services_.social = social;
    }

    // The autorelease pool, drained at the end of every frame.
    void addToPool(Ref* object) { pool_.push_back(object); }
    void drainPool();

private:
    struct InputEvent {
        enum class Kind { Touch, Back } kind;
        TouchPhase phase;
        Vec2 point;
    };
    void deliver(const InputEvent& e);
    void dispatchTouch(TouchPhase phase, Vec2 point);
    void setNextScene();
    void sweepPictures();

    Services services_;
    TextureCache textures_;
    FontCache fonts_;
    ActionManager actions_;
    Scheduler scheduler_;
    EventLog events_;
    DamageTracker damage_;
    std::vector<Rect> lastDamage_;
    std::vector<Rect> areas_;  // where the frame being drawn is drawn again
    bool lastFull_ = false;
    bool drawEveryFrame_ = false;
    long rendersSinceSweep_ = 0;
    Application* app_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool sendCleanupToScene_ = false;
    bool paused_ = false;
    bool ended_ = false;
    long frames_ = 0;
    std::time_t systemEpoch_ = 0;
    std::deque<InputEvent> input_;
    std::vector<Ref*> pool_;
    Touch touch_;
    bool touchDown_ = false;
    Menu* touchMenu_ = nullptr;  // retained while it owns the touch
};

}  // namespace engine
