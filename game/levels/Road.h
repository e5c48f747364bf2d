#pragma once
// The road through the game: per level its four hidden-object scenes in
// playing order, its closing scene and its button's place on the level map.
// A level's number is its place on the road, level 1 first; the right arrest
// of a level opens the next one and leads to the level map, and after the
// last level to the closing screen of the game. Everything that needs the
// order, a level's number or a scene's row reads it here.
#include <array>
#include <span>

#include "shell/RowTypes.h"

struct SceneContent;

constexpr int LEVEL_COUNT = 6;
constexpr int SCENES_PER_LEVEL = 4;

// A screen on the road: its class name and its factory.
struct RoadStop {
    const char* name;
    SceneFactory scene;
};

// A hidden-object scene on the road and its row, which it cannot be without.
struct SceneStop : RoadStop {
    const SceneContent& row;
};

struct LevelRoad {
    std::array<SceneStop, SCENES_PER_LEVEL> scenes;
    RoadStop closing;
    DesignPoint mapButton;  // design point of the level's button on the level map
};

// All levels, level 1 first.
std::span<const LevelRoad> Road();
// Null outside 1 to LEVEL_COUNT.
const LevelRoad* RoadOfLevel(int level);
// The level whose hidden-object scene or closing scene screen is; 0 for a
// screen not on the road.
int LevelOfScreen(SceneFactory screen);
// The row of a hidden-object scene on the road; null for any other screen.
const SceneContent* RowOfScene(SceneFactory scene);
// The screen the next button leads to from scene: the level's next scene, or
// after its fourth the closing scene; null for a screen not on the road.
SceneFactory NextOnRoad(SceneFactory scene);
// The screen after the right arrest of level: the level map, after the last
// level the closing screen of the game.
SceneFactory AfterLevel(int level);
