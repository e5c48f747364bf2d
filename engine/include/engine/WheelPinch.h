#pragma once
#include <functional>

#include "engine/Touch.h"
#include "engine/Types.h"

namespace eng {

// The mouse wheel as a pinch about the pointer, so a desktop player can zoom:
// two synthetic fingers go down either side of the pointer, each wheel step
// moves them apart (up) or together (down) by a fixed factor, and they lift
// after a quiet spell. Downs and moves never share a frame.
class WheelPinch {
public:
    static constexpr int kFingerA = 1000;  // ids clear of the mouse (0) and real fingers
    static constexpr int kFingerB = 1001;
    static constexpr float kStartDistance = 200;  // pixels
    static constexpr float kStepFactor = 1.1f;    // per wheel step
    static constexpr float kMinDistance = 20, kMaxDistance = 4000;
    static constexpr double kQuietSeconds = 0.25;  // then the fingers lift

    using Emit = std::function<void(TouchPhase, int id, Vec2 view)>;

    // steps > 0: wheel away from the player (zoom in).
    void wheel(Vec2 pointer, float steps, double now, const Emit& emit);
    // Once a frame: moves the fingers to the wheel's distance, or lifts them.
    void tick(double now, const Emit& emit);
    // The fingers are cancelled (the window went away).
    void cancel(const Emit& emit);
    bool active() const { return active_; }

private:
    void fingers(TouchPhase phase, float distance, const Emit& emit) const;
    bool active_ = false;
    bool justDown_ = false;
    Vec2 centre_;
    float shown_ = 0, target_ = 0;  // distance the fingers have / should have
    double lastWheel_ = 0;
};

}  // namespace eng
