#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Touch.h"

namespace eng {

class Layer;
class Menu;

// Routes touches: menus claim first (last added first), layers get the
// unclaimed ones as sets, in the order they entered the stage. During a fade
// nothing is delivered, nor once a switch has been asked for, and a touch
// that began then is ignored to its end.
// At most kMaxFingers are down: a finger beyond them cancels the oldest one
// still down (its end was lost), with one log line.
class TouchDispatcher {
public:
    static constexpr size_t kMaxFingers = 10;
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
    // blocked is asked before each run of one phase: a screen that asked to
    // leave gets nothing more, also from the rest of the same events.
    void dispatch(const std::vector<Event>& events, const std::function<bool()>& blocked);
    void dispatchBackKey();
    size_t touchesDown() const;
    void reset();

private:
    struct Down {
        Touch* touch;    // retained
        Menu* owner;     // null: belongs to the layers
        bool ignored;    // began during a fade, or its menu left the stage
        uint64_t began;  // the began run that brought it
    };
    struct LayerEntry {
        Layer* layer;
        bool touchOn;    // touches were enabled when last seen
        uint64_t since;  // the began run when touches were switched on
    };
    void beginRun(const Event* first, const Event* last, bool blocked);
    void continueRun(TouchPhase phase, const Event* first, const Event* last, bool blocked);
    void deliverToLayers(TouchPhase phase, const TouchSet& set, bool onlyBeganSet);
    Down* findDown(int id);
    void cancelOldest();
    LayerEntry* findLayer(const Layer* l);
    void dropEnded();

    std::vector<Menu*> menus_;        // on the stage, in the order added to their parents
    std::vector<LayerEntry> layers_;  // in the order they asked
    std::vector<Down> down_;
    uint64_t run_ = 0;  // began runs so far
    // Reused between frames: a quiet frame allocates nothing.
    TouchSet set_, layerSet_, cancelledSet_;
    std::vector<Menu*> menuScratch_;
    std::vector<LayerEntry> layerScratch_;
    std::vector<int> endedIds_;
};

}  // namespace eng
