#include "WindowHost.h"

#include <engine/Director.h>
#include <engine/Log.h>
#include <sdl/SdlPlatform.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <vector>

#include "RunSession.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Shot.h"
#include "StepClock.h"
#include "Trace.h"
#include "WindowPresenter.h"

namespace {

eng::Director& director() {
    return eng::Director::instance();
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int waitMs(double seconds) {
    return std::max(1, int(std::ceil(seconds * 1000)));
}

// The player's frames paced by the wall clock. Each drawn frame takes the
// window's events once, runs the steps that the time since the last frame
// pays for, and draws and shows only the last of them.
class WindowFrames {
public:
    WindowFrames(WindowPresenter& window, int fps, int speed)
        : window_(window), frameDt_(1.0f / float(fps)), clock_(speed) {}

    // Before a frame of dt: returns when its time has come; true when it
    // ends its drawn frame.
    bool before(float dt) {
        if (!inFrame_ || !clock_.isDue(dt)) nextFrame(dt);
        clock_.takeStep(dt);
        inFrame_ = clock_.isDue(frameDt_);
        return !inFrame_;
    }

    void after() {
        if (!inFrame_) window_.present();
    }

private:
    void nextFrame(float dt) {
        // The last step expected more to follow in its frame than came.
        if (inFrame_ && director().isAnimating()) {
            director().drawScene();
            window_.present();
        }
        inFrame_ = false;
        clock_.tick(wallSeconds());
        while (!clock_.isDue(dt) && !window_.closeWasRequested()) {
            window_.waitForEvents(waitMs(clock_.wallUntilDue(dt)));
            clock_.tick(wallSeconds());
        }
        window_.takeEvents();
        // A closed window ends the game, even in the middle of a script.
        if (window_.closeWasRequested() && !director().hasEnded()) director().end();
    }

    WindowPresenter& window_;
    float frameDt_;
    StepClock clock_;
    bool inFrame_ = false;  // more steps of the current drawn frame are due
};

// After the script: the player's frames until the window closes or the game
// ends the director. While the game is in the background no frame is drawn
// and the frames' time passes waiting on the window's events.
void playInteractively(ScriptPlayer& player, WindowPresenter& window, int fps) {
    window.setInteractive(true);
    const float dt = 1.0f / float(fps);
    while (!player.finished() && !window.closeWasRequested()) player.runFrame(dt);
}

}  // namespace

int runWindow(const RunOptions& options, const std::string& script, Trace& trace) {
    std::vector<ScriptCommand> commands;
    if (!RunSession::prepare(options, script, commands, trace)) return kBadInput;
    std::string error;
    WindowPresenter window;
    RunOptions framed = options;
    if (!window.open(options.displaySized ? 0 : options.width,
                     options.displaySized ? 0 : options.height, options.fullscreen, error)) {
        std::cerr << "clueline: " << error << "; --headless runs without a window\n";
        return kBadInput;
    }
    framed.width = window.frameWidth();
    framed.height = window.frameHeight();
    // The sound device's start says in a line of the log when there is none:
    // that one is for the person at the window, -v or not.
    eng::setLogToStderr(true, true);
    eng::SdlPlatform machine;
    eng::setLogToStderr(true, options.verbose);
    const RunSession session(framed, trace,
                             {&machine.images, &machine.text, &machine.audio, &window.renderer()});
    ScriptPlayer player(trace, framed.width, framed.height, framed.fps);
    player.takeShot = TakeShot;
    WindowFrames frames(window, options.fps, options.speed);
    player.beforeFrame = [&frames](float dt) { return frames.before(dt); };
    player.afterFrame = [&frames] { frames.after(); };
    player.start();
    player.play(commands);
    playInteractively(player, window, options.fps);
    return trace.broken() ? kTraceLost : kRunDone;
}
