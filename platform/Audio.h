// Background music and sound effects. Files are content names ("sound/eat.ogg").
// Without an audio device everything is silent and nothing fails.
#pragma once
#include <memory>
#include <string>

namespace engine {

class EventLog;

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // 0..1; values above full volume play at full volume.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void playEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// Plays through SDL2_mixer (SdlAudio.cpp); falls back to silence when no device opens.
std::unique_ptr<Audio> makeMixerAudio(const std::string& contentDir);
// Plays nothing (no device, or a run nobody hears).
std::unique_ptr<Audio> makeSilentAudio();
// Plays nothing and records every call in `events` (headless runs).
std::unique_ptr<Audio> makeRecordingAudio(EventLog& events);

}  // namespace engine
