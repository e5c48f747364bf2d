/*
 * Holds the fixed order of the game's levels and scenes in one compile-time table and answers
 * lookups in it. A level is found by its number, and the scene that follows another is found by
 * comparing scene factories. The results point into static storage, so callers neither free them
 * nor need to copy them.
 */
#include "scenes/Road.h"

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
#define SCENE(Name) RoadStop{#Name, &Name::scene, &Name##Content}
// clang-format on

constexpr LevelRoad ROAD[] = {
    {1,
     {SCENE(LevelScene1), SCENE(LevelScene1_2), SCENE(LevelScene1_3), SCENE(LevelScene1_4)},
     STOP(Puzzle1),
     {"L2", 1002},
     STOP(LevelScene)},
    {2,
     {SCENE(LevelScene2), SCENE(LevelScene2_2), SCENE(LevelScene2_3), SCENE(LevelScene2_4)},
     STOP(Puzzle2),
     {"L3", 1003},
     STOP(LevelScene)},
    {3,
     {SCENE(LevelScene3), SCENE(LevelScene3_2), SCENE(LevelScene3_3), SCENE(LevelScene3_4)},
     STOP(Puzzle3),
     {"L4", 1004},
     STOP(LevelScene)},
    {4,
     {SCENE(LevelScene4), SCENE(LevelScene4_2), SCENE(LevelScene4_3), SCENE(LevelScene4_4)},
     STOP(Puzzle4),
     {"L5", 1005},
     STOP(LevelScene)},
    {5,
     {SCENE(LevelScene5), SCENE(LevelScene5_2), SCENE(LevelScene5_3), SCENE(LevelScene5_4)},
     STOP(Puzzle5),
     {"L6", 1006},
     STOP(LevelScene)},
    {6,
     {SCENE(LevelScene6), SCENE(LevelScene6_2), SCENE(LevelScene6_3), SCENE(LevelScene6_4)},
     STOP(Puzzle6),
     {nullptr, 0},
     STOP(GameOver)},
};
// RoadOfLevel checks its argument against LEVEL_COUNT alone, so a table of another length would
// let it index past the end or miss rows.
static_assert(std::size(ROAD) == LEVEL_COUNT, "six levels");

#undef STOP
#undef SCENE

}  // namespace

std::span<const LevelRoad> Road() {
    return ROAD;
}

const LevelRoad* RoadOfLevel(int level) {
    if (level < 1 || level > LEVEL_COUNT) return nullptr;
    // Levels count from 1 and rows from 0, so the rows must stay in level order.
    return &ROAD[level - 1];
}

SceneFactory NextOnRoad(SceneFactory scene) {
    if (!scene) return nullptr;
    for (const LevelRoad& level : ROAD) {
        for (int i = 0; i < SCENES_PER_LEVEL; ++i) {
            if (level.scenes[i].scene != scene) continue;
            // A level's last hidden-object scene leads to its closing stop. Only the hidden-object
            // scenes are searched, so a closing stop passed in gives nullptr.
            return i + 1 < SCENES_PER_LEVEL ? level.scenes[i + 1].scene : level.closing.scene;
        }
    }
    return nullptr;
}
