/*
 * Runs the built executable through a shell command, exchanging the script, trace and log as files
 * in a temporary folder. RunInWindow writes the script, waits for the command, reads the results
 * back and removes the folder. GameEvents then narrows a trace to the lines worth comparing
 * between hosts.
 */
#include "support/WindowRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TraceView.h"

namespace fs = std::filesystem;

namespace {

bool onPath(const char* program) {
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    // Empty PATH entries are skipped, and an unset PATH finds nothing.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool hasDisplay() {
    return std::getenv("DISPLAY") != nullptr;
}

}  // namespace

bool WindowHostAvailable() {
    return hasDisplay() || onPath("xvfb-run");
}

bool RunInWindow(const RunOptions& options, const std::string& script,
                 std::vector<std::string>& trace, std::vector<std::string>* log) {
    // The counter keeps calls within one process apart and the process id keeps parallel test
    // processes apart: the second call in process 4242 gets a folder ending in "4242-2".
    static int runs = 0;
    const fs::path dir =
        fs::temp_directory_path() /
        ("clueline-window-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    fs::create_directories(dir);
    // The newline before quit ends a script whose last line has none. The temporary stream closes
    // with its statement, so the file is complete before the host starts.
    const fs::path scriptFile = dir / "script.txt";
    // The window stays open for the player after a script: it must quit.
    std::ofstream(scriptFile) << script << "\nquit\n";
    const fs::path traceFile = dir / "trace.jsonl";
    // A window that hangs is killed: the test fails instead of the whole run.
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
        (hasDisplay() ? "" : "xvfb-run -a ") + "timeout -s KILL 120 " + CLUELINE_EXE +
        " --script \"" + scriptFile.string() + "\" --assets \"" + options.assets + "\" --store \"" +
        options.store + "\" --size " + std::to_string(options.width) + "x" +
        std::to_string(options.height) + " --fps " + std::to_string(options.fps) + " --speed " +
        std::to_string(options.speed) + " --trace \"" + traceFile.string() + "\" 2>\"" +
        (dir / "log.txt").string() + "\"";
    // A kill by timeout gives a nonzero status too, so it counts as failure.
    const bool ok = std::system(command.c_str()) == 0;
    // Both files are read before the folder goes; one that was never written gives no lines.
    trace = readLines(traceFile);
    if (log) *log = readLines(dir / "log.txt");
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ok;
}

std::vector<std::string> GameEvents(const std::vector<std::string>& trace) {
    // Kinds are matched whole and are all different, so an event is copied at most once, in trace
    // order and with its raw text.
    static const char* const kinds[] = {"screen", "left",  "effect", "effects",
                                        "music",  "store", "advert", "director"};
    std::vector<std::string> out;
    const TraceView view(trace);
    for (const TraceEvent& e : view.events())
        for (const char* k : kinds)
            if (e.ev == k) out.push_back(e.raw);
    return out;
}
