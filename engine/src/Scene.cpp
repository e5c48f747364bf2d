/*
 * A named scene that takes the window size once, in init, as its content size.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

Scene* Scene::create(const std::string& name) {
    return createAndInit<Scene>(name);
}

bool Scene::init(const std::string& name) {
    name_ = name;
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace eng
