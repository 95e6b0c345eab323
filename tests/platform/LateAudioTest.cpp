// Sound asked for before the device opens plays once it does, in order.
#include "platform/EventLog.h"
#include "platform/LateAudio.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Makes seven audio calls of different kinds while no device exists, checks that none reaches the
// event log, then attaches a recording device and makes an eighth. Comparing the whole log with
// one list checks order, arguments, losses and repeats together.
TEST(LateAudio, CallsBeforeTheDeviceArePlayedOutInOrderThenGoStraightThrough) {
    EventLog events;
    events.setEnabled(true);
    LateAudio audio;
    EXPECT_FALSE(audio.attached());
    audio.playEffect("sound/Logo.ogg");
    audio.playBackgroundMusic("sound/home.ogg", true);
    audio.setBackgroundMusicVolume(1.3f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setEffectsVolume(0.5f);
    audio.stopBackgroundMusic();
    EXPECT_TRUE(events.take().empty()) << "nothing plays before the device opens";
    audio.attach(makeRecordingAudio(events));
    EXPECT_TRUE(audio.attached());
    // The seven held calls must be out by the time attach returns, or this click would land ahead
    // of some of them.
    audio.playEffect("sound/click.ogg");
    const std::vector<std::string> expected = {
        R"({"kind":"sound","file":"sound/Logo.ogg"})",
        R"({"kind":"music","file":"sound/home.ogg","loop":true})",
        R"({"kind":"musicVolume","volume":1.3})",
        R"({"kind":"musicPause"})",
        R"({"kind":"musicResume"})",
        R"({"kind":"effectsVolume","volume":0.5})",
        R"({"kind":"musicStop"})",
        R"({"kind":"sound","file":"sound/click.ogg"})",
    };
    EXPECT_EQ(events.take(), expected);
}

}  // namespace
