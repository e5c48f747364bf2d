/*
 * A window-sized node that can take touches and the back key, and a variant that fills its area
 * with a colour. The two input flags can be set at any time; they are matched with the touch
 * dispatcher when one changes and when the layer enters the stage, and leaving the stage removes
 * the layer.
 */
#include "engine/Layer.h"

#include "Quad.h"
#include "engine/Director.h"

namespace eng {

Layer* Layer::create() {
    return createAndInit<Layer>();
}

bool Layer::init() {
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    updateRegistration();
}

void Layer::setBackKeyEnabled(bool on) {
    if (backKeyEnabled_ == on) return;
    backKeyEnabled_ = on;
    updateRegistration();
}

// The dispatcher knows the running layers that want touches or the back key,
// in the order they asked.
void Layer::updateRegistration() {
    // Off the stage only the flag is remembered; onEnter registers the layer later.
    if (!isRunning()) return;
    TouchDispatcher& d = Director::instance().touchDispatcher();
    if (touchEnabled_ || backKeyEnabled_)
        d.addLayer(this);
    else
        d.removeLayer(this);
}

void Layer::onEnter() {
    // Comes first, as updateRegistration does nothing for a layer that is not running.
    Node::onEnter();
    updateRegistration();
}

void Layer::onExit() {
    // Removed directly, since updateRegistration would keep a layer whose flags are on. The flags
    // survive, so entering again registers it again.
    Director::instance().touchDispatcher().removeLayer(this);
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    // Alpha becomes the node's opacity, so FadeOut can change it.
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window's size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    DrawVertex quad[4];
    makeQuad(quad, world, getContentSize(), Rect(0, 0, 1, 1), tint(getColor(), opacity));
    r.drawQuad(nullptr, quad);
}

}  // namespace eng
