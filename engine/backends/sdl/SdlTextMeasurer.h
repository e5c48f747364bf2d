#pragma once
#include <engine/Platform.h>

namespace eng {

class SdlFonts;

// Measures one line as SDL_ttf renders it: the rendered line's width and the
// font's line height, in pixels.
class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(SdlFonts& fonts) : fonts_(fonts) {}
    bool measure(const std::string& font, float size, const std::string& text, Size& out) override;

private:
    SdlFonts& fonts_;  // not owned
};

}  // namespace eng
