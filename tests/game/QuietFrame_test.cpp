// On the real screens, a frame in which no timer fires and nothing is created
// allocates no memory: the scene picture's animation, the pan-and-zoom
// layer's per-frame update and the pulses run on what set-up made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "levels/level1/Level1.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "support/TraceView.h"

// Counts heap allocations while g_counting is set. The replacement operators
// pair malloc with free themselves, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60;

eng::Scene* levelScene1WithBella() {
    Officer = OFFICER_BELLA;
    return LevelScene1::scene();
}

// Plays `warmUp` seconds, then counts the allocations of `frames` frames.
long allocationsAfter(eng::Scene* (*start)(), float warmUp, int frames) {
    RunOptions options;
    options.store = TempStorePath();
    Trace trace([](const std::string&) {});
    RunSession session(options, trace);
    ScriptPlayer player(trace, options.width, options.height, options.fps);
    player.start(start);
    for (float t = 0; t < warmUp; t += kFrame) player.runFrame(kFrame);
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < frames; ++i) player.runFrame(kFrame);
    g_counting = false;
    return g_allocations;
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
