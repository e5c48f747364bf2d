#include "scenes/Road.h"

#include "levels/level1/Level1.h"
#include "levels/level4/Level4.h"
#include "levels/level5/Level5.h"
#include "shell/LevelScene.h"

namespace {

#define STOP(Name)          \
    RoadStop {              \
#Name, &Name::scene \
    }
#define NOT_BUILT(Name) \
    RoadStop {          \
#Name, nullptr  \
    }

constexpr LevelRoad ROAD[] = {
    {1,
     {STOP(LevelScene1), STOP(LevelScene1_2), STOP(LevelScene1_3), STOP(LevelScene1_4)},
     STOP(Puzzle1),
     {"L2", 1002},
     STOP(LevelScene)},
    {2,
     {NOT_BUILT(LevelScene2), NOT_BUILT(LevelScene2_2), NOT_BUILT(LevelScene2_3),
      NOT_BUILT(LevelScene2_4)},
     NOT_BUILT(Puzzle2),
     {"L3", 1003},
     STOP(LevelScene)},
    {3,
     {NOT_BUILT(LevelScene3), NOT_BUILT(LevelScene3_2), NOT_BUILT(LevelScene3_3),
      NOT_BUILT(LevelScene3_4)},
     NOT_BUILT(Puzzle3),
     {"L4", 1004},
     STOP(LevelScene)},
    {4,
     {STOP(LevelScene4), STOP(LevelScene4_2), STOP(LevelScene4_3), STOP(LevelScene4_4)},
     STOP(Puzzle4),
     {"L5", 1005},
     STOP(LevelScene)},
    {5,
     {STOP(LevelScene5), STOP(LevelScene5_2), STOP(LevelScene5_3), STOP(LevelScene5_4)},
     STOP(Puzzle5),
     {"L6", 1006},
     STOP(LevelScene)},
    {6,
     {NOT_BUILT(LevelScene6), NOT_BUILT(LevelScene6_2), NOT_BUILT(LevelScene6_3),
      NOT_BUILT(LevelScene6_4)},
     NOT_BUILT(Puzzle6),
     {nullptr, 0},
     NOT_BUILT(GameOver)},
};
static_assert(std::size(ROAD) == LEVEL_COUNT, "six levels");

#undef STOP
#undef NOT_BUILT

}  // namespace

std::span<const LevelRoad> Road() {
    return ROAD;
}

const LevelRoad* RoadOfLevel(int level) {
    if (level < 1 || level > LEVEL_COUNT) return nullptr;
    return &ROAD[level - 1];
}

SceneFactory NextOnRoad(SceneFactory scene) {
    if (!scene) return nullptr;
    for (const LevelRoad& level : ROAD) {
        for (int i = 0; i < SCENES_PER_LEVEL; ++i) {
            if (level.scenes[i].scene != scene) continue;
            return i + 1 < SCENES_PER_LEVEL ? level.scenes[i + 1].scene : level.closing.scene;
        }
    }
    return nullptr;
}
