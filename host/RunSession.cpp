/*
 * Checks a run's input, then holds the engine's process-wide services for as long as the run
 * lasts. prepare is static, so a host can refuse a run before any session exists. The constructor
 * clears leftover state, installs the services and opens the store; the destructor undoes the
 * installation. Two sessions alive at once would overwrite each other's services.
 */
#include "RunSession.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Observer.h>
#include <engine/Settings.h>

#include <filesystem>
#include <iostream>

#include "Options.h"
#include "shell/GameState.h"

namespace {

// Returns the first reason to refuse, or an empty text when everything fits.
std::string checkOptions(const RunOptions& o) {
    if (o.width <= 0 || o.height <= 0 || o.width > kMaxSide || o.height > kMaxSide) {
        return "window size " + std::to_string(o.width) + "x" + std::to_string(o.height) +
               " refused: both sides must be from 1 to " + std::to_string(kMaxSide);
    }
    if (o.fps <= 0 || o.fps > kMaxFps)
        return "fps " + std::to_string(o.fps) + " refused: must be from 1 to " +
               std::to_string(kMaxFps);
    if (o.speed <= 0 || o.speed > kMaxSpeed)
        return "speed " + std::to_string(o.speed) + " refused: must be from 1 to " +
               std::to_string(kMaxSpeed);
    // With an error code passed in, a path that can't be examined gives false here instead of an
    // exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(o.assets, ec))
        return "asset folder \"" + o.assets + "\" refused: " +
               (std::filesystem::exists(o.assets, ec) ? "not a folder" : "not found");
    return {};
}

template <class T>
T* orDefault(T* given, T* fallback) {
    return given ? given : fallback;
}

}  // namespace

bool RunSession::prepare(const RunOptions& options, const std::string& script,
                         std::vector<ScriptCommand>& commands, Trace& trace) {
    std::string error = checkOptions(options);
    // The script is parsed only once the options pass, so an fps of 0 never reaches Script::parse.
    if (error.empty() && Script::parse(script, options.fps, commands, error)) return true;
    trace.error(error);
    std::cerr << "clueline: " << error << "\n";
    return false;
}

RunSession::RunSession(const RunOptions& options, Trace& trace, const RunBackends& backends) {
    // The observer goes first, so clearing the old state isn't reported to an earlier run's trace.
    eng::setObserver(nullptr);
    eng::Director::instance().purge();
    ResetGameState();
    eng::Audio::instance().reset();
    eng::Platform& p = eng::Platform::current();
    // The backends below replace single services of this installation, so it has to come before
    // them.
    headless_.install(p, options.assets);
    p.images = orDefault<eng::ImageLoader>(backends.images, &headless_.images);
    p.text = orDefault<eng::TextMeasurer>(backends.text, &headless_.text);
    p.audio = orDefault<eng::AudioDevice>(backends.audio, &headless_.audio);
    p.renderer = backends.renderer;
    p.host = &trace;
    eng::setObserver(&trace);
    eng::setAlertsToStderr(true);  // a store problem reaches the terminal headless too
    // The store makes its folder at the first write, not here.
    eng::Settings::instance().open(StorePath(options));
}

RunSession::~RunSession() {
    // The scenes are purged while the services are still installed and after the observer is off,
    // so the teardown isn't traced.
    eng::setObserver(nullptr);
    eng::Director::instance().purge();
    eng::Platform& p = eng::Platform::current();
    // headless_ is destroyed after this body, so the pointers into it are cleared here.
    p.images = nullptr;
    p.text = nullptr;
    p.audio = nullptr;
    p.renderer = nullptr;
    p.host = nullptr;
    eng::Audio::instance().reset();
}
