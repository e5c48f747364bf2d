// A scripted scenario from tests/scenarios played by the headless runner and
// by the desktop window: both hosts play the same library, so what the game
// did (screens, sounds, stored keys) agrees line for line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TraceView.h"
#include "support/WindowRun.h"

namespace {

const std::string kScenario = std::string(CLUELINE_SCENARIOS) + "/level1_first_finds.txt";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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
    if (!WindowHostAvailable()) GTEST_SKIP() << "no display and no xvfb-run";
    RunOptions options;
    options.store = TempStorePath();
    std::vector<std::string> windowTrace;
    ASSERT_TRUE(RunInWindow(options, readFile(kScenario), windowTrace));
    EXPECT_EQ(GameEvents(windowTrace), GameEvents(playHeadless().trace));
}

}  // namespace
