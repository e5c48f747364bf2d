// On the real screens, a frame in which no timer fires and nothing is created
// allocates no memory: the scene picture's animation, the pan-and-zoom
// layer's per-frame update and the pulses run on what set-up made. Drawn
// frames count SDL's own allocations too (the software renderer's).
#include <gtest/gtest.h>
#include <sdl/SdlOffscreen.h>

#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "levels/level1/Level1.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/LevelScene.h"
#include "support/TraceView.h"
#include "support/counting/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60;

eng::Scene* levelScene1WithBella() {
    Officer = OFFICER_BELLA;
    return LevelScene1::scene();
}

// Plays `warmUp` seconds (and then the script), then counts the allocations
// of `frames` frames; drawn: each frame drawn by the software renderer at
// 1280 x 720.
// partial, when given: the counted frames that composed part of the window
// (neither nothing nor all of it).
long allocationsAfter(eng::Scene* (*start)(), float warmUp, int frames, bool drawn = false,
                      const std::string& script = {}, int* partial = nullptr) {
    RunOptions options;
    options.store = TempStorePath();
    if (drawn) {
        options.width = 1280;
        options.height = 720;
    }
    Trace trace([](const std::string&) {});
    CountSdlAllocations();
    eng::SdlOffscreen offscreen;
    std::string error;
    if (drawn && !offscreen.open(options.width, options.height, error)) {
        ADD_FAILURE() << error;
        return -1;
    }
    RunSession session(options, trace,
                       {nullptr, nullptr, nullptr, drawn ? &offscreen.renderer() : nullptr});
    ScriptPlayer player(trace, options.width, options.height, options.fps);
    player.start(start);
    for (float t = 0; t < warmUp; t += kFrame) player.runFrame(kFrame);
    std::vector<ScriptCommand> commands;
    if (!Script::parse(script, options.fps, commands, error)) ADD_FAILURE() << error;
    player.play(commands);
    const eng::PixelBox whole{0, 0, options.width, options.height};
    if (partial) {
        *partial = 0;
        player.afterFrame = [&] {
            const auto& boxes = offscreen.composer().damage();
            *partial += !boxes.empty() && !(boxes.size() == 1 && boxes[0] == whole);
        };
    }
    StartCountingAllocations();
    for (int i = 0; i < frames; ++i) player.runFrame(kFrame);
    return StopCountingAllocations();
}

TEST(QuietFrame, TitleWhileItsButtonPulsesAllocatesNothing) {
    // Between the pulse timer's runs (every 2.0 s from the start).
    EXPECT_EQ(allocationsAfter(&HelloWorld::scene, 2.6f, 60), 0);
    // The counter does see the frame that starts a new pulse.
    EXPECT_GT(allocationsAfter(&HelloWorld::scene, 1.9f, 12), 0);
}

TEST(QuietFrame, HiddenObjectSceneBetweenClockTicksAllocatesNothing) {
    // Past the thumbnails' bounce, between two ticks of the clock, while the
    // scene picture cycles its frames.
    EXPECT_EQ(allocationsAfter(&levelScene1WithBella, 1.55f, 24), 0);
}

}  // namespace

// Drawn by the software renderer: pictures went up when their screens were
// built, so a quiet frame of these screens allocates nothing either.
TEST(QuietFrame, DrawnFramesOfTheTitleMapAndPuzzleAllocateNothing) {
    EXPECT_EQ(allocationsAfter(&HelloWorld::scene, 2.6f, 30, true), 0);
    EXPECT_EQ(allocationsAfter(&LevelScene::scene, 1.5f, 30, true), 0);
    EXPECT_EQ(allocationsAfter(&Puzzle1::scene, 1.0f, 30, true), 0);
}

// The title's play button pulsing: each frame composes the part of the
// window it covers, and allocates nothing.
TEST(QuietFrame, DrawnPartialFramesOfThePulsingTitleAllocateNothing) {
    int partial = 0;
    EXPECT_EQ(allocationsAfter(&HelloWorld::scene, 2.1f, 30, true, {}, &partial), 0);
    EXPECT_EQ(partial, 30);
}

// The busy scene: five finds sparkling on their thumbnails, a hint, the pause
// popup over it all (the director paused, the sparkles frozen mid-flight).
TEST(QuietFrame, DrawnBusySceneUnderThePausePopupAllocatesNothing) {
    const std::string script =
        "tap-node L1_objects_1.png\ntap-node L1_objects_2.png\ntap-node L1_objects_3.png\n"
        "tap-node L1_objects_4.png\ntap-node L1_objects_5.png\ntap-node female-hint.png\n"
        "wait 0.5\ntap-node Pause.png\nwait 0.5\n";
    EXPECT_EQ(allocationsAfter(&levelScene1WithBella, 1.5f, 30, true, script), 0);
}
