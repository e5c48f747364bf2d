#include "levels/level1/Puzzle1.h"

// STAND-IN: replaced by the real screen.
eng::Scene* Puzzle1::scene() { return makeScene<Puzzle1>("Puzzle1"); }

bool Puzzle1::init() {
    if (!eng::Layer::init()) return false;
    readWindow();
    return true;
}
