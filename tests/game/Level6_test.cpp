// What sets level 6's scenes apart, on the frames where it shows: the find
// delay of its second scene, the third scene's sparkle under the panel, its
// double star sound and its silent hint button.
#include "levels/level6/Level6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shell/GameState.h"
#include "support/ScreenRun.h"
#include "support/Units.h"

namespace {

RunResult runScene(SceneFactory scene, const std::string& script) {
    RunOptions options;
    options.store = TempStorePath();
    options.startScene = [scene] {
        Officer = OFFICER_BELLA;
        return scene();
    };
    return runScript(options, script);
}

// All ten found (the next five once they are in), to the inventory's OK.
std::string findAllAndOpenTheInventory(const std::string& objectPrefix, const std::string& clue) {
    std::string s = "wait 1.2\n";
    for (int n = 1; n <= 10; ++n) {
        if (n == 6) s += "wait 2.6\n";
        s += tapNode(objectPrefix + (n < 10 ? "0" : "") + std::to_string(n) + ".png");
    }
    return s + "wait 0.2\n" + tapNode(clue) + "frame\n" + tapNode("level1_invetory_ok.png");
}

}  // namespace

// The thumbnail dims and its sparkle comes findDelay after the find: 0.1 s
// in the second scene, at the next frame elsewhere. The third scene's
// sparkle is drawn under the panel and the thumbnails, the others' over them.
TEST(Level6, FindDelayAndSparkleOfEachClueScene) {
    const struct {
        const char* name;
        SceneFactory scene;
        const char* object1;
        const char* thumb1;
        int framesToDim;
        bool sparkleUnder;
    } scenes[] = {
        {"LevelScene6_2", LevelScene6_2::scene, "L6_01_object_01.png", "L6_01_thumb_01.png", 6,
         false},
        {"LevelScene6_3", LevelScene6_3::scene, "L6_02_object_01.png", "L6_02_thumb_01.png", 1,
         true},
        {"LevelScene6_4", LevelScene6_4::scene, "L6_03_object_01.png", "L6_03_thumb_01.png", 1,
         false},
    };
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.name);
        std::string script = "wait 1.2\n" + tapNode(s.object1);
        for (int i = 0; i < 8; ++i) script += "frame\ndump\n";
        const TraceView tv(runScene(s.scene, script));
        const double found = tv.first("effect", "file", "Correct_tap.wav")->t;
        double dimmed = -1;
        for (const TraceEvent& d : tv.all("tree")) {
            const TraceView one(std::vector<std::string>{d.raw});
            const auto thumb = one.nodesWithPicture(s.thumb1).at(0);
            const auto sparkles = one.nodesWithPicture("right.plist");
            if (dimmed < 0 && thumb.opacity == 80) dimmed = d.t;
            EXPECT_EQ(sparkles.size(), dimmed < 0 ? 0u : 1u) << d.t;
            if (sparkles.empty()) continue;
            const int sparkle = DrawnAt(d, "right.plist");
            EXPECT_EQ(sparkle < DrawnAt(d, "pannel.png"), s.sparkleUnder);
            EXPECT_EQ(sparkle < DrawnAt(d, s.thumb1), s.sparkleUnder);
        }
        EXPECT_NEAR(dimmed - found, s.framesToDim * FRAME, ON_FRAME);
    }
}

// Each star of the third scene plays "Level_Finish.mp3" twice at one moment,
// 0.1, 0.5 and 0.9 s after the inventory's OK.
TEST(Level6, ThirdSceneSoundsEachStarTwice) {
    const TraceView tv(runScene(
        LevelScene6_3::scene,
        findAllAndOpenTheInventory("L6_02_object_", "level-06_02_clue 02.png") + "wait 1.5\n"));
    const double ok = tv.first("advert")->t;
    const auto finishes = tv.all("effect", "file", "Level_Finish.mp3");
    ASSERT_EQ(finishes.size(), 6u);
    const double at[] = {0.1, 0.5, 0.9};
    for (int star = 0; star < 3; ++star) {
        EXPECT_NEAR(finishes[2 * star].t - ok, at[star], ON_FRAME) << star;
        EXPECT_EQ(finishes[2 * star + 1].f, finishes[2 * star].f) << star;
    }
}

// The third scene's hint button never clicks: with hints left the hint works
// (sound, stored count, sparkle); with none left a tap does nothing at all.
// The second scene clicks on every tap.
TEST(Level6, ThirdSceneHintTapIsSilent) {
    std::string script = "wait 1.2\n";
    for (int i = 0; i < 3; ++i) script += tapNode("female-hint.png") + "wait 1.2\n";
    script += "dump\n" + tapNode("female-hint.png") + "wait 1.2\ndump\n";

    const TraceView third(runScene(LevelScene6_3::scene, script));
    EXPECT_TRUE(third.all("effect", "file", "Button Tap.wav").empty());
    EXPECT_EQ(third.all("effect", "file", "magical_stars.mp3").size(), 3u);
    const auto stored = third.all("store", "key", "get_Hints");
    ASSERT_GE(stored.size(), 3u);
    const auto dumps = third.all("tree");
    ASSERT_EQ(dumps.size(), 2u);
    // Nothing after the third hint: no sound, no store, no new sparkle.
    const double lastHint = third.last("effect", "file", "magical_stars.mp3")->t;
    for (const TraceEvent& e : third.events()) {
        if (e.t <= lastHint + ON_FRAME || e.ev == "tree" || e.ev == "log") continue;
        ADD_FAILURE() << e.raw;
    }
    EXPECT_EQ(TraceView({dumps[1].raw}).nodesWithPicture("hideen_obj_hint_partical.plist").size(),
              TraceView({dumps[0].raw}).nodesWithPicture("hideen_obj_hint_partical.plist").size());

    const TraceView second(runScene(LevelScene6_2::scene, script));
    EXPECT_EQ(second.all("effect", "file", "Button Tap.wav").size(), 4u);
    EXPECT_EQ(second.all("effect", "file", "magical_stars.mp3").size(), 3u);
}
