// The whole game as a player plays it: from a fresh settings file through
// the six levels and the closing screen back to the title, headless; and
// level 6's part of it in the window host, which gives the same game events.
#include <gtest/gtest.h>

#include <fstream>

#include "GamePlayer.h"
#include "support/WindowRun.h"

namespace {

// Every screen of the game in the order a player meets them, from the title
// on: each level passes the partner choice, its four scenes and its closing
// scene; the first five come back to the level map, the last goes on to the
// closing screen and the title.
std::vector<std::string> roadOfLevel(int n) {
    const std::string l = std::to_string(n);
    return {"SelectOfficer",
            "LevelScene" + l,
            "LevelScene" + l + "_2",
            "LevelScene" + l + "_3",
            "LevelScene" + l + "_4",
            "Puzzle" + l,
            n < 6 ? "LevelScene" : "GameOver"};
}

// On the level map: the level's button lit and its lock gone.
void expectOpenOnTheMap(const std::vector<TraceView::DumpNode>& tree, int level) {
    SCOPED_TRACE("level " + std::to_string(level) + " on the map");
    const std::string picture = "Level-" + std::to_string(level) + ".png";
    const TraceView::DumpNode* button = nullptr;
    for (const auto& n : tree)
        if (n.picture == picture) button = &n;
    ASSERT_TRUE(button);
    EXPECT_EQ(button->opacity, 255);
    int locks = 0;
    for (const auto& n : tree) {
        if (n.parent != button->id || n.picture != "Lock.png") continue;
        ++locks;
        EXPECT_EQ(n.sx, 0);
    }
    EXPECT_EQ(locks, 1);
}

void expectNoErrors(const TraceView& tv) {
    for (const TraceEvent& e : tv.all("error")) ADD_FAILURE() << e.raw;
}

}  // namespace

TEST(WholeGame, PlaysFromAFreshSettingsFileThroughAllSixLevelsToTheTitle) {
    RunOptions options;
    options.store = TempStorePath();
    LiveRun run(options);
    GamePlayer player(run);
    player.toLevelMap();
    std::vector<std::string> road = {"HelloWorld", "LevelScene"};
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        player.playLevel(level);
        const auto more = roadOfLevel(level);
        road.insert(road.end(), more.begin(), more.end());
        ASSERT_EQ(run.view().screens(), road);
        if (level < 6) expectOpenOnTheMap(run.tree(), level + 1);
    }
    player.leaveClosingScreen();
    road.push_back("HelloWorld");

    const TraceView tv = run.view();
    EXPECT_EQ(tv.screens(), road);
    expectNoErrors(tv);
    // The right arrests of levels 1 to 5 store "L2" to "L6", once each, and
    // nothing else is stored (no hint was used).
    const auto stored = tv.all("store");
    ASSERT_EQ(stored.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(stored[i].str("key"), "L" + std::to_string(i + 2));
        EXPECT_EQ(int(stored[i].num("value")), 1002 + int(i));
    }
}

namespace {

// A settings file with every level open.
std::string storeWithAllLevelsOpen(const std::string& path) {
    std::ofstream out(path);
    for (int level = 2; level <= 6; ++level) out << "L" << level << '\t' << 1000 + level << '\n';
    return path;
}

// Level 6's part from the title: level 6 on the map, its four scenes, its
// puzzle and the right arrest, the closing screen and back to the title.
void playLevel6Part(LiveRun& run) {
    GamePlayer player(run);
    player.toLevelMap();
    player.playLevel(6);
    player.leaveClosingScreen();
}

const std::vector<std::string> LEVEL6_PART = {
    "HelloWorld",    "LevelScene",    "SelectOfficer", "LevelScene6", "LevelScene6_2",
    "LevelScene6_3", "LevelScene6_4", "Puzzle6",       "GameOver",    "HelloWorld"};

}  // namespace

TEST(WholeGame, Level6PartFromTheTitleToTheTitle) {
    RunOptions options;
    options.store = storeWithAllLevelsOpen(TempStorePath());
    LiveRun run(options);
    playLevel6Part(run);
    const TraceView tv = run.view();
    EXPECT_EQ(tv.screens(), LEVEL6_PART);
    expectNoErrors(tv);
    EXPECT_TRUE(tv.all("store").empty());
}

// The same part played in the window host gives the same game events. At
// ten frames a second and six times the speed, so the part takes seconds,
// not minutes.
TEST(WholeGame, Level6PartPlaysInTheWindowAsHeadless) {
    if (!WindowHostAvailable()) GTEST_SKIP() << "no display and no xvfb-run";
    RunOptions options;
    options.fps = 10;
    options.speed = 6;
    options.store = storeWithAllLevelsOpen(TempStorePath());
    LiveRun run(options);
    playLevel6Part(run);
    ASSERT_EQ(run.screens(), LEVEL6_PART);

    options.store = storeWithAllLevelsOpen(TempStorePath());
    std::vector<std::string> windowTrace;
    ASSERT_TRUE(RunInWindow(options, run.script(), windowTrace));
    EXPECT_EQ(GameEvents(windowTrace), GameEvents(run.trace()));
}
