/*
 * Eases wrap another action and bend its time: the wrapper takes over the inner action's duration
 * and passes it a curved value of its own progress. Here the inner action is only started and
 * updated, never stepped, so its own clock plays no part. The curves hand back 0 and 1 unchanged,
 * which keeps the start and end values exact; in between, the elastic and back curves leave the
 * range 0..1.
 */
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/Log.h"

namespace eng {

namespace {

// Four parabolas that meet at height 1: at t = 1/2.75 the first gives 7.5625 / 2.75² = 1. Each
// later piece shifts t to its own centre and adds its lowest height.
float bounceOut(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

bool isEnd(float t) {
    return t == 0 || t == 1;
}

template <class E>
E* make(E* e) {
    e->autorelease();
    return e;
}

bool hasInner(const Action* inner) {
    if (!inner) logError("ease: no action to ease");
    return inner != nullptr;
}

}  // namespace

// The inner action is read before the body runs, so the create methods test for null first.
ActionEase::ActionEase(Action* inner) : Action(inner->duration()), inner_(inner) {
    inner_->retain();
}

ActionEase::~ActionEase() {
    inner_->release();
}

void ActionEase::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

EaseElasticInOut* EaseElasticInOut::create(Action* inner, float period) {
    return hasInner(inner) ? make(new EaseElasticInOut(inner, period)) : nullptr;
}

float EaseElasticInOut::ease(float t) const {
    if (isEnd(t)) return t;
    constexpr float twoPi = 2 * std::numbers::pi_v<float>;
    const float s = period_ / 4;
    t = t * 2 - 1;
    // With s a quarter period, the middle (t now 0) gives sin(-pi/2) = -1 and a result of 1 - 0.5
    // = 0.5.
    const float wave = std::sin((t - s) * twoPi / period_);
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * wave;
    return std::pow(2.0f, -10 * t) * wave * 0.5f + 1;
}

EaseBounceOut* EaseBounceOut::create(Action* inner) {
    return hasInner(inner) ? make(new EaseBounceOut(inner)) : nullptr;
}

float EaseBounceOut::ease(float t) const {
    return isEnd(t) ? t : bounceOut(t);
}

EaseBounceInOut* EaseBounceInOut::create(Action* inner) {
    return hasInner(inner) ? make(new EaseBounceInOut(inner)) : nullptr;
}

float EaseBounceInOut::ease(float t) const {
    if (isEnd(t)) return t;
    // The first half is the bounce mirrored and halved: t = 0.25 gives (1 - bounceOut(0.5)) / 2,
    // about 0.117.
    if (t < 0.5f) return (1 - bounceOut(1 - 2 * t)) * 0.5f;
    return bounceOut(2 * t - 1) * 0.5f + 0.5f;
}

EaseBackInOut* EaseBackInOut::create(Action* inner) {
    return hasInner(inner) ? make(new EaseBackInOut(inner)) : nullptr;
}

float EaseBackInOut::ease(float t) const {
    if (isEnd(t)) return t;
    constexpr float overshoot = 1.70158f * 1.525f;
    t *= 2;
    // Negative at first: an input of 0.25 gives about -0.1, so the target backs away before it
    // moves forward.
    if (t < 1) return t * t * ((overshoot + 1) * t - overshoot) / 2;
    t -= 2;
    return t * t * ((overshoot + 1) * t + overshoot) / 2 + 1;
}

}  // namespace eng
