#pragma once
#include <engine/Platform.h>

struct SDL_Surface;

namespace eng {

// Decodes a PNG picture with libpng, once per load, into 8-bit RGBA; the
// decoded surface (SDL_Surface, freed with the last owner) becomes
// ImageInfo::backendData so the renderer uploads it without decoding again.
// A picture libpng refuses is one error line with libpng's reason.
class SdlImageLoader : public ImageLoader {
public:
    bool load(const std::string& path, ImageInfo& out, std::string& error) override;
    // The same checks and decode for a renderer that draws a picture loaded
    // without pixels; the caller frees the surface. Null + the reason.
    static SDL_Surface* decodeFile(const std::string& path, std::string& error);
};

}  // namespace eng
