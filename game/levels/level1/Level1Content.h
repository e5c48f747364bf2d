#pragma once
// Level 1's four hidden-object scene rows, in playing order.
#include "levels/level1/SceneContent.h"

extern const SceneContent LevelScene1Content;
extern const SceneContent LevelScene1_2Content;
extern const SceneContent LevelScene1_3Content;
extern const SceneContent LevelScene1_4Content;
