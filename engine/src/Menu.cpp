#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/MenuItemImage.h"

namespace eng {

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    Menu* m = create();
    for (MenuItemImage* item : items) m->addItem(item);
    return m;
}

Menu* Menu::create() {
    return createAndInit<Menu>();
}

bool Menu::init() {
    // Items are placed in the menu's space, which starts at the window's corner.
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Menu::addItem(MenuItemImage* item, int z) {
    addChild(item, z);
}

void Menu::onEnter() {
    Node::onEnter();
    Director::instance().touchDispatcher().addMenu(this);
}

void Menu::onExit() {
    Director::instance().touchDispatcher().removeMenu(this);
    hold(nullptr);
    Node::onExit();
}

// The topmost button (last drawn) that can take a touch at this point.
MenuItemImage* Menu::itemAt(Vec2 world) const {
    if (!enabled_ || !isVisibleInTree() || isCollapsed()) return nullptr;
    const std::vector<Node*>& kids = getChildren();
    for (size_t i = kids.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItemImage*>(kids[i]);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

void Menu::hold(MenuItemImage* item) {
    if (item == held_) return;
    if (item) item->retain();
    if (held_) {
        held_->setSelected(false);
        held_->release();
    }
    held_ = item;
    if (held_) held_->setSelected(true);
}

bool Menu::claimTouch(Touch* t) {
    if (!isRunning()) return false;
    MenuItemImage* item = itemAt(t->getLocation());
    if (!item) return false;
    hold(item);
    return true;
}

void Menu::claimedTouchMoved(Touch* t) {
    hold(itemAt(t->getLocation()));
}

void Menu::claimedTouchEnded(Touch* t) {
    MenuItemImage* item = itemAt(t->getLocation());
    hold(nullptr);
    if (!item) return;
    // The callback may take the button out of the tree.
    item->retain();
    item->activate();
    item->release();
}

void Menu::claimedTouchCancelled(Touch* /*t*/) {
    hold(nullptr);
}

Menu::~Menu() {
    hold(nullptr);
}

}  // namespace eng
