#include "engine/Ref.h"

#include <algorithm>

namespace eng {

Ref::~Ref() = default;

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects may still be released while the process exits.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::drain() {
    // A destructor may hand further objects to the pool; they are drained too.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->release();
    objects_.clear();  // keeps the capacity: a quiet frame allocates nothing
}

RefArray* RefArray::create() {
    auto* a = new RefArray();
    a->autorelease();
    return a;
}

void RefArray::add(Ref* r) {
    if (!r) return;
    r->retain();
    items_.push_back(r);
}

void RefArray::remove(Ref* r) {
    auto it = std::find(items_.begin(), items_.end(), r);
    if (it == items_.end()) return;
    items_.erase(it);
    r->release();
}

void RefArray::clear() {
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* r : old) r->release();
}

bool RefArray::contains(const Ref* r) const {
    return std::find(items_.begin(), items_.end(), r) != items_.end();
}

RefArray::~RefArray() {
    clear();
}

}  // namespace eng
