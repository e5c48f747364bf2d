// Pictures held as level 1 is played through, drawn at 1280 x 720 with the
// window's picture decoder: after each screen switch and at the most, and
// the peak resident memory of a process that plays it.
#include <benchmark/benchmark.h>
#include <engine/Director.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchScreens.h"
#include "ScreenRun.h"

extern char** environ;

namespace {

// Set in the environment of the fresh process that plays a level once.
constexpr const char* kPlayOnce = "CLUELINE_BENCH_PLAY_ONCE";

std::string readScript(const std::string& file) {
    std::ifstream in(std::string(CLUELINE_BENCH_SCRIPTS) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

BenchScreen wholeLevel(const std::string& file) {
    const std::string script = readScript(file);
    return {"whole level", nullptr, [script](int, int) { return script; }};
}

void BM_PicturesHeldThroughLevel1(benchmark::State& state) {
    const BenchScreen level = wholeLevel("level1.txt");
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        const eng::Scene* shown = nullptr;
        int switches = 0;
        size_t peak = 0, peakBytes = 0;
        ScreenRun run(level, 1280, 720, Drawing::Offscreen, [&] {
            eng::TextureCache& cache = director.textureCache();
            peak = std::max(peak, cache.count());
            peakBytes = std::max(peakBytes, cache.bytesHeld());
            const eng::Scene* now = director.getRunningScene();
            if (director.isFading() || now == shown || !now) return;
            shown = now;
            const std::string key = "after_switch_" + std::to_string(++switches);
            state.counters[key] = double(cache.count());
        });
        state.counters["peak_pictures"] = double(peak);
        state.counters["peak_picture_MB"] = double(peakBytes) / 1e6;
        state.counters["pictures_loaded"] = double(director.textureCache().loadsPerformed());
    }
}
BENCHMARK(BM_PicturesHeldThroughLevel1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs this benchmark binary again through time(1) with the given filter:
// the peak resident memory of that fresh process in kB, 0 when unknown.
long peakKbOfFreshRun(const std::string& filter) {
    const std::string timeTool = "/usr/bin/time";
    if (access(timeTool.c_str(), X_OK) != 0) return 0;
    const std::string peakFile = "/tmp/clueline_bench_" + std::to_string(getpid()) + ".peak";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {
        timeTool, "-f", "%M", "-o", peakFile, self, "--benchmark_filter=" + filter};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv(kPlayOnce, "1", 1);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The fresh run's table and context lines would come again in this one's.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    unsetenv(kPlayOnce);
    int status = 0;
    if (started) waitpid(pid, &status, 0);
    long kb = 0;
    if (started && WIFEXITED(status) && WEXITSTATUS(status) == 0) std::ifstream(peakFile) >> kb;
    unlink(peakFile.c_str());
    return kb;
}

// A play-through drawn in a process of its own, against the same process
// that plays nothing: level 1, and the whole game (goal: at most 1.5 times
// level 1's).
void peakMemoryDrawn(benchmark::State& state, const std::string& once) {
    long playedKb = 0, idleKb = 0;
    for (auto _ : state) {
        playedKb = peakKbOfFreshRun("^" + once);
        idleKb = peakKbOfFreshRun("^PlayNothingOnce/");
    }
    if (playedKb == 0) {
        state.SkipWithError("no time(1) to measure with");
        return;
    }
    state.counters["peak_rss_MB"] = double(playedKb) / 1024;
    state.counters["idle_rss_MB"] = double(idleKb) / 1024;
}
void BM_PeakMemoryOfLevel1Drawn(benchmark::State& state) {
    peakMemoryDrawn(state, "PlayLevel1DrawnOnce/");
}
BENCHMARK(BM_PeakMemoryOfLevel1Drawn)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_PeakMemoryOfWholeGameDrawn(benchmark::State& state) {
    peakMemoryDrawn(state, "PlayWholeGameDrawnOnce/");
}
BENCHMARK(BM_PeakMemoryOfWholeGameDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool playOnceRegistered = [] {
    if (!getenv(kPlayOnce)) return false;
    for (const auto& [name, script] : {std::pair{"PlayLevel1DrawnOnce", "level1.txt"},
                                       std::pair{"PlayWholeGameDrawnOnce", "whole_game.txt"}}) {
        const BenchScreen level = wholeLevel(script);
        benchmark::RegisterBenchmark(name, [level](benchmark::State& state) {
            for (auto _ : state) ScreenRun run(level, 1280, 720, Drawing::Offscreen);
        })->Iterations(1);
    }
    // The idle run's own benchmark: a filter that matched none made
    // Google Benchmark complain on stderr at every measurement.
    benchmark::RegisterBenchmark("PlayNothingOnce", [](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
    })->Iterations(1);
    return true;
}();

}  // namespace
