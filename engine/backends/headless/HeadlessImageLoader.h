#pragma once
#include <engine/Platform.h>

namespace eng {

// Reads only a PNG file's header for its pixel size; nothing is decoded, so
// textures carry no pixels (backendData stays null).
class HeadlessImageLoader : public ImageLoader {
public:
    bool load(const std::string& path, ImageInfo& out, std::string& error) override;
};

}  // namespace eng
