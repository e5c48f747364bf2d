#pragma once
#include <engine/Touch.h>
#include <engine/Types.h>
#include <engine/WheelPinch.h>
#include <engine/WindowListener.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdl/Letterbox.h"
#include "sdl/PixmanRenderer.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace eng {

// A desktop window: drawn by SDL's renderer with a graphics card, else
// composed on the processor into the window's pixels, of which only the
// changed boxes are sent to the display. The frame keeps the size the window
// opened with; a resized or full-screen window shows it scaled to fit,
// letterboxed, and input is mapped back into the frame. Input: the left mouse
// button is finger 0, touch-screen fingers are fingers 1 and up, the wheel pinches
// about the pointer; Escape and the Android back key are the back key; F11
// and Alt+Enter toggle full screen.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A window and frame of width x height pixels (0 x 0: the display's
    // size), in full screen when asked; false + error text when none opens,
    // also when SDL would fall back to a driver that shows nothing.
    bool open(int width, int height, const std::string& title, std::string& error,
              bool fullscreen = false);
    // The frame the game draws, pixels; after a successful open.
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    SDL_Window* sdl() const { return window_; }
    void toggleFullscreen();
    // After a successful open.
    Renderer& renderer();
    // The composer when the window is drawn on the processor, else null.
    PixmanRenderer* composer() { return composer_.get(); }
    SdlFonts& fonts() { return fonts_; }
    bool isHidden() const { return hidden_; }

    // Delivers every pending event and moves the wheel's fingers on: once a
    // frame. With input false only closing is reported (a script is playing).
    void pumpEvents(WindowListener& to, bool input);
    // Between frames: waits up to timeoutMs for events and delivers them.
    void waitEvents(WindowListener& to, bool input, int timeoutMs);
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
    bool handleWindowKeys(const SDL_Event& e);
    bool openComposer(std::string& error);
    void fitComposer();
    void keepSurface();
    void showComposed();
    Vec2 toFrame(Vec2 window) const;
    Vec2 fingerAt(float x, float y) const;

    SdlFonts fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<PixmanRenderer> composer_;
    // What the composer draws into: the window's own pixels when they have
    // the frame's size and format, else a frame of its own shown scaled.
    SDL_Surface* frame_ = nullptr;
    SDL_Surface* windowSurface_ = nullptr;
    void* windowPixels_ = nullptr;
    bool ownFrame_ = false;
    Letterbox letterbox_;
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
