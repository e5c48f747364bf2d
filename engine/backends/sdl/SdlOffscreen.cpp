#include "sdl/SdlOffscreen.h"

#include <SDL.h>

namespace eng {

namespace {

// A desktop window's own format: pictures drawn into it need no conversion.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;

}  // namespace

SdlOffscreen::~SdlOffscreen() {
    close();
}

void SdlOffscreen::close() {
    renderer_.reset();  // its textures belong to soft_
    if (soft_) SDL_DestroyRenderer(soft_);
    if (surface_) SDL_FreeSurface(surface_);
    soft_ = nullptr;
    surface_ = nullptr;
    width_ = height_ = 0;
}

bool SdlOffscreen::open(int width, int height, std::string& error) {
    close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (surface_) soft_ = SDL_CreateSoftwareRenderer(surface_);
    if (!soft_) {
        error = std::string("no offscreen renderer: ") + SDL_GetError();
        close();
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(soft_, fonts_, kFormat);
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace eng
