#include "shell/SelectOfficer.h"

// STAND-IN: replaced by the real screen.
eng::Scene* SelectOfficer::scene() { return makeScene<SelectOfficer>("SelectOfficer"); }

bool SelectOfficer::init() {
    if (!eng::Layer::init()) return false;
    readWindow();
    return true;
}
