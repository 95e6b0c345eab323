// Music and sound effects through SDL2_mixer: the desktop's audio.
//
// Sound is a nicety: without a device the game plays silently, and a missing
// or undecodable file is named once in the log and then plays as nothing.
// Limits: one music track is kept loaded at a time; effects stay cached until
// the audio object goes away; a burst of more effects than there are channels
// drops the extra ones.
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "platform/Log.h"

namespace engine {

namespace {

constexpr int kEffectChannels = 16;
// The music's own rate and channels: the music streams all the time, and
// played at another rate every buffer of it would be converted as it plays.
// Effects are converted once, when first loaded.
constexpr int kMixRate = 22050;
constexpr int kMixChannels = 1;
// About 23 ms a buffer, as at 44.1 kHz with 1024 samples: effects start as soon.
constexpr int kMixSamples = 512;

int mixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudio final : public Audio {
public:
    explicit MixerAudio(std::string contentDir) : contentDir_(std::move(contentDir)) {
        Mix_AllocateChannels(kEffectChannels);
    }
    ~MixerAudio() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        if (music_) Mix_FreeMusic(music_);
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override {
        if (file != musicName_) {
            Mix_HaltMusic();
            if (music_) Mix_FreeMusic(music_);
            music_ = unusable(file) ? nullptr : Mix_LoadMUS(path(file).c_str());
            musicName_ = file;
            if (!music_) report(file);
        }
        if (music_ && Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
            NV_LOG_DEBUG("cannot play %s: %s", file.c_str(), Mix_GetError());
    }
    void stopBackgroundMusic() override { Mix_HaltMusic(); }
    void pauseBackgroundMusic() override { Mix_PauseMusic(); }
    void resumeBackgroundMusic() override { Mix_ResumeMusic(); }
    void setBackgroundMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    void playEffect(const std::string& file) override {
        Mix_Chunk* chunk = effect(file);
        if (chunk && Mix_PlayChannel(-1, chunk, 0) < 0) NV_LOG_DEBUG("no free channel for %s", file.c_str());
    }
    void setEffectsVolume(float volume) override {
        effectsVolume_ = mixerVolume(volume);
        for (auto& [name, chunk] : chunks_) Mix_VolumeChunk(chunk, effectsVolume_);
    }

private:
    std::string path(const std::string& file) const { return contentDir_ + "/" + file; }
    bool unusable(const std::string& file) const { return reported_.count(file) != 0; }

    void report(const std::string& file) {
        if (reported_.insert(file).second)
            NV_LOG_WARN("sound %s is missing or unreadable (%s): it will play as nothing", file.c_str(),
                        Mix_GetError());
    }

    Mix_Chunk* effect(const std::string& file) {
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        if (unusable(file)) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(path(file).c_str());
        if (!chunk) {
            report(file);
            return nullptr;
        }
        Mix_VolumeChunk(chunk, effectsVolume_);
        return chunks_[file] = chunk;
    }

    std::string contentDir_;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace

std::unique_ptr<Audio> makeMixerAudio(const std::string& contentDir) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NV_LOG_INFO("no audio device (%s): sound is off", SDL_GetError());
        return makeSilentAudio();
    }
    // SDL takes its dummy driver only when asked for it by name: it plays to
    // nowhere, so the music would be decoded for nobody all the time.
    if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::strcmp(driver, "dummy") == 0) {
        NV_LOG_INFO("the audio driver is SDL's dummy one, which plays to nowhere: sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return makeSilentAudio();
    }
    if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, kMixSamples) != 0) {
        NV_LOG_INFO("cannot open audio (%s): sound is off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return makeSilentAudio();
    }
    return std::make_unique<MixerAudio>(contentDir);
}

}  // namespace engine
