#include "Runner.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Observer.h>
#include <engine/Platform.h>
#include <engine/Settings.h>
#include <headless/HeadlessPlatform.h>

#include <filesystem>
#include <ostream>

#include "Options.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "shell/GameState.h"

namespace {

constexpr int kBadInput = 2;

// A missing default folder is made; a named store's folder is the caller's.
std::string storePath(const RunOptions& options) {
    if (!options.store.empty()) return options.store;
    const std::filesystem::path path = DefaultStorePath();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return path.string();
}

std::string checkOptions(const RunOptions& o) {
    if (o.width <= 0 || o.height <= 0) {
        return "window size " + std::to_string(o.width) + "x" + std::to_string(o.height) +
               " refused: both sides must be above zero";
    }
    if (o.fps <= 0) return "fps " + std::to_string(o.fps) + " refused: must be above zero";
    return {};
}

// Everything a run installs into the engine, taken out again at its end so
// that nothing points at this run's objects.
class RunSession {
public:
    RunSession(const RunOptions& options, Trace& trace) {
        eng::setObserver(nullptr);
        eng::Director::instance().purge();
        ResetGameState();
        eng::Audio::instance().reset();
        eng::Platform& p = eng::Platform::current();
        platform_.install(p, options.assets);
        p.renderer = nullptr;
        p.host = &trace;
        eng::setObserver(&trace);
        eng::Settings::instance().open(storePath(options));
    }
    ~RunSession() {
        eng::setObserver(nullptr);
        eng::Director::instance().purge();
        eng::Platform& p = eng::Platform::current();
        p.images = nullptr;
        p.text = nullptr;
        p.audio = nullptr;
        p.host = nullptr;
        eng::Audio::instance().reset();
    }
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

private:
    eng::HeadlessPlatform platform_;
};

int run(const RunOptions& options, const std::string& script, const Trace::Sink& sink) {
    Trace trace(sink);
    std::string error = checkOptions(options);
    std::vector<ScriptCommand> commands;
    if (error.empty()) Script::parse(script, commands, error);
    if (!error.empty()) {
        trace.error(error);
        return kBadInput;
    }
    RunSession session(options, trace);
    ScriptPlayer player(trace, options.width, options.height, options.fps);
    player.start();
    player.play(commands);
    return 0;
}

}  // namespace

RunResult runScript(const RunOptions& options, const std::string& script) {
    RunResult result;
    result.exitStatus =
        run(options, script, [&result](const std::string& line) { result.trace.push_back(line); });
    return result;
}

int runScript(const RunOptions& options, const std::string& script, std::ostream& out) {
    return run(options, script, [&out](const std::string& line) {
        out << line << '\n' << std::flush;
    });
}
