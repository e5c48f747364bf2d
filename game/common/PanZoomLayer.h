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

    void update(float dt) override;
    void setScale(float s) override;
    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onTouchesCancelled(const eng::TouchSet& touches) override;
    // Clamped to panBoundsRect; the engine's own setPosition stays unclamped.
    virtual void setPosition(eng::Vec2 p);

    void SetPanBoundsRect(eng::Rect rect);
    void SetMinScale(float s);

    eng::RefArray* touchList = nullptr;  // retained while on the stage
    eng::Vec2 dragSum;
    eng::Vec2 lastDrag;
    double glideFactor = 0;
    eng::Rect panBoundsRect;
    float maxScale = 1.5f;
    float minScale = 1.0f;
};
