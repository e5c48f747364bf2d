#include "WindowHost.h"

#include <engine/Director.h>
#include <engine/Log.h>
#include <sdl/SdlPlatform.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "RunSession.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "WindowPresenter.h"

namespace {

constexpr int kBadInput = 2;

eng::Director& director() {
    return eng::Director::instance();
}

// After the script: the player's frames until the window closes or the game
// ends the director. While the game is in the background no frame is drawn
// and the loop sleeps on the window's events.
void playInteractively(ScriptPlayer& player, WindowPresenter& window, int fps) {
    window.setInteractive(true);
    const float dt = 1.0f / float(fps);
    const int idleMs = std::max(1, 1000 / fps);
    while (!player.finished() && !window.closeWasRequested()) {
        if (!director().isAnimating()) window.idle(idleMs);
        player.runFrame(dt);
    }
}

}  // namespace

int runWindow(const RunOptions& options, const std::string& script, std::ostream* out) {
    Trace trace([out](const std::string& line) {
        if (out) *out << line << '\n' << std::flush;
    });
    std::vector<ScriptCommand> commands;
    if (!RunSession::prepare(options, script, commands, trace)) return kBadInput;
    eng::setLogToStderr(true);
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
    eng::SdlPlatform machine;
    const RunSession session(framed, trace,
                             {&machine.images, &machine.text, &machine.audio, &window.renderer()});
    ScriptPlayer player(trace, framed.width, framed.height, framed.fps);
    // A closed window ends the game, even in the middle of a script.
    player.afterFrame = [&window] {
        window.frameDrawn();
        if (window.closeWasRequested() && !director().hasEnded()) director().end();
    };
    player.start();
    player.play(commands);
    playInteractively(player, window, options.fps);
    return 0;
}
