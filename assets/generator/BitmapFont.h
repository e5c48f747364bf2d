#pragma once
// A 5x7 pixel font for labels: digits, letters (lower case drawn as upper
// case) and the punctuation of asset file names. Unknown characters draw as
// a box.
#include <array>
#include <cstdint>

class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;     // glyph plus one column of space
    static constexpr int kLineHeight = 9;  // glyph plus two rows of space

    // Seven rows, top first; bit 4 is the leftmost column.
    static const std::array<uint8_t, kGlyphHeight>& glyph(char c);
};
