#include "headless/HeadlessImageLoader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

// Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
constexpr size_t kHeaderBytes = 24;
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t readBigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

bool HeadlessImageLoader::load(const std::string& path, ImageInfo& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::array<unsigned char, kHeaderBytes> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const size_t got = size_t(in.gcount());
    if (got < kSignature.size() ||
        std::memcmp(header.data(), kSignature.data(), kSignature.size()) != 0) {
        error = "not a PNG file (bad signature)";
        return false;
    }
    if (got < kHeaderBytes) {
        error = "truncated PNG header";
        return false;
    }
    if (std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        error = "PNG header without IHDR chunk";
        return false;
    }
    const uint32_t width = readBigEndian(header.data() + 16);
    const uint32_t height = readBigEndian(header.data() + 20);
    // PNG limits each side to 2^31 - 1; zero is not a picture.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        error = "bad picture size in the PNG header";
        return false;
    }
    out.width = int(width);
    out.height = int(height);
    out.backendData.reset();
    return true;
}

}  // namespace eng
