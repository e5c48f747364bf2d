#pragma once
// Intrusive reference counting. A new object starts with one reference that is
// owned by the autorelease pool; the pool drops it at the end of the frame, so
// an object nobody retained by then is freed. Containers (a node's children,
// RefArray, running actions) retain what they hold.
#include <cstddef>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    void retain() { ++refs_; }
    void release();
    // Hands the creation reference to the pool; returns this for chaining.
    Ref* autorelease();
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int refs_ = 1;
};

// The pool that the director drains after every frame. Tests may drain it.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// An ordered array that retains its elements.
class RefArray : public Ref {
public:
    static RefArray* create();
    void add(Ref* r);
    // Removes the first occurrence; no-op when absent.
    void remove(Ref* r);
    void clear();
    bool contains(const Ref* r) const;
    size_t count() const { return items_.size(); }
    Ref* at(size_t i) const { return items_[i]; }

protected:
    ~RefArray() override;

private:
    std::vector<Ref*> items_;
};

// Allocate, init(), autorelease; on failed init delete at once and return null.
template <class T, class... A>
T* createAndInit(A&&... args) {
    T* obj = new T();
    if (!obj->init(static_cast<A&&>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace eng
