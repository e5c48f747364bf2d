#pragma once
// The desktop window (SDL2): plays the game in a window of the options' size
// with sound, delivering mouse and keyboard as touches and the back key.
// When script is not empty it is played as by the headless runner, each
// trace line written to trace (when not null).
#include <iosfwd>
#include <string>

#include "Runner.h"

// Returns the process exit status: 0 when the window was closed or the game
// ended, 2 for a bad script or when no window can be opened.
int runWindow(const RunOptions& options, const std::string& script, std::ostream* trace);
