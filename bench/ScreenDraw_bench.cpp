// Drawing the real screens through the software renderer at 1280 x 720 and
// 2560 x 1600, in milliseconds per frame, against the 16.7 ms of a 60 Hz
// display and against a plain copy of one frame measured in the same run.
// Also: the allocations of a steady frame, drawn and headless.
#include <benchmark/benchmark.h>
#include <engine/Director.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "BenchScreens.h"
#include "ScreenRun.h"
#include "support/counting/AllocationCounter.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kSizes[][2] = {{1280, 720}, {2560, 1600}};
constexpr int kCountedFrames = 60;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A plain copy of one frame of 32-bit pixels: the floor any drawing pays.
double frameCopyMs(int w, int h) {
    std::vector<uint32_t> from(size_t(w) * size_t(h), 0x00336699u), to(from.size());
    constexpr int kCopies = 40;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopies; ++i) {
        from[size_t(i)] = uint32_t(i);
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
    }
    return msSince(start) / kCopies;
}

// The median of the allocations made by each of kCountedFrames frames: the
// steady frame's count (frames where a timer fires or something is made sit
// above it).
long steadyFrameAllocations(ScreenRun& run) {
    std::vector<long> perFrame;
    for (int i = 0; i < kCountedFrames; ++i) {
        StartCountingAllocations();
        run.frame();
        perFrame.push_back(StopCountingAllocations());
    }
    std::nth_element(perFrame.begin(), perFrame.begin() + kCountedFrames / 2, perFrame.end());
    return perFrame[kCountedFrames / 2];
}

void drawScreen(benchmark::State& state, const BenchScreen& screen, int w, int h) {
    CountSdlAllocations();
    ScreenRun run(screen, w, h, true);
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    eng::Director& director = eng::Director::instance();
    const double copyMs = frameCopyMs(w, h);
    director.drawScene();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) director.drawScene();
    const double frameMs = msSince(start) / double(state.iterations());
    state.counters["of_budget"] = frameMs / kBudgetMs;
    state.counters["x_copy"] = frameMs / copyMs;
    state.counters["copy_ms"] = copyMs;
    state.counters["draw_calls"] = run.offscreen().renderer().drawCalls();
    state.counters["nodes"] = double(run.nodesOnStage());
    state.counters["pictures"] = double(director.textureCache().count());
    state.counters["picture_MB"] = double(director.textureCache().bytesHeld()) / 1e6;
    state.counters["allocs_drawn"] = double(steadyFrameAllocations(run));
}

void headlessFrames(benchmark::State& state, const BenchScreen& screen) {
    ScreenRun run(screen, 1024, 768, false);
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    for (auto _ : state) run.frame();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["nodes"] = double(run.nodesOnStage());
    state.counters["allocs_headless"] = double(steadyFrameAllocations(run));
}

const bool registered = [] {
    for (const BenchScreen& screen : BenchScreens()) {
        for (const auto& size : kSizes) {
            const std::string name = std::string("Draw/") + screen.name + "/" +
                                     std::to_string(size[0]) + "x" + std::to_string(size[1]);
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&screen, w = size[0], h = size[1]](benchmark::State& s) {
                                             drawScreen(s, screen, w, h);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark((std::string("Headless/") + screen.name).c_str(),
                                     [&screen](benchmark::State& s) { headlessFrames(s, screen); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
