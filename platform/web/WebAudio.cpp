// Music and sound effects through Web Audio; the players live in
// library_nomvale.js, which reads the sound files from the content folder.
//
// Browsers let a page make sound only after the player touched it: until
// then effects are dropped and the music that was asked for starts at the
// first touch, click or key. A sound the browser's decoder refuses (some
// browsers do not know Ogg Vorbis) is decoded here with stb_vorbis instead.
#include "platform/Audio.h"
#include "platform/web/WebBackend.h"

#include <emscripten.h>
// The decoder itself is built once, in StbDecoders.cpp.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cmath>
#include <cstdlib>

extern "C" {
// library_nomvale.js
void nv_audio_music_play(const char* path, int loop);
void nv_audio_music_stop();
void nv_audio_music_pause();
void nv_audio_music_resume();
void nv_audio_music_volume(double volume);
void nv_audio_effect(const char* path);
void nv_audio_effects_volume(double volume);
}

namespace engine {

namespace {

// 0..1; NaN and below zero are silence.
double clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    return std::fmin(volume, 1.0f);
}

class WebAudio final : public Audio {
public:
    explicit WebAudio(std::string contentDir) : contentDir_(std::move(contentDir)) {}

    void playBackgroundMusic(const std::string& file, bool loop) override {
        nv_audio_music_play(path(file).c_str(), loop ? 1 : 0);
    }
    void stopBackgroundMusic() override { nv_audio_music_stop(); }
    void pauseBackgroundMusic() override { nv_audio_music_pause(); }
    void resumeBackgroundMusic() override { nv_audio_music_resume(); }
    void setBackgroundMusicVolume(float volume) override { nv_audio_music_volume(clampVolume(volume)); }
    void playEffect(const std::string& file) override { nv_audio_effect(path(file).c_str()); }
    void setEffectsVolume(float volume) override { nv_audio_effects_volume(clampVolume(volume)); }

private:
    std::string path(const std::string& file) const { return contentDir_ + "/" + file; }
    std::string contentDir_;
};

}  // namespace

std::unique_ptr<Audio> makeWebAudio(const std::string& contentDir) { return std::make_unique<WebAudio>(contentDir); }

}  // namespace engine

// Decodes an Ogg Vorbis file for the players: interleaved 16-bit samples that
// the caller frees with free(); null when the bytes are not Vorbis.
extern "C" EMSCRIPTEN_KEEPALIVE short* nv_vorbis_decode(const unsigned char* bytes, int length, int* channels,
                                                        int* rate, int* frames) {
    short* samples = nullptr;
    const int n = stb_vorbis_decode_memory(bytes, length, channels, rate, &samples);
    if (n < 0 || !samples) {
        std::free(samples);
        return nullptr;
    }
    *frames = n;
    return samples;
}
