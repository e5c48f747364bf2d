// Levels 4 and 5 as a player meets them: the finish sound of their first
// scenes, their inventories of frames, level 5's fourth scene that has no
// clue, and each level from the title through the partner choice to the level
// map with the next level open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelWalk.h"
#include "game/rows/ExpectedPuzzles.h"
#include "game/rows/ExpectedRows.h"
#include "levels/level4/Level4.h"
#include "levels/level5/Level5.h"
#include "shell/GameState.h"
#include "support/ScreenRun.h"

namespace {

constexpr Point CLOCK_AT = {873.545288, 75.470551};  // 1024 x 768
constexpr double STAR_DELAYS[] = {0.1, 0.5, 0.9};    // from the inventory's OK

// Objects from..to of a scene; between two finds a pause of `gap` seconds.
std::string findObjects(const SceneContent& row, int from, int to, double gap = 0) {
    std::string s;
    for (int n = from; n <= to; ++n) {
        s += tapNode(row.objectPictures[n - 1]);
        if (gap > 0 && n < to) s += "wait " + std::to_string(gap) + "\n";
    }
    return s;
}

// The search to the open inventory popup.
std::string toInventory(const SceneContent& row) {
    std::string s = findObjects(row, 1, 5) + "wait 2.6\n" + findObjects(row, 6, 10);
    return s + (row.hasClue ? "wait 0.2\n" + tapNode(row.cluePicture) + "frame\n" : "wait 4\n");
}

// The search to the level-complete popup's stars.
std::string toLevelComplete(const SceneContent& row) {
    return toInventory(row) + "tap-node level1_invetory_ok.png\nwait 1.5\n";
}

RunResult runScene(SceneFactory scene, const std::string& script, int music = 1, Window w = {}) {
    RunOptions o;
    o.width = w.width;
    o.height = w.height;
    o.store = TempStorePath();
    o.startScene = [scene, music] {
        Officer = OFFICER_BELLA;
        MUSIC = music;
        return scene();
    };
    return runScript(o, script);
}

std::string clockIn(const TraceEvent& dump) {
    for (const auto& n : TraceView(std::vector<std::string>{dump.raw}).lastTree())
        if (!n.text.empty() && std::abs(n.x - CLOCK_AT.x) < POS_EPS &&
            std::abs(n.y - CLOCK_AT.y) < POS_EPS)
            return n.text;
    return {};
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
        const auto finish = EffectTimes(tv, "Level_Finish.mp3");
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

// Levels 4 and 5's inventory, on a window whose factors differ: the level's
// frame picture four times over itself at the window centre, and ticks over
// the first slots, one more in each scene after the first.
TEST(Levels4And5, InventoryShowsTheFrameFourTimesAtTheCentre) {
    struct Case {
        const char* name;
        SceneFactory scene;
        const SceneContent* row;
        const char* frame;
        int ticks;
    };
    const Case cases[] = {
        {"LevelScene4", LevelScene4::scene, &LevelScene4Content, "L4_inventory_frame.png", 0},
        {"LevelScene4_2", LevelScene4_2::scene, &LevelScene4_2Content, "L4_inventory_frame.png", 1},
        {"LevelScene4_3", LevelScene4_3::scene, &LevelScene4_3Content, "L4_inventory_frame.png", 2},
        {"LevelScene4_4", LevelScene4_4::scene, &LevelScene4_4Content, "L4_inventory_frame.png", 3},
        {"LevelScene5", LevelScene5::scene, &LevelScene5Content, "L5_inventory_frame.png", 0},
        {"LevelScene5_2", LevelScene5_2::scene, &LevelScene5_2Content, "L5_inventory_frame.png", 1},
        {"LevelScene5_3", LevelScene5_3::scene, &LevelScene5_3Content, "L5_inventory_frame.png", 2},
        {"LevelScene5_4", LevelScene5_4::scene, &LevelScene5_4Content, "L5_inventory_frame.png", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TraceView tv(runScene(c.scene, toInventory(*c.row) + "dump\n", 1, WIDE));
        const auto frames = tv.nodesWithPicture(c.frame);
        ASSERT_EQ(frames.size(), 4u);
        for (const auto& f : frames) {
            expectAt(f, CENTRE, "inventory frame", WIDE);
            EXPECT_EQ(f.z, 51);
            EXPECT_EQ(f.sx, WIDE.kx());
            EXPECT_EQ(f.sy, WIDE.ky());
        }
        const auto shown = tv.nodesWithPicture("RightSign.png");
        ASSERT_EQ(shown.size(), size_t(c.ticks));
        for (int k = 0; k < c.ticks; ++k) expectAt(shown[k], TICKS[k], "tick", WIDE);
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
    const auto finds = EffectTimes(tv, "Correct_tap.wav");
    ASSERT_EQ(finds.size(), 10u);
    // Nine found, ten seconds on: no popup.
    EXPECT_EQ(CountIn(dumps[0], "L5_inventory_frame.png"), 0u);
    EXPECT_EQ(CountIn(dumps[1], "L5_inventory_frame.png"), 0u);  // the tenth find's frame

    const auto popup = EffectTimes(tv, "PopUp.mp3");
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_NEAR(popup[0] - finds[9], FRAME, ON_FRAME);
    EXPECT_EQ(CountIn(dumps[2], "L5_inventory_frame.png"), 4u);
    EXPECT_EQ(CountIn(dumps[2], "RightSign.png"), 3u);
    const auto pause = tv.first("director", "op", "pause");
    ASSERT_TRUE(pause);
    EXPECT_NEAR(pause->t, popup[0], 1e-9);
    EXPECT_EQ(clockIn(dumps[3]), clockIn(dumps[2]));
    EXPECT_FALSE(clockIn(dumps[2]).empty());
    for (const TraceEvent& d : dumps) EXPECT_EQ(CountIn(d, "ClueFind.plist"), 0u);
}

// The closing scenes solved and the right arrest made, by the design's places.
TEST(Level4, PlaysFromThePartnerChoiceToTheMapWithLevel5Open) {
    const std::string solve = dragEach(PUZZLE4.starts, PUZZLE4.targets);
    level_walk::expectLevelWalk(4, solve + "wait 2.5\n" + tap(RIGHT_ARREST) + "wait 5.3\n");
}

TEST(Level5, PlaysFromThePartnerChoiceToTheMapWithLevel6Open) {
    // The clue's top right corner lies under four shirts: each drag takes the
    // lowest of them aside, then the corner takes the tap.
    const Point corner = {SHIRT_CLUE.x + 48, SHIRT_CLUE.y + 48};
    std::string uncover;
    for (const Point aside : {Point{120, 650}, Point{900, 650}, Point{900, 120}, Point{120, 120}})
        uncover += drag(corner, aside, {}, 2);
    level_walk::expectLevelWalk(
        5, uncover + tap(corner) + "wait 2.1\n" + tap(LEFT_ARREST) + "wait 5.3\n");
}
