/*
 * Takes a picture's size from its PNG header; a failed read returns before out is touched.
 */
#include "headless/HeadlessImageLoader.h"

#include <engine/PngHeader.h>

namespace eng {

bool HeadlessImageLoader::load(const std::string& path, ImageInfo& out, std::string& error) {
    PngHeader header;
    if (!PngHeader::readFile(path, header, error)) return false;
    out.width = header.width;
    out.height = header.height;
    out.backendData.reset();
    return true;
}

}  // namespace eng
