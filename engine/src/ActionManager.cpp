/*
 * Keeps a list of action and target pairs and steps the live ones whose target is running. Removal
 * only clears a flag; compact then releases and erases the dead entries, at once or, during a
 * step, when that step ends. Actions can therefore add and remove entries while the loop runs by
 * index. The list retains the action but not the target, so a target's entries must be removed
 * before it is destroyed.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    for (Entry& e : entries_) e.action->release();
}

ActionManager& ActionManager::operator=(ActionManager&& other) noexcept {
    if (this == &other) return *this;
    for (Entry& e : entries_) e.action->release();
    entries_ = std::move(other.entries_);
    stepping_ = other.stepping_;
    // The references now belong to this list; emptying the other keeps its destructor from
    // releasing them a second time.
    other.entries_.clear();
    return *this;
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    // The action is not started here but in the first step that finds its target running, so
    // MoveTo takes its starting position then.
    entries_.push_back(Entry{action, target, false, true});
}

void ActionManager::remove(Action* action) {
    for (Entry& e : entries_) {
        if (e.action == action) e.alive = false;
    }
    if (!stepping_) compact();
}

void ActionManager::removeAllFromTarget(Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.alive = false;
    }
    if (!stepping_) compact();
}

void ActionManager::setTargetRunning(Node* target, bool running) {
    if (target) target->actionsRun_ = running;
}

bool ActionManager::isRunning(const Node* target) {
    return target->actionsRun_;
}

size_t ActionManager::countForTarget(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [target](const Entry& e) { return e.alive && e.target == target; });
}

size_t ActionManager::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; });
}

// Entries appended while stepping wait for the next step; entries are read by
// index because a step may append and so move the vector.
void ActionManager::step(float dt) {
    stepping_ = true;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Also skips an entry that an earlier action removed in this same step.
        if (!entries_[i].alive || !isRunning(entries_[i].target)) continue;
        // The pointer stays valid even if the action removes itself, because the release waits for
        // compact.
        Action* action = entries_[i].action;
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->start(entries_[i].target);
        }
        action->step(dt);
        if (action->isDone()) entries_[i].alive = false;
    }
    stepping_ = false;
    compact();
}

void ActionManager::compact() {
    // Releasing an action frees only actions and animations, never a node, so
    // nothing comes back here while we release.
    for (Entry& e : entries_) {
        // Release comes before the erase, which would lose the pointers.
        if (!e.alive) e.action->release();
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
}

}  // namespace eng
