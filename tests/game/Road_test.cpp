// The road through the game, as the order of the game gives it: per level
// its four hidden-object scenes, its closing scene, where each next button
// leads, what follows the right arrest and the marker it stores.
#include "levels/Road.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/level1/Level1.h"
#include "levels/level6/GameOver.h"
#include "scenes/ClosingScene.h"
#include "scenes/HiddenObjectScene.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/LevelScene.h"
#include "support/ScreenRun.h"

namespace {

// Screens that are not on the road: no row, no level.
HIDDEN_OBJECT_SCENE(StrayScene);
class StrayClosing : public ClosingScene {
public:
    StrayClosing() : ClosingScene("StrayClosing", Puzzle1Arrest, LevelOfScreen(&scene)) {}
    SCREEN_FACTORIES(StrayClosing)
    bool init() override { return setUpClosingScene(); }
};

// The factory of the screen of that class name on the road; null when none.
SceneFactory Named(const std::string& name) {
    for (const LevelRoad& level : Road()) {
        for (const RoadStop& stop : level.scenes)
            if (stop.name == name) return stop.scene;
        if (level.closing.name == name) return level.closing.scene;
    }
    return nullptr;
}

std::string Scene(int level, int n) {
    const std::string l = std::to_string(level);
    return n == 1 ? "LevelScene" + l : "LevelScene" + l + "_" + std::to_string(n);
}

}  // namespace

TEST(Road, EachLevelHasItsFourScenesAndItsClosingSceneInOrder) {
    ASSERT_EQ(Road().size(), 6u);
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        const LevelRoad* road = RoadOfLevel(level);
        ASSERT_TRUE(road);
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(road->scenes[n - 1].name, Scene(level, n));
        EXPECT_EQ(road->closing.name, "Puzzle" + std::to_string(level));
    }
    EXPECT_FALSE(RoadOfLevel(0));
    EXPECT_FALSE(RoadOfLevel(7));
}

// Every screen stands at one place only: its level is never ambiguous.
TEST(Road, EveryScreenStandsOnceWithItsOwnFactory) {
    std::set<SceneFactory> factories;
    std::set<std::string> names;
    for (const LevelRoad& level : Road()) {
        for (const RoadStop& stop : level.scenes) {
            factories.insert(stop.scene);
            names.insert(stop.name);
        }
        factories.insert(level.closing.scene);
        names.insert(level.closing.name);
    }
    EXPECT_EQ(factories.size(), 30u);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_FALSE(factories.count(nullptr));
}

// A scene's level, row and next screen come from its own factory.
TEST(Road, AScreenFindsItsLevelRowAndNextScreenByItsFactory) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        for (int n = 1; n <= 4; ++n) {
            const SceneFactory scene = Named(Scene(level, n));
            ASSERT_TRUE(scene) << Scene(level, n);
            EXPECT_EQ(LevelOfScreen(scene), level);
            EXPECT_EQ(RowOfScene(scene), &RoadOfLevel(level)->scenes[n - 1].row);
            const std::string next = n < 4 ? Scene(level, n + 1) : "Puzzle" + std::to_string(level);
            EXPECT_EQ(NextOnRoad(scene), Named(next)) << next;
        }
        const SceneFactory closing = Named("Puzzle" + std::to_string(level));
        EXPECT_EQ(LevelOfScreen(closing), level);
        EXPECT_FALSE(RowOfScene(closing));
        EXPECT_FALSE(NextOnRoad(closing));
    }
    for (SceneFactory off : {&HelloWorld::scene, &LevelScene::scene, SceneFactory{}}) {
        EXPECT_EQ(LevelOfScreen(off), 0);
        EXPECT_FALSE(RowOfScene(off));
        EXPECT_FALSE(NextOnRoad(off));
    }
}

// Levels 1 to 5 lead back to the map and open the next level ("L2" = 1002 to
// "L6" = 1006); level 6 leads to the closing screen and has no next level.
TEST(Road, RightArrestOpensTheNextLevelAndLeadsToTheMapUntilTheLast) {
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(AfterLevel(level), &LevelScene::scene) << level;
        const LevelMarker marker = LevelOpenMarker(level + 1);
        EXPECT_EQ(marker.key, "L" + std::to_string(level + 1));
        EXPECT_EQ(marker.value, 1001 + level);
    }
    EXPECT_EQ(AfterLevel(6), &GameOver::scene);
}

// A screen class left off the road builds nothing and says why in one line.
TEST(Road, AScreenOffTheRoadIsRefusedWithOneErrorLine) {
    const struct {
        SceneFactory scene;
        const char* name;
    } strays[] = {{&StrayScene::scene, "StrayScene"}, {&StrayClosing::scene, "StrayClosing"}};
    for (const auto& stray : strays) {
        const TraceView tv(RunScreen(stray.scene, "wait 0.5\ndump\n"));
        const auto errors = tv.all("error");
        ASSERT_EQ(errors.size(), 1u) << stray.name;
        EXPECT_NE(errors[0].str("text").find(stray.name), std::string::npos) << errors[0].raw;
        EXPECT_EQ(tv.lastTree().size(), 1u) << "only the empty scene";
    }
}
