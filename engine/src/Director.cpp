#include "engine/Director.h"

#include <algorithm>

#include "Quad.h"
#include "engine/Log.h"
#include "engine/Observer.h"
#include "engine/ParticleSystem.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace eng {

namespace {

// Time comparisons allow 1 microsecond, as the scheduler's do.
constexpr double kTimeSlack = 1e-6;

void reportEntered(const Scene* s, const char* via, float d) {
    if (EngineObserver* o = observer()) o->screenEntered(s->name(), via, d);
}

void reportLeft(const Scene* s) {
    if (EngineObserver* o = observer()) o->screenLeft(s->name());
}

void reportDirector(const char* op) {
    if (EngineObserver* o = observer()) o->director(op);
}

// Takes a scene off the stage. The pool drops the director's reference at the
// end of the frame: the scene's own callback may be what asked for this.
void leaveStage(Scene* s) {
    s->onExit();
    reportLeft(s);
    s->autorelease();
}

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes released while the process exits still reach it.
    static Director* director = new Director();
    return *director;
}

void Director::setFrameSize(Size s) {
    winSize_ = s;
    hasView_ = true;
}

// --- scenes

void Director::runWithScene(Scene* s) {
    if (!s) return;
    if (running_ || isSwitchPending()) {
        replaceScene(s);
        return;
    }
    s->retain();
    running_ = s;
    s->onEnter();
    reportEntered(s, "direct", 0);
}

void Director::replaceScene(Scene* s) {
    askSwitch(s, -1);
}

void Director::replaceSceneWithFade(float seconds, Scene* s) {
    askSwitch(s, std::max(seconds, 0.0f));
}

void Director::askSwitch(Scene* s, float fadeSeconds) {
    if (!s) return;
    if (isSwitchPending()) {
        // Not retained: the offered scene goes with the pool.
        log(isFading() ? "switch refused: a fade is running"
                       : "switch refused: another switch waits for the next frame");
        return;
    }
    s->retain();
    pending_ = s;
    pendingFade_ = fadeSeconds;
}

void Director::applyPending() {
    if (!pending_) return;
    Scene* incoming = pending_;
    pending_ = nullptr;
    Scene* old = running_;
    running_ = incoming;
    if (pendingFade_ < 0) {
        if (old) leaveStage(old);
        switchDone_ = true;
        incoming->onEnter();
        reportEntered(incoming, "now", 0);
        return;
    }
    // The incoming scene enters at the start of the fade; the outgoing one
    // keeps running, drawn through the first half, until the fade ends.
    outgoing_ = old;
    incoming->onEnter();
    reportEntered(incoming, "fade", pendingFade_);
    fadeTotal_ = pendingFade_;
    fadeElapsed_ = 0;
    fadeFirstStep_ = true;
    if (fadeTotal_ <= 0) finishFade();
}

uint8_t Director::fadeBlackness() const {
    if (!isFading()) return 0;
    const double p = std::clamp(fadeElapsed_ / fadeTotal_, 0.0, 1.0);
    const double black = p < 0.5 ? p * 2 : (1 - p) * 2;
    return uint8_t(black * 255 + 0.5);
}

void Director::stepFade(float dt) {
    if (!isFading()) return;
    // Like an action: the first step after the start counts 0.
    if (fadeFirstStep_)
        fadeFirstStep_ = false;
    else
        fadeElapsed_ += dt;
    if (fadeElapsed_ + kTimeSlack >= fadeTotal_) finishFade();
}

void Director::finishFade() {
    fadeTotal_ = 0;
    fadeElapsed_ = 0;
    fadeFirstStep_ = false;
    Scene* old = outgoing_;
    outgoing_ = nullptr;
    if (old) leaveStage(old);
    switchDone_ = true;
}

// --- time

void Director::pause() {
    if (paused_) return;
    if (isSwitchPending()) {
        log("pause refused: a screen switch is under way");
        return;
    }
    paused_ = true;
    reportDirector("pause");
}

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    reportDirector("resume");
}

void Director::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    reportDirector("stop-animation");
}

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    reportDirector("start-animation");
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    reportDirector("end");
    if (pending_) {
        pending_->autorelease();
        pending_ = nullptr;
    }
    fadeTotal_ = 0;
    if (outgoing_) leaveStage(outgoing_);
    outgoing_ = nullptr;
    if (running_) leaveStage(running_);
    running_ = nullptr;
}

// --- input

void Director::queueTouch(TouchPhase phase, int id, Vec2 view) {
    queuedTouches_.push_back({phase, id, view});
}

void Director::queueBackKey() {
    ++queuedBack_;
}

void Director::deliverInput() {
    if (!queuedTouches_.empty()) {
        // A tap that asked for a switch ends the screen's input: a later one
        // in the same frame could pause the director under the coming fade.
        touches_.dispatch(queuedTouches_, [this] { return isSwitchPending(); });
        queuedTouches_.clear();
    }
    // Both screens hear the back key during a fade; they decide what it means.
    for (; queuedBack_ > 0; --queuedBack_) touches_.dispatchBackKey();
}

// --- frames

void Director::mainLoop(float dt, bool draw) {
    if (!animating_ || ended_) return;
    applyPending();
    deliverInput();
    if (!paused_) {
        scheduler_.step(dt);
        actions_.step(dt);
        stepFade(dt);
    }
    if (draw) drawScene();
    AutoreleasePool::instance().drain();
    releasePicturesAfterSwitch();
    ++frames_;
}

// Once the screen that left is gone, so are the pictures only it used.
void Director::releasePicturesAfterSwitch() {
    if (!switchDone_) return;
    switchDone_ = false;
    textures_.removeUnusedTextures();
}

void Director::drawScene() {
    Renderer* r = Platform::current().renderer;
    if (!r) return;
    r->beginFrame(winSize_);
    // First half of a fade: the outgoing screen darkens; second half: the
    // incoming one appears.
    const bool firstHalf = isFading() && fadeElapsed_ * 2 < fadeTotal_;
    Scene* shown = firstHalf && outgoing_ ? outgoing_ : running_;
    if (shown) shown->visit(*r, Affine());
    if (isFading()) {
        DrawVertex quad[4];
        makeQuad(quad, Affine(), winSize_, Rect(0, 0, 1, 1), Color4{0, 0, 0, fadeBlackness()});
        r->drawQuad(nullptr, quad);
    }
    r->endFrame();
}

// --- surface

void Director::surfaceRecreated() {
    if (Renderer* r = Platform::current().renderer) r->dropDeviceObjects();
    textures_.reloadAllTextures();
    // By index: a listener may add another.
    for (size_t i = 0; i < foregroundListeners_.size(); ++i) foregroundListeners_[i]();
}

void Director::addForegroundListener(std::function<void()> fn) {
    if (fn) foregroundListeners_.push_back(std::move(fn));
}

// --- tests

void Director::purge() {
    // Quietly: a purge is not a screen switch the game asked for.
    for (Scene** s : {&pending_, &outgoing_, &running_}) {
        if (!*s) continue;
        if ((*s)->isRunning()) (*s)->onExit();
        (*s)->release();
        *s = nullptr;
    }
    AutoreleasePool::instance().drain();
    scheduler_ = Scheduler();
    actions_ = ActionManager();
    touches_.reset();
    textures_.purge();
    ParticleSystem::forgetDescriptions();
    queuedTouches_.clear();
    queuedBack_ = 0;
    foregroundListeners_.clear();
    winSize_ = Size();
    hasView_ = false;
    pendingFade_ = -1;
    fadeTotal_ = 0;
    fadeElapsed_ = 0;
    fadeFirstStep_ = false;
    switchDone_ = false;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    frames_ = 0;
    AutoreleasePool::instance().drain();
    Node::restartDebugIds();
}

}  // namespace eng
