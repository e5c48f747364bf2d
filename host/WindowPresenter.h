#pragma once
// The window side of the desktop host: owns the SDL window, shows each frame
// the engine drew, and turns the window's events into the engine's input and
// the application's background, foreground and surface-lost calls.
#include <sdl/SdlWindow.h>

#include <string>

class WindowPresenter : public eng::WindowListener {
public:
    WindowPresenter() = default;
    ~WindowPresenter() override;
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Opens the window with a frame of width x height (0 x 0: the display's
    // size); false + error text when none opens.
    bool open(int width, int height, bool fullscreen, std::string& error);
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    eng::SdlWindow& window() { return window_; }
    eng::Renderer& renderer() { return window_.renderer(); }
    // The open window, for screenshots; null when none.
    static WindowPresenter* active();

    // Shows the frame the engine drew.
    void present();
    // Once a frame, before its first step: the window's events (while a
    // script plays only a close request counts).
    void takeEvents();
    // While waiting for the next frame's time: events for up to waitMs.
    void waitForEvents(int waitMs);
    void setInteractive(bool on) { interactive_ = on; }
    bool closeWasRequested() const { return closed_; }

    // Draws the current screen again and writes it as a PNG.
    bool shot(const std::string& file, std::string& error);

    // eng::WindowListener
    void touch(eng::TouchPhase phase, int id, eng::Vec2 view) override;
    void backKey() override;
    void wentToBackground() override;
    void cameToForeground() override;
    void surfaceLost() override;
    void closeRequested() override;

private:
    eng::SdlWindow window_;
    int width_ = 0, height_ = 0;
    bool interactive_ = false;
    bool closed_ = false;
};
