// The closing scenes on the road: building each with a warm texture cache
// (milliseconds, and pictures decoded: none), and the scanner of the
// laboratory scan, whose frames decode on its first pass only.
#include <benchmark/benchmark.h>
#include <engine/Engine.h>
#include <unistd.h>

#include <string>

#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "levels/Road.h"

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr float SCAN_PASS = 31 * 0.3f;  // seconds: the scanner's frames, once

// One headless run on a screen, played for `seconds`.
struct ScreenRun {
    RunOptions options;
    Trace trace{[](const std::string&) {}};
    RunSession* session = nullptr;
    ScriptPlayer* player = nullptr;

    ScreenRun(SceneFactory screen, float seconds) {
        options.store = "/tmp/clueline_bench_" + std::to_string(getpid()) + ".store";
        session = new RunSession(options, trace);
        player = new ScriptPlayer(trace, options.width, options.height, options.fps);
        player->start(screen);
        play(seconds);
    }
    ~ScreenRun() {
        delete player;
        delete session;
        unlink(options.store.c_str());
    }
    void play(float seconds) {
        for (float t = 0; t < seconds; t += FRAME) player->runFrame(FRAME);
    }
};

size_t picturesDecoded() {
    return eng::Director::instance().textureCache().loadsPerformed();
}

void BuildWarm(benchmark::State& state, SceneFactory closing) {
    ScreenRun run(closing, SCAN_PASS + 0.2f);  // every picture it shows is cached
    const size_t before = picturesDecoded();
    for (auto _ : state) {
        eng::Scene* scene = closing();
        benchmark::DoNotOptimize(scene);
        eng::AutoreleasePool::instance().drain();
    }
    state.counters["pictures_decoded"] = double(picturesDecoded() - before);
}

void ScannerSecondPass(benchmark::State& state) {
    const SceneFactory puzzle2 = RoadOfLevel(2)->closing.scene;
    for (auto _ : state) {
        ScreenRun run(puzzle2, 0.1f);
        const size_t start = picturesDecoded();
        run.play(SCAN_PASS);
        const size_t firstPass = picturesDecoded() - start;
        run.play(SCAN_PASS);
        state.counters["first_pass_decoded"] = double(firstPass);
        state.counters["second_pass_decoded"] = double(picturesDecoded() - start - firstPass);
    }
}
BENCHMARK(ScannerSecondPass)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const LevelRoad& level : Road()) {
        if (!level.closing.scene) continue;
        benchmark::RegisterBenchmark((std::string("BuildWarm/") + level.closing.name).c_str(),
                                     BuildWarm, level.closing.scene)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
