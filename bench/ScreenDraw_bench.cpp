// The real screens played in a real window as on a machine without a
// graphics card, at 1280 x 720 and 2560 x 1600: each frame whole (update,
// draw, present, unpaced) against the 16.7 ms of a 60 Hz display, beside a
// plain copy of one frame measured in the same run. Needs a display of at
// least 2560 x 1600 x 24, e.g. xvfb-run -s "-screen 0 2560x1600x24".
// Also: the allocations of a steady frame, drawn and headless.
#include <benchmark/benchmark.h>
#include <engine/Director.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchScreens.h"
#include "ScreenRun.h"
#include "support/counting/AllocationCounter.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kSizes[][2] = {{1280, 720}, {2560, 1600}};
constexpr int kCountedFrames = 60;
// Frames timed per screen: four game seconds, so that timers and the scene
// picture's animation turn within them.
constexpr int kTimedFrames = 240;
constexpr int kWholeFrames = 30;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A plain copy of one frame of 32-bit pixels: the floor any drawing pays.
double frameCopyMs(int w, int h) {
    std::vector<uint32_t> from(size_t(w) * size_t(h), 0x00336699u), to(from.size());
    constexpr int kCopies = 40;
    std::vector<double> each;
    for (int i = 0; i < kCopies; ++i) {
        from[size_t(i)] = uint32_t(i);
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        each.push_back(msSince(start));
    }
    std::nth_element(each.begin(), each.begin() + kCopies / 2, each.end());
    return each[kCopies / 2];
}

// The largest as a fraction of the budget, -1 for none.
double worstOfBudget(const std::vector<double>& v) {
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end()) / kBudgetMs;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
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

void windowFrames(benchmark::State& state, const BenchScreen& screen, int w, int h) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 2560x1600x24\"");
        return;
    }
    CountSdlAllocations();
    ScreenRun run(screen, w, h, Drawing::Window);
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    eng::SdlWindow& window = run.window();
    const double copyMs = frameCopyMs(w, h);
    // The window's first showing sends it whole, once.
    window.show();
    eng::TextureCache& pictures = eng::Director::instance().textureCache();
    // Steady frames load no picture; those that do (a jail step adding its
    // pictures) are counted apart.
    std::vector<double> frames, still, loading;
    for (auto _ : state) {
        const size_t loads = pictures.loadsPerformed();
        const auto start = std::chrono::steady_clock::now();
        run.frame();
        window.show();
        const double ms = msSince(start);
        (pictures.loadsPerformed() == loads ? frames : loading).push_back(ms);
        if (window.composer() && window.composer()->damage().empty()) still.push_back(ms);
    }
    // Frames drawn whole, as when the scene picture's animation turns.
    std::vector<double> whole;
    for (int i = 0; window.composer() && i < kWholeFrames; ++i) {
        window.composer()->redrawAll();
        const auto start = std::chrono::steady_clock::now();
        run.frame();
        window.show();
        whole.push_back(msSince(start));
    }
    const double frameMs = median(frames);
    state.counters["whole_of_budget"] = whole.empty() ? -1 : median(whole) / kBudgetMs;
    state.counters["whole_max_of_budget"] = worstOfBudget(whole);
    state.counters["of_budget"] = frameMs / kBudgetMs;
    state.counters["max_of_budget"] = worstOfBudget(frames);
    state.counters["loading_frames"] = double(loading.size());
    state.counters["loading_max_of_budget"] = worstOfBudget(loading);
    state.counters["still_of_budget"] = still.empty() ? -1 : median(still) / kBudgetMs;
    state.counters["still_frames"] = double(still.size());
    state.counters["x_copy"] = frameMs / copyMs;
    state.counters["copy_ms"] = copyMs;
    state.counters["nodes"] = double(run.nodesOnStage());
    eng::Director& director = eng::Director::instance();
    state.counters["pictures"] = double(director.textureCache().count());
    state.counters["picture_MB"] = double(director.textureCache().bytesHeld()) / 1e6;
    state.counters["allocs_drawn"] = double(steadyFrameAllocations(run));
}

void headlessFrames(benchmark::State& state, const BenchScreen& screen) {
    ScreenRun run(screen, 1024, 768, Drawing::None);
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
            const std::string name = std::string("Window/") + screen.name + "/" +
                                     std::to_string(size[0]) + "x" + std::to_string(size[1]);
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&screen, w = size[0], h = size[1]](benchmark::State& s) {
                                             windowFrames(s, screen, w, h);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kTimedFrames)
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
