#pragma once
#include "engine/Node.h"
#include "engine/Texture.h"

namespace eng {

// A picture. Anchor (0.5, 0.5); content size is the picture's pixel size.
class Sprite : public Node {
public:
    // Never null: a missing picture gives a sprite of size 0 that draws nothing.
    static Sprite* create(const std::string& file);
    bool initWithFile(const std::string& file);
    std::string typeName() const override { return "Sprite"; }
    std::string pictureName() const override;

    // Re-texture through the texture cache; position, scale, rectangle and
    // content size stay.
    void setTexture(const std::string& file);
    void setTexture(Texture* t);
    // Show a whole picture (an animation frame): texture, rectangle and
    // content size all become the picture's.
    void setFrame(const std::string& file);
    Texture* getTexture() const { return texture_; }
    // The part of the texture shown, in pixels; the full picture by default.
    const Rect& getTextureRect() const { return rect_; }

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

protected:
    ~Sprite() override;

private:
    Texture* texture_ = nullptr;  // retained
    Rect rect_;
};

}  // namespace eng
