#pragma once
#include <engine/Platform.h>

namespace eng {

// Decodes a picture with SDL2_image, once per load; the decoded surface
// (SDL_Surface, freed with the last owner) becomes ImageInfo::backendData so
// the renderer uploads it without decoding again.
class SdlImageLoader : public ImageLoader {
public:
    bool load(const std::string& path, ImageInfo& out, std::string& error) override;
};

}  // namespace eng
