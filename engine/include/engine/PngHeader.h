#pragma once
// A PNG file checked without decoding: its header chunk (size, bit depth,
// colour type, methods) and its chunks (whole, critical ones checksummed, in
// a decodable order), so that a file a decoder would refuse is refused
// before one is called, and a picture larger than a texture may be is never
// decoded.
#include <cstddef>
#include <string>

namespace eng {

class PngHeader {
public:
    static constexpr int kMaxSide = 8192;  // pixels: the largest texture side

    // bytes: the whole file. false + error text when it is no picture to decode.
    static bool read(const unsigned char* bytes, size_t size, PngHeader& out, std::string& error);
    // The same for a file on disk, read whole (at most kMaxFileBytes).
    static bool readFile(const std::string& path, PngHeader& out, std::string& error,
                         std::string* bytes = nullptr);
    static constexpr size_t kMaxFileBytes = 256u << 20;

    int width = 0, height = 0;  // pixels
};

}  // namespace eng
