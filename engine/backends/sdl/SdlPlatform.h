#pragma once
#include "sdl/SdlAudio.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlImageLoader.h"
#include "sdl/SdlTextMeasurer.h"

namespace eng {

// The machine with SDL: decoded pictures, system fonts, a sound device.
// The renderer comes with the window (SdlWindow) or an SdlOffscreen.
struct SdlPlatform {
    SdlFonts fonts;
    SdlImageLoader images;
    SdlTextMeasurer text{fonts};
    SdlAudio audio;
};

}  // namespace eng
