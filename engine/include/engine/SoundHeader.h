#pragma once
// A sound file checked without decoding. The game plays WAV, Ogg Vorbis and
// MP3, told apart by content; each is checked by its header as a decoder
// reads it (channels, rate, block and frame sizes: what a mixer divides by),
// and every other format is refused. Both audio backends refuse what this
// refuses, before any decoder sees it.
#include <cstddef>
#include <string>

namespace eng {

class SoundHeader {
public:
    enum class Format { Wav, OggVorbis, Mp3 };
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // bytes: the whole file. false + error text when no mixer should get it;
    // else the format, when asked for.
    static bool check(const unsigned char* bytes, size_t size, std::string& error,
                      Format* format = nullptr);
    // The same for a file on disk (a regular file of at most kMaxFileBytes),
    // read whole into bytes.
    static bool checkFile(const std::string& path, std::string& bytes, std::string& error,
                          Format* format = nullptr);
};

}  // namespace eng
