// A scripted scenario from tests/scenarios played by the headless runner and
// by the desktop window: both hosts play the same library, so what the game
// did (screens, sounds, stored keys) agrees line for line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TraceView.h"

namespace fs = std::filesystem;

namespace {

const std::string kScenario = std::string(CLUELINE_SCENARIOS) + "/level1_first_finds.txt";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game's own events; dumps, log lines and errors depend on the backend
// (text metrics, sound device).
std::vector<std::string> gameEvents(const std::vector<std::string>& trace) {
    static const char* const kinds[] = {"screen", "left",  "effect", "effects",
                                        "music",  "store", "advert", "director"};
    std::vector<std::string> out;
    const TraceView view(trace);
    for (const TraceEvent& e : view.events())
        for (const char* k : kinds)
            if (e.ev == k) out.push_back(e.raw);
    return out;
}

bool onPath(const char* program) {
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

RunResult playHeadless() {
    RunOptions options;
    options.store = TempStorePath();
    return runScript(options, readFile(kScenario));
}

TEST(SharedScenario, HeadlessRunReachesTheSceneFindsAndLeavesByTheBackKey) {
    const RunResult run = playHeadless();
    ASSERT_EQ(run.exitStatus, 0);
    const TraceView view(run);
    EXPECT_FALSE(view.first("error")) << view.first("error")->raw;
    EXPECT_EQ(view.screens(), (std::vector<std::string>{"HelloWorld", "LevelScene", "SelectOfficer",
                                                        "LevelScene1", "LevelScene"}));
    EXPECT_EQ(view.all("effect", "file", "Correct_tap.wav").size(), 3u);
    EXPECT_TRUE(view.first("director", "op", "pause"));
    EXPECT_TRUE(view.first("director", "op", "resume"));
    EXPECT_EQ(view.last("screen")->str("via"), "now");
}

TEST(SharedScenario, TheWindowPlaysItAsTheHeadlessRunnerDoes) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    if (!display && !onPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
    const fs::path dir =
        fs::temp_directory_path() / ("clueline-shared-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
                                (display ? "" : "xvfb-run -a ") + CLUELINE_EXE + " --script \"" +
                                kScenario + "\" --store " + (dir / "store.txt").string() +
                                " --trace " + trace.string() + " 2>" + (dir / "log.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(trace);
    std::vector<std::string> windowTrace;
    for (std::string line; std::getline(in, line);) windowTrace.push_back(line);

    EXPECT_EQ(gameEvents(windowTrace), gameEvents(playHeadless().trace));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
