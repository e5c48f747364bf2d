// Headless frames per second of a busy screen: 200 sprites, each with a
// forever move and a forever scale, and three endless particle systems;
// once without drawing, once drawing every frame into a 1280 x 720
// offscreen picture.
#include <benchmark/benchmark.h>
#include <engine/Engine.h>
#include <headless/HeadlessPlatform.h>
#include <sdl/SdlOffscreen.h>

#include <string>

#include "Runner.h"

namespace {

constexpr int kSprites = 200;
constexpr float kFrame = 1.0f / 60;
const eng::Size kWindow(1280, 720);

eng::Scene* buildBusyScreen() {
    eng::Scene* scene = eng::Scene::create("EngineBench");
    for (int i = 0; i < kSprites; ++i) {
        eng::Sprite* s = eng::Sprite::create("L1_thumb_" + std::to_string(1 + i % 10) + ".png");
        const eng::Vec2 home(kWindow.width * float(i % 20 + 1) / 21,
                             kWindow.height * float(i / 20 + 1) / 11);
        s->setPosition(home);
        scene->addChild(s);
        s->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveTo::create(0.7f, home + eng::Vec2(40, 0)),
                                   eng::MoveTo::create(0.7f, home)})));
        s->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.5f, 1.0f)})));
    }
    const char* particles[] = {"right.plist", "ClueFind.plist", "hideen_obj_hint_partical.plist"};
    for (int i = 0; i < 3; ++i) {
        eng::ParticleSystem* p = eng::ParticleSystem::create(particles[i]);
        p->setDuration(-1);
        p->setPosition(kWindow.width * float(i + 1) / 4, kWindow.height / 2);
        scene->addChild(p, 5);
    }
    return scene;
}

// Runs the screen for a second first so that emitters are full and every
// texture is loaded (and, when drawing, uploaded) before timing.
void runFrames(benchmark::State& state, eng::Renderer* renderer) {
    eng::HeadlessPlatform headless;
    eng::Platform& p = eng::Platform::current();
    headless.install(p, CLUELINE_DEFAULT_ASSETS);
    eng::Director& director = eng::Director::instance();
    director.purge();
    director.setFrameSize(kWindow);
    director.runWithScene(buildBusyScreen());
    p.renderer = renderer;
    for (int i = 0; i < 60; ++i) director.mainLoop(kFrame);
    for (auto _ : state) director.mainLoop(kFrame);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["actions"] = double(director.actionManager().count());
    p.renderer = nullptr;
    director.purge();
    p = eng::Platform();
}

void BM_HeadlessFrames(benchmark::State& state) {
    runFrames(state, nullptr);
}

void BM_HeadlessFramesDrawn1280x720(benchmark::State& state) {
    eng::SdlOffscreen offscreen;
    std::string error;
    if (!offscreen.open(int(kWindow.width), int(kWindow.height), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    runFrames(state, &offscreen.renderer());
}

BENCHMARK(BM_HeadlessFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HeadlessFramesDrawn1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
