#pragma once
// Plays a script against the game and writes the trace: the heart of both
// hosts. One run per call; each run starts from a fresh engine and fresh game
// state, so tests can play many runs in one process.
#include <engine/Director.h>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

#ifndef CLUELINE_DEFAULT_ASSETS
#define CLUELINE_DEFAULT_ASSETS "assets"
#endif

// The largest window side (pixels) and frame rate a run may ask for.
constexpr int kMaxSide = eng::Director::kMaxViewSide;
constexpr int kMaxFps = 1000;
constexpr int kMaxSpeed = 1000;

// Writes what is on screen as a PNG; false + error text when it cannot.
using ShotTaker = bool (*)(const std::string& file, std::string& error);

struct RunOptions {
    bool headless = true;
    int width = 1024;
    int height = 768;
    std::string assets = CLUELINE_DEFAULT_ASSETS;
    std::string store;  // settings file; empty: the user's data folder
    int fps = 60;
    int speed = 1;         // the window's game seconds a wall second
    bool verbose = false;  // debug lines to stderr too, not only to the trace
    // The `shot` command's; null: the run refuses shots. The window side's
    // TakeShot (Shot.h) where it is linked in, the module's in the executable.
    ShotTaker shot = nullptr;
    // The window starts in full screen; without --size the frame then takes
    // the display's size (displaySized).
    bool fullscreen = false;
    bool displaySized = false;
    // Tests: when set, the run starts on this scene (entered directly at
    // frame 0) in place of the title. Called after the game state is reset,
    // so it may set globals such as Level and Officer first.
    std::function<eng::Scene*()> startScene;
};

// A run's exit status.
constexpr int kRunDone = 0;
constexpr int kTraceLost = 1;  // the trace could not be written: the run stopped
constexpr int kBadInput = 2;   // a bad option or script line: nothing ran

struct RunResult {
    int exitStatus = kRunDone;       // or kBadInput
    std::vector<std::string> trace;  // JSON Lines, one event each
};

// Runs the script text (commands of the runner, one a line) and collects the
// trace. The run ends at `quit`, at the end of the script, or when the game
// ends the director.
RunResult runScript(const RunOptions& options, const std::string& script);

// The same, writing each trace line to out as it happens (null: no trace);
// kTraceLost when out refuses a line.
int runScript(const RunOptions& options, const std::string& script, std::ostream* out);
