#pragma once
#include <engine/Platform.h>

#include <map>
#include <string>

namespace eng {

// Checks a PNG file as a decoder would refuse it (header, chunk layout, size
// limit) and takes its pixel size; nothing is decoded, so textures carry no
// pixels (backendData stays null). Each file is checked once: a picture let
// go after a screen switch and loaded again is not read again.
class HeadlessImageLoader : public ImageLoader {
public:
    bool load(const std::string& path, ImageInfo& out, std::string& error) override;

private:
    struct Checked {
        bool ok = false;
        int width = 0, height = 0;  // pixels
        std::string error;
    };
    std::map<std::string, Checked> checked_;  // by path
};

}  // namespace eng
