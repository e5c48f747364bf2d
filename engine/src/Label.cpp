/*
 * A text node whose content size is the measured size of its text. Measuring happens at init and
 * when the string changes, and draw stretches the text over a quad of that size.
 */
#include "engine/Label.h"

#include "Quad.h"
#include "engine/Director.h"
#include "engine/Platform.h"

namespace eng {

Label* Label::create(const std::string& text, const std::string& font, float size) {
    return createAndInit<Label>(text, font, size);
}

bool Label::init(const std::string& text, const std::string& font, float size) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    font_ = font;
    fontSize_ = size;
    measure();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    measure();
}

void Label::measure() {
    Size size;
    TextMeasurer* measurer = Platform::current().text;
    fontFound_ = measurer && measurer->measure(font_, fontSize_, text_, size);
    // Without a measurer or the font the size drops to zero and draw shows nothing until a later
    // measurement succeeds.
    setContentSize(fontFound_ ? size : Size());
}

void Label::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!fontFound_ || text_.empty()) return;
    DrawVertex quad[4];
    makeQuad(quad, world, getContentSize(), Rect(0, 0, 1, 1), tint(getColor(), opacity));
    if (!quadOutsideView(quad, Director::instance().getWinSize()))
        r.drawText(text_, font_, fontSize_, quad);
}

}  // namespace eng
