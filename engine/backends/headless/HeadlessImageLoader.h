#pragma once
#include <engine/Platform.h>

namespace eng {

// Checks a PNG file as a decoder would refuse it (header, chunk layout, size
// limit) and takes its pixel size; nothing is decoded, so textures carry no
// pixels (backendData stays null).
class HeadlessImageLoader : public ImageLoader {
public:
    bool load(const std::string& path, ImageInfo& out, std::string& error) override;
};

}  // namespace eng
