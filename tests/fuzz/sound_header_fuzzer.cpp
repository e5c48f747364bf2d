// The sound header check on any bytes: no crash, a reason for every refusal,
// and what it passes is a format the game plays, told by its signature.
#include <engine/SoundHeader.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool startsWith(const uint8_t* data, size_t size, const char* magic) {
    const size_t n = std::strlen(magic);
    return size >= n && std::memcmp(data, magic, n) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Format = eng::SoundHeader::Format;
    Format format = Format::Wav;
    std::string error;
    const bool ok = eng::SoundHeader::check(data, size, error, &format);
    if (ok != error.empty()) std::abort();
    if (!ok) return 0;
    const bool wav =
        startsWith(data, size, "RIFF") && size >= 12 && !std::memcmp(data + 8, "WAVE", 4);
    const bool ogg = startsWith(data, size, "OggS");
    const bool mp3 = startsWith(data, size, "ID3") || (data[0] == 0xff && (data[1] & 0xe0) == 0xe0);
    if ((format == Format::Wav) != wav || (format == Format::OggVorbis) != ogg ||
        (format == Format::Mp3) != mp3)
        std::abort();
    return 0;
}
