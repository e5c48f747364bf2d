/*
 * Declares level 5's four content rows as extern and invokes the scene macro once for each, under
 * the same name without the Content suffix.
 */
#pragma once
// Level 5: four hidden-object scenes, then the shirt pile.
#include "levels/level5/Puzzle5.h"
#include "scenes/HiddenObjectScene.h"

extern const SceneContent LevelScene5Content;
extern const SceneContent LevelScene5_2Content;
extern const SceneContent LevelScene5_3Content;
extern const SceneContent LevelScene5_4Content;

HIDDEN_OBJECT_SCENE(LevelScene5);
HIDDEN_OBJECT_SCENE(LevelScene5_2);
HIDDEN_OBJECT_SCENE(LevelScene5_3);
HIDDEN_OBJECT_SCENE(LevelScene5_4);
