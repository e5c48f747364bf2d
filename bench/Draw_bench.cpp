// Drawing a hidden-object-sized screen with the software renderer: a
// full-window picture, 60 sprites, 8 labels and two particle systems, in
// milliseconds per frame against the 16.7 ms of a 60 Hz display.
#include <benchmark/benchmark.h>
#include <engine/Engine.h>
#include <headless/HeadlessAudio.h>
#include <sdl/SdlFonts.h>
#include <sdl/SdlImageLoader.h>
#include <sdl/SdlOffscreen.h>
#include <sdl/SdlTextMeasurer.h>

#include <string>

#include "Runner.h"

namespace {

constexpr int kSprites = 60;
constexpr int kLabels = 8;
constexpr double kBudgetMs = 1000.0 / 60;

// Index 17 gives scene 2 and n 3, so L1_02_object_03.png. The 60 sprites ask for 60 different
// files, so none of them share a picture.
std::string objectPicture(int i) {
    // The pack's level 1 scene objects: L1_0S_object_NN.png, S 1..4, NN 1..15.
    const int scene = 1 + (i / 15) % 4, n = 1 + i % 15;
    return "L1_0" + std::to_string(scene) + "_object_" + (n < 10 ? "0" : "") + std::to_string(n) +
           ".png";
}

eng::Scene* buildScreen(eng::Size win) {
    eng::Scene* scene = eng::Scene::create("DrawBench");
    eng::Sprite* picture = eng::Sprite::create("Level_1_1.png");
    picture->setPosition(win.width / 2, win.height / 2);
    // Width and height scale separately, so the picture fills the window at any aspect ratio.
    picture->setScale(win.width / picture->getContentSize().width,
                      win.height / picture->getContentSize().height);
    scene->addChild(picture, -1);
    for (int i = 0; i < kSprites; ++i) {
        eng::Sprite* s = eng::Sprite::create(objectPicture(i));
        // Ten columns and six rows; dividing by 11 and 7 leaves a margin. Sprite 59 sits at 10/11
        // of the width and 6/7 of the height.
        s->setPosition(win.width * float(i % 10 + 1) / 11, win.height * float(i / 10 + 1) / 7);
        s->setScale(win.width / 1024);
        scene->addChild(s);
    }
    for (int i = 0; i < kLabels; ++i) {
        eng::Label* l = eng::Label::create("Find the object " + std::to_string(i), "Arial", 28);
        l->setPosition(win.width * float(i % 4 + 1) / 5, win.height * (i < 4 ? 0.08f : 0.92f));
        scene->addChild(l);
    }
    for (const char* file : {"ClueFind.plist", "hideen_obj_hint_partical.plist"}) {
        eng::ParticleSystem* p = eng::ParticleSystem::create(file);
        // Endless, so the emitters do not run out during the warm-up steps.
        p->setDuration(-1);
        p->setPosition(win.width * (file[0] == 'C' ? 0.3f : 0.7f), win.height / 2);
        scene->addChild(p, 5);
    }
    return scene;
}

void BM_DrawHiddenObjectScreen(benchmark::State& state) {
    const eng::Size win(float(state.range(0)), float(state.range(1)));
    eng::SdlFonts fonts;
    eng::SdlImageLoader images;
    eng::SdlTextMeasurer text(fonts);
    eng::HeadlessAudio audio;
    eng::SdlOffscreen offscreen;
    std::string error;
    // Opened before the shared platform is touched, so a failure can return with nothing to undo.
    if (!offscreen.open(int(win.width), int(win.height), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Director& director = eng::Director::instance();
    director.purge();
    eng::Platform& p = eng::Platform::current();
    // The loaders must be in place before buildScreen runs, which creates sprites and labels and
    // asks the picture for its size.
    p.images = &images;
    p.text = &text;
    p.audio = &audio;
    p.assetRoot = CLUELINE_DEFAULT_ASSETS;
    director.setFrameSize(win);
    director.runWithScene(buildScreen(win));
    // Fill the emitters and upload every texture before timing.
    for (int i = 0; i < 60; ++i) director.mainLoop(1.0f / 60);
    // Attached after the warm-up steps, so those advance the scene without this renderer; the
    // untimed drawScene that follows takes the first-draw costs.
    p.renderer = &offscreen.renderer();
    director.drawScene();
    // Draws without advancing time, so the iterations repeat the same particles and positions.
    for (auto _ : state) director.drawScene();
    state.counters["geometry_calls"] = offscreen.renderer().geometryCalls();
    state.counters["budget_ms"] = kBudgetMs;
    // The platform points at locals of this function, so these pointers are cleared before it
    // returns. The purge comes while the loaders are still set.
    p.renderer = nullptr;
    director.purge();
    p.images = nullptr;
    p.text = nullptr;
    p.audio = nullptr;
}

BENCHMARK(BM_DrawHiddenObjectScreen)
    ->Args({1280, 720})
    ->Args({2560, 1600})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
