/*
 * A HiddenObjectScene with its own constructor and factories, overriding nothing.
 */
#pragma once
#include "levels/level1/HiddenObjectScene.h"

class LevelScene1 : public HiddenObjectScene {
public:
    LevelScene1();
    static LevelScene1* create();
    static eng::Scene* scene();
};
