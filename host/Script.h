#pragma once
// The runner's script: one command a line, parsed as a whole before anything
// runs. `#` at the start of a word begins a comment; a word with blanks is
// written in double quotes; numbers may have fractions and are at most 1e9
// in size. The frames of a whole script take at most a day of game time, its
// drags and pinches at most a million steps; a line is at most 64 KiB and the
// script at most 16 MiB.
#include <cstddef>
#include <string>
#include <vector>

enum class CommandKind {
    Wait,
    Frame,
    Down,
    Move,
    Up,
    Cancel,
    Tap,
    Drag,
    Pinch,
    TapNode,
    Back,
    Background,
    Foreground,
    SurfaceLost,
    Dump,
    Shot,
    Quit,
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    int line = 0;              // 1-based line in the script text
    std::vector<double> args;  // the numbers, in order; optional ones only when given
    std::string word;          // tap-node's picture, shot's file
};

class Script {
public:
    static constexpr size_t kMostLineBytes = 64 * 1024;
    static constexpr size_t kMostBytes = 16 * 1024 * 1024;
    static constexpr int kDefaultSteps = 10;  // of a drag or pinch

    // fps: the run's frames a second, for the game time of the frames a
    // command runs. false + error text ("line N: ...") when a line cannot be
    // parsed; then commands stays empty.
    static bool parse(const std::string& text, int fps, std::vector<ScriptCommand>& commands,
                      std::string& error);
    // A drag's or pinch's steps, given or the default.
    static int steps(const ScriptCommand& cmd);
};
