#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

// All running actions, stepped once per frame in the order started.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();  // releases the actions still held
    ActionManager(const ActionManager&) = delete;
    // Releases the actions held here and takes over the other's.
    ActionManager& operator=(ActionManager&& other) noexcept;

    void add(Action* action, Node* target);  // retains the action
    void remove(Action* action);
    void removeAllFromTarget(Node* target);
    void setTargetRunning(Node* target, bool running);
    size_t countForTarget(const Node* target) const;
    size_t count() const;
    void step(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool started;
        bool alive;
    };
    static bool isRunning(const Node* target);
    void compact();

    std::vector<Entry> entries_;  // in the order added
    bool stepping_ = false;
};

}  // namespace eng
