#pragma once
// STAND-IN: replaced by the hidden-object scene's class.
#include "shell/ScreenLayer.h"

class LevelScene1 : public ScreenLayer {
public:
    LevelScene1() : ScreenLayer("LevelScene1") {}
    static eng::Scene* scene();
    bool init() override;
};
