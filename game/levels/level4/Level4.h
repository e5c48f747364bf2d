/*
 * Makes level 4's screens and rows known to Road.cpp, whose table pairs each scene class with the
 * constant of the same name plus Content.
 */
#pragma once
// Level 4: four hidden-object scenes, then the nine-piece picture puzzle.
#include "scenes/DragPuzzleScene.h"
#include "scenes/HiddenObjectScene.h"

extern const SceneContent LevelScene4Content;
extern const SceneContent LevelScene4_2Content;
extern const SceneContent LevelScene4_3Content;
extern const SceneContent LevelScene4_4Content;
extern const PuzzleContent Puzzle4Content;
extern const ArrestContent Puzzle4Arrest;

HIDDEN_OBJECT_SCENE(LevelScene4);
HIDDEN_OBJECT_SCENE(LevelScene4_2);
HIDDEN_OBJECT_SCENE(LevelScene4_3);
HIDDEN_OBJECT_SCENE(LevelScene4_4);
DRAG_PUZZLE_SCENE(Puzzle4, Puzzle4Content, Puzzle4Arrest);
