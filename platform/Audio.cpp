// The recorder of audio calls for headless runs. The players of real sound
// live with their backends (SdlAudio.cpp for the desktop).
#include "platform/Audio.h"

#include "platform/EventLog.h"
#include "platform/Json.h"

namespace engine {

namespace {

// Turns each call into one JSON object with a "kind" field and hands it to the log at once. No
// playing state is kept, so a stop or resume with no music running is recorded like any other
// call, and the log shows calls in the order they came.
class RecordingAudio final : public Audio {
public:
    explicit RecordingAudio(EventLog& events) : events_(events) {}

    void playBackgroundMusic(const std::string& file, bool loop) override {
        JsonWriter w;
        w.beginObject().field("kind", "music").field("file", file).field("loop", loop).endObject();
        events_.record(w.str());
    }
    void stopBackgroundMusic() override { simple("musicStop"); }
    void pauseBackgroundMusic() override { simple("musicPause"); }
    void resumeBackgroundMusic() override { simple("musicResume"); }
    void setBackgroundMusicVolume(float volume) override { withVolume("musicVolume", volume); }
    void playEffect(const std::string& file) override {
        JsonWriter w;
        w.beginObject().field("kind", "sound").field("file", file).endObject();
        events_.record(w.str());
    }
    void setEffectsVolume(float volume) override { withVolume("effectsVolume", volume); }

private:
    // Serves the calls that carry no argument: the entry holds the kind and nothing else.
    void simple(const char* kind) {
        JsonWriter w;
        w.beginObject().field("kind", kind).endObject();
        events_.record(w.str());
    }
    // The volume asked for, before clamping: the log shows what the game did.
    void withVolume(const char* kind, float volume) {
        JsonWriter w;
        w.beginObject().field("kind", kind).field("volume", static_cast<double>(volume)).endObject();
        events_.record(w.str());
    }

    // Borrowed, not owned: the log has to outlive this object, since every call writes through the
    // reference.
    EventLog& events_;
};

// Every call returns without effect, so game code can hold a real Audio object and needs no test
// for a missing device.
class SilentAudio final : public Audio {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void playEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
};

}  // namespace

std::unique_ptr<Audio> makeSilentAudio() { return std::make_unique<SilentAudio>(); }

// The caller owns the returned player but keeps ownership of `events`, which must stay alive as
// long as the player does.
std::unique_ptr<Audio> makeRecordingAudio(EventLog& events) { return std::make_unique<RecordingAudio>(events); }

}  // namespace engine
