#pragma once
// Playing a script in the desktop window host (the built executable), under
// the virtual display when there is no display, and comparing what the game
// did with a headless run.
#include <string>
#include <vector>

#include "Runner.h"

// True when a window can open here: a display, or xvfb-run to make one.
bool WindowHostAvailable();

// Plays the script in the window host with the options' size, fps, speed,
// asset pack and store (a sound device that plays to nowhere), and quits;
// false when the host did not end with status 0 within two minutes.
// log, when given, gets the lines the host wrote to stderr.
bool RunInWindow(const RunOptions& options, const std::string& script,
                 std::vector<std::string>& trace, std::vector<std::string>* log = nullptr);

// The game's own events of a trace; dumps, log lines and errors depend on
// the backend (text metrics, sound device).
std::vector<std::string> GameEvents(const std::vector<std::string>& trace);
