#pragma once
// STAND-IN: replaced by the real screen.
#include "shell/ScreenLayer.h"

class SelectOfficer : public ScreenLayer {
public:
    SelectOfficer() : ScreenLayer("SelectOfficer") {}
    static eng::Scene* scene();
    bool init() override;
};
