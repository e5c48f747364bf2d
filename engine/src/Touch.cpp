/*
 * Keeps a finger's current and previous points in view coordinates, equal at creation, and
 * converts them through the Director on each call.
 */
#include "engine/Touch.h"

#include "engine/Director.h"

namespace eng {

Touch* Touch::create(int id, Vec2 viewPos) {
    auto* t = new Touch();
    t->id_ = id;
    t->view_ = t->prevView_ = viewPos;
    t->autorelease();
    return t;
}

Vec2 Touch::getLocation() const {
    return Director::instance().convertToGL(view_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::instance().convertToGL(prevView_);
}

}  // namespace eng
