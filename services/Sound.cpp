/*
 * Drops an effect while the switch is off; only the overload with a volume sets the effects
 * volume, just before playing.
 */
#include "services/Sound.h"

#include "platform/Audio.h"
#include "platform/Director.h"

bool Sound::SoundSetting = true;

void Sound::playEffect(const char* file) {
    if (SoundSetting) engine::Director::get()->audio().playEffect(file);
}

void Sound::playEffect(const char* file, float volume) {
    if (!SoundSetting) return;
    engine::Audio& audio = engine::Director::get()->audio();
    audio.setEffectsVolume(volume);
    audio.playEffect(file);
}
