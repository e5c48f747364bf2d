/*
 * Answers picture loads with the size from the PNG header, remembering the outcome by path.
 */
#include "headless/HeadlessImageLoader.h"

#include <engine/PngHeader.h>

namespace eng {

bool HeadlessImageLoader::load(const std::string& path, ImageInfo& out, std::string& error) {
    auto found = checked_.find(path);
    if (found == checked_.end()) {
        Checked c;
        PngHeader header;
        c.ok = PngHeader::readFile(path, header, c.error);
        c.width = header.width;
        c.height = header.height;
        // Failures are kept too: the same path gives the same error again, even if the file has
        // changed since.
        found = checked_.emplace(path, std::move(c)).first;
    }
    const Checked& c = found->second;
    error = c.error;
    out.width = c.ok ? c.width : 0;
    out.height = c.ok ? c.height : 0;
    out.backendData.reset();
    return c.ok;
}

}  // namespace eng
