#pragma once
// Level 6: four hidden-object scenes, then the six-piece picture puzzle whose
// right arrest leads to the closing screen of the game.
#include "levels/level6/GameOver.h"
#include "scenes/DragPuzzleScene.h"
#include "scenes/HiddenObjectScene.h"

extern const SceneContent LevelScene6Content;
extern const SceneContent LevelScene6_2Content;
extern const SceneContent LevelScene6_3Content;
extern const SceneContent LevelScene6_4Content;
extern const PuzzleContent Puzzle6Content;
extern const ArrestContent Puzzle6Arrest;

HIDDEN_OBJECT_SCENE(LevelScene6);
HIDDEN_OBJECT_SCENE(LevelScene6_2);
HIDDEN_OBJECT_SCENE(LevelScene6_3);
HIDDEN_OBJECT_SCENE(LevelScene6_4);
DRAG_PUZZLE_SCENE(Puzzle6, Puzzle6Content, Puzzle6Arrest);
