#pragma once
// The runner's script: one command a line, parsed as a whole before anything
// runs. `#` at the start of a word begins a comment; a word with blanks is
// written in double quotes; numbers may have fractions and are at most 1e9
// in size. A whole script waits at most a day of game time and drags and
// pinches at most a million steps.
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
    // false + error text ("line N: ...") when a line cannot be parsed; then
    // commands stays empty.
    static bool parse(const std::string& text, std::vector<ScriptCommand>& commands,
                      std::string& error);
};
