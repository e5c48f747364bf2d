#pragma once
#include "engine/Node.h"

namespace eng {

// One line of text in a system font named by the code ("Arial").
// Anchor (0.5, 0.5); content size is the measured text. A font that cannot
// be found gives a label that draws nothing; the text measurer reports the
// font once, not once per label.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& font, float size);
    bool init(const std::string& text, const std::string& font, float size);
    std::string typeName() const override { return "Label"; }
    std::string text() const override { return text_; }
    void setString(const std::string& text);
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

private:
    void measure();
    std::string text_, font_;
    float fontSize_ = 0;
    bool fontFound_ = false;
};

}  // namespace eng
