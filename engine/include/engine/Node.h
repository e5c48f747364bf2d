#pragma once
// The scene-graph node: transform, colour, opacity, z-ordered children, its
// own actions and timers. Position is the anchor point's place in the
// parent's space; the anchor is a fraction of the content size.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

class Action;
class ActionManager;
class Renderer;
class Scheduler;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // Type name written into node dumps ("Node", "Sprite", a screen's class...).
    virtual std::string typeName() const { return "Node"; }
    // The picture file a node shows, or its text; empty when neither.
    virtual std::string pictureName() const { return {}; }
    virtual std::string text() const { return {}; }

    // --- transform
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The uniform scale; meaningful when both axes agree (x is returned).
    float getScale() const { return scaleX_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // --- looks
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(const Color3& c) { color_ = c; }
    const Color3& getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // --- tree. Children draw by z, equal z in the order added.
    void addChild(Node* child, int z = 0);
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    void reorderChild(Node* child, int z);
    int getLocalZOrder() const { return z_; }
    Node* getParent() const { return parent_; }
    // Sorted by z, then by order of arrival.
    const std::vector<Node*>& getChildren() const;
    size_t childCount() const { return children_.size(); }

    // --- geometry
    // The content rectangle in the parent's space; empty when this node's
    // scale or an ancestor's is 0 on either axis.
    Rect getBoundingBox() const;
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // True when this node or an ancestor has a zero scale on either axis.
    bool isCollapsed() const;
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // --- stage
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // --- actions: all run together, stepped in the order started.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t numberOfRunningActions() const;

    // --- timers, keyed by name per node. Counting starts at the first frame
    // after scheduling, and not before the node is on the stage. Scheduling a
    // key that is pending keeps its remaining delay and takes only the new
    // interval; a one-shot scheduled again while pending fires once.
    using TimerFn = std::function<void(float)>;
    void schedule(const std::string& key, float interval, TimerFn fn);
    void scheduleOnce(const std::string& key, float delay, TimerFn fn);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Per-frame callback: update(dt) every frame while on the stage.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- drawing: draws itself then its children, by z (negative z first),
    // each with its own opacity (opacity is not passed down the tree).
    void visit(Renderer& r, const Affine& parent);
    virtual void draw(Renderer& /*r*/, const Affine& /*world*/, uint8_t /*opacity*/) {}

    // Unique id for dumps, in creation order.
    int debugId() const { return id_; }
    // A fresh run numbers its nodes from 1 again (Director::purge).
    static void restartDebugIds();
    uint64_t arrivalOrder() const { return arrival_; }

protected:
    Node();
    ~Node() override;

private:
    friend class ActionManager;
    friend class Scheduler;
    void sortChildren() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float skewX_ = 0, skewY_ = 0;
    uint8_t opacity_ = 255;
    Color3 color_;
    bool visible_ = true;
    bool running_ = false;
    // Set by the scheduler and the action manager: whether this node's timers
    // and actions count, read each frame instead of searching a list.
    bool timersRun_ = false;
    bool actionsRun_ = false;
    int z_ = 0;
    uint64_t arrival_ = 0;
    int id_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
};

}  // namespace eng
