/*
 * Checks the structure of a PNG file and gives its width and height without decoding the picture.
 * read tests the signature, the IHDR chunk with its checksum and fields, and then walks the chunks
 * up to IEND; the first check that fails puts its reason in error and ends the read. The image
 * data is not inflated, so success says nothing about whether it will decompress. readFile loads a
 * file within a size limit, and can leave the bytes with the caller to save a second read.
 */
#include "engine/PngHeader.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "WholeFile.h"

namespace eng {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kIhdrLength = 13;
constexpr uint32_t kLargestChunk = 0x7fffffffu;  // PNG's limit on a chunk length

// Built byte by byte, so neither the machine's byte order nor the alignment of p matters.
uint32_t readBigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The PNG checksum (CRC-32 of ISO 3309), zlib's: many bytes a step.
uint32_t checksum(const unsigned char* p, size_t n) {
    return uint32_t(crc32_z(0, p, n));
}

// Critical chunks (an upper-case first letter) with a wrong checksum are
// refused by a decoder; others are only dropped.
bool checksumFails(const unsigned char* chunk, uint32_t length) {
    const bool critical = chunk[4] >= 'A' && chunk[4] <= 'Z';
    // A chunk is length (4), type (4), data and checksum (4); the checksum covers type and data
    // but not the length. The caller must first make sure that the whole chunk lies in the buffer.
    return critical && checksum(chunk + 4, 4 + size_t(length)) != readBigEndian(chunk + 8 + length);
}

// The bit depths PNG allows for each colour type.
bool validDepth(unsigned colourType, unsigned depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// Takes the 13 data bytes of IHDR: width at 0, height at 4, depth at 8, colour type at 9, then the
// compression, filter and interlace methods. out is written only if they all pass.
bool checkIhdr(const unsigned char* ihdr, PngHeader& out, std::string& error) {
    const uint32_t width = readBigEndian(ihdr);
    const uint32_t height = readBigEndian(ihdr + 4);
    const unsigned depth = ihdr[8], colourType = ihdr[9];
    if (width == 0 || height == 0 || width > kLargestChunk || height > kLargestChunk) {
        error = "bad picture size in the PNG header";
    } else if (width > uint32_t(PngHeader::kMaxSide) || height > uint32_t(PngHeader::kMaxSide)) {
        error = "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " is larger than " + std::to_string(PngHeader::kMaxSide) + " pixels a side";
    } else if (!validDepth(colourType, depth)) {
        error = "bad colour type " + std::to_string(colourType) + " or bit depth " +
                std::to_string(depth) + " in the PNG header";
    } else if (ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1) {
        error = "unknown compression, filter or interlace method in the PNG header";
    } else {
        // Both sides are at most kMaxSide by now, so the casts lose nothing.
        out.width = int(width);
        out.height = int(height);
        return true;
    }
    return false;
}

// After the header: every chunk whole, critical ones with their checksum,
// image data present, an end chunk, and a palette before the data where the
// colour type needs one.
bool checkChunks(const unsigned char* bytes, size_t size, size_t at, bool needsPalette,
                 std::string& error) {
    bool palette = false, data = false;
    // 12 bytes is the smallest chunk, one without data.
    while (at + 12 <= size) {
        const uint32_t length = readBigEndian(bytes + at);
        const std::string_view type(reinterpret_cast<const char*>(bytes + at + 4), 4);
        // The loop condition keeps size - at - 12 from wrapping below zero. With 100 bytes and a
        // chunk at 33 there is room for 55 data bytes; a length of 56 ends as truncated.
        if (length > kLargestChunk || length > size - at - 12) break;
        if (checksumFails(bytes + at, length)) {
            error = "PNG chunk " + std::string(type) + " has a wrong checksum";
            return false;
        }
        if (type == "IEND") {
            // The walk stops at IEND, so bytes after that chunk are not looked at.
            if (data) return true;
            error = "PNG file without image data";
            return false;
        }
        if (type == "PLTE") palette = true;
        if (type == "IDAT") {
            if (needsPalette && !palette) {
                error = "palette PNG without a palette";
                return false;
            }
            data = true;
        }
        at += 12 + size_t(length);
    }
    error = "truncated PNG file";
    return false;
}

}  // namespace

bool PngHeader::read(const unsigned char* bytes, size_t size, PngHeader& out, std::string& error) {
    // Signature (8), IHDR length (4) and type (4), its data (13) and checksum (4).
    constexpr size_t kHeaderBytes = 8 + 8 + kIhdrLength + 4;
    // The size is tested first so that memcmp stays inside the buffer.
    if (size < kSignature.size() || std::memcmp(bytes, kSignature.data(), kSignature.size()) != 0) {
        error = "not a PNG file (bad signature)";
        return false;
    }
    if (size < kHeaderBytes) {
        error = "truncated PNG header";
        return false;
    }
    if (readBigEndian(bytes + 8) != kIhdrLength || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        error = "PNG header without IHDR chunk";
        return false;
    }
    if (checksum(bytes + 12, 4 + kIhdrLength) != readBigEndian(bytes + 12 + 4 + kIhdrLength)) {
        error = "PNG header checksum is wrong";
        return false;
    }
    // Filled apart from out, which stays as it was if the chunks turn out bad.
    PngHeader h;
    if (!checkIhdr(bytes + 16, h, error)) return false;
    // The chunks after IHDR start at 8 + 8 + 13 + 4 = 33. Byte 25 is the colour type, and 3 is the
    // one that needs a palette.
    if (!checkChunks(bytes, size, kHeaderBytes, bytes[16 + 9] == 3, error)) return false;
    out = h;
    return true;
}

bool PngHeader::readFile(const std::string& path, PngHeader& out, std::string& error,
                         std::string* bytes) {
    std::string local;
    // Without a buffer from the caller the contents live in local and are gone on return.
    std::string& text = bytes ? *bytes : local;
    if (!ReadWholeFile(path, kMaxFileBytes, "picture", text, error)) return false;
    return read(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, error);
}

}  // namespace eng
