// The native start-up and the application object on the headless backend:
// the first call starts the title, a later one only restores the drawing
// state, and the host's background and foreground stop and resume.
#include <gtest/gtest.h>

#include "ShellScenario.h"
#include "app/NativeStart.h"

using namespace shell_test;

namespace {

class ShellStart : public EngineFixture {};

TEST_F(ShellStart, FirstCallRunsTheTitleLaterCallsKeepIt) {
    eng::Director& director = eng::Director::instance();
    NativeStart(1024, 768);
    frames(1);
    eng::Scene* title = director.getRunningScene();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->name(), "HelloWorld");
    eng::Application* app = eng::Application::shared();
    ASSERT_TRUE(app);

    NativeStart(640, 480);
    frames(1);
    EXPECT_EQ(director.getRunningScene(), title);
    EXPECT_EQ(director.getWinSize(), eng::Size(1024, 768));
    EXPECT_EQ(eng::Application::shared(), app);
}

TEST_F(ShellStart, BackgroundAndForegroundLeaveStoppedMusicStopped) {
    MUSIC = 0;
    NativeStart(1024, 768);
    frames(1);
    eng::Application* app = eng::Application::shared();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::instance().isAnimating());
    EXPECT_EQ(eng::Audio::instance().musicState(), eng::Audio::MusicState::Stopped);
    for (const std::string& call : platform_.audio.calls()) {
        EXPECT_EQ(call.find("playMusic"), std::string::npos) << call;
    }
}

TEST_F(ShellStart, BackgroundPausesPlayingMusicForegroundResumesIt) {
    NativeStart(1024, 768);
    frames(1);
    eng::Application::shared()->applicationDidEnterBackground();
    EXPECT_EQ(eng::Audio::instance().musicState(), eng::Audio::MusicState::Paused);
    eng::Application::shared()->applicationWillEnterForeground();
    EXPECT_EQ(eng::Audio::instance().musicState(), eng::Audio::MusicState::Playing);
}

}  // namespace
