// Whole levels played headless, as a separate process of the runner so that
// its start-up (the dynamic loader included) counts: game seconds per wall
// second, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The game time of the trace's last line ("t").
double lastGameTime(const std::string& trace) {
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    const size_t at = last.find("\"t\":");
    return at == std::string::npos ? 0 : std::stod(last.substr(at + 4));
}

void playLevels(benchmark::State& state, const std::string& script) {
    const std::string base = "/tmp/clueline_bench_" + std::to_string(getpid());
    const std::string trace = base + ".jsonl", store = base + ".store";
    std::vector<std::string> args = {
        CLUELINE_EXE, "--headless", "--script", std::string(CLUELINE_BENCH_SCRIPTS) + "/" + script,
        "--store",    store,        "--trace",  trace};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double wallS = 0;
    long peakKb = 0;
    for (auto _ : state) {
        unlink(store.c_str());
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the runner");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        wallS += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peakKb = std::max(peakKb, long(usage.ru_maxrss));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the runner failed");
            return;
        }
    }
    const double gameS = lastGameTime(trace);
    state.counters["game_s"] = gameS;
    state.counters["x_real_time"] = gameS * double(state.iterations()) / wallS;
    state.counters["peak_rss_MB"] = double(peakKb) / 1024;
    unlink(trace.c_str());
    unlink(store.c_str());
}

void BM_HeadlessLevel1(benchmark::State& state) {
    playLevels(state, "level1.txt");
}
BENCHMARK(BM_HeadlessLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
