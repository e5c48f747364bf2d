#pragma once
#include "engine/Node.h"
#include "engine/Touch.h"

namespace eng {

// A window-sized node that can receive touch sets and the back key.
// Anchor (0, 0): its position is its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string typeName() const override { return "Layer"; }

    // Switching touches or the back key takes effect at once, also while on the stage.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setBackKeyEnabled(bool on);
    bool isBackKeyEnabled() const { return backKeyEnabled_; }

    // Only touches that no menu claimed arrive here, as sets.
    virtual void onTouchesBegan(const TouchSet& /*touches*/) {}
    virtual void onTouchesMoved(const TouchSet& /*touches*/) {}
    virtual void onTouchesEnded(const TouchSet& /*touches*/) {}
    virtual void onTouchesCancelled(const TouchSet& /*touches*/) {}
    virtual void onBackKey() {}

    void onEnter() override;
    void onExit() override;

private:
    void updateRegistration();
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
};

// A layer filled with one colour (its node colour and opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4& color, float width, float height);
    bool initWithColor(const Color4& color, float width, float height);
    std::string typeName() const override { return "LayerColor"; }
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
};

}  // namespace eng
