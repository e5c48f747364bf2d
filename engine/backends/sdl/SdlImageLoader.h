#pragma once
#include <engine/Platform.h>

namespace eng {

// Decodes a PNG picture with libpng, once per load, into 8-bit RGBA; the
// decoded surface (SDL_Surface, freed with the last owner) becomes
// ImageInfo::backendData so the renderer uploads it without decoding again.
// A picture libpng refuses is one error line with libpng's reason.
class SdlImageLoader : public ImageLoader {
public:
    bool load(const std::string& path, ImageInfo& out, std::string& error) override;
};

}  // namespace eng
