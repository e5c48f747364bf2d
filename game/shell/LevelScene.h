#pragma once
// STAND-IN: replaced by the real screen.
#include "shell/ScreenLayer.h"

class LevelScene : public ScreenLayer {
public:
    LevelScene() : ScreenLayer("LevelScene") {}
    static eng::Scene* scene();
    bool init() override;
};
