#pragma once
#include <initializer_list>

#include "engine/Node.h"
#include "engine/Touch.h"

namespace eng {

class MenuItemImage;

// Holds image buttons and claims the touches that begin on one of them: a
// touch that begins inside a visible, enabled button is the menu's with its
// moves and its end, and the button under the finger at the end fires once.
// A button collapsed by a zero scale (its own or an ancestor's) takes
// nothing. Of menus on the stage, the one added last claims first.
class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* create();
    bool init() override;
    std::string typeName() const override { return "Menu"; }
    void addItem(MenuItemImage* item, int z = 0);
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

    // Called by the touch dispatcher.
    bool claimTouch(Touch* t);
    void claimedTouchMoved(Touch* t);
    void claimedTouchEnded(Touch* t);
    void claimedTouchCancelled(Touch* t);

protected:
    ~Menu() override;

private:
    MenuItemImage* itemAt(Vec2 world) const;
    void hold(MenuItemImage* item);
    bool enabled_ = true;
    MenuItemImage* held_ = nullptr;  // retained: shown selected while a finger holds it
};

}  // namespace eng
