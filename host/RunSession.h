#pragma once
// One run's hold on the engine: from a fresh director, game state, audio
// facade and settings store, with the backends, the trace as observer and
// the trace as the host's open-a-URL service installed; all taken out again
// at the end so nothing points at this run's objects. Both hosts use it.
#include <engine/Platform.h>
#include <headless/HeadlessPlatform.h>

#include <string>
#include <vector>

#include "Runner.h"
#include "Script.h"
#include "Trace.h"

// What a host plugs in; null members are replaced by the headless ones, the
// renderer may stay null. Not owned; they must outlive the session.
struct RunBackends {
    eng::ImageLoader* images = nullptr;
    eng::TextMeasurer* text = nullptr;
    eng::AudioDevice* audio = nullptr;
    eng::Renderer* renderer = nullptr;
};

class RunSession {
public:
    // Checks the options (window sides, fps and speed within their limits,
    // the asset folder a folder) and parses the whole script. false: the run
    // must not start (exit 2); the reason is written to the trace and to
    // stderr (a run without a trace is not silent).
    static bool prepare(const RunOptions& options, const std::string& script,
                        std::vector<ScriptCommand>& commands, Trace& trace);

    RunSession(const RunOptions& options, Trace& trace, const RunBackends& backends = {});
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

private:
    eng::HeadlessPlatform headless_;
};
