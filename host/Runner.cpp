/*
 * Parses a whole script before anything runs, then plays it in one engine session and turns the
 * outcome into an exit status. The two entry points differ only in where trace lines go: into the
 * result or to a stream.
 */
#include "Runner.h"

#include <engine/Log.h>

#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"

namespace {

int run(const RunOptions& options, const std::string& script, Trace& trace) {
    std::vector<ScriptCommand> commands;
    if (!RunSession::prepare(options, script, commands, trace)) return kBadInput;
    eng::setLogToStderr(options.verbose);
    RunSession session(options, trace);
    ScriptPlayer player(trace, options.width, options.height, options.fps);
    player.takeShot = options.shot;
    player.start(options.startScene);
    player.play(commands);
    return trace.broken() ? kTraceLost : kRunDone;
}

}  // namespace

RunResult runScript(const RunOptions& options, const std::string& script) {
    RunResult result;
    // The sink holds a reference to result, so result has to outlive trace.
    Trace trace([&result](const std::string& line) { result.trace.push_back(line); });
    result.exitStatus = run(options, script, trace);
    return result;
}

int runScript(const RunOptions& options, const std::string& script, std::ostream* out) {
    Trace trace = Trace::toStream(out);
    return run(options, script, trace);
}
