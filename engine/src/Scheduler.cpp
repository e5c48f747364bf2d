#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {

namespace {
// Allowed slack when comparing times, in seconds: frame times are floats.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::Timer* Scheduler::findAlive(const Node* target, const std::string& key) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.alive && t.target == target && t.key == key) return &t;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findAlive(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findAlive(target, key);
}

void Scheduler::schedule(Node* target, const std::string& key, float interval, bool repeat, Fn fn) {
    if (!target || !fn) return;
    // A pending timer keeps its remaining delay (and its callback); only the
    // interval of later repeats changes.
    if (Timer* t = findAlive(target, key)) {
        t->interval = interval;
        return;
    }
    auto& list = stepping_ ? added_ : timers_;
    list.push_back(Timer{target, key, interval, repeat, std::move(fn), interval, false, true});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = findAlive(target, key)) t->alive = false;
    if (!stepping_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target) t.alive = false;
        }
    }
    for (Update& u : updates_) {
        if (u.target == target) u.alive = false;
    }
    if (!stepping_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return findAlive(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    for (const Update& u : updates_) {
        if (u.alive && u.target == target) return;
    }
    updates_.push_back(Update{target, true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Update& u : updates_) {
        if (u.target == target) u.alive = false;
    }
    if (!stepping_) compact();
}

void Scheduler::setTargetRunning(Node* target, bool running) {
    if (target) target->timersRun_ = running;
}

bool Scheduler::isRunning(const Node* target) {
    return target->timersRun_;
}

void Scheduler::step(float dt) {
    stepping_ = true;
    stepUpdates(dt);
    stepTimers(dt);
    stepping_ = false;
    compact();
}

// Entries appended during the loop (by an update) wait for the next step.
void Scheduler::stepUpdates(float dt) {
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!updates_[i].alive || !isRunning(updates_[i].target)) continue;
        updates_[i].target->update(dt);
    }
}

void Scheduler::stepTimers(float dt) {
    for (Timer& t : timers_) {
        if (!t.alive || !isRunning(t.target)) continue;
        if (!t.started) {
            t.started = true;  // the first counted frame counts 0 s
            continue;
        }
        t.remaining -= dt;
        if (t.remaining > kTimeSlack) continue;
        const float counted = float(t.interval - t.remaining);
        if (t.repeat) {
            t.remaining += t.interval;
        } else {
            t.alive = false;
        }
        // Callbacks may schedule and unschedule: new timers go to added_ and
        // removed ones are only marked, so t stays valid through the call.
        t.fn(counted);
    }
}

void Scheduler::compact() {
    std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
    // Scheduled during this step: counting starts with the next frame, as for
    // a timer scheduled between frames, so chained timers do not drift.
    for (Timer& t : added_) {
        if (!t.alive) continue;
        t.started = isRunning(t.target);
        timers_.push_back(std::move(t));
    }
    added_.clear();
    std::erase_if(updates_, [](const Update& u) { return !u.alive; });
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto* list : {&timers_, &added_}) {
        n += std::count_if(list->begin(), list->end(), [](const Timer& t) { return t.alive; });
    }
    return n;
}

size_t Scheduler::updateCount() const {
    return std::count_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.alive; });
}

}  // namespace eng
