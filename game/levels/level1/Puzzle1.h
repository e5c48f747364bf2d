#pragma once
// STAND-IN: replaced by the real screen.
#include "shell/ScreenLayer.h"

class Puzzle1 : public ScreenLayer {
public:
    Puzzle1() : ScreenLayer("Puzzle1") {}
    static eng::Scene* scene();
    bool init() override;
};
