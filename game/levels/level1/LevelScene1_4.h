/*
 * The fourth scene's type, which adds construction but no new state.
 */
#pragma once
#include "levels/level1/HiddenObjectScene.h"

class LevelScene1_4 : public HiddenObjectScene {
public:
    LevelScene1_4();
    static LevelScene1_4* create();
    static eng::Scene* scene();
};
