#pragma once
#include <memory>
#include <string>

#include "sdl/PixmanRenderer.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// How an offscreen picture is drawn: composed as a window without a
// graphics card is, or by SDL's software renderer.
enum class OffscreenDrawing { Composed, SdlRenderer };

// Drawing without a display, onto a surface in a window's native format
// (32-bit XRGB).
class SdlOffscreen {
public:
    ~SdlOffscreen();
    // false + error text when the surface or renderer cannot be made.
    bool open(int width, int height, std::string& error,
              OffscreenDrawing drawing = OffscreenDrawing::Composed);
    bool isOpen() const { return surface_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // After a successful open.
    Renderer& renderer();
    // After an open with OffscreenDrawing::SdlRenderer.
    SdlRenderer& sdlRenderer() { return *sdlRenderer_; }
    // After an open with OffscreenDrawing::Composed.
    PixmanRenderer& composer() { return *composer_; }
    SDL_Surface* surface() const { return surface_; }
    // Writes what the last frame drew as a PNG; false + error text on failure.
    bool savePng(const std::string& file, std::string& error);

private:
    void close();
    SdlFonts fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* soft_ = nullptr;
    std::unique_ptr<SdlRenderer> sdlRenderer_;
    std::unique_ptr<PixmanRenderer> composer_;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
