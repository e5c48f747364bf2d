/*
 * Draws a picture, or the part of it in rect_, as one tinted quad the size of the node's content.
 * The sprite holds its own reference to the texture until it is replaced or the sprite dies.
 */
#include "engine/Sprite.h"

#include "Quad.h"
#include "engine/Director.h"

namespace eng {

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->initWithFile(file);
    s->autorelease();
    return s;
}

bool Sprite::initWithFile(const std::string& file) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setFrame(file);
    return true;
}

std::string Sprite::pictureName() const {
    return texture_ ? texture_->file() : std::string();
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::instance().textureCache().addImage(file));
}

void Sprite::setTexture(Texture* t) {
    // Retain before release: setting the texture already held must not drop its last reference in
    // between.
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
}

void Sprite::setFrame(const std::string& file) {
    setTexture(file);
    const Size size = texture_->size();
    rect_ = Rect(0, 0, size.width, size.height);
    setContentSize(size);
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!texture_ || !texture_->valid()) return;
    const float w = float(texture_->width()), h = float(texture_->height());
    // Pixels become fractions: in a picture 128 wide, a rect at x = 32 and 64 wide gives 0.25 and
    // 0.5.
    const Rect uv(rect_.minX() / w, rect_.minY() / h, rect_.size.width / w, rect_.size.height / h);
    DrawVertex quad[4];
    makeQuad(quad, world, getContentSize(), uv, tint(getColor(), opacity));
    drawQuadInView(r, texture_, quad);
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

}  // namespace eng
