/*
 * Declares the third scene's constructor and factories; play comes from HiddenObjectScene.
 */
#pragma once
#include "levels/level1/HiddenObjectScene.h"

class LevelScene1_3 : public HiddenObjectScene {
public:
    LevelScene1_3();
    static LevelScene1_3* create();
    static eng::Scene* scene();
};
