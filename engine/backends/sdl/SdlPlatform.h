#pragma once
#include <string>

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

    // Plugs the three into p and sets its asset folder; p.renderer and p.host
    // are left as they are. This object must outlive the use of p.
    void install(Platform& p, const std::string& assetRoot);
};

}  // namespace eng
