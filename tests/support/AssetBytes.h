#pragma once
// Picture and sound files made byte by byte, good or damaged in one chosen
// way, for the loaders' tests. Checksums come from zlib, not from the code
// under test.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace asset_bytes {

inline std::string bigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string littleEndian(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char(v >> (8 * i));
    return out;
}

inline std::string chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian(uint32_t(data.size())) + body + bigEndian(uint32_t(crc));
}

inline const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

inline std::string ihdr(uint32_t w, uint32_t h, int depth = 8, int colour = 6) {
    return chunk("IHDR",
                 bigEndian(w) + bigEndian(h) + char(depth) + char(colour) + std::string(3, '\0'));
}

// Pixel rows of zeros, compressed: a picture a decoder can read (8-bit RGBA).
inline std::string idat(uint32_t w, uint32_t h) {
    const std::string raw(size_t(h) * (1 + 4 * size_t(w)), '\0');
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<Bytef> out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    return chunk("IDAT", std::string(reinterpret_cast<const char*>(out.data()), size));
}

inline std::string png(uint32_t w, uint32_t h) {
    return kPngSignature + ihdr(w, h) + idat(w, h) + chunk("IEND", "");
}

// A PCM WAV of one second of silence at 8000 Hz, as its header says.
inline std::string wav(uint32_t channels, uint32_t rate = 8000, uint32_t bits = 16,
                       uint32_t format = 1) {
    const uint32_t block = channels * bits / 8;
    const std::string fmt = littleEndian(format, 2) + littleEndian(channels, 2) +
                            littleEndian(rate, 4) + littleEndian(rate * block, 4) +
                            littleEndian(block, 2) + littleEndian(bits, 2);
    const std::string data(8000 * 2, '\0');
    const std::string body = "WAVE" + std::string("fmt ") + littleEndian(16, 4) + fmt + "data" +
                             littleEndian(uint32_t(data.size()), 4) + data;
    return "RIFF" + littleEndian(uint32_t(body.size()), 4) + body;
}

}  // namespace asset_bytes
