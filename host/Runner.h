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

struct RunOptions {
    bool headless = true;
    int width = 1024;
    int height = 768;
    std::string assets = CLUELINE_DEFAULT_ASSETS;
    std::string store;  // settings file; empty: the user's data folder
    int fps = 60;
    // The window starts in full screen; without --size the frame then takes
    // the display's size (displaySized).
    bool fullscreen = false;
    bool displaySized = false;
    // Tests: when set, the run starts on this scene (entered directly at
    // frame 0) in place of the title. Called after the game state is reset,
    // so it may set globals such as Level and Officer first.
    std::function<eng::Scene*()> startScene;
};

struct RunResult {
    int exitStatus = 0;              // 0 ok, 2 bad script line or bad option
    std::vector<std::string> trace;  // JSON Lines, one event each
};

// Runs the script text (commands of the runner, one a line) and collects the
// trace. The run ends at `quit`, at the end of the script, or when the game
// ends the director.
RunResult runScript(const RunOptions& options, const std::string& script);

// The same, writing each trace line to out as it happens.
int runScript(const RunOptions& options, const std::string& script, std::ostream& out);
