#pragma once
// Timed actions. An action's first step after it starts applies t = 0, so
// counting starts at the first frame after it was started; an action started
// before its node is on the stage starts when the node enters. Several
// actions on one node are stepped each frame in the order started; where two
// set the same property the last started shows.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

class Node;
class Texture;

class Action : public Ref {
public:
    // Binds to a target and captures start values.
    virtual void start(Node* target);
    // dt in seconds; the first step after start counts as 0.
    virtual void step(float dt);
    // t in [0, 1] of the whole action (eases may pass values outside).
    virtual void update(float t) = 0;
    virtual bool isDone() const;
    virtual float duration() const { return duration_; }
    Node* target() const { return target_; }

protected:
    explicit Action(float duration);
    Node* target_ = nullptr;  // not retained: the node owns its actions
    float duration_ = 0;
    double elapsed_ = 0;
    bool firstStep_ = true;
};

class MoveTo : public Action {
public:
    static MoveTo* create(float duration, Vec2 to);
    void start(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float d, Vec2 to) : Action(d), to_(to) {}
    Vec2 from_, to_;
};

// Absolute scale, uniform or per axis.
class ScaleTo : public Action {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    void start(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float d, float sx, float sy) : Action(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Opacity to 0. Duration 0 completes at its first step.
class FadeOut : public Action {
public:
    static FadeOut* create(float duration);
    void start(Node* target) override;
    void update(float t) override;

private:
    explicit FadeOut(float d) : Action(d) {}
    float from_ = 255;
};

// Children one after another; the sequence's t maps onto them, so an ease
// may wrap a whole sequence.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    void start(Node* target) override;
    void update(float t) override;

protected:
    ~Sequence() override;

private:
    Sequence() : Action(0) {}
    std::vector<Action*> actions_;  // retained
    std::vector<float> ends_;       // cumulative end time of each
    int current_ = -1;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner);
    void start(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return false; }
    Action* inner() const { return inner_; }

protected:
    ~RepeatForever() override;

private:
    explicit RepeatForever(Action* inner);
    Action* inner_;  // retained
    double innerElapsed_ = 0;
};

// Numbered picture frames shown in turn, delay seconds each, loops times.
class Animation : public Ref {
public:
    // The frames' pictures are loaded here, with the screen that makes the
    // animation, and held while it lives.
    static Animation* create(std::vector<std::string> files, float delay, int loops);
    const std::vector<std::string>& files() const { return files_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }

protected:
    ~Animation() override;

private:
    Animation() = default;
    std::vector<std::string> files_;
    std::vector<Texture*> frames_;  // retained, one per file
    float delay_ = 0;
    int loops_ = 1;
};

// Runs an Animation on a Sprite (re-texturing it through the cache).
class Animate : public Action {
public:
    static Animate* create(Animation* animation);
    void start(Node* target) override;
    void update(float t) override;

protected:
    ~Animate() override;

private:
    explicit Animate(Animation* a);
    Animation* animation_;  // retained
    int shown_ = -1;
};

// Eases wrap an action and reshape its t.
class ActionEase : public Action {
public:
    void start(Node* target) override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(Action* inner);
    ~ActionEase() override;
    Action* inner_;  // retained
};

class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(Action* inner, float period = 0.3f);
    float ease(float t) const override;

private:
    EaseElasticInOut(Action* a, float period) : ActionEase(a), period_(period) {}
    float period_;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(Action* inner);
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(Action* inner);
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(Action* inner);
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

}  // namespace eng
