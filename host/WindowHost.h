#pragma once
// The desktop window (SDL2): plays the game in a window of the options' size
// with sound, delivering mouse and keyboard as touches and the back key.
// When script is not empty it is played as by the headless runner, each
// trace line written to trace. Part of the window module.
#include <string>

#include "Runner.h"

class Trace;

// Returns the process exit status: kRunDone when the window was closed or
// the game ended, kTraceLost when the trace could take no more, kBadInput
// for a bad script or when no window can be opened.
int runWindow(const RunOptions& options, const std::string& script, Trace& trace);
