// Sound effects behind the sound switch, for every screen and every piece.
// The home screen owns the switch (Home::SoundSetting is this one) and its
// Home::playEffect is this too; the board and the pieces below the home
// screen call these.
#pragma once

class Sound {
public:
    // Sound effects and music play only while this is on; on at every launch.
    static bool SoundSetting;

    // A sound effect, only while the switch is on; with a volume, set first.
    static void playEffect(const char* file);
    static void playEffect(const char* file, float volume);
};
