#pragma once
#include <engine/Touch.h>
#include <engine/Types.h>
#include <engine/WheelPinch.h>
#include <engine/WindowListener.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace eng {

// A desktop window with an SDL renderer. Input: the left mouse button is
// finger 0, touch-screen fingers are fingers 1 and up, the wheel pinches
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
    SdlRenderer& renderer() { return *renderer_; }  // after a successful open
    SdlFonts& fonts() { return fonts_; }
    bool isHidden() const { return hidden_; }

    // Delivers every pending event and moves the wheel's fingers on: once a
    // frame. With input false only closing is reported (a script is playing).
    void pumpEvents(WindowListener& to, bool input);
    // Between frames: waits up to timeoutMs for events and delivers them.
    void waitEvents(WindowListener& to, bool input, int timeoutMs);
    // Shows the frame, then waits out the rest of one display refresh.
    void present();

private:
    void handle(const SDL_Event& e, WindowListener& to, bool input);
    void handleWindow(const SDL_WindowEvent& e, WindowListener& to);
    void setHidden(bool hidden, WindowListener& to);
    int freeFingerId() const;
    void cancelTouches(WindowListener& to);
    void pace();

    SdlFonts fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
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
