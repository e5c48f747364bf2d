#pragma once
#include <engine/Touch.h>
#include <engine/Types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdl/PixmanRenderer.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"
#include "sdl/WheelPinch.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace eng {

// What the window reports to its host.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    // View coordinates (origin top left, window pixels).
    virtual void touch(TouchPhase phase, int id, Vec2 view) = 0;
    virtual void backKey() = 0;
    virtual void wentToBackground() = 0;  // minimised or hidden
    virtual void cameToForeground() = 0;  // restored
    virtual void surfaceLost() = 0;       // device objects are gone
    virtual void closeRequested() = 0;
};

// A desktop window: drawn by SDL's renderer with a graphics card, else
// composed on the processor straight into the window's pixels, of which
// only the changed boxes are sent to the display. Input: the left mouse
// button is finger 0, touch-screen fingers are fingers 1 and up, the wheel pinches
// about the pointer; Escape and the Android back key are the back key.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A window of width x height pixels; false + error text when none opens,
    // also when SDL would fall back to a driver that shows nothing.
    bool open(int width, int height, const std::string& title, std::string& error);
    // After a successful open.
    Renderer& renderer();
    // The composer when the window is drawn on the processor, else null.
    PixmanRenderer* composer() { return composer_.get(); }
    SdlFonts& fonts() { return fonts_; }
    bool isHidden() const { return hidden_; }

    // Delivers every pending event; with input false only closing is
    // reported (a script is playing). timeoutMs > 0 waits that long for one.
    void pumpEvents(WindowListener& to, bool input, int timeoutMs = 0);
    // Shows the frame, then waits out the rest of one display refresh.
    void present();
    // Shows the frame at once.
    void show();
    // Writes what the last frame drew as a PNG; false + error text on failure.
    // Call before the frame is presented.
    bool savePng(const std::string& file, std::string& error);

private:
    void handle(const SDL_Event& e, WindowListener& to, bool input);
    void handleWindow(const SDL_WindowEvent& e, WindowListener& to);
    void setHidden(bool hidden, WindowListener& to);
    int freeFingerId() const;
    void cancelTouches(WindowListener& to);
    void pace();
    bool openComposer(std::string& error);
    void showComposed();

    SdlFonts fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<PixmanRenderer> composer_;
    // What the composer draws into: the window's own pixels, or a surface of
    // its own copied into them when the window's format is another.
    SDL_Surface* frame_ = nullptr;
    bool ownFrame_ = false;
    bool showWhole_ = false;  // the display lost what the window showed
    bool videoStarted_ = false;
    int width_ = 0, height_ = 0;
    bool hidden_ = false;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<int64_t, std::pair<int, Vec2>> fingers_;  // SDL finger  // -> our id, last place
    WheelPinch wheel_;
    uint64_t nextFrame_ = 0;     // performance counter
    uint64_t refreshTicks_ = 0;  // counter ticks per display refresh
};

}  // namespace eng
