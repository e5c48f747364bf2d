#pragma once
// The transparent, window-sized layer that holds a scene picture: two fingers
// pinch-zoom it between minScale and maxScale about their midpoint, one finger
// drags it, and a lifted finger lets it glide on and slow down. Its position
// always stays inside panBoundsRect.
#include <engine/Engine.h>

class PanZoomLayer : public eng::LayerColor {
public:
    static PanZoomLayer* create();
    bool init() override;
    std::string typeName() const override { return "PanZoomLayer"; }

    // dt in seconds; frames longer than 1/55 s neither glide nor decay.
    void update(float dt) override;
    // Clamped to [minScale, maxScale] (maxScale wins), then the bounds applied.
    void setScale(float s) override;
    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    // A cancelled finger leaves touchList like a lifted one, so that it cannot
    // block every later glide and pinch.
    void onTouchesCancelled(const eng::TouchSet& touches) override;
    // Clamped to panBoundsRect; the engine's own setPosition stays unclamped.
    virtual void setPosition(eng::Vec2 p);

    // Sets the bounds and raises minScale so that they cover the visible size.
    void SetPanBoundsRect(eng::Rect rect);
    void SetMinScale(float s);

    eng::RefArray* touchList = nullptr;  // retained from set-up until the layer leaves the stage
    eng::Vec2 dragSum;                   // one-finger deltas / content size, summed
    eng::Vec2 lastDrag;                  // previous one-finger delta, drawing units
    double glideFactor = 0;              // strength of the glide
    eng::Rect panBoundsRect;             // zero rectangle: no limits
    float maxScale = 1.5f;
    float minScale = 1.0f;

protected:
    ~PanZoomLayer() override;

private:
    void dragBy(eng::Touch* touch);
    void pinch(eng::Touch* first, eng::Touch* second);
    void removeTouches(const eng::TouchSet& touches);
};
