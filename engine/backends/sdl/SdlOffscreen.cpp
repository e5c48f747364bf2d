/*
 * Owns a 32-bit surface and, while open, one of two renderers that draw into it: a PixmanRenderer,
 * or an SdlRenderer over SDL's software renderer. The choice is made in open; renderer and savePng
 * forward to whichever exists, so both need a successful open first.
 */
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
    sdlRenderer_.reset();  // its textures belong to soft_
    composer_.reset();
    // Draws into surface_, so it is destroyed before the surface is freed.
    if (soft_) SDL_DestroyRenderer(soft_);
    if (surface_) SDL_FreeSurface(surface_);
    soft_ = nullptr;
    surface_ = nullptr;
    width_ = height_ = 0;
}

bool SdlOffscreen::open(int width, int height, std::string& error, OffscreenDrawing drawing) {
    // Opening again ends the earlier surface and renderers, and with them every reference handed
    // out.
    close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (surface_ && drawing == OffscreenDrawing::SdlRenderer)
        soft_ = SDL_CreateSoftwareRenderer(surface_);
    if (!surface_ || (drawing == OffscreenDrawing::SdlRenderer && !soft_)) {
        // Read before close, whose SDL calls may replace the message.
        error = std::string("no offscreen renderer: ") + SDL_GetError();
        close();
        return false;
    }
    if (soft_) {
        sdlRenderer_ = std::make_unique<SdlRenderer>(soft_, fonts_, kFormat);
    } else {
        composer_ = std::make_unique<PixmanRenderer>(fonts_);
        composer_->setTarget(surface_);
    }
    width_ = width;
    height_ = height;
    return true;
}

Renderer& SdlOffscreen::renderer() {
    if (composer_) return *composer_;
    return *sdlRenderer_;
}

bool SdlOffscreen::savePng(const std::string& file, std::string& error) {
    if (composer_) return composer_->savePng(file, error);
    return sdlRenderer_->savePng(file, error);
}

}  // namespace eng
