#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {

namespace {
// Allowed slack when comparing times, in seconds: frame times are floats.
constexpr double kTimeSlack = 1e-6;

// Exact at both ends (t = 0 gives a, t = 1 gives b), exact for an axis that
// does not move (a == b); extrapolates for eases.
float lerp(float a, float b, float t) {
    return t == 1 ? b : a + (b - a) * t;
}
}  // namespace

// ---------------------------------------------------------------- Action

Action::Action(float duration) : duration_(std::max(0.0f, duration)) {}

void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    firstStep_ = true;
}

void Action::step(float dt) {
    if (firstStep_) {
        firstStep_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // Done within the slack means at the end exactly, so end values are exact.
    const bool atEnd = elapsed_ >= duration_ - kTimeSlack;
    update(atEnd ? 1.0f : float(elapsed_ / duration_));
}

bool Action::isDone() const {
    return !firstStep_ && elapsed_ >= duration_ - kTimeSlack;
}

// ---------------------------------------------------------------- MoveTo

MoveTo* MoveTo::create(float duration, Vec2 to) {
    auto* a = new MoveTo(duration, to);
    a->autorelease();
    return a;
}

void MoveTo::start(Node* target) {
    Action::start(target);
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

// ---------------------------------------------------------------- ScaleTo

ScaleTo* ScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo(duration, sx, sy);
    a->autorelease();
    return a;
}

void ScaleTo::start(Node* target) {
    Action::start(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(lerp(fromX_, toX_, t));
    target_->setScaleY(lerp(fromY_, toY_, t));
}

// ---------------------------------------------------------------- FadeOut

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut(duration);
    a->autorelease();
    return a;
}

void FadeOut::start(Node* target) {
    Action::start(target);
    from_ = target->getOpacity();
}

void FadeOut::update(float t) {
    const float o = std::clamp(lerp(from_, 0, t), 0.0f, 255.0f);
    target_->setOpacity(uint8_t(o + 0.5f));
}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    auto* s = new Sequence();
    float end = 0;
    for (Action* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        end += a->duration();
        s->ends_.push_back(end);
    }
    s->duration_ = end;
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    for (Action* a : actions_) a->release();
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = -1;
}

// Children are started when their slice begins and finished with update(1)
// when it ends, also when one frame jumps over whole slices.
void Sequence::update(float t) {
    if (actions_.empty()) return;
    const float time = t * duration_;
    const int last = int(actions_.size()) - 1;
    int k = 0;
    while (k < last && time >= ends_[k]) ++k;
    if (k > current_) {
        if (current_ >= 0) actions_[current_]->update(1);
        for (int j = current_ + 1; j < k; ++j) {
            actions_[j]->start(target_);
            actions_[j]->update(1);
        }
        actions_[k]->start(target_);
        current_ = k;
    }
    // An ease may take the time back into an earlier slice: that child is
    // already started and its update is absolute.
    const float begin = k == 0 ? 0 : ends_[k - 1];
    const float d = actions_[k]->duration();
    // At the very end the last child gets exactly 1: the float sum of the
    // slices need not divide back to it.
    const bool atEnd = t == 1 && k == last;
    actions_[k]->update(d > 0 && !atEnd ? (time - begin) / d : 1.0f);
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(Action* inner) {
    if (!inner) {
        logError("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* a = new RepeatForever(inner);
    a->autorelease();
    return a;
}

RepeatForever::RepeatForever(Action* inner) : Action(0), inner_(inner) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
    innerElapsed_ = 0;
}

// Each completed pass is finished at its end and started again; the time
// beyond the end carries into the new pass.
void RepeatForever::step(float dt) {
    if (firstStep_) {
        firstStep_ = false;
        innerElapsed_ = 0;
    } else {
        innerElapsed_ += dt;
    }
    const double d = inner_->duration();
    if (d <= kTimeSlack) {
        inner_->update(1);
        inner_->start(target_);
        return;
    }
    // Whole passes beyond the next end are skipped, not replayed: a step's
    // cost does not grow with its length.
    if (innerElapsed_ >= 2 * d) innerElapsed_ = d + std::fmod(innerElapsed_, d);
    while (innerElapsed_ >= d - kTimeSlack) {
        inner_->update(1);
        innerElapsed_ = std::max(0.0, innerElapsed_ - d);
        inner_->start(target_);
    }
    inner_->update(float(innerElapsed_ / d));
}

void RepeatForever::update(float t) {
    inner_->update(t);
}

}  // namespace eng
