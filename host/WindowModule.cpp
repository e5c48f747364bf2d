// The window module's entry points, looked up by name by the executable.
#include "WindowModule.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "Runner.h"
#include "Shot.h"
#include "Trace.h"
#include "WindowHost.h"

namespace {

RunOptions runOptions(const CluelineWindowRun& run) {
    RunOptions o;
    o.headless = false;
    o.width = run.width;
    o.height = run.height;
    o.fps = run.fps;
    o.speed = run.speed;
    o.verbose = run.verbose != 0;
    o.fullscreen = run.fullscreen != 0;
    o.displaySized = run.displaySized != 0;
    o.assets = run.assets;
    o.store = run.store;
    return o;
}

}  // namespace

extern "C" {

// The first line the caller cannot write sets lost; after that no line is offered to it, and the
// second callback tells the trace's user of the loss. The callbacks refer to run and lost, which
// both outlive trace.
int clueline_run_window(const CluelineWindowRun* run) {
    bool lost = false;
    Trace trace(
        [run, &lost](const std::string& line) {
            if (run->writeTrace && !lost)
                lost = run->writeTrace(run->traceContext, line.data(), line.size()) == 0;
        },
        [&lost] { return lost; });
    return runWindow(runOptions(*run), std::string(run->script, run->scriptSize), trace);
}

int clueline_take_shot(const char* file, char* error, size_t errorSize) {
    std::string reason;
    if (TakeShot(file, reason)) return 1;
    if (errorSize == 0) return 0;
    // One byte is held back for the NUL, so a 1024-byte buffer takes at most 1023 bytes of the
    // reason. A size of 0 has returned above, since errorSize - 1 would wrap around.
    const size_t kept = std::min(reason.size(), errorSize - 1);
    std::memcpy(error, reason.data(), kept);
    error[kept] = '\0';
    return 0;
}

}  // extern "C"

// The names the executable looks up.
static_assert(std::is_same_v<decltype(&clueline_run_window), CluelineRunWindow>);
static_assert(std::is_same_v<decltype(&clueline_take_shot), CluelineTakeShot>);
