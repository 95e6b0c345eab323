// Audio: the recorder's events, and the mixer on a device that writes to a
// file, on SDL's dummy device and on none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/Audio.h"
#include "platform/EventLog.h"
#include "support/PlatformTestSupport.h"

namespace {

using nvtest::countOf;
using nvtest::LogCapture;
using nvtest::TempDir;

TEST(RecordingAudio, RecordsEachCallAsOneEvent) {
    engine::EventLog events;
    events.setEnabled(true);
    auto audio = engine::makeRecordingAudio(events);
    audio->playEffect("sound/click.ogg");
    audio->playBackgroundMusic("sound/swamp.ogg", true);
    audio->playBackgroundMusic("sound/\"odd\".ogg", false);
    audio->setBackgroundMusicVolume(1.3f);
    audio->setEffectsVolume(0.0f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    const std::vector<std::string> expected = {
        R"({"kind":"sound","file":"sound/click.ogg"})",
        R"({"kind":"music","file":"sound/swamp.ogg","loop":true})",
        R"({"kind":"music","file":"sound/\"odd\".ogg","loop":false})",
        R"({"kind":"musicVolume","volume":1.3})",
        R"({"kind":"effectsVolume","volume":0})",
        R"({"kind":"musicPause"})",
        R"({"kind":"musicResume"})",
        R"({"kind":"musicStop"})",
    };
    EXPECT_EQ(events.take(), expected);
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// A second of silence as 16-bit mono PCM: decodable both as music and as an effect.
std::string silentWav() {
    const uint32_t rate = 22050, samples = rate, dataBytes = samples * 2;
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

class MixerAudio : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content / "sound");
        nvtest::writeFile(content / "sound/tone.wav", silentWav());
        nvtest::writeFile(content / "sound/bad.ogg", "OggS but not really a stream");
    }
    TempDir content;
    // SDL's disk driver is a real device that nobody listens to: what it
    // plays goes to a file of the test's own.
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv output{"SDL_DISKAUDIOFILE", (content / "played.raw").c_str()};
};

TEST_F(MixerAudio, MusicLoopsPausesResumesAndStops) {
    auto audio = engine::makeMixerAudio(content.path());
    audio->playBackgroundMusic("sound/tone.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio->playBackgroundMusic("sound/tone.wav", true);  // the cached track again
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerAudio, VolumesAreClampedToTheMixerRange) {
    struct Case {
        float asked;
        int mixer;
    };
    const Case cases[] = {{1.3f, MIX_MAX_VOLUME}, {1.0f, MIX_MAX_VOLUME}, {0.5f, MIX_MAX_VOLUME / 2},
                          {0.0f, 0},           {-2.0f, 0},            {std::nanf(""), 0}};
    auto audio = engine::makeMixerAudio(content.path());
    audio->playEffect("sound/tone.wav");
    Mix_Chunk* chunk = Mix_GetChunk(0);  // all channels were free
    ASSERT_NE(chunk, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        audio->setBackgroundMusicVolume(c.asked);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
        audio->setEffectsVolume(c.asked);
        EXPECT_EQ(Mix_VolumeChunk(chunk, -1), c.mixer);  // a chunk loaded before the change
    }
    // A chunk loaded later gets the volume already set.
    audio->setEffectsVolume(0.25f);
    std::filesystem::copy_file(content / "sound/tone.wav", content / "sound/other.wav");
    audio->playEffect("sound/other.wav");
    // Whichever channel it took (the first sound may be over by now), the
    // channel stays associated with its chunk.
    Mix_Chunk* later = nullptr;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_GetChunk(channel) && Mix_GetChunk(channel) != chunk) later = Mix_GetChunk(channel);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(Mix_VolumeChunk(later, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(MixerAudio, AMissingOrBrokenFileIsReportedOnceAndPlaysAsNothing) {
    auto audio = engine::makeMixerAudio(content.path());
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("sound/gone.ogg");
        audio->playBackgroundMusic("sound/gone.ogg", true);
        audio->playEffect("sound/bad.ogg");
    }
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    std::string text = log.text();
    EXPECT_EQ(countOf(text, "sound/gone.ogg"), 1) << text;
    EXPECT_EQ(countOf(text, "sound/bad.ogg"), 1) << text;
}

// No device, or SDL's dummy one, which plays to nowhere: the game says so
// once and plays nothing, not even a track that is there.
TEST(MixerAudioWithoutDevice, SaysSoOnceAndStaysSilent) {
    for (const char* name : {"no-such-audio-driver", "dummy"}) {
        SCOPED_TRACE(name);
        ScopedEnv driver("SDL_AUDIODRIVER", name);
        TempDir content;
        std::filesystem::create_directories(content / "sound");
        nvtest::writeFile(content / "sound/swamp.wav", silentWav());
        LogCapture log;
        auto audio = engine::makeMixerAudio(content.path());
        audio->playBackgroundMusic("sound/swamp.wav", true);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        audio->setBackgroundMusicVolume(1.3f);
        audio->pauseBackgroundMusic();
        audio->resumeBackgroundMusic();
        audio->stopBackgroundMusic();
        audio->playEffect("sound/click.ogg");
        audio->setEffectsVolume(1.0f);
        audio.reset();
        std::string text = log.text();
        EXPECT_EQ(countOf(text, "\n"), 1) << text;
        EXPECT_NE(text.find("info"), std::string::npos) << text;
        EXPECT_NE(text.find("sound is off"), std::string::npos) << text;
    }
}

}  // namespace
