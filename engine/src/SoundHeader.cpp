/*
 * Judges from a file's bytes whether the mixer can read it. checkFile loads the file into the
 * caller's buffer and passes it to check, which walks a RIFF/WAVE file chunk by chunk up to its
 * data and accepts the other formats on their opening bytes alone. Each refusal by check leaves
 * its reason in error.
 */
#include "engine/SoundHeader.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "WholeFile.h"

namespace eng {

namespace {

constexpr unsigned kMaxChannels = 8;
constexpr uint32_t kMaxRate = 768000;  // Hz

uint32_t le16(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t le32(const unsigned char* p) {
    return le16(p) | le16(p + 2) << 16;
}

// The size is tested first, so a file shorter than the magic fails without a read past its end.
bool startsWith(const unsigned char* bytes, size_t size, std::string_view magic, size_t at = 0) {
    return size >= at + magic.size() && std::memcmp(bytes + at, magic.data(), magic.size()) == 0;
}

// Formats the mixer decodes by content, apart from WAV.
bool isOtherKnownFormat(const unsigned char* b, size_t size) {
    // An MPEG frame opens with eleven set bits: 0xff, then a byte such as 0xfb, whose top three
    // bits are set.
    const bool mpegFrame = size >= 2 && b[0] == 0xff && (b[1] & 0xe0) == 0xe0;
    const bool aiff = startsWith(b, size, "FORM") &&
                      (startsWith(b, size, "AIFF", 8) || startsWith(b, size, "AIFC", 8));
    return mpegFrame || aiff || startsWith(b, size, "OggS") || startsWith(b, size, "fLaC") ||
           startsWith(b, size, "ID3") || startsWith(b, size, "MThd") ||
           startsWith(b, size, "Creative Voice File\x1a");
}

// The encodings the mixer reads: PCM, IEEE float, A-law, mu-law, MS and IMA
// ADPCM, extensible. PCM and float must say bits the block size agrees with.
bool checkFormat(const unsigned char* fmt, std::string& error) {
    const uint32_t tag = le16(fmt), channels = le16(fmt + 2), rate = le32(fmt + 4);
    const uint32_t block = le16(fmt + 12), bits = le16(fmt + 14);
    const bool linear = tag == 1 || tag == 3 || tag == 0xfffe;
    const bool other = tag == 2 || tag == 6 || tag == 7 || tag == 0x11;
    if (!linear && !other) {
        error = "WAV encoding " + std::to_string(tag) + " is not one the mixer reads";
    } else if (channels == 0 || channels > kMaxChannels) {
        error = "WAV header says " + std::to_string(channels) + " channels";
    } else if (rate == 0 || rate > kMaxRate) {
        error = "WAV header says a rate of " + std::to_string(rate) + " Hz";
    } else if (block == 0 || bits == 0) {
        // Only linear samples fill whole bytes: 2 channels of 16 bits need a block of 2 * 16 / 8 =
        // 4. The compressed encodings skip this test.
        error = "WAV header says blocks of zero size";
    } else if (linear && (bits % 8 != 0 || bits > 64 || block != channels * bits / 8)) {
        error = "WAV header's sample size and block size disagree";
    } else {
        return true;
    }
    return false;
}

bool checkWav(const unsigned char* b, size_t size, std::string& error) {
    bool haveFormat = false;
    // Chunks start after the 12-byte RIFF header. The loop condition guarantees room for a chunk's
    // 8-byte header, so size - at - 8 below cannot wrap round.
    for (size_t at = 12; at + 8 <= size;) {
        const std::string_view id(reinterpret_cast<const char*>(b + at), 4);
        const uint32_t length = le32(b + at + 4);
        if (id == "fmt ") {
            // checkFormat reads exactly 16 bytes, so they must be both declared and present.
            if (length < 16 || length > size - at - 8) {
                error = "WAV format chunk is cut short";
                return false;
            }
            if (!checkFormat(b + at + 8, error)) return false;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) error = "WAV data before its format chunk";
            return haveFormat;
        }
        if (length > size - at - 8) break;
        // Chunks are padded to an even length: one of 5 bytes moves the walk on by 8 + 5 + 1 = 14.
        at += 8 + size_t(length) + (length & 1);
    }
    error = haveFormat ? "WAV file without data" : "WAV file without a format chunk";
    return false;
}

}  // namespace

bool SoundHeader::check(const unsigned char* bytes, size_t size, std::string& error) {
    if (size == 0) {
        error = "empty file";
        return false;
    }
    if (startsWith(bytes, size, "RIFF") && startsWith(bytes, size, "WAVE", 8))
        return checkWav(bytes, size, error);
    if (isOtherKnownFormat(bytes, size)) return true;
    error = "not a sound file the mixer reads";
    return false;
}

bool SoundHeader::checkFile(const std::string& path, std::string& bytes, std::string& error) {
    if (!ReadWholeFile(path, kMaxFileBytes, "sound", bytes, error)) return false;
    return check(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error);
}

}  // namespace eng
