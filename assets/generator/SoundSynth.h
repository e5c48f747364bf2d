#pragma once
// Synthesised placeholder sounds as WAV files: PCM 16-bit, mono, 22050 Hz.
#include <cstdint>
#include <vector>

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // A short decaying tone, 0.1 to 0.4 s; the seed picks pitch and length.
    static std::vector<uint8_t> effect(uint32_t seed);
    // A few seconds of melody that starts and ends in silence, so it loops cleanly.
    static std::vector<uint8_t> loopingTune(uint32_t seed);

private:
    static std::vector<uint8_t> wav(const std::vector<int16_t>& samples);
};
