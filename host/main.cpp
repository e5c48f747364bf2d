// clueline: the desktop window, or with --headless the script runner.
#include <fstream>
#include <iostream>
#include <sstream>

#include "Options.h"
#include "Runner.h"
#include "WindowHost.h"

namespace {

constexpr int kBadInput = 2;

// Reads in binary, so line endings arrive unchanged. An empty file counts as read and gives empty
// text; only a failure to open returns false.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options =
        Options::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "clueline: " << error << "\n" << Usage();
        return kBadInput;
    }
    if (options->help) {
        std::cout << Usage();
        return 0;
    }
    std::string script;
    if (!options->scriptPath.empty() && !readFile(options->scriptPath, script)) {
        std::cerr << "clueline: cannot read script \"" << options->scriptPath << "\"\n";
        return kBadInput;
    }
    // Declared at this level because trace may point to it until the run returns.
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    // A dash sends the trace to standard output; an empty path leaves the pointer null, meaning no
    // trace.
    if (options->tracePath == "-") {
        trace = &std::cout;
    } else if (!options->tracePath.empty()) {
        traceFile.open(options->tracePath, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            std::cerr << "clueline: cannot write trace \"" << options->tracePath << "\"\n";
            return kBadInput;
        }
        trace = &traceFile;
    }
    if (!options->run.headless) return runWindow(options->run, script, trace);
    // The script runner takes a reference and so needs a real stream; one without a buffer
    // swallows all that is written.
    std::ostream discard(nullptr);
    return runScript(options->run, script, trace ? *trace : discard);
}
