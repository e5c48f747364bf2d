/*
 * Drives the audio facade and compares two records of each call: the lines reported to the
 * observer and the calls that reach the device. The observer sees file names as the caller gave
 * them, while the device gets them resolved under "assets/". The facade's own music state decides
 * whether a pause or resume is passed on.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include "TestPlatform.h"

namespace eng::test {
namespace {

class AudioTest : public ::testing::Test {
protected:
    TestPlatform platform;
    Audio& audio = Audio::instance();
};

TEST_F(AudioTest, StoppedMusicStaysStoppedOnResumeWhilePausedMusicResumes) {
    audio.playBackgroundMusic("BGM.mp3", true);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.musicState(), Audio::MusicState::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.musicState(), Audio::MusicState::Playing);
    audio.stopBackgroundMusic();
    // Neither call may leave a trace once the music has stopped, so both lists below end with the
    // stop. A resume that ignored the state would restart it.
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.musicState(), Audio::MusicState::Stopped);
    EXPECT_EQ(platform.observer.lines,
              (std::vector<std::string>{"music play BGM.mp3 loop", "music pause BGM.mp3 loop",
                                        "music resume BGM.mp3 loop", "music stop BGM.mp3 loop"}));
    EXPECT_EQ(platform.audio.calls,
              (std::vector<std::string>{"playMusic assets/BGM.mp3 loop", "pauseMusic",
                                        "resumeMusic", "stopMusic"}));
}

TEST_F(AudioTest, EffectsReachTheDeviceResolvedAndTheObserverAsNamed) {
    audio.playEffect("Button Tap.wav");
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    EXPECT_EQ(platform.observer.lines,
              (std::vector<std::string>{"effect Button Tap.wav", "effects pause-all",
                                        "effects resume-all", "effects stop-all"}));
    EXPECT_EQ(platform.audio.calls.front(), "playEffect assets/Button Tap.wav");
}

TEST_F(AudioTest, WithoutADeviceTheFacadeStillKeepsStateAndReports) {
    // Removed after the fixture has set it, so the facade has to cope with a null device at the
    // time of the call.
    Platform::current().audio = nullptr;
    audio.playBackgroundMusic("BGM.mp3", false);
    EXPECT_EQ(audio.musicState(), Audio::MusicState::Playing);
    EXPECT_EQ(platform.observer.lines, (std::vector<std::string>{"music play BGM.mp3"}));
}

}  // namespace
}  // namespace eng::test
