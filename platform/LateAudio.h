// Audio whose output is opened after the first picture is on the screen.
// Until then it remembers what was asked of it: the music as it should stand
// and the effects to play; attaching the real output plays them out in order.
#pragma once
#include "platform/Audio.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class LateAudio final : public Audio {
public:
    // From now on every call goes straight to `output`.
    void attach(std::unique_ptr<Audio> output);
    bool attached() const { return output_ != nullptr; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    void playEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;

private:
    struct Call {
        enum class Kind { Music, Stop, Pause, Resume, MusicVolume, Effect, EffectsVolume } kind;
        std::string file;
        bool loop = false;
        float volume = 0;
    };
    std::unique_ptr<Audio> output_;
    std::vector<Call> pending_;
};

}  // namespace engine
