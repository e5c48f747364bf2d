#pragma once
#include <functional>

#include "engine/Sprite.h"

namespace eng {

// An image button: a normal and a selected picture, a callback fired on
// release. Anchor (0.5, 0.5); content size is the normal picture's size.
// Drawn as the selected picture while a finger holds it (when one is given).
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage*)>;
    // selected may be empty: the normal picture is shown in both states.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback cb);
    bool init(const std::string& normal, const std::string& selected, Callback cb);
    std::string typeName() const override { return "MenuItemImage"; }
    std::string pictureName() const override;

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setSelected(bool on) { selected_ = on; }
    bool isSelected() const { return selected_; }
    void activate();
    // True when the world point lies inside this button's content rectangle.
    bool hitTest(Vec2 world) const;

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

protected:
    ~MenuItemImage() override;

private:
    Texture* normal_ = nullptr;       // retained
    Texture* selectedTex_ = nullptr;  // retained, may be null
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
