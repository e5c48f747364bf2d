/*
 * Measures text with the shared SdlFonts; empty or unmeasurable text gets width 0 but full font
 * height, and only a missing font fails.
 */
#include "sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

#include "sdl/SdlFonts.h"

namespace eng {

bool SdlTextMeasurer::measure(const std::string& font, float size, const std::string& text,
                              Size& out) {
    TTF_Font* f = fonts_.font(font, size);
    if (!f) return false;
    int w = 0, h = 0;
    if (!text.empty() && TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
    out = Size(float(w), float(TTF_FontHeight(f)));
    return true;
}

}  // namespace eng
