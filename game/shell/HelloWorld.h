#pragma once
// STAND-IN: replaced by the real screen.
#include "shell/ScreenLayer.h"

class HelloWorld : public ScreenLayer {
public:
    HelloWorld() : ScreenLayer("HelloWorld") {}
    static eng::Scene* scene();
    bool init() override;
};
