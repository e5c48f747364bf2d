#include "levels/level1/LevelScene1.h"

// STAND-IN: replaced by the hidden-object scene's class.
eng::Scene* LevelScene1::scene() { return makeScene<LevelScene1>("LevelScene1"); }

bool LevelScene1::init() {
    if (!eng::Layer::init()) return false;
    readWindow();
    return true;
}
