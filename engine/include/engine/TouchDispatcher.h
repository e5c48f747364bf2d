#pragma once
#include <vector>

#include "engine/Touch.h"

namespace eng {

class Layer;
class Menu;

// Routes touches: menus claim first (last entered first), layers get the
// unclaimed ones as sets, in the order they entered the stage. During a fade
// nothing is delivered, and a touch that began then is ignored to its end.
class TouchDispatcher {
public:
    void addMenu(Menu* m);
    void removeMenu(Menu* m);
    void addLayer(Layer* l);
    void removeLayer(Layer* l);
    // One set of touches of one phase, view coordinates.
    struct Event {
        TouchPhase phase;
        int id;
        Vec2 view;
    };
    void dispatch(const std::vector<Event>& events, bool blocked);
    void dispatchBackKey();
    size_t touchesDown() const;
    void reset();

private:
    struct Down {
        Touch* touch;  // retained
        Menu* owner;   // null: belongs to the layers
        bool ignored;
    };
    std::vector<Menu*> menus_;
    std::vector<Layer*> layers_;
    std::vector<Down> down_;
    void deliverSet(TouchPhase phase, const TouchSet& set);
};

}  // namespace eng
