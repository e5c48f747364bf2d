/*
 * Tells from the leading bytes of a sound whether it is a WAV, Ogg Vorbis or MP3 the game plays,
 * and puts a readable reason in error when it is not. The signature picks one parser, which walks
 * headers only and decodes no samples. Every parser compares offsets with the size before it
 * reads, so the order of the tests inside them matters. Nothing is kept between calls.
 */
#include "engine/SoundHeader.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "WholeFile.h"

namespace eng {

namespace {

// Both limits apply to the WAV and the Vorbis headers; MP3 rates come from a table instead.
constexpr unsigned kMaxChannels = 8;
constexpr uint32_t kMaxRate = 768000;  // Hz

uint32_t le16(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

// Bytes 44 AC 00 00 give 0xAC44, which is 44100. The halves are already unsigned 32-bit, so the
// shift by 16 cannot overflow a signed int.
uint32_t le32(const unsigned char* p) {
    return le16(p) | le16(p + 2) << 16;
}

bool startsWith(const unsigned char* bytes, size_t size, std::string_view magic, size_t at = 0) {
    return size >= at + magic.size() && std::memcmp(bytes + at, magic.data(), magic.size()) == 0;
}

// The line for a sound of a format the game does not play.
std::string notPlayed(const char* format) {
    return std::string(format) + " sound: the game plays WAV, Ogg Vorbis or MP3";
}

// The encodings the mixer reads: PCM, IEEE float, A-law, mu-law, MS and IMA
// ADPCM, extensible. PCM and float must say bits the block size agrees with.
bool checkFormat(const unsigned char* fmt, std::string& error) {
    // Reads 16 bytes without a size of its own: checkWav makes sure the chunk has them before it
    // calls.
    const uint32_t tag = le16(fmt), channels = le16(fmt + 2), rate = le32(fmt + 4);
    const uint32_t block = le16(fmt + 12), bits = le16(fmt + 14);
    // For these, 16-bit stereo must say blocks of 2 * 16 / 8 = 4 bytes. The other encodings pack
    // their samples, so their sizes only have to be nonzero.
    const bool linear = tag == 1 || tag == 3 || tag == 0xfffe;
    const bool other = tag == 2 || tag == 6 || tag == 7 || tag == 0x11;
    if (!linear && !other) {
        error = "WAV encoding " + std::to_string(tag) + " is not one the mixer reads";
    } else if (channels == 0 || channels > kMaxChannels) {
        error = "WAV header says " + std::to_string(channels) + " channels";
    } else if (rate == 0 || rate > kMaxRate) {
        error = "WAV header says a rate of " + std::to_string(rate) + " Hz";
    } else if (block == 0 || bits == 0) {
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
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE" that check has matched. Unknown
    // chunks are skipped, and the walk ends at the first data chunk, which must come after a valid
    // format chunk.
    for (size_t at = 12; at + 8 <= size;) {
        const std::string_view id(reinterpret_cast<const char*>(b + at), 4);
        const uint32_t length = le32(b + at + 4);
        if (id == "fmt ") {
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
        // The loop condition keeps size - at - 8 from wrapping. Leaving here on a chunk that
        // overruns the file keeps the step below bounded.
        if (length > size - at - 8) break;
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size_t(length) + (length & 1);
    }
    error = haveFormat ? "WAV file without data" : "WAV file without a format chunk";
    return false;
}

// Ogg: the first page holds the Vorbis identification header whole.
bool checkOggVorbis(const unsigned char* b, size_t size, std::string& error) {
    constexpr size_t kPageHeader = 27, kIdentification = 30;
    // The size test comes first because the version, the flags and the segment count at offset 26
    // all lie in these 27 bytes. Flag 0x02 marks the first page of a stream.
    if (size < kPageHeader || b[4] != 0 || (b[5] & 0x02) == 0) {
        error = "Ogg file without a first page";
        return false;
    }
    const size_t segments = b[26], body = kPageHeader + segments;
    size_t packet = 0;  // bytes of the first packet on this page
    // A packet's length is the sum of its segment sizes up to and including the first below 255:
    // 255 then 45 means 300 bytes. The body test keeps the loop from reading a segment table that
    // runs past the file.
    for (size_t i = 0; i < segments && body <= size; ++i) {
        packet += b[kPageHeader + i];
        if (b[kPageHeader + i] < 255) break;
    }
    if (body > size || packet > size - body) {
        error = "Ogg first page is cut short";
        return false;
    }
    const unsigned char* id = b + body;
    if (startsWith(id, packet, "OpusHead")) {
        error = notPlayed("Ogg Opus");
        return false;
    }
    // The length test guards the fixed offsets read below, the last being id[29].
    if (!startsWith(id, packet, "\x01vorbis") || packet < kIdentification || le32(id + 7) != 0) {
        error = "Ogg stream that is not Vorbis";
        return false;
    }
    const uint32_t channels = id[11], rate = le32(id + 12);
    // A byte of 0xb8 means blocks of 256 and 2048 samples. The exponents accepted below are 6 to
    // 13, with the small one not above the large.
    const unsigned small = id[28] & 0x0f, large = id[28] >> 4;  // log2 of the block sizes
    if (channels == 0 || channels > kMaxChannels) {
        error = "Vorbis header says " + std::to_string(channels) + " channels";
    } else if (rate == 0 || rate > kMaxRate) {
        error = "Vorbis header says a rate of " + std::to_string(rate) + " Hz";
    } else if (small < 6 || large > 13 || small > large || (id[29] & 1) == 0) {
        error = "Vorbis header's block sizes are wrong";
    } else {
        return true;
    }
    return false;
}

// An ID3v2 tag: its length with header and footer, or 0 when damaged.
size_t id3Length(const unsigned char* b, size_t size) {
    constexpr size_t kHeader = 10;
    if (size < kHeader || b[3] == 0xff || b[4] == 0xff) return 0;
    // Flag 0x10 announces a footer, which is as long as the header and not counted in the stored
    // size.
    size_t length = kHeader + ((b[5] & 0x10) ? kHeader : 0);
    for (int i = 6; i < 10; ++i) {
        if (b[i] & 0x80) return 0;
        // Each size byte carries seven bits, so 00 00 02 01 is 2 * 128 + 1 = 257, and the tag
        // takes 267 bytes with its header. A set top bit is refused above.
        length += size_t(b[i]) << (7 * (9 - i));
    }
    return length <= size ? length : 0;
}

// MPEG audio layer III: kilobits a second by bitrate index (1 to 14), and
// samples a second by rate index (0 to 2), for MPEG-1 and for MPEG-2 and 2.5.
constexpr uint32_t kMp3Kbps[2][14] = {
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
// Rows are MPEG-1, MPEG-2 and MPEG-2.5, in that order.
constexpr uint32_t kMp3Rates[3][3] = {
    {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

bool isFrameSync(const unsigned char* b, size_t size) {
    return size >= 2 && b[0] == 0xff && (b[1] & 0xe0) == 0xe0;
}

// After an optional ID3v2 tag (and the zeros a tagger may pad it with), a
// whole layer III frame.
bool checkMp3(const unsigned char* b, size_t size, std::string& error) {
    size_t at = 0;
    if (startsWith(b, size, "ID3")) {
        at = id3Length(b, size);
        if (at == 0) {
            error = "MP3 tag is damaged or runs past the end of the file";
            return false;
        }
        while (at < size && b[at] == 0) ++at;
    }
    const unsigned char* h = b + at;
    // at never passes size, so the subtraction cannot wrap; a tag that fills the whole file ends
    // here.
    if (size - at < 4 || !isFrameSync(h, size - at)) {
        error = "MP3 file without an audio frame";
        return false;
    }
    const unsigned version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;  // 3: MPEG-1; 1: layer III
    const unsigned bitrate = h[2] >> 4, rate = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    if (version == 1 || layer != 1) {
        error = "MPEG audio that is not layer III (MP3)";
        return false;
    }
    // Besides refusing unusable headers, this keeps the table indexes below in range: bitrate - 1
    // within 0 to 13 and rate within 0 to 2.
    if (bitrate == 0 || bitrate == 15 || rate == 3) {
        error = "MP3 frame header says bitrate index " + std::to_string(bitrate) +
                " and rate index " + std::to_string(rate);
        return false;
    }
    const bool mpeg1 = version == 3;
    const uint32_t bitsPerSecond = kMp3Kbps[mpeg1 ? 0 : 1][bitrate - 1] * 1000;
    const uint32_t samplesPerSecond = kMp3Rates[mpeg1 ? 0 : version == 2 ? 1 : 2][rate];
    // At 128 kbps and 44100 Hz, 144 * 128000 / 44100 rounds down to 417 bytes, or 418 with
    // padding. Only this first frame is measured.
    const size_t frameBytes = (mpeg1 ? 144 : 72) * bitsPerSecond / samplesPerSecond + padding;
    if (frameBytes > size - at) {
        error = "MP3 frame is cut short";
        return false;
    }
    return true;
}

// Formats a mixer might take but the game does not play, named in the line
// that refuses them.
struct OtherFormat {
    std::string_view signature;
    const char* name;
};
constexpr OtherFormat kOtherFormats[] = {
    {"FORM", "AIFF"},
    {"MThd", "MIDI"},
    {"fLaC", "FLAC"},
    {"Creative Voice File", "VOC"},
};
// Adding a format to the table means changing this count too.
static_assert(std::size(kOtherFormats) == 4);

}  // namespace

// On success error is left untouched; format may be null and is written only on success.
bool SoundHeader::check(const unsigned char* bytes, size_t size, std::string& error,
                        Format* format) {
    bool ok = false;
    Format found = Format::Wav;
    if (size == 0) {
        error = "empty file";
    } else if (startsWith(bytes, size, "RIFF") && startsWith(bytes, size, "WAVE", 8)) {
        ok = checkWav(bytes, size, error);
    } else if (startsWith(bytes, size, "OggS")) {
        found = Format::OggVorbis;
        ok = checkOggVorbis(bytes, size, error);
    } else if (startsWith(bytes, size, "ID3") || isFrameSync(bytes, size)) {
        found = Format::Mp3;
        ok = checkMp3(bytes, size, error);
    } else {
        error = "not a WAV, Ogg Vorbis or MP3 file";
        // A known signature replaces the general message with one that names the format.
        for (const OtherFormat& f : kOtherFormats)
            if (startsWith(bytes, size, f.signature)) error = notPlayed(f.name);
    }
    if (ok && format) *format = found;
    return ok;
}

bool SoundHeader::checkFile(const std::string& path, std::string& bytes, std::string& error,
                            Format* format) {
    // A failed read returns before any header is looked at. Otherwise bytes holds the content that
    // was checked, also when the check refuses it.
    if (!ReadWholeFile(path, kMaxFileBytes, "sound", bytes, error)) return false;
    return check(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error, format);
}

}  // namespace eng
