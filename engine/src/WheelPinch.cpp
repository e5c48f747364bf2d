/*
 * Turns wheel steps into an emulated two-finger pinch. The first step puts the fingers down around
 * the pointer and later steps only change the target; tick then reports at most one move per call,
 * and lifts the fingers once they have caught up and the wheel has been quiet for kQuietSeconds.
 */
#include "engine/WheelPinch.h"

#include <algorithm>
#include <cmath>

namespace eng {

void WheelPinch::fingers(TouchPhase phase, float distance, const Emit& emit) const {
    emit(phase, kFingerA, {centre_.x - distance / 2, centre_.y});
    emit(phase, kFingerB, {centre_.x + distance / 2, centre_.y});
}

void WheelPinch::wheel(Vec2 pointer, float steps, double now, const Emit& emit) {
    if (!active_) {
        active_ = true;
        justDown_ = true;
        centre_ = pointer;
        shown_ = target_ = kStartDistance;
        fingers(TouchPhase::Began, shown_, emit);
    }
    target_ = std::clamp(target_ * std::pow(kStepFactor, steps), kMinDistance, kMaxDistance);
    lastWheel_ = now;
}

void WheelPinch::tick(double now, const Emit& emit) {
    if (!active_) return;
    // The first tick after Began reports nothing, so the first move waits for the next one.
    if (justDown_) {
        justDown_ = false;
        return;
    }
    if (target_ != shown_) {
        shown_ = target_;
        fingers(TouchPhase::Moved, shown_, emit);
    } else if (now - lastWheel_ >= kQuietSeconds) {
        fingers(TouchPhase::Ended, shown_, emit);
        active_ = false;
    }
}

void WheelPinch::cancel(const Emit& emit) {
    if (!active_) return;
    fingers(TouchPhase::Cancelled, shown_, emit);
    active_ = false;
}

}  // namespace eng
