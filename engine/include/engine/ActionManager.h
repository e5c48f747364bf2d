#pragma once
#include <vector>

namespace eng {

class Action;
class Node;

// All running actions, stepped once per frame in the order started.
class ActionManager {
public:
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
    std::vector<Entry> entries_;
    std::vector<Node*> stopped_;
    bool stepping_ = false;
    void compact();
};

}  // namespace eng
