/*
 * Turns a seed into a complete WAV file in memory: notes are appended as 16-bit samples to one
 * vector, which then goes behind a 44-byte header. An effect is a single note and a tune is
 * sixteen, both made by the same note function, so a change to its envelope alters both.
 */
#include "SoundSynth.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

void putLittle(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// One note: a sine with a little second harmonic, short attack, exponential decay.
void addNote(std::vector<int16_t>& out, double hz, double seconds, double volume) {
    const int count = static_cast<int>(seconds * SoundSynth::kSampleRate);
    const int attack = SoundSynth::kSampleRate / 200;  // 5 ms against clicks
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSynth::kSampleRate;
        // Three factors: a ramp over the first 110 samples, a decay to about 2% and a straight
        // line towards zero. The first sample is 0 and the last is close to it, so notes can
        // follow one another without a jump.
        const double envelope = std::min(1.0, static_cast<double>(i) / attack) *
                                std::exp(-4.0 * t / seconds) *
                                (1.0 - static_cast<double>(i) / count);
        const double wave = std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t);
        // The two sines add up to at most 1.3, so the division keeps the result within 16 bits for
        // volumes up to 1.
        out.push_back(static_cast<int16_t>(wave / 1.3 * envelope * volume * 32767));
    }
}

}  // namespace

std::vector<uint8_t> SoundSynth::effect(uint32_t seed) {
    // 300 to 1199 Hz; seed 2048 gives 548 Hz and, from its upper bits, 0.12 s.
    const double hz = 300.0 + seed % 900;
    const double seconds = 0.1 + ((seed >> 10) % 31) / 100.0;
    std::vector<int16_t> samples;
    addNote(samples, hz, seconds, 0.6);
    return wav(samples);
}

std::vector<uint8_t> SoundSynth::loopingTune(uint32_t seed) {
    // A pentatonic scale: any order of its notes sounds tuneful.
    constexpr double kScale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25};
    constexpr int kNotes = 16;
    constexpr double kNoteSeconds = 0.25;
    std::vector<int16_t> samples;
    // Forcing the low bit makes seeds 0 and 1 play the same tune.
    uint32_t state = seed | 1u;
    for (int n = 0; n < kNotes; ++n) {
        state = state * 1664525u + 1013904223u;
        // The note comes from the upper half of the state, because the low bits of such a
        // generator repeat in short cycles.
        addNote(samples, kScale[(state >> 16) % std::size(kScale)], kNoteSeconds, 0.3);
    }
    return wav(samples);
}

std::vector<uint8_t> SoundSynth::wav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and length field, so 36 of the 44 header bytes count.
    putLittle(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittle(out, 16, 4);               // fmt chunk size
    putLittle(out, 1, 2);                // PCM
    putLittle(out, 1, 2);                // mono
    putLittle(out, kSampleRate, 4);      // samples per second
    putLittle(out, kSampleRate * 2, 4);  // bytes per second
    putLittle(out, 2, 2);                // bytes per frame
    putLittle(out, 16, 2);               // bits per sample
    putTag(out, "data");
    putLittle(out, dataBytes, 4);
    for (int16_t s : samples) putLittle(out, static_cast<uint16_t>(s), 2);
    return out;
}
