#include "shell/LevelScene.h"

// STAND-IN: replaced by the real screen.
eng::Scene* LevelScene::scene() { return makeScene<LevelScene>("LevelScene"); }

bool LevelScene::init() {
    if (!eng::Layer::init()) return false;
    readWindow();
    return true;
}
