#pragma once
// The director runs one scene at a time and advances the engine in frames.
// Each frame: carry out a pending scene switch, deliver queued input (touches,
// back key), step per-frame callbacks and timers, step actions in the order
// started, step a running fade, draw, drain the autorelease pool.
//
// Scene switches: runWithScene (first scene, direct), replaceScene (at once)
// and replaceSceneWithFade (to black, then from black). The incoming scene
// enters the stage when the fade starts; the outgoing one runs until the fade
// ends and then leaves. No touch reaches either during a fade, and a switch
// asked for during a fade (or while one is pending) is not carried out.
// Paused: timers, per-frame callbacks, actions and fades stand still; input
// still arrives and the screen is still drawn. Animation stopped: no frames.
#include <functional>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Scheduler.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"
#include "engine/Types.h"

namespace eng {

class Scene;

class Director {
public:
    static Director& instance();

    // --- view
    bool hasView() const { return hasView_; }
    // The largest side of a view or window a host may ask for, in pixels: as
    // large as a picture may be.
    static constexpr int kMaxViewSide = 8192;
    void setFrameSize(Size s);  // the view's frame; also the window size
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 convertToGL(Vec2 view) const { return {view.x, winSize_.height - view.y}; }

    // --- scenes
    void runWithScene(Scene* s);
    void replaceScene(Scene* s);
    void replaceSceneWithFade(float seconds, Scene* s);
    Scene* getRunningScene() const { return running_; }
    bool isFading() const { return fadeTotal_ > 0; }
    // A fade runs or a switch waits for the next frame: a new switch is refused.
    bool isSwitchPending() const { return pending_ != nullptr || isFading(); }
    // 0..255 black over the screen during a fade.
    uint8_t fadeBlackness() const;

    // --- time
    // Refused, with a log line, while a switch is under way: a paused
    // director would never finish the fade (a leaving screen's timer may ask).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // The application ends: the scenes leave the stage and no frame runs any
    // more; the host sees hasEnded and closes (purge is the host's to call).
    void end();
    bool hasEnded() const { return ended_; }

    // --- input (from the host, delivered at the next frame)
    void queueTouch(TouchPhase phase, int id, Vec2 view);
    void queueBackKey();

    // One frame of dt seconds. Does nothing while the animation is stopped.
    // draw false: a step the window catches up on without showing it.
    void mainLoop(float dt, bool draw = true);
    // Draw the current screen (called by mainLoop when a renderer is set).
    void drawScene();
    long frames() const { return frames_; }

    // The drawing surface was lost and re-created: drop cached drawing state,
    // reload every texture, post the come-to-foreground notification and
    // restore the drawing defaults.
    void surfaceRecreated();
    void addForegroundListener(std::function<void()> fn);

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TextureCache& textureCache() { return textures_; }
    TouchDispatcher& touchDispatcher() { return touches_; }

    // Tests: leave every scene, drop all state, back to a fresh director.
    void purge();

private:
    void askSwitch(Scene* s, float fadeSeconds);  // fadeSeconds < 0: at once
    void applyPending();
    void deliverInput();
    void stepFade(float dt);
    void finishFade();
    void releasePicturesAfterSwitch();

    Size winSize_;
    bool hasView_ = false;
    Scene* running_ = nullptr;   // retained
    Scene* outgoing_ = nullptr;  // retained, during a fade
    Scene* pending_ = nullptr;   // retained
    float pendingFade_ = -1;     // <0: direct/now; >=0 fade seconds
    float fadeTotal_ = 0;
    double fadeElapsed_ = 0;
    bool fadeFirstStep_ = false;
    bool switchDone_ = false;  // a scene left the stage this frame
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    long frames_ = 0;
    std::vector<TouchDispatcher::Event> queuedTouches_;
    int queuedBack_ = 0;
    std::vector<std::function<void()>> foregroundListeners_;
    Scheduler scheduler_;
    ActionManager actions_;
    TextureCache textures_;
    TouchDispatcher touches_;
};

}  // namespace eng
