#pragma once
// Timers and per-frame callbacks of all nodes, stepped once per frame.
// Order: per-frame callbacks in the order asked for, then timers in the order
// first scheduled. A timer scheduled now begins counting at the next step
// (its first step counts 0 s). Time comparisons allow 1 microsecond, so a
// 1.0 s timer at 60 frames per second fires on the 60th counted frame.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    using Fn = std::function<void(float)>;
    // repeat: fire every interval; otherwise once, after interval, then gone.
    void schedule(Node* target, const std::string& key, float interval, bool repeat, Fn fn);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // A node off the stage does not count; it starts when it enters.
    void setTargetRunning(Node* target, bool running);
    void step(float dt);
    size_t timerCount() const;
    size_t updateCount() const;  // per-frame callbacks asked for and not withdrawn

private:
    struct Timer {
        Node* target;
        std::string key;
        float interval;  // seconds
        bool repeat;
        Fn fn;
        double remaining;  // seconds until it fires
        bool started;      // false until its target's first counted step
        bool alive;
    };
    struct Update {
        Node* target;
        bool alive;
    };
    Timer* findAlive(const Node* target, const std::string& key);
    const Timer* findAlive(const Node* target, const std::string& key) const;
    static bool isRunning(const Node* target);
    void stepUpdates(float dt);
    void stepTimers(float dt);
    void compact();

    std::vector<Timer> timers_;
    // Timers made during a step wait here, so that a callback never sees the
    // vector it runs from move under it; they join timers_ after the step.
    std::vector<Timer> added_;
    std::vector<Update> updates_;
    bool stepping_ = false;
};

}  // namespace eng
