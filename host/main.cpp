// clueline: the desktop window, or with --headless the script runner.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Options.h"
#include "Runner.h"
#include "Script.h"
#include "WindowLoader.h"

namespace {

// One file, links resolved: the same device and inode, or, while neither
// exists yet, the same path.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    const bool hasA = stat(a.c_str(), &sa) == 0, hasB = stat(b.c_str(), &sb) == 0;
    if (hasA || hasB) return hasA && hasB && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea, eb;
    const std::filesystem::path pa = std::filesystem::weakly_canonical(a, ea);
    const std::filesystem::path pb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && pa == pb;
}

// Writing the trace over the store would lose the player's progress before
// the store is read; a script that is the store is a mistake too.
std::string storeProblem(const Options& o) {
    const std::string store = StorePath(o.run);
    for (const auto& [option, path] :
         {std::pair{"--trace", o.tracePath}, {"--script", o.scriptPath}}) {
        if (!path.empty() && path != "-" && sameFile(path, store))
            return std::string(option) + " \"" + path + "\" is the store \"" + store + "\"";
    }
    return {};
}

// The script: a regular file (a folder or a pipe is none), read until past
// the script's cap, so that the parser names the line that goes over.
bool readScript(const std::string& path, std::string& out, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        error = "not a regular file";
        return false;
    }
    out.clear();
    char chunk[64 * 1024];
    ssize_t n = 0;
    while (out.size() <= Script::kMostBytes && (n = read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(chunk, size_t(n));
    }
    if (n < 0) error = std::strerror(errno);
    close(fd);
    return n >= 0;
}

int refuse(const std::string& reason) {
    std::cerr << "clueline: " << reason << "\n";
    return kBadInput;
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
    if (const std::string problem = storeProblem(*options); !problem.empty())
        return refuse(problem);
    std::string script;
    if (!options->scriptPath.empty() && !readScript(options->scriptPath, script, error))
        return refuse("cannot read script \"" + options->scriptPath + "\": " + error);
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options->tracePath == "-") {
        trace = &std::cout;
    } else if (!options->tracePath.empty()) {
        traceFile.open(options->tracePath, std::ios::binary | std::ios::trunc);
        if (!traceFile) return refuse("cannot write trace \"" + options->tracePath + "\"");
        trace = &traceFile;
    }
    if (!options->run.headless) return OpenWindow(options->run, script, trace);
    RunOptions run = options->run;
    run.shot = ShotThroughModule;
    return runScript(run, script, trace);
}
