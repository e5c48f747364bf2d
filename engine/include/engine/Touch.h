#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

// One finger. View coordinates: origin top left, as the host delivers them;
// drawing coordinates: origin bottom left.
class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 viewPos);
    int getId() const { return id_; }
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getLocation() const;          // drawing coordinates
    Vec2 getPreviousLocation() const;  // drawing coordinates
    void moveTo(Vec2 viewPos) { prevView_ = view_, view_ = viewPos; }

private:
    Touch() = default;
    int id_ = 0;
    Vec2 view_, prevView_;
};

using TouchSet = std::vector<Touch*>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace eng
