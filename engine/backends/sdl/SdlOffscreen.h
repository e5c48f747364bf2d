#pragma once
#include <memory>
#include <string>

#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// Drawing without a display: SDL's software renderer on a surface in a
// window's native format (32-bit XRGB).
class SdlOffscreen {
public:
    ~SdlOffscreen();
    // false + error text when the surface or renderer cannot be made.
    bool open(int width, int height, std::string& error);
    bool isOpen() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SdlRenderer& renderer() { return *renderer_; }  // after a successful open
    SDL_Surface* surface() const { return surface_; }

private:
    void close();
    SdlFonts fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* soft_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
