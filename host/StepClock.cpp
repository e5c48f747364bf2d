#include "StepClock.h"

#include <algorithm>

namespace {

// Steps are floats of game time and wall readings doubles: a step within a
// microsecond of being paid for is paid for.
constexpr double kTolerance = 1e-6;  // game seconds

}  // namespace

void StepClock::tick(double now) {
    if (started_) owed_ += std::max(0.0, now - last_) * speed_;
    started_ = true;
    last_ = now;
}

bool StepClock::isDue(double dt) const {
    return owed_ + kTolerance >= dt;
}

bool StepClock::takeStep(double dt) {
    if (!isDue(dt)) return false;
    owed_ = std::min(owed_, std::max(kMostCatchUp * speed_, dt));
    owed_ -= dt;
    return true;
}

double StepClock::wallUntilDue(double dt) const {
    return isDue(dt) ? 0 : (dt - owed_) / speed_;
}
