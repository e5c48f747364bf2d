/*
 * Flattens the canvas into rows with a leading filter byte, deflates them in one zlib call and
 * wraps the result in the PNG signature and three chunks. Compression comes before any output is
 * assembled, so a zlib failure returns an empty vector and never a partial file.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <cstring>
#include <string_view>

namespace {

void putBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void putChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data, size_t size) {
    putBigEndian32(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    // IEND passes a null pointer with size 0; the insert is skipped and the chunk is 12 bytes of
    // length, type and CRC.
    if (size) out.insert(out.end(), data, data + size);
    // The CRC covers the type and the data, not the length.
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBigEndian32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> PngWriter::encode(const Canvas& canvas, int level) {
    const size_t w = static_cast<size_t>(canvas.width()), h = static_cast<size_t>(canvas.height());
    const size_t rowBytes = w * 4;
    // One extra byte a row: a 2 x 2 canvas has 8 pixel bytes a row and 18 bytes in raw.
    std::vector<uint8_t> raw(h * (rowBytes + 1));
    for (size_t y = 0; y < h; ++y) {
        raw[y * (rowBytes + 1)] = 0;  // filter: none
        std::memcpy(&raw[y * (rowBytes + 1) + 1], &canvas.pixels()[y * rowBytes], rowBytes);
    }
    // Goes in as the capacity of packed and comes back as the bytes used, which is why IDAT takes
    // packedSize and not packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), level) !=
        Z_OK) {
        return {};
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian32(header, static_cast<uint32_t>(w));
    putBigEndian32(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter 0, no interlace
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", packed.data(), packedSize);
    putChunk(png, "IEND", nullptr, 0);
    return png;
}
