#pragma once
// Plays parsed script commands against the running game and keeps the run's
// clock: t is the sum of the frames' dt plus the time waited while the
// animation is stopped; frame numbers count from 1 after start-up. Both hosts
// use it; the engine's platform and observer must be installed first.
#include <engine/Scene.h>
#include <engine/Touch.h>
#include <engine/Types.h>

#include <functional>
#include <vector>

#include "Runner.h"
#include "Script.h"
#include "Trace.h"

class ScriptPlayer {
public:
    ScriptPlayer(Trace& trace, int width, int height, int fps);

    // The first native start-up (its events at frame 0, t 0). With a
    // startScene the view and the application are set up as the start-up
    // does, and that scene runs directly in place of the title.
    void start(const std::function<eng::Scene*()>& startScene = nullptr);
    // Runs the commands in order until `quit`, until the game ends the
    // director or until the trace can take no more.
    void play(const std::vector<ScriptCommand>& commands);
    // One frame of dt seconds (no frame while the animation is stopped: the
    // time still passes).
    void runFrame(float dt);
    bool finished() const;

    // Called before every frame, also one that the stopped animation skips:
    // a window host waits there until the frame's time has come. Returns
    // whether the frame is drawn. None: every frame runs at once and draws.
    std::function<bool(float dt)> beforeFrame;
    // Called after every frame that ran, e.g. for a window host to present.
    std::function<void()> afterFrame;
    // Takes the `shot` command's picture; null: shots are refused.
    ShotTaker takeShot = nullptr;

private:
    void run(const ScriptCommand& cmd);
    void wait(double seconds);
    void tap(eng::Vec2 at);
    void drag(eng::Vec2 from, eng::Vec2 to, int steps);
    void pinch(eng::Vec2 centre, float d1, float d2, int steps);
    void tapNode(const ScriptCommand& cmd);
    void dump();
    void shot(const ScriptCommand& cmd);
    void background(bool enter, const ScriptCommand& cmd);
    void touch(eng::TouchPhase phase, int id, eng::Vec2 view);
    void fail(const ScriptCommand& cmd, const std::string& text);

    Trace& trace_;
    int width_, height_;
    int fps_;
    float frameDt_;
    double t_ = 0;
    long frame_ = 0;
    bool quit_ = false;
};
