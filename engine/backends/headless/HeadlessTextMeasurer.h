#pragma once
#include <engine/Platform.h>

namespace eng {

// Fixed metrics, the same on every machine: each code point is 0.55 x size
// wide, a line is 1.25 x size high. Any named font is measured ("Arial" is
// the only one the game names); an empty font name is not found, reported
// once.
class HeadlessTextMeasurer : public TextMeasurer {
public:
    static constexpr float kAdvancePerSize = 0.55f;
    static constexpr float kLineHeightPerSize = 1.25f;

    bool measure(const std::string& font, float size, const std::string& text, Size& out) override;

private:
    bool reportedNoName_ = false;
};

}  // namespace eng
