#pragma once
#include "engine/Node.h"

namespace eng {

// The root of a screen. Its name is the screen's name in traces (the layer
// class it holds, e.g. "LevelScene1_2").
class Scene : public Node {
public:
    static Scene* create(const std::string& name);
    bool init(const std::string& name);
    std::string typeName() const override { return "Scene"; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace eng
