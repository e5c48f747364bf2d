#include "common/PanZoomLayer.h"

// STAND-IN until the real layer lands: no pan, no zoom.
PanZoomLayer* PanZoomLayer::create() { return eng::createAndInit<PanZoomLayer>(); }
bool PanZoomLayer::init() {
    const eng::Size w = eng::Director::instance().getWinSize();
    return initWithColor({0, 0, 255, 0}, w.width, w.height);
}
void PanZoomLayer::update(float) {}
void PanZoomLayer::setScale(float s) { eng::Node::setScale(s < minScale ? minScale : s); }
void PanZoomLayer::onEnter() { eng::LayerColor::onEnter(); }
void PanZoomLayer::onExit() { eng::LayerColor::onExit(); }
void PanZoomLayer::onTouchesBegan(const eng::TouchSet&) {}
void PanZoomLayer::onTouchesMoved(const eng::TouchSet&) {}
void PanZoomLayer::onTouchesEnded(const eng::TouchSet&) {}
void PanZoomLayer::onTouchesCancelled(const eng::TouchSet&) {}
void PanZoomLayer::setPosition(eng::Vec2 p) { eng::Node::setPosition(p); }
void PanZoomLayer::SetPanBoundsRect(eng::Rect rect) { panBoundsRect = rect; }
void PanZoomLayer::SetMinScale(float s) { minScale = s; }
