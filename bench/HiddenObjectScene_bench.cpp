// The hidden-object scene: building one with a warm texture cache, and the
// headless frame rate while its clock, thumbnails and find particles run.
#include <benchmark/benchmark.h>
#include <engine/Engine.h>
#include <unistd.h>

#include <string>

#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "levels/level1/Level1.h"
#include "shell/GameState.h"

namespace {

constexpr float FRAME = 1.0f / 60;

eng::Scene* startLevelScene1() {
    Officer = OFFICER_BELLA;
    return LevelScene1::scene();
}

// One headless run on LevelScene1, played for `seconds` so every picture of
// the scene (the animation frames too) is in the texture cache.
struct SceneRun {
    RunOptions options;
    Trace trace{[](const std::string&) {}};
    RunSession* session = nullptr;
    ScriptPlayer* player = nullptr;

    explicit SceneRun(float seconds) {
        options.store = "/tmp/clueline_bench_" + std::to_string(getpid()) + ".store";
        session = new RunSession(options, trace);
        player = new ScriptPlayer(trace, options.width, options.height, options.fps);
        player->start(&startLevelScene1);
        for (float t = 0; t < seconds; t += FRAME) player->runFrame(FRAME);
    }
    ~SceneRun() {
        delete player;
        delete session;
        unlink(options.store.c_str());
    }
    HiddenObjectScene* scene() const {
        eng::Scene* running = eng::Director::instance().getRunningScene();
        return static_cast<HiddenObjectScene*>(running->getChildren().front());
    }
};

void BuildSceneWarmCache(benchmark::State& state) {
    SceneRun run(3.1f);  // past one full pass of the five animation frames
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    const size_t loadsBefore = cache.loadsPerformed();
    for (auto _ : state) {
        eng::Scene* scene = LevelScene1::scene();
        benchmark::DoNotOptimize(scene);
        eng::AutoreleasePool::instance().drain();
    }
    state.counters["pictures_decoded"] = double(cache.loadsPerformed() - loadsBefore);
}
BENCHMARK(BuildSceneWarmCache)->Unit(benchmark::kMillisecond);

void HeadlessFramesWhileSearching(benchmark::State& state) {
    SceneRun run(0);
    HiddenObjectScene* scene = run.scene();
    for (int n = 1; n <= 5; ++n) scene->Click_Object(n);  // five find sparkles, five flyers
    for (auto _ : state) run.player->runFrame(FRAME);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["clock_ticks"] = double(SCENE_TIME - scene->timeLeft);
    state.counters["next_five_shown"] = scene->fiveCount == NEXT_FIVE_SHOWN;
}
// Five seconds of game time: the thumbnails bounce in, the clock ticks, the
// next five arrive.
BENCHMARK(HeadlessFramesWhileSearching)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
