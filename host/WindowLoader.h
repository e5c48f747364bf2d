#pragma once
// The executable's window and shot: both live in the window module, loaded
// from beside the executable the first time either is asked for.
#include <iosfwd>
#include <string>

#include "Runner.h"

// The window run (see WindowHost.h), each trace line written to trace when
// not null. kBadInput when the module cannot be loaded.
int OpenWindow(const RunOptions& options, const std::string& script, std::ostream* trace);

// A ShotTaker for the headless run.
bool ShotThroughModule(const std::string& file, std::string& error);
