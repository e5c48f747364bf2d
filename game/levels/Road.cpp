/*
 * Keeps the order of play in one constant table and answers lookups by level number or by screen.
 * A screen is identified by the address of its scene factory, so the searches compare function
 * pointers and the stored names play no part. Level numbers count from 1, table places from 0. A
 * null or unlisted factory gives 0 or null rather than an error.
 */
#include "levels/Road.h"

#include "levels/level1/Level1.h"
#include "levels/level2/Level2.h"
#include "levels/level3/Level3.h"
#include "levels/level4/Level4.h"
#include "levels/level5/Level5.h"
#include "levels/level6/Level6.h"
#include "shell/LevelScene.h"

namespace {

// clang-format off
#define STOP(Name) RoadStop{#Name, &Name::scene}
// A hidden-object scene and its row, NameContent.
#define SCENE(Name) SceneStop{{#Name, &Name::scene}, Name##Content}
// clang-format on

// Per level: its scenes, its closing scene, its map button.
constexpr LevelRoad ROAD[] = {
    {{SCENE(LevelScene1), SCENE(LevelScene1_2), SCENE(LevelScene1_3), SCENE(LevelScene1_4)},
     STOP(Puzzle1),
     {133.593414, 490.76123}},
    {{SCENE(LevelScene2), SCENE(LevelScene2_2), SCENE(LevelScene2_3), SCENE(LevelScene2_4)},
     STOP(Puzzle2),
     {697.636475, 394.862579}},
    {{SCENE(LevelScene3), SCENE(LevelScene3_2), SCENE(LevelScene3_3), SCENE(LevelScene3_4)},
     STOP(Puzzle3),
     {542.966431, 242.138062}},
    {{SCENE(LevelScene4), SCENE(LevelScene4_2), SCENE(LevelScene4_3), SCENE(LevelScene4_4)},
     STOP(Puzzle4),
     {318.41925, 182.231796}},
    {{SCENE(LevelScene5), SCENE(LevelScene5_2), SCENE(LevelScene5_3), SCENE(LevelScene5_4)},
     STOP(Puzzle5),
     {866.411682, 146.32045}},
    {{SCENE(LevelScene6), SCENE(LevelScene6_2), SCENE(LevelScene6_3), SCENE(LevelScene6_4)},
     STOP(Puzzle6),
     {776.592773, 499}},
};
// LevelOfScreen and RoadOfLevel index up to LEVEL_COUNT, so with a missing row they would read
// past the end.
static_assert(std::size(ROAD) == LEVEL_COUNT, "one row per level");

#undef STOP
#undef SCENE

}  // namespace

std::span<const LevelRoad> Road() {
    return ROAD;
}

const LevelRoad* RoadOfLevel(int level) {
    if (level < 1 || level > LEVEL_COUNT) return nullptr;
    return &ROAD[level - 1];
}

int LevelOfScreen(SceneFactory screen) {
    if (!screen) return 0;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (ROAD[i].closing.scene == screen) return i + 1;
        for (const RoadStop& stop : ROAD[i].scenes)
            if (stop.scene == screen) return i + 1;
    }
    return 0;
}

const SceneContent* RowOfScene(SceneFactory scene) {
    if (!scene) return nullptr;
    // The row is a reference to a namespace-scope constant, so its address stays valid for the
    // whole run.
    for (const LevelRoad& level : ROAD)
        for (const SceneStop& stop : level.scenes)
            if (stop.scene == scene) return &stop.row;
    return nullptr;
}

SceneFactory NextOnRoad(SceneFactory scene) {
    if (!scene) return nullptr;
    for (const LevelRoad& level : ROAD) {
        for (int i = 0; i < SCENES_PER_LEVEL; ++i) {
            // From LevelScene1_2, i is 1 and the result is LevelScene1_3; from LevelScene1_4, i is
            // 3 and it is Puzzle1. Closing scenes are not compared and so yield null.
            if (level.scenes[i].scene != scene) continue;
            return i + 1 < SCENES_PER_LEVEL ? level.scenes[i + 1].scene : level.closing.scene;
        }
    }
    return nullptr;
}

SceneFactory AfterLevel(int level) {
    return level < LEVEL_COUNT ? &LevelScene::scene : &GameOver::scene;
}
