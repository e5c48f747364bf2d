// The window module's entry points, looked up by name by the executable.
#include <ostream>
#include <string>

#include "Runner.h"
#include "Shot.h"
#include "WindowHost.h"

extern "C" {

bool clueline_take_shot(const std::string& file, std::string& error) {
    return TakeShot(file, error);
}

int clueline_run_window(const RunOptions& options, const std::string& script, std::ostream* trace) {
    return runWindow(options, script, trace);
}

}  // extern "C"
