#pragma once
// A virtual display of its own for a test (Xvfb) with a small window
// manager on it (openbox), so that full screen and resizing are honoured as
// on a desktop. DISPLAY points at it while it lives.
#include <sys/types.h>

#include <string>

class VirtualDisplay {
public:
    // A screen of width x height pixels, 24-bit colour.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when the display and its window manager run, else why not.
    const std::string& error() const { return error_; }

private:
    bool startServer(int width, int height);
    bool startWindowManager();

    pid_t server_ = -1, manager_ = -1;
    std::string error_, savedDisplay_, readyFile_;
    bool hadDisplay_ = false;
};
