/*
 * Declares level 1's rows and has macros declare its screens; Road.cpp finds each scene's row by
 * appending Content to the class name, so the two names must match.
 */
#pragma once
// Level 1: four hidden-object scenes, then the five-piece picture puzzle.
#include "scenes/DragPuzzleScene.h"
#include "scenes/HiddenObjectScene.h"

extern const SceneContent LevelScene1Content;
extern const SceneContent LevelScene1_2Content;
extern const SceneContent LevelScene1_3Content;
extern const SceneContent LevelScene1_4Content;
extern const PuzzleContent Puzzle1Content;
extern const ArrestContent Puzzle1Arrest;

HIDDEN_OBJECT_SCENE(LevelScene1);
HIDDEN_OBJECT_SCENE(LevelScene1_2);
HIDDEN_OBJECT_SCENE(LevelScene1_3);
HIDDEN_OBJECT_SCENE(LevelScene1_4);
DRAG_PUZZLE_SCENE(Puzzle1, Puzzle1Content, Puzzle1Arrest);
