// Whole levels played headless, as a separate process of the runner so that
// its start-up (the dynamic loader included) counts: game seconds per wall
// second, and the process's peak resident memory (through time(1)).
#include <benchmark/benchmark.h>
#include <spawn.h>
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

// Runs the command to its end; false when it cannot start or fails.
bool runToEnd(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The peak resident memory of one more run, in kB, through time(1): a child
// spawned from this big process would count this process's memory as its
// own. 0 when there is no time(1).
long peakKbOf(const std::vector<std::string>& args, const std::string& base) {
    const std::string timeTool = "/usr/bin/time", peakFile = base + ".peak";
    if (access(timeTool.c_str(), X_OK) != 0) return 0;
    std::vector<std::string> timed = {timeTool, "-f", "%M", "-o", peakFile};
    timed.insert(timed.end(), args.begin(), args.end());
    long kb = 0;
    if (runToEnd(timed)) std::ifstream(peakFile) >> kb;
    unlink(peakFile.c_str());
    return kb;
}

void playLevels(benchmark::State& state, const std::string& script) {
    const std::string base = "/tmp/clueline_bench_" + std::to_string(getpid());
    const std::string trace = base + ".jsonl", store = base + ".store";
    const std::vector<std::string> args = {
        CLUELINE_EXE, "--headless", "--script", std::string(CLUELINE_BENCH_SCRIPTS) + "/" + script,
        "--store",    store,        "--trace",  trace};
    double wallS = 0;
    for (auto _ : state) {
        unlink(store.c_str());
        const auto start = std::chrono::steady_clock::now();
        if (!runToEnd(args)) {
            state.SkipWithError("the runner failed");
            return;
        }
        wallS += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double gameS = lastGameTime(trace);
    state.counters["game_s"] = gameS;
    state.counters["x_real_time"] = gameS * double(state.iterations()) / wallS;
    unlink(store.c_str());
    if (const long kb = peakKbOf(args, base)) state.counters["peak_rss_MB"] = double(kb) / 1024;
    unlink(trace.c_str());
    unlink(store.c_str());
}

void BM_HeadlessLevel1(benchmark::State& state) {
    playLevels(state, "level1.txt");
}
BENCHMARK(BM_HeadlessLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessWholeGame(benchmark::State& state) {
    playLevels(state, "whole_game.txt");
}
BENCHMARK(BM_HeadlessWholeGame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
