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

// An Ogg Vorbis file's first page: the identification header as its
// format has it (version 0, block sizes 2^8 and 2^11, framing bit), with the
// page's checksum left zero as no reader of the header checks it.
inline std::string oggVorbis(uint32_t channels, uint32_t rate = 44100, int smallBlock = 8,
                             int largeBlock = 11) {
    const std::string id = "\x01vorbis" + littleEndian(0, 4) + char(channels) +
                           littleEndian(rate, 4) + littleEndian(0, 4) + littleEndian(128000, 4) +
                           littleEndian(0, 4) + char(smallBlock | largeBlock << 4) + '\x01';
    return "OggS" + std::string(1, '\0') + '\x02' + std::string(8 + 4 + 4 + 4, '\0') + '\x01' +
           char(id.size()) + id;
}

// An ID3v2.3 tag of `tag` bytes of padding, then MPEG-1 layer III frames at
// 128 kbit/s and 44100 Hz, mono: 417 bytes each.
inline std::string mp3(int frames, size_t tag = 0) {
    std::string out;
    if (tag > 0)
        out = "ID3\x03" + std::string(2, '\0') + char(tag >> 21 & 0x7f) + char(tag >> 14 & 0x7f) +
              char(tag >> 7 & 0x7f) + char(tag & 0x7f) + std::string(tag, '\0');
    for (int i = 0; i < frames; ++i) out += "\xff\xfb\x90\xc0" + std::string(417 - 4, '\0');
    return out;
}

// An AIFF file with a common chunk saying `channels` and a little data.
inline std::string aiff(uint32_t channels) {
    // 8000 Hz as an 80-bit extended float: exponent 16383 + 12, mantissa 8000 << 51.
    const std::string rate = bigEndian(0x400bfa00) + std::string(6, '\0');
    const std::string comm = "COMM" + bigEndian(18) + char(channels >> 8) + char(channels) +
                             bigEndian(100) + std::string("\0\x10", 2) + rate;
    const std::string ssnd = "SSND" + bigEndian(8 + 200) + std::string(8 + 200, '\0');
    const std::string body = "AIFF" + comm + ssnd;
    return "FORM" + bigEndian(uint32_t(body.size())) + body;
}

// A MIDI header, then a track of bytes that are no MIDI events.
inline std::string garbageMidi() {
    std::string track;
    for (uint32_t i = 0; i < 4096; ++i) track += char((i * 2654435761u) >> 24);
    return "MThd" + bigEndian(6) + std::string("\0\x01\0\x01\x01\xe0", 6) + "MTrk" +
           bigEndian(uint32_t(track.size())) + track;
}

}  // namespace asset_bytes
