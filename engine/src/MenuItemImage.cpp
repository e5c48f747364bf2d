/*
 * A button that shows one of two pictures and runs a callback when activated. init takes the
 * textures, with a reference on each that the destructor gives back, and sizes the node from the
 * normal picture. Hit tests and drawing both use that size, so the touch area stays the same when
 * the picture changes.
 */
#include "engine/MenuItemImage.h"

#include "Quad.h"
#include "engine/Director.h"

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback cb) {
    return createAndInit<MenuItemImage>(normal, selected, std::move(cb));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, Callback cb) {
    TextureCache& cache = Director::instance().textureCache();
    normal_ = cache.addImage(normal);
    normal_->retain();
    if (!selected.empty()) {
        selectedTex_ = cache.addImage(selected);
        selectedTex_->retain();
    }
    callback_ = std::move(cb);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(normal_->size());
    return true;
}

std::string MenuItemImage::pictureName() const {
    return normal_ ? normal_->file() : std::string();
}

void MenuItemImage::activate() {
    if (enabled_ && callback_) callback_(this);
}

bool MenuItemImage::hitTest(Vec2 world) const {
    // A collapsed button has no inverse transform and takes nothing.
    if (isCollapsed()) return false;
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

void MenuItemImage::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    // Without a selected picture the normal one stays up while the button is held. A selected
    // picture of another size is stretched to the normal one's size.
    const Texture* tex = selected_ && selectedTex_ ? selectedTex_ : normal_;
    if (!tex || !tex->valid()) return;
    DrawVertex quad[4];
    makeQuad(quad, world, getContentSize(), Rect(0, 0, 1, 1), tint(getColor(), opacity));
    drawQuadInView(r, tex, quad);
}

MenuItemImage::~MenuItemImage() {
    if (normal_) normal_->release();
    if (selectedTex_) selectedTex_->release();
}

}  // namespace eng
