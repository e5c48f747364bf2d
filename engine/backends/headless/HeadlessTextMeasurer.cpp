#include "headless/HeadlessTextMeasurer.h"

#include <engine/Log.h>

#include <cstddef>

namespace eng {

namespace {

// Every byte that is not a UTF-8 continuation byte starts a code point.
size_t countCodePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

bool HeadlessTextMeasurer::measure(const std::string& font, float size, const std::string& text,
                                   Size& out) {
    if (font.empty()) {
        if (!reportedNoName_) logError("no font named: labels without a font draw nothing");
        reportedNoName_ = true;
        return false;
    }
    out.width = kAdvancePerSize * size * float(countCodePoints(text));
    out.height = kLineHeightPerSize * size;
    return true;
}

}  // namespace eng
