/*
 * Saves the current screen as a PNG: an active window presenter supplies its own picture,
 * otherwise the scene is drawn once more into an offscreen surface.
 */
#include "Shot.h"

#include <engine/Director.h>
#include <engine/Platform.h>
#include <sdl/SdlOffscreen.h>

#include <cmath>
#include <memory>

#include "WindowPresenter.h"

namespace {

// Kept between shots so each picture is decoded once; made again when the
// window size changes.
eng::SdlOffscreen& offscreen() {
    static eng::SdlOffscreen surface;
    return surface;
}

bool offscreenShot(const std::string& file, std::string& error) {
    eng::Director& director = eng::Director::instance();
    // Rounded, not cut off, so that a size held as 1023.99 gives 1024 pixels.
    const int w = int(std::lround(director.getWinSize().width));
    const int h = int(std::lround(director.getWinSize().height));
    if (w <= 0 || h <= 0) {
        error = "no screen to take yet";
        return false;
    }
    eng::SdlOffscreen& off = offscreen();
    if ((!off.isOpen() || off.width() != w || off.height() != h) && !off.open(w, h, error))
        return false;
    eng::Platform& p = eng::Platform::current();
    eng::Renderer* was = p.renderer;
    // The scene draws through the current platform's renderer, so it is swapped for this one draw.
    // It is put back before saving, so a failed save cannot leave the offscreen one in place.
    p.renderer = &off.renderer();
    director.drawScene();
    p.renderer = was;
    return off.savePng(file, error);
}

}  // namespace

bool TakeShot(const std::string& file, std::string& error) {
    if (WindowPresenter* window = WindowPresenter::active()) return window->shot(file, error);
    return offscreenShot(file, error);
}
