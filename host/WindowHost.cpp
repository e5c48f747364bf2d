#include "WindowHost.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Observer.h>
#include <engine/Platform.h>
#include <engine/Settings.h>
#include <sdl/SdlPlatform.h>

#include "Options.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "WindowPresenter.h"
#include "shell/GameState.h"

namespace {

constexpr int kBadInput = 2;

eng::Director& director() { return eng::Director::instance(); }

std::string storePath(const RunOptions& options) {
    if (!options.store.empty()) return options.store;
    const std::filesystem::path path = DefaultStorePath();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return path.string();
}

// The engine wired to the window's machine for one run, and unwired at its end.
class WindowSession {
public:
    WindowSession(const RunOptions& options, Trace& trace, eng::SdlPlatform& machine) {
        eng::setObserver(nullptr);
        director().purge();
        ResetGameState();
        eng::Audio::instance().reset();
        eng::Platform& p = eng::Platform::current();
        machine.install(p, options.assets);
        p.host = &trace;
        eng::setObserver(&trace);
        eng::Settings::instance().open(storePath(options));
    }
    ~WindowSession() {
        eng::setObserver(nullptr);
        director().purge();
        eng::Platform& p = eng::Platform::current();
        p.images = nullptr;
        p.text = nullptr;
        p.audio = nullptr;
        p.host = nullptr;
        eng::Audio::instance().reset();
    }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
};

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
    std::string error;
    if (options.width <= 0 || options.height <= 0 || options.fps <= 0) {
        error = "window size and fps must be above zero";
    } else {
        Script::parse(script, commands, error);
    }
    if (!error.empty()) {
        trace.error(error);
        std::cerr << "clueline: " << error << "\n";
        return kBadInput;
    }
    eng::setLogToStderr(true);
    WindowPresenter window;
    if (!window.open(options.width, options.height, error)) {
        std::cerr << "clueline: " << error << "\n";
        return kBadInput;
    }
    eng::SdlPlatform machine;
    WindowSession session(options, trace, machine);
    ScriptPlayer player(trace, options.width, options.height, options.fps);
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
