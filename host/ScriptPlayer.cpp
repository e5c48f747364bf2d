/*
 * Turns parsed script commands into engine input, host calls and trace lines, and advances the
 * game by hand, frame by frame. start() sets up the view and the application; play() then passes
 * the commands in order to run(). Touches and the back key are only queued with the director, so
 * the gestures run a frame after each step. Waits and gestures share runFrame(), which moves the
 * clock and stamps the trace before the engine's loop runs.
 */
#include "ScriptPlayer.h"

#include <engine/Application.h>
#include <engine/Director.h>
#include <engine/Scene.h>

#include <cmath>

#include "NodeTree.h"
#include "app/GameApp.h"
#include "app/NativeStart.h"

namespace {

eng::Director& director() {
    return eng::Director::instance();
}

// Reads x and y from args[at] and args[at + 1]; the parser has already checked that they are
// there. In `down 1 200 300` the id is args[0], so the point starts at 1.
eng::Vec2 point(const std::vector<double>& args, size_t at) {
    return {float(args[at]), float(args[at + 1])};
}

}  // namespace

ScriptPlayer::ScriptPlayer(Trace& trace, int width, int height, int fps)
    : trace_(trace), width_(width), height_(height), fps_(fps), frameDt_(1.0f / float(fps)) {}

void ScriptPlayer::start(const std::function<eng::Scene*()>& startScene) {
    trace_.setClock(t_, frame_);
    if (!startScene) {
        NativeStart(width_, height_);
        return;
    }
    director().setFrameSize(eng::Size(float(width_), float(height_)));
    // The same single application object as the start-up makes, for background and foreground.
    if (!eng::Application::shared()) new GameApp();
    director().runWithScene(startScene());
}

bool ScriptPlayer::finished() const {
    return quit_ || director().hasEnded() || trace_.broken();
}

void ScriptPlayer::play(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& cmd : commands) {
        if (finished()) return;
        run(cmd);
    }
}

void ScriptPlayer::runFrame(float dt) {
    if (director().hasEnded()) return;
    const bool drawn = !beforeFrame || beforeFrame(dt);
    // Asked again because beforeFrame can end the director, as the window host does when its
    // window is closed. The clock then stays where it was.
    if (director().hasEnded()) return;
    // Time moves on even while the animation is stopped, but the frame number does not: it counts
    // only frames that reach mainLoop.
    t_ += double(dt);
    if (director().isAnimating()) {
        ++frame_;
        // Stamped before mainLoop, so that what the game traces during this frame carries this
        // frame's number and time.
        trace_.setClock(t_, frame_);
        director().mainLoop(dt, drawn);
        if (afterFrame) afterFrame();
    } else {
        trace_.setClock(t_, frame_);
    }
}

void ScriptPlayer::run(const ScriptCommand& cmd) {
    const std::vector<double>& a = cmd.args;
    switch (cmd.kind) {
        case CommandKind::Wait:
            wait(a[0]);
            break;
        case CommandKind::Frame:
            // `frame 0` is valid and runs a frame in which no game time passes.
            runFrame(a.empty() ? frameDt_ : float(a[0]));
            break;
        case CommandKind::Down:
            touch(eng::TouchPhase::Began, int(a[0]), point(a, 1));
            break;
        case CommandKind::Move:
            touch(eng::TouchPhase::Moved, int(a[0]), point(a, 1));
            break;
        case CommandKind::Up:
            touch(eng::TouchPhase::Ended, int(a[0]), point(a, 1));
            break;
        case CommandKind::Cancel:
            touch(eng::TouchPhase::Cancelled, int(a[0]), point(a, 1));
            break;
        case CommandKind::Tap:
            tap(point(a, 0));
            break;
        case CommandKind::Drag:
            drag(point(a, 0), point(a, 2), Script::steps(cmd));
            break;
        case CommandKind::Pinch:
            pinch(point(a, 0), float(a[2]), float(a[3]), Script::steps(cmd));
            break;
        case CommandKind::TapNode:
            tapNode(cmd);
            break;
        case CommandKind::Back:
            director().queueBackKey();
            break;
        case CommandKind::Background:
            background(true, cmd);
            break;
        case CommandKind::Foreground:
            background(false, cmd);
            break;
        case CommandKind::SurfaceLost:
            NativeStart(width_, height_);
            break;
        case CommandKind::Dump:
            dump();
            break;
        case CommandKind::Shot:
            shot(cmd);
            break;
        case CommandKind::Quit:
            quit_ = true;
            break;
    }
}

void ScriptPlayer::wait(double seconds) {
    // Rounds to whole frames: at 60 fps `wait 0.5` runs 30 frames, `wait 0.02` runs 1 (from 1.2)
    // and `wait 0.005` runs none.
    const long long frames = std::llround(seconds * fps_);
    for (long long i = 0; i < frames && !finished(); ++i) runFrame(frameDt_);
}

void ScriptPlayer::touch(eng::TouchPhase phase, int id, eng::Vec2 view) {
    director().queueTouch(phase, id, view);
}

// Press and release fall in separate frames. The finger is id 0, the same one a script's own `down
// 0` uses.
void ScriptPlayer::tap(eng::Vec2 at) {
    touch(eng::TouchPhase::Began, 0, at);
    runFrame(frameDt_);
    touch(eng::TouchPhase::Ended, 0, at);
    runFrame(frameDt_);
}

// Runs steps + 2 frames, a count that gameTimeOf in Script.cpp repeats for the cap on game time;
// change both together. With 4 steps from x 100 to x 200 the moves go to 125, 150, 175 and 200,
// and the release follows at 200. steps is at least 1, by the parser or the default, so the
// division holds.
void ScriptPlayer::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    touch(eng::TouchPhase::Began, 0, from);
    runFrame(frameDt_);
    for (int i = 1; i <= steps; ++i) {
        touch(eng::TouchPhase::Moved, 0, from + (to - from) * (float(i) / float(steps)));
        runFrame(frameDt_);
    }
    touch(eng::TouchPhase::Ended, 0, to);
    runFrame(frameDt_);
}

void ScriptPlayer::pinch(eng::Vec2 centre, float d1, float d2, int steps) {
    // Puts both fingers level with the centre, d apart, and queues them before the next frame:
    // centre x 400 and d 100 give 350 and 450.
    auto fingers = [&](eng::TouchPhase phase, float d) {
        touch(phase, 0, {centre.x - d / 2, centre.y});
        touch(phase, 1, {centre.x + d / 2, centre.y});
    };
    fingers(eng::TouchPhase::Began, d1);
    runFrame(frameDt_);
    for (int i = 1; i <= steps; ++i) {
        fingers(eng::TouchPhase::Moved, d1 + (d2 - d1) * (float(i) / float(steps)));
        runFrame(frameDt_);
    }
    fingers(eng::TouchPhase::Ended, d2);
    runFrame(frameDt_);
}

void ScriptPlayer::tapNode(const ScriptCommand& cmd) {
    const size_t index = cmd.args.empty() ? 0 : size_t(cmd.args[0]);
    eng::Node* node = NodeTree::findPicture(director().getRunningScene(), cmd.word, index);
    if (!node) {
        fail(cmd, "tap-node: no visible node shows \"" + cmd.word + "\" at index " +
                      std::to_string(index));
        return;
    }
    const eng::Rect box = NodeTree::worldBox(node);
    // Node boxes measure y from the bottom and touches from the top, so y is flipped: in a window
    // 768 high, a box centred at 700 is tapped at 68.
    tap({box.midX(), director().getWinSize().height - box.midY()});
}

void ScriptPlayer::dump() {
    trace_.tree(NodeTree::dumpJson(director().getRunningScene()));
}

void ScriptPlayer::shot(const ScriptCommand& cmd) {
    std::string error;
    if (!takeShot)
        fail(cmd, "shot: this run draws nothing");
    else if (!takeShot(cmd.word, error))
        fail(cmd, "shot: " + error);
}

void ScriptPlayer::background(bool enter, const ScriptCommand& cmd) {
    eng::Application* app = eng::Application::shared();
    if (!app) {
        fail(cmd, "no application to send the host's state to");
    } else if (enter) {
        app->applicationDidEnterBackground();
    } else {
        app->applicationWillEnterForeground();
    }
}

// Only records the error under the command's script line. It does not set quit_, so the commands
// after it still run and the exit status does not change.
void ScriptPlayer::fail(const ScriptCommand& cmd, const std::string& text) {
    trace_.error("line " + std::to_string(cmd.line) + ": " + text);
}
