/*
 * Starts an X server and then a window manager as child processes, and ends both with the object.
 * The server reports its display number through a pipe, DISPLAY is set from it, and the window
 * manager inherits that variable, so the order is fixed. A failed step leaves its reason in error_
 * and the destructor still cleans up.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

constexpr int kStartMs = 10000;

// Runs the program with its arguments, quiet, ended with the test even when
// the test dies; -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& args, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The death signal setting survives execvp, so the program gets SIGTERM when its parent dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Drops descriptors inherited from the test; keepFd stays open for the program to write to.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit skips the exit handlers and stream buffers copied from
    // the test.
    _exit(127);
}

void stop(pid_t& pid) {
    // kill with 0 or -1 would signal a whole group of processes, not one child.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    const char* display = std::getenv("DISPLAY");
    hadDisplay_ = display != nullptr;
    if (display) savedDisplay_ = display;
    if (startServer(width, height)) startWindowManager();
}

VirtualDisplay::~VirtualDisplay() {
    // The manager is a client of the server, so it ends first.
    stop(manager_);
    stop(server_);
    if (hadDisplay_)
        setenv("DISPLAY", savedDisplay_.c_str(), 1);
    else
        unsetenv("DISPLAY");
    std::error_code ec;
    if (!readyFile_.empty()) std::filesystem::remove(readyFile_, ec);
}

// The server picks a free display number and writes it down once it listens.
bool VirtualDisplay::startServer(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe";
        return false;
    }
    server_ =
        spawn({"Xvfb", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
               "-nolisten", "tcp", "-displayfd", std::to_string(fds[1])},
              fds[1]);
    // With the parent's copy closed, the read below sees end of file as soon as a failed server
    // exits, instead of waiting out the timeout.
    close(fds[1]);
    std::string number;
    // Reads byte by byte up to the newline, waiting at most kStartMs for each: "99\n" gives
    // DISPLAY ":99".
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, kStartMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (server_ < 0 || number.empty()) {
        error_ = "Xvfb did not start";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

// openbox runs its start-up command once it manages the screen.
bool VirtualDisplay::startWindowManager() {
    readyFile_ = (std::filesystem::temp_directory_path() /
                  ("clueline-wm-" + std::to_string(getpid()) + ".ready"))
                     .string();
    manager_ = spawn({"openbox", "--startup", "touch " + readyFile_});
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (!std::filesystem::exists(readyFile_)) {
        // waitpid with WNOHANG returns 0 while the child still runs, so anything else ends the
        // wait early.
        if (manager_ < 0 || waitpid(manager_, nullptr, WNOHANG) != 0 ||
            std::chrono::steady_clock::now() > until) {
            error_ = "openbox did not start (tools/deps test installs it)";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
