#pragma once
// Encodes a Canvas as a PNG file: RGBA 8-bit, no interlace, filter 0 on
// every row, the image data deflated by zlib.
#include <cstdint>
#include <vector>

#include "Canvas.h"

class PngWriter {
public:
    // `level` is zlib's compression level (1 is fast and good enough for
    // placeholder pictures). Empty on a zlib failure.
    static std::vector<uint8_t> encode(const Canvas& canvas, int level = 1);
};
