#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"

namespace eng {

// Kept in the order the menus were added to their parents, not the order they
// entered: a screen built off the stage enters its children by z.
void TouchDispatcher::addMenu(Menu* m) {
    if (std::find(menus_.begin(), menus_.end(), m) != menus_.end()) return;
    auto later = std::find_if(menus_.begin(), menus_.end(), [m](const Menu* other) {
        return other->arrivalOrder() > m->arrivalOrder();
    });
    menus_.insert(later, m);
}

void TouchDispatcher::removeMenu(Menu* m) {
    auto it = std::find(menus_.begin(), menus_.end(), m);
    if (it != menus_.end()) menus_.erase(it);
    // Its touches end with it: nobody else saw them begin.
    for (Down& d : down_) {
        if (d.owner != m) continue;
        d.owner = nullptr;
        d.ignored = true;
    }
}

void TouchDispatcher::addLayer(Layer* l) {
    const bool touchOn = l->isTouchEnabled();
    LayerEntry* e = findLayer(l);
    if (!e) {
        layers_.push_back({l, touchOn, run_});
        return;
    }
    if (touchOn && !e->touchOn) e->since = run_;
    e->touchOn = touchOn;
}

void TouchDispatcher::removeLayer(Layer* l) {
    auto it = std::find_if(layers_.begin(), layers_.end(),
                           [l](const LayerEntry& e) { return e.layer == l; });
    if (it != layers_.end()) layers_.erase(it);
}

TouchDispatcher::LayerEntry* TouchDispatcher::findLayer(const Layer* l) {
    for (LayerEntry& e : layers_)
        if (e.layer == l) return &e;
    return nullptr;
}

TouchDispatcher::Down* TouchDispatcher::findDown(int id) {
    for (Down& d : down_)
        if (d.touch->getId() == id) return &d;
    return nullptr;
}

size_t TouchDispatcher::touchesDown() const {
    return down_.size();
}

void TouchDispatcher::dispatch(const std::vector<Event>& events,
                               const std::function<bool()>& blocked) {
    // Consecutive events of one phase form one set.
    const Event* end = events.data() + events.size();
    for (const Event* first = events.data(); first != end;) {
        const Event* last = first;
        while (last != end && last->phase == first->phase) ++last;
        if (first->phase == TouchPhase::Began)
            beginRun(first, last, blocked());
        else
            continueRun(first->phase, first, last, blocked());
        first = last;
    }
}

void TouchDispatcher::beginRun(const Event* first, const Event* last, bool blocked) {
    ++run_;
    set_.clear();
    for (const Event* e = first; e != last; ++e) {
        if (findDown(e->id)) continue;  // the host repeated a began: the finger is down already
        if (down_.size() >= kMaxFingers) cancelOldest();
        Touch* t = Touch::create(e->id, e->view);
        t->retain();
        Menu* owner = nullptr;
        if (!blocked) {
            // The menu added last claims first.
            menuScratch_ = menus_;
            for (size_t i = menuScratch_.size(); i-- > 0 && !owner;) {
                Menu* m = menuScratch_[i];
                if (std::find(menus_.begin(), menus_.end(), m) != menus_.end() && m->claimTouch(t))
                    owner = m;
            }
        }
        down_.push_back({t, owner, blocked, run_});
        if (!owner && !blocked) set_.push_back(t);
    }
    if (!set_.empty()) deliverToLayers(TouchPhase::Began, set_, true);
}

// Whoever saw the oldest finger begin hears it cancelled. One that began in
// this very run has reached no layer yet: it only leaves the set.
void TouchDispatcher::cancelOldest() {
    Down& oldest = down_.front();
    Touch* t = oldest.touch;
    logError("touch %d cancelled: more than %zu fingers down", t->getId(), kMaxFingers);
    if (oldest.owner) {
        oldest.owner->claimedTouchCancelled(t);
    } else if (oldest.began == run_) {
        std::erase(set_, t);
    } else if (!oldest.ignored) {
        cancelledSet_.assign(1, t);
        deliverToLayers(TouchPhase::Cancelled, cancelledSet_, false);
    }
    // The handlers may have changed the fingers: find it again.
    auto it = std::find_if(down_.begin(), down_.end(), [t](const Down& d) { return d.touch == t; });
    if (it == down_.end()) return;  // a reset has released it already
    down_.erase(it);
    t->release();
}

void TouchDispatcher::continueRun(TouchPhase phase, const Event* first, const Event* last,
                                  bool blocked) {
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    set_.clear();
    endedIds_.clear();
    for (const Event* e = first; e != last; ++e) {
        Down* d = findDown(e->id);
        if (!d) continue;
        d->touch->moveTo(e->view);
        if (ending) endedIds_.push_back(e->id);
        if (d->ignored) continue;
        if (blocked) {
            // A fade cuts the touch off: its menu lets go, nothing fires.
            if (d->owner) d->owner->claimedTouchCancelled(d->touch);
            d->owner = nullptr;
            d->ignored = true;
            continue;
        }
        if (Menu* m = d->owner) {
            if (phase == TouchPhase::Moved)
                m->claimedTouchMoved(d->touch);
            else if (phase == TouchPhase::Ended)
                m->claimedTouchEnded(d->touch);
            else
                m->claimedTouchCancelled(d->touch);
        } else if (std::find(set_.begin(), set_.end(), d->touch) == set_.end()) {
            set_.push_back(d->touch);
        }
    }
    if (!set_.empty()) deliverToLayers(phase, set_, false);
    if (ending) dropEnded();
}

void TouchDispatcher::deliverToLayers(TouchPhase phase, const TouchSet& set, bool onlyBeganSet) {
    // A handler may switch screens or touch handling: work from a copy and
    // skip layers that left meanwhile.
    layerScratch_ = layers_;
    for (const LayerEntry& snapshot : layerScratch_) {
        Layer* l = snapshot.layer;
        const LayerEntry* live = findLayer(l);
        if (!live || !live->touchOn || !l->isTouchEnabled() || !l->isRunning()) continue;
        // A layer gets only the touches it could have seen begin.
        layerSet_.clear();
        for (Touch* t : set) {
            const Down* d = findDown(t->getId());
            if (d && (onlyBeganSet || d->began > live->since)) layerSet_.push_back(t);
        }
        if (layerSet_.empty()) continue;
        switch (phase) {
            case TouchPhase::Began:
                l->onTouchesBegan(layerSet_);
                break;
            case TouchPhase::Moved:
                l->onTouchesMoved(layerSet_);
                break;
            case TouchPhase::Ended:
                l->onTouchesEnded(layerSet_);
                break;
            case TouchPhase::Cancelled:
                l->onTouchesCancelled(layerSet_);
                break;
        }
    }
}

void TouchDispatcher::dropEnded() {
    for (int id : endedIds_) {
        auto it = std::find_if(down_.begin(), down_.end(),
                               [id](const Down& d) { return d.touch->getId() == id; });
        if (it == down_.end()) continue;
        Touch* t = it->touch;
        down_.erase(it);
        t->release();
    }
}

void TouchDispatcher::dispatchBackKey() {
    layerScratch_ = layers_;
    for (const LayerEntry& snapshot : layerScratch_) {
        Layer* l = snapshot.layer;
        if (findLayer(l) && l->isRunning() && l->isBackKeyEnabled()) l->onBackKey();
    }
}

void TouchDispatcher::reset() {
    for (Down& d : down_) d.touch->release();
    down_.clear();
    menus_.clear();
    layers_.clear();
    run_ = 0;
}

}  // namespace eng
