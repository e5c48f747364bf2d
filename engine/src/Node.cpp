/*
 * Keeps the scene tree: parents own their children, place them by chained transforms and draw them
 * in z order. A node is running while it is on the stage; onEnter and onExit pass that state down
 * the tree and tell the scheduler and action manager. Actions and timers are kept by those two,
 * keyed by the node, so the destructor must clear them there. Child order is sorted only when
 * someone asks for it after a change.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {

namespace {

int g_nextId = 1;
// Shared by all parents and never restarted, so no two children tie on arrival and equal z keeps
// the order of adding.
uint64_t g_nextArrival = 1;

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

}  // namespace

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

Node::Node() : id_(g_nextId++) {}

Node::~Node() {
    Director& d = Director::instance();
    // The scheduler and action manager know this node by its address, so its entries must go
    // before the memory does.
    d.scheduler().unscheduleAll(this);
    d.actionManager().removeAllFromTarget(this);
    // Normally off the stage by now; never leave a dead node marked as on it.
    if (running_) {
        d.scheduler().setTargetRunning(this, false);
        d.actionManager().setTargetRunning(this, false);
    }
    for (Node* c : children_) {
        // A child may outlive this node if others hold references, so its parent pointer is
        // cleared before our reference is dropped.
        c->parent_ = nullptr;
        c->release();
    }
}

// Nodes still alive keep their numbers, so ids can repeat after this. Arrival numbers are left
// alone because sorting depends on them.
void Node::restartDebugIds() {
    g_nextId = 1;
}

void Node::setPosition(const Vec2& p) {
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
}
void Node::setContentSize(const Size& s) {
    contentSize_ = s;
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setSkewX(float degrees) {
    skewX_ = degrees;
}
void Node::setSkewY(float degrees) {
    skewY_ = degrees;
}

// --- tree

void Node::addChild(Node* child, int z) {
    if (!child || child == this) return;
    if (child->parent_) {
        logError("addChild: node %d already has a parent", child->id_);
        return;
    }
    // This reference belongs to children_. removeChild or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = g_nextArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so that onEnter sees the child with its parent, z and place in the list already
    // set.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A null pointer or another parent's child is not in the list and ends here.
    if (it == children_.end()) return;
    children_.erase(it);
    // The child is already off the list but still has its parent here, so its onExit can look up
    // the tree.
    if (child->running_) child->onExit();
    child->parent_ = nullptr;
    // The pool drops our reference at the end of the frame, so a node that
    // removes itself from inside its own callback stays valid until it returns.
    child->autorelease();
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back());
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // A fresh arrival number puts the child above others of equal z, even when z does not change:
    // with A then B at z 0, reordering A to 0 draws it after B.
    child->arrival_ = g_nextArrival++;
    childrenDirty_ = true;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // std::sort does not keep the order of equal elements, so arrival has to break ties in z.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    // The result refers to the live list: adding or removing children while walking it changes it
    // underfoot, and a later call may sort it again.
    sortChildren();
    return children_;
}

// --- geometry

Affine Node::nodeToParentTransform() const {
    const float tanX = std::tan(skewX_ * kRadiansPerDegree);
    const float tanY = std::tan(skewY_ * kRadiansPerDegree);
    // Skew * Scale, then the anchor moved to the origin and onto the position.
    Affine m{scaleX_, tanY * scaleX_, tanX * scaleY_, scaleY_, 0, 0};
    // With size 100x40, anchor (0.5, 0.5), scale 2 and position (200, 100), the anchor is at (50,
    // 20) in pixels. The matrix takes (-50, -20) to (-100, -40), so the translation is (100, 60)
    // and the anchor lands on (200, 100).
    const Vec2 anchorPx(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    const Vec2 shifted = m.apply(Vec2(-anchorPx.x, -anchorPx.y));
    m.tx = shifted.x + position_.x;
    m.ty = shifted.y + position_.y;
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor is multiplied on from the left, so a point goes through the node's own
    // transform first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    // Needs a transform that can be inverted; callers test isCollapsed first, as
    // MenuItemImage::hitTest does.
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space, yet a zero scale on any ancestor also makes it empty.
    if (isCollapsed()) return {};
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isCollapsed() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->scaleX_ == 0 || n->scaleY_ == 0) return true;
    return false;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- stage

void Node::onEnter() {
    // Set before the children are entered, so a child added to this node meanwhile is entered at
    // once by addChild.
    running_ = true;
    Director& d = Director::instance();
    d.scheduler().setTargetRunning(this, true);
    d.actionManager().setTargetRunning(this, true);
    // By index: a child's onEnter may add further children.
    for (size_t i = 0; i < getChildren().size(); ++i) {
        Node* c = getChildren()[i];
        // A child added during the loop is already running, and one added at a lower z shifts the
        // rest along, so the loop can meet a node twice. This test keeps it from entering twice.
        if (!c->running_) c->onEnter();
    }
}

void Node::onExit() {
    // Timers and actions are not removed here, only told that their target has left; onEnter turns
    // them on again.
    running_ = false;
    Director& d = Director::instance();
    d.scheduler().setTargetRunning(this, false);
    d.actionManager().setTargetRunning(this, false);
    for (size_t i = 0; i < getChildren().size(); ++i) {
        Node* c = getChildren()[i];
        if (c->running_) c->onExit();
    }
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::instance().actionManager().add(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::instance().actionManager().remove(action);
}

size_t Node::numberOfRunningActions() const {
    return Director::instance().actionManager().countForTarget(this);
}

// --- timers

void Node::schedule(const std::string& key, float interval, TimerFn fn) {
    // The key names the timer within this node. The flag after the interval is true for a
    // repeating timer and false for a single shot.
    Director::instance().scheduler().schedule(this, key, interval, true, std::move(fn));
}

void Node::scheduleOnce(const std::string& key, float delay, TimerFn fn) {
    Director::instance().scheduler().schedule(this, key, delay, false, std::move(fn));
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAll(this);
}

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

// --- drawing

// Opacity is a node's own: a dimmed button does not dim its lock, and a
// transparent layer still shows the picture it holds.
// A node scaled to zero shows nothing of itself or its children (closed
// popups stay in the tree that way); a transparent one still shows them.
void Node::visit(Renderer& r, const Affine& parent) {
    if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
    const Affine world = parent.concat(nodeToParentTransform());
    const std::vector<Node*>& kids = getChildren();
    size_t i = 0;
    // The list is sorted, so this loop stops at the first child with z of 0 or more. Children at
    // -1, 0 and 5 are drawn as -1, the node itself, then 0 and 5.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(r, world);
    if (opacity_ > 0) draw(r, world, opacity_);
    for (; i < kids.size(); ++i) kids[i]->visit(r, world);
}

}  // namespace eng
