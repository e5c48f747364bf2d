#pragma once
// A sound file checked without decoding, as the window's mixer would take
// it: WAV data by its format chunk (channels, rate, block size: what the
// mixer divides by), other formats the mixer reads by their signature. Both
// audio backends refuse what this refuses, before any decoder sees it.
#include <cstddef>
#include <string>

namespace eng {

class SoundHeader {
public:
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // bytes: the whole file. false + error text when no mixer should get it.
    static bool check(const unsigned char* bytes, size_t size, std::string& error);
    // The same for a file on disk, read whole into bytes.
    static bool checkFile(const std::string& path, std::string& bytes, std::string& error);
};

}  // namespace eng
