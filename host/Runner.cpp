/*
 * Takes a script from text to exit status, handing trace lines to a sink. The two runScript
 * overloads share run and differ in that sink: one collects the lines, the other writes and
 * flushes them to a stream.
 */
#include "Runner.h"

#include <ostream>

#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"

namespace {

constexpr int kBadInput = 2;

int run(const RunOptions& options, const std::string& script, const Trace::Sink& sink) {
    Trace trace(sink);
    std::vector<ScriptCommand> commands;
    if (!RunSession::prepare(options, script, commands, trace)) return kBadInput;
    // Declared after trace, so it is destroyed first and detaches the trace while that still
    // exists.
    RunSession session(options, trace);
    ScriptPlayer player(trace, options.width, options.height, options.fps);
    player.start(options.startScene);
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
