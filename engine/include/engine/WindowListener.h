#pragma once
#include "engine/Touch.h"
#include "engine/Types.h"

namespace eng {

// What a desktop window reports to its host.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    // View coordinates (origin top left, window pixels).
    virtual void touch(TouchPhase phase, int id, Vec2 view) = 0;
    virtual void backKey() = 0;
    virtual void wentToBackground() = 0;  // minimised or hidden
    virtual void cameToForeground() = 0;  // restored
    virtual void surfaceLost() = 0;       // device objects are gone
    virtual void closeRequested() = 0;
};

}  // namespace eng
