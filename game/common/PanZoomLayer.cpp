/*
 * Tracks the fingers on the layer and turns them into a clamped scale and position. touchList
 * decides the mode: one finger goes to dragBy, two or more to pinch with the first two, and none
 * lets update glide. dragBy leaves a direction in dragSum and a strength in glideFactor, which
 * update spends frame by frame once the finger is gone. Drags, pinches and glides all move the
 * layer through setPosition, and setScale calls it too, because the limits depend on the scale.
 */
#include "common/PanZoomLayer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// 1/55 s in single precision: longer frames are skipped entirely.
constexpr float LONGEST_GLIDE_FRAME = 0.0181818176f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;
// Successive drags within this many degrees restart the glide's direction sum.
constexpr float SAME_DIRECTION_DEGREES = 30.0f;
constexpr double GLIDE_STOP = 0.004;

bool nearZero(float v) {
    return std::fabs(v) < FLT_EPSILON;
}

bool isZeroRect(const eng::Rect& r) {
    return nearZero(r.origin.x) && nearZero(r.origin.y) && nearZero(r.size.width) &&
           nearZero(r.size.height);
}

}  // namespace

PanZoomLayer* PanZoomLayer::create() {
    return eng::createAndInit<PanZoomLayer>();
}

PanZoomLayer::~PanZoomLayer() {
    // Only set when the layer never left the stage (it was never on it).
    if (touchList) touchList->release();
}

bool PanZoomLayer::init() {
    const eng::Size win = eng::Director::instance().getWinSize();
    if (!initWithColor({0, 0, 255, 0}, win.width, win.height)) return false;
    setAnchorPoint({0, 0});
    touchList = eng::RefArray::create();
    touchList->retain();
    glideFactor = 0;
    maxScale = 1.5f;
    minScale = 1.0f;
    return true;
}

void PanZoomLayer::onEnter() {
    eng::LayerColor::onEnter();
    scheduleUpdate();
    setTouchEnabled(true);
}

void PanZoomLayer::onExit() {
    unscheduleAllCallbacks();
    unscheduleUpdate();
    eng::LayerColor::onExit();
    if (touchList) {
        touchList->clear();
        touchList->release();
        touchList = nullptr;
    }
}

// Only minScale changes here; the current scale and position are fitted at the next setScale or
// setPosition call. With a visible size of 1024 x 768, a 1280 x 768 rectangle gives max(1.25, 1) =
// 1.25.
void PanZoomLayer::SetPanBoundsRect(eng::Rect rect) {
    panBoundsRect = rect;
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    SetMinScale(std::max(rect.size.width / visible.width, rect.size.height / visible.height));
}

void PanZoomLayer::SetMinScale(float s) {
    minScale = s;
}

void PanZoomLayer::setScale(float s) {
    float v = s < minScale ? minScale : s;
    if (v > maxScale) v = maxScale;
    eng::Node::setScale(v);
    setPosition(getPosition());
}

void PanZoomLayer::setPosition(eng::Vec2 p) {
    eng::Node::setPosition(p);
    if (isZeroRect(panBoundsRect)) return;

    const float s = getScale();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const eng::Rect view(p.x / s, p.y / s, w / s, h / s);
    const eng::Rect& b = panBoundsRect;
    // Works out to an x between minX * s + w and maxX * s. For w = 1024, bounds from -1024 to 0
    // and s = 1.5 that is -512 to 0, so the scaled layer still covers the window.
    const float xLow = b.minX() + view.size.width;
    const float xHigh = b.maxX() + view.size.width;
    const float yLow = b.minY() + view.size.height;
    const float yHigh = b.maxY() + view.size.height;

    if (view.minX() < xLow) eng::Node::setPosition(xLow * s, getPosition().y);
    if (view.maxX() > xHigh) eng::Node::setPosition(xHigh * s - w, getPosition().y);
    if (view.maxY() > yHigh) eng::Node::setPosition(getPosition().x, yHigh * s - h);
    if (view.minY() < yLow) eng::Node::setPosition(getPosition().x, yLow * s);
}

void PanZoomLayer::onTouchesBegan(const eng::TouchSet& touches) {
    if (!touchList) return;
    for (eng::Touch* t : touches) touchList->add(t);
    dragSum = {0, 0};
    glideFactor = 0;
}

void PanZoomLayer::onTouchesMoved(const eng::TouchSet& /*touches*/) {
    if (!touchList) return;
    if (touchList->count() == 1) {
        dragBy(static_cast<eng::Touch*>(touchList->at(0)));
    } else if (touchList->count() >= 2) {
        pinch(static_cast<eng::Touch*>(touchList->at(0)),
              static_cast<eng::Touch*>(touchList->at(1)));
    }
}

void PanZoomLayer::onTouchesEnded(const eng::TouchSet& touches) {
    removeTouches(touches);
}

void PanZoomLayer::onTouchesCancelled(const eng::TouchSet& touches) {
    removeTouches(touches);
}

// When one of two fingers lifts, the other becomes the only entry and carries on as a drag.
void PanZoomLayer::removeTouches(const eng::TouchSet& touches) {
    if (!touchList) return;
    for (eng::Touch* t : touches) touchList->remove(t);
}

void PanZoomLayer::dragBy(eng::Touch* touch) {
    const eng::Vec2 d = touch->getLocation() - touch->getPreviousLocation();
    setPosition(getPosition() + d);

    const float a1 = std::atan2(lastDrag.y, lastDrag.x) * DEGREES_PER_RADIAN;
    const float a2 = std::atan2(d.y, d.x) * DEGREES_PER_RADIAN;
    // While the direction holds, the sum starts afresh, so dragSum is just the newest delta; a
    // sharper turn adds to what was there.
    if (std::fabs(a1 - a2) <= SAME_DIRECTION_DEGREES) dragSum = {0, 0};
    lastDrag = d;

    // A 10-unit drag on a 1000-unit-wide layer adds 0.01 here and, from an empty sum, 0.04 to
    // glideFactor.
    dragSum.x += d.x / getContentSize().width;
    dragSum.y += d.y / getContentSize().height;
    glideFactor += double(dragSum.length()) * 4.0;
}

void PanZoomLayer::pinch(eng::Touch* first, eng::Touch* second) {
    const eng::Vec2 c1 = first->getLocation(), c2 = second->getLocation();
    const eng::Vec2 p1 = first->getPreviousLocation(), p2 = second->getPreviousLocation();
    const eng::Vec2 curMid = (c1 + c2) / 2.0f;
    const eng::Vec2 prevMid = (p1 + p2) / 2.0f;

    // Fingers that spread from one point ask for an endless zoom, which the
    // clamp stops at maxScale; fingers that stay at one point give 0/0, no zoom.
    const float old = getScale();
    const float wanted = old * c1.distance(c2) / p1.distance(p2);
    if (!std::isnan(wanted)) {
        setScale(wanted);
        // setScale may have clamped: at a limit the scale stays as it was, and only the midpoint's
        // movement below shifts the layer.
        if (getScale() != old) {
            const eng::Vec2 q = convertToNodeSpace(curMid);
            setPosition(getPosition() - q * (getScale() - old));
        }
    }
    if (std::fabs(prevMid.x - curMid.x) >= FLT_EPSILON ||
        std::fabs(prevMid.y - curMid.y) >= FLT_EPSILON) {
        setPosition(getPosition() + curMid - prevMid);
    }
}

void PanZoomLayer::update(float dt) {
    if (dt > LONGEST_GLIDE_FRAME || !touchList) return;
    if (touchList->count() == 1) {
        // Movement feeds glideFactor and this drains it, so a finger that rests before lifting
        // leaves little glide: at 1/60 s the factor is multiplied by about 0.63 each frame.
        const float decay = dt * 40.0f * 0.95f;
        glideFactor *= decay;
        return;
    }
    if (touchList->count() >= 2) return;

    const double g = std::fabs(glideFactor);
    if (g < FLT_EPSILON) {
        glideFactor = g;
        return;
    }
    if (g < GLIDE_STOP) {
        glideFactor = 0;
        return;
    }
    // At 1/60 s k is capped at 0.99 and one frame keeps about 96.5 % of the strength: 0.1 becomes
    // 0.0965, and falls below GLIDE_STOP after some 92 frames.
    const float k = std::min(dt * 60.0f, 0.99f);
    glideFactor = (g + (0 - g) * 0.025 * k) * k;
    const eng::Size content = getContentSize();
    const float gx = float(double(dragSum.x * content.width) * 2.5 * glideFactor);
    const float gy = float(double(dragSum.y * content.height) * 2.5 * glideFactor);
    setPosition(getPosition() + eng::Vec2(gx, gy));
}
