#include "shell/HelloWorld.h"

// STAND-IN: replaced by the real screen.
eng::Scene* HelloWorld::scene() { return makeScene<HelloWorld>("HelloWorld"); }

bool HelloWorld::init() {
    if (!eng::Layer::init()) return false;
    readWindow();
    return true;
}
