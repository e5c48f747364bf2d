// Levels 4 and 5 as a player meets them: the finish sound of their first
// scenes, level 5's fourth scene that has no clue, and each level from the
// partner choice to the level map with the next level open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ShellScenario.h"
#include "levels/level4/Level4.h"
#include "levels/level5/Level5.h"
#include "shell/GameState.h"
#include "support/TraceView.h"

namespace {

struct Point {
    double x, y;
};

constexpr double FRAME = 1.0 / 60;
constexpr double ON_FRAME = FRAME / 2;
constexpr double POS_EPS = 0.01;
constexpr Point CLOCK_AT = {873.545288, 75.470551};  // 1024 x 768
constexpr double STAR_DELAYS[] = {0.1, 0.5, 0.9};    // from the inventory's OK

std::string view(Point p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f %.4f", p.x, 768 - p.y);
    return buf;
}

std::string tapNode(const std::string& picture) {
    return "tap-node \"" + picture + "\"\n";
}

// Objects from..to of a scene; between two finds a pause of `gap` seconds.
std::string findObjects(const SceneContent& row, int from, int to, double gap = 0) {
    std::string s;
    for (int n = from; n <= to; ++n) {
        s += tapNode(row.objectPictures[n - 1]);
        if (gap > 0 && n < to) s += "wait " + std::to_string(gap) + "\n";
    }
    return s;
}

// The search to the level-complete popup's stars; the next button is left.
std::string toLevelComplete(const SceneContent& row) {
    std::string s = findObjects(row, 1, 5) + "wait 2.6\n" + findObjects(row, 6, 10);
    s += row.hasClue ? "wait 0.2\n" + tapNode(row.cluePicture) + "frame\n" : "wait 4\n";
    return s + "tap-node level1_invetory_ok.png\nwait 1.5\n";
}

std::string playScene(const SceneContent& row) {
    return toLevelComplete(row) + "tap-node level_next.png\nwait 1.2\n";
}

RunResult runScene(SceneFactory scene, const std::string& script, int music = 1) {
    RunOptions o;
    o.store = TempStorePath();
    o.startScene = [scene, music] {
        Officer = OFFICER_BELLA;
        MUSIC = music;
        return scene();
    };
    return runScript(o, script);
}

std::vector<double> effectTimes(const TraceView& tv, const std::string& file) {
    std::vector<double> out;
    for (const auto& e : tv.all("effect", "file", file)) out.push_back(e.t);
    return out;
}

std::string clockIn(const TraceEvent& dump) {
    for (const auto& n : TraceView(std::vector<std::string>{dump.raw}).lastTree())
        if (!n.text.empty() && std::abs(n.x - CLOCK_AT.x) < POS_EPS &&
            std::abs(n.y - CLOCK_AT.y) < POS_EPS)
            return n.text;
    return {};
}

size_t countIn(const TraceEvent& dump, const std::string& picture) {
    return TraceView(std::vector<std::string>{dump.raw}).nodesWithPicture(picture).size();
}

}  // namespace

// "Level_Finish.mp3": in LevelScene4 and LevelScene5 once as the
// level-complete popup is built (with the advertisement request, before any
// star) and once per star; in the six other scenes once per star only.
TEST(Levels4And5, FinishSoundOfTheFirstScenesBeforeTheStars) {
    struct Case {
        const char* name;
        SceneFactory scene;
        const SceneContent* row;
        bool finishesItself;
    };
    const Case cases[] = {
        {"LevelScene4", LevelScene4::scene, &LevelScene4Content, true},
        {"LevelScene4_2", LevelScene4_2::scene, &LevelScene4_2Content, false},
        {"LevelScene4_3", LevelScene4_3::scene, &LevelScene4_3Content, false},
        {"LevelScene4_4", LevelScene4_4::scene, &LevelScene4_4Content, false},
        {"LevelScene5", LevelScene5::scene, &LevelScene5Content, true},
        {"LevelScene5_2", LevelScene5_2::scene, &LevelScene5_2Content, false},
        {"LevelScene5_3", LevelScene5_3::scene, &LevelScene5_3Content, false},
        {"LevelScene5_4", LevelScene5_4::scene, &LevelScene5_4Content, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TraceView tv(runScene(c.scene, toLevelComplete(*c.row) + "dump\n"));
        const auto advert = tv.first("advert");
        ASSERT_TRUE(advert);
        EXPECT_EQ(tv.nodesWithPicture("star.png").size(), 3u);
        const auto finish = effectTimes(tv, "Level_Finish.mp3");
        ASSERT_EQ(finish.size(), c.finishesItself ? 4u : 3u);
        size_t star = 0;
        if (c.finishesItself) {
            EXPECT_NEAR(finish[0], advert->t, 1e-9);
            star = 1;
        }
        for (double delay : STAR_DELAYS) EXPECT_NEAR(finish[star++] - advert->t, delay, 2 * FRAME);
    }
}

TEST(Levels4And5, NoFinishSoundWithTheSoundOff) {
    struct Case {
        SceneFactory scene;
        const SceneContent* row;
    };
    for (const Case& c : {Case{LevelScene4::scene, &LevelScene4Content},
                          Case{LevelScene5::scene, &LevelScene5Content}}) {
        const TraceView tv(runScene(c.scene, toLevelComplete(*c.row) + "dump\n", 0));
        ASSERT_TRUE(tv.first("advert"));
        EXPECT_EQ(tv.nodesWithPicture("star.png").size(), 3u);
        EXPECT_TRUE(tv.all("effect").empty());
    }
}

// LevelScene5_4 has no clue: finds six to nine open nothing, however slowly
// they come; the tenth opens the inventory at the next frame with three
// ticks, and the clock stands from there.
TEST(Levels4And5, LevelScene5_4OpensItsInventoryTheFrameAfterTheTenthFind) {
    const SceneContent& row = LevelScene5_4Content;
    const TraceView tv(runScene(LevelScene5_4::scene,
                                findObjects(row, 1, 5) + "wait 2.6\n" + findObjects(row, 6, 9, 10) +
                                    "wait 10\ndump\n" + findObjects(row, 10, 10) +
                                    "dump\nframe\ndump\nwait 3\ndump\n"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 4u);
    const auto finds = effectTimes(tv, "Correct_tap.wav");
    ASSERT_EQ(finds.size(), 10u);
    // Nine found, ten seconds on: no popup.
    EXPECT_EQ(countIn(dumps[0], "L5_inventory_frame.png"), 0u);
    EXPECT_EQ(countIn(dumps[1], "L5_inventory_frame.png"), 0u);  // the tenth find's frame

    const auto popup = effectTimes(tv, "PopUp.mp3");
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_NEAR(popup[0] - finds[9], FRAME, ON_FRAME);
    EXPECT_EQ(countIn(dumps[2], "L5_inventory_frame.png"), 4u);
    EXPECT_EQ(countIn(dumps[2], "RightSign.png"), 3u);
    const auto pause = tv.first("director", "op", "pause");
    ASSERT_TRUE(pause);
    EXPECT_NEAR(pause->t, popup[0], 1e-9);
    EXPECT_EQ(clockIn(dumps[3]), clockIn(dumps[2]));
    EXPECT_FALSE(clockIn(dumps[2]).empty());
    for (const TraceEvent& d : dumps) EXPECT_EQ(countIn(d, "ClueFind.plist"), 0u);
}

namespace {

// A level from the level map's button through the partner choice and its
// four scenes to its closing scene; the store holds the level's marker.
std::string toClosingScene(int level, const std::vector<const SceneContent*>& rows) {
    std::string s = "wait 2.5\ntap-node play.png\nwait 1.5\ntap-node Level-" +
                    std::to_string(level) +
                    ".png\nwait 1.5\ntap-node max_01.png\ntap-node ok.png\nwait 1.2\n";
    for (const SceneContent* row : rows) s += playScene(*row);
    return s;
}

// The map's button of a level at full opacity, its lock scaled away.
void expectOpen(const TraceView& tv, int level) {
    const auto button = tv.nodesWithPicture("Level-" + std::to_string(level) + ".png");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].opacity, 255) << level;
    for (const auto& lock : tv.nodesWithPicture("Lock.png"))
        if (lock.parent == button[0].id) {
            EXPECT_EQ(lock.sx, 0) << level;
        }
}

constexpr Point RIGHT_BUTTON = {666.832153, 297.099426};
constexpr Point LEFT_BUTTON = {328.309052, 297.099426};

}  // namespace

TEST(Levels4And5, Level4FromThePartnerChoiceToTheMapWithLevel5Open) {
    std::string script = toClosingScene(4, {&LevelScene4Content, &LevelScene4_2Content,
                                            &LevelScene4_3Content, &LevelScene4_4Content});
    for (const PuzzlePiece& p : Puzzle4Content.pieces)
        script += "drag " + view({p.pieceStart.x, p.pieceStart.y}) + " " +
                  view({p.targetPosition.x, p.targetPosition.y}) + " 1\n";
    script += "wait 2.5\ntap " + view(RIGHT_BUTTON) + "\nwait 6\ndump\n";

    const TraceView tv(shell_test::play(script, {{"L4", 1004}}));
    EXPECT_TRUE(tv.all("error").empty());
    const std::vector<std::string> road = {"HelloWorld",    "LevelScene",    "SelectOfficer",
                                           "LevelScene4",   "LevelScene4_2", "LevelScene4_3",
                                           "LevelScene4_4", "Puzzle4",       "LevelScene"};
    EXPECT_EQ(tv.screens(), road);
    const auto stored = tv.all("store", "key", "L5");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(int(stored[0].num("value")), 1005);
    expectOpen(tv, 5);
}

TEST(Levels4And5, Level5FromThePartnerChoiceToTheMapWithLevel6Open) {
    std::string script = toClosingScene(5, {&LevelScene5Content, &LevelScene5_2Content,
                                            &LevelScene5_3Content, &LevelScene5_4Content});
    // The clue's top right corner lies under four shirts: drag each aside,
    // then tap the corner.
    const Point corner = {538.913208 + 48, 380.919556 + 48};
    for (const Point aside : {Point{120, 650}, Point{900, 650}, Point{900, 120}, Point{120, 120}})
        script += "drag " + view(corner) + " " + view(aside) + " 2\n";
    script += "tap " + view(corner) + "\nwait 2.1\ntap " + view(LEFT_BUTTON) + "\nwait 6\ndump\n";

    const TraceView tv(shell_test::play(script, {{"L5", 1005}}));
    EXPECT_TRUE(tv.all("error").empty());
    const std::vector<std::string> road = {"HelloWorld",    "LevelScene",    "SelectOfficer",
                                           "LevelScene5",   "LevelScene5_2", "LevelScene5_3",
                                           "LevelScene5_4", "Puzzle5",       "LevelScene"};
    EXPECT_EQ(tv.screens(), road);
    const auto stored = tv.all("store", "key", "L6");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(int(stored[0].num("value")), 1006);
    expectOpen(tv, 6);
}
