// The title screen, played by the headless runner: slide-in, pulse, music,
// the play button's single switch, the back key, and the host's lifecycle.
#include <engine/Engine.h>
#include <gtest/gtest.h>
#include <headless/HeadlessPlatform.h>

#include "ShellScenario.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"

using namespace shell_test;

namespace {

TEST(ShellTitle, PlayButtonSlidesInAndFirstPulseGrowsFromOne) {
    const TraceView trace(play("wait 1.9\ndump\nwait 0.6\ndump\n"));
    const auto d = dumps(trace);
    ASSERT_EQ(d.size(), 2u);
    const auto before = nodeIn(d[0], "play.png");
    EXPECT_EQ(before.sx, 1.0);  // no pulse yet: the ratios
    EXPECT_EQ(before.sy, 1.0);
    const auto after = nodeIn(d[1], "play.png");
    EXPECT_EQ(f(after.x), 516.053223f);
    EXPECT_EQ(f(after.y), 247.164032f);
    EXPECT_NEAR(after.sx, 1.2, 0.01);
    EXPECT_EQ(after.sx, after.sy);
    EXPECT_EQ(trace.screens(), std::vector<std::string>{"HelloWorld"});
    EXPECT_EQ(trace.first("screen")->str("via"), "direct");
}

TEST(ShellTitle, SoundOnResumesEffectsAndPlaysTheLoopedMusic) {
    // Resuming music that never played leaves it stopped: only the play shows.
    const TraceView trace(play("wait 0.1\n"));
    const auto music = trace.all("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].str("op"), "play");
    EXPECT_EQ(music[0].str("file"), "BGM.mp3");
    EXPECT_EQ(music[0].str("loop"), "true");
    EXPECT_EQ(countOf(trace, "effects", "op", "resume-all"), 1u);
}

TEST(ShellTitle, TwoQuickTapsClickTwiceButSwitchOnce) {
    const TraceView trace(
        play("wait 2.5\ntap-node play.png\nwait 0.1\ntap-node play.png\nwait 1.5\n"));
    EXPECT_EQ(clicks(trace), 2u);
    EXPECT_EQ(trace.screens(), (std::vector<std::string>{"HelloWorld", "LevelScene"}));
    const auto map = trace.first("screen", "name", "LevelScene");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->str("via"), "fade");
    EXPECT_EQ(map->num("d"), 1.0);
    const double firstTap = trace.first("effect", "file", "Button Tap.wav")->t;
    EXPECT_GE(map->t, firstTap + 0.3 - 1e-9);
    EXPECT_LE(map->t, firstTap + 0.3 + 2 * FRAME);
}

TEST(ShellTitle, TapOutsideThePlayButtonOnlyLogsThePosition) {
    const TraceView trace(play("wait 2.5\ntap 100 700\nwait 1.5\n"));
    EXPECT_EQ(clicks(trace), 0u);
    EXPECT_EQ(trace.screens(), std::vector<std::string>{"HelloWorld"});
    EXPECT_TRUE(trace.first("log", "text", "x==>100.000000,y==>68.000000"));
}

TEST(ShellTitle, TapWhileSlidingCountsWhereTheButtonIsNow) {
    // At 0.3 s the button is still left of the window; its final place is empty.
    const TraceView trace(play("wait 0.3\ntap 516 521\nwait 1.5\n"));
    EXPECT_EQ(clicks(trace), 0u);
    EXPECT_EQ(trace.screens(), std::vector<std::string>{"HelloWorld"});
}

TEST(ShellTitle, BackKeyEndsTheApplication) {
    const TraceView trace(play("wait 0.5\nback\nwait 1\n"));
    EXPECT_TRUE(trace.first("director", "op", "end"));
}

TEST(ShellTitle, BackgroundStopsFramesAndPausesMusicForegroundResumes) {
    const TraceView trace(play("wait 1\nbackground\nwait 5\nforeground\nwait 0.5\ndump\n"));
    const auto stop = trace.first("director", "op", "stop-animation");
    const auto start = trace.first("director", "op", "start-animation");
    ASSERT_TRUE(stop && start);
    EXPECT_EQ(stop->f, start->f);  // no frame ran in the background
    EXPECT_TRUE(trace.first("music", "op", "pause"));
    EXPECT_TRUE(trace.first("music", "op", "resume"));
    // 1.5 s of frames: the 2.0 s pulse has not started yet.
    EXPECT_EQ(nodeIn(dumps(trace).back(), "play.png").sx, 1.0);
}

TEST(ShellTitle, SecondStartUpKeepsTheScreen) {
    const TraceView trace(play("wait 0.5\nsurface-lost\nwait 0.5\n"));
    EXPECT_EQ(trace.screens(), std::vector<std::string>{"HelloWorld"});
}

// The title built directly on the engine, for what the trace cannot set up:
// the sound off, and the count of running actions.
class TitleOnEngine : public EngineFixture {
protected:
    HelloWorld* runTitle() { return runScreen<HelloWorld>(); }
};

TEST_F(TitleOnEngine, SoundOffStopsEffectsAndMusic) {
    eng::Audio::instance().playBackgroundMusic("BGM.mp3", true);
    platform_.audio.clear();
    MUSIC = 0;
    ASSERT_TRUE(runTitle());
    EXPECT_EQ(platform_.audio.calls(), (std::vector<std::string>{"stopAllEffects", "stopMusic"}));
    EXPECT_EQ(eng::Audio::instance().musicState(), eng::Audio::MusicState::Stopped);
}

TEST_F(TitleOnEngine, SoundOnResumesEffectsAndMusicBeforePlaying) {
    eng::Audio::instance().playBackgroundMusic("BGM.mp3", true);
    eng::Audio::instance().pauseBackgroundMusic();
    platform_.audio.clear();
    ASSERT_TRUE(runTitle());
    EXPECT_EQ(platform_.audio.calls(),
              (std::vector<std::string>{"resumeAllEffects", "resumeMusic",
                                        "playMusic " CLUELINE_DEFAULT_ASSETS "/BGM.mp3 loop"}));
}

TEST_F(TitleOnEngine, OnlyOnePulseRunsAtATime) {
    HelloWorld* title = runTitle();
    ASSERT_TRUE(title);
    frames(60 * 11);  // five pulses started, the slide long over
    EXPECT_EQ(title->playBtn->numberOfRunningActions(), 1u);
}

TEST_F(TitleOnEngine, TapWhileSlidingHitsTheButtonWhereItIsNow) {
    HelloWorld* title = runTitle();
    ASSERT_TRUE(title);
    frames(84);  // 1.42 s: overshooting, far right of its end
    const eng::Vec2 now = title->playBtn->getPosition();
    // Outside the box that the button has once it has settled.
    ASSERT_GT(now.x - 516.053223f, title->playBtn->getContentSize().width / 2);
    tapAt(now);
    EXPECT_EQ(effectsPlayed(), 1u);
    frames(18);
    EXPECT_TRUE(eng::Director::instance().isFading());
}

}  // namespace
