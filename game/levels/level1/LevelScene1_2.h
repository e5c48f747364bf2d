/*
 * A distinct type, so that makeScene<LevelScene1_2>() can name this scene.
 */
#pragma once
#include "levels/level1/HiddenObjectScene.h"

class LevelScene1_2 : public HiddenObjectScene {
public:
    LevelScene1_2();
    static LevelScene1_2* create();
    static eng::Scene* scene();
};
