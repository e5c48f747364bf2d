#pragma once
// The command line of `clueline`:
//   [--headless] [--size WxH] [--fullscreen] [--assets DIR] [--store FILE]
//   [--script FILE] [--trace FILE|-] [--fps N] [--speed N] [--verbose|-v] [--help]
#include <optional>
#include <string>
#include <vector>

#include "Runner.h"

struct Options {
    RunOptions run;          // store stays empty when not given: the default
    std::string scriptPath;  // empty: no script
    std::string tracePath;   // empty: no trace; "-": standard output
    bool help = false;       // --help: print Usage() and run nothing

    // args without the program name. nullopt + error text on a bad command
    // line (the caller exits with status 2).
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
};

// The options, one a line, for --help and after a bad command line.
const char* Usage();

// $XDG_DATA_HOME/clueline/settings.txt, else ~/.local/share/clueline/settings.txt,
// else "clueline-settings.txt" in the working folder.
std::string DefaultStorePath();
// The run's store: the one given, else the default.
std::string StorePath(const RunOptions& options);
