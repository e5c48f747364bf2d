#pragma once
// The road through the game: per level its four hidden-object scenes in
// playing order, its closing scene, the marker its right arrest stores and
// the screen after it. Everything that needs the order reads it.
#include <array>
#include <span>

#include "scenes/SceneContent.h"
#include "shell/ScreenLayer.h"

constexpr int LEVEL_COUNT = 6;
constexpr int SCENES_PER_LEVEL = 4;

// A screen on the road: its class name, its factory and, for a hidden-object
// scene, its row.
struct RoadStop {
    const char* name;
    SceneFactory scene;
    const SceneContent* row = nullptr;
};

// A level-open marker as stored: "L2" = 1002. A null key stores nothing.
struct LevelMarker {
    const char* key;
    int value;
};

struct LevelRoad {
    int level;  // 1 to 6
    std::array<RoadStop, SCENES_PER_LEVEL> scenes;
    RoadStop closing;
    LevelMarker marker;  // stored by the right arrest, without a flush
    RoadStop after;      // the screen after the right arrest
};

// All six levels, level 1 first.
std::span<const LevelRoad> Road();
// Null outside 1 to 6.
const LevelRoad* RoadOfLevel(int level);
// The screen the next button leads to from scene: the level's next scene, or
// after its fourth the closing scene; null for a screen not on the road.
SceneFactory NextOnRoad(SceneFactory scene);
