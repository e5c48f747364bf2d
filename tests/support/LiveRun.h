#pragma once
// A run played a piece at a time, for tests that decide what to play next
// from the trace so far (a player reading the screen). Everything played is
// kept as one script, which replays the same run in either host.
#include <memory>
#include <string>
#include <vector>

#include "Runner.h"
#include "support/TraceView.h"

class Trace;
class RunSession;
class ScriptPlayer;

class LiveRun {
public:
    // Starts the game as the runner does (the title, or options.startScene).
    explicit LiveRun(const RunOptions& options);
    ~LiveRun();
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;

    // Plays script lines; a text that does not parse plays nothing and is
    // reported by a failed expectation.
    void play(const std::string& script);
    // Dumps the node tree into the trace and returns it.
    std::vector<TraceView::DumpNode> tree();
    // True once the game ended the director or the script quit.
    bool finished() const;

    const std::vector<std::string>& trace() const { return lines_; }
    // The screens entered so far, in order (kept as they come: cheap to ask often).
    const std::vector<std::string>& screens() const { return screens_; }
    TraceView view() const { return TraceView(lines_); }
    const std::string& script() const { return script_; }
    const RunOptions& options() const { return options_; }

private:
    void keep(const std::string& line);

    RunOptions options_;
    std::vector<std::string> lines_;
    std::vector<std::string> screens_;
    std::string script_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<RunSession> session_;
    std::unique_ptr<ScriptPlayer> player_;
};
