/*
 * Sends touches through the director to menus and layers and checks who receives them. A button
 * that claims a press keeps that finger until it is lifted or cancelled, and layers get only the
 * touches left unclaimed. Button callbacks and recorder layers write to the same log, so a single
 * list shows both the receiver and the order. Touches are queued and delivered by the next frame.
 */
#include "engine/Menu.h"

#include <gtest/gtest.h>

#include "RecorderLayer.h"
#include "TestPlatform.h"
#include "engine/Director.h"
#include "engine/MenuItemImage.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// One screen: a recorder layer holding menus of 100 x 100 buttons.
// View coordinates put y at the top: drawing y = 768 - view y.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        platform.images.add("button.png", 100, 100);
        platform.images.add("pressed.png", 100, 100);
        d.runWithScene(RecorderLayer::scene("Screen", &log, &layer));
    }

    // A menu with one button centred at (x, y) in drawing coordinates.
    MenuItemImage* button(const std::string& name, float x, float y, Node* parent = nullptr) {
        MenuItemImage* item = MenuItemImage::create(
            "button.png", "pressed.png", [this, name](MenuItemImage*) { log.push_back(name); });
        item->setPosition(x, y);
        Menu* menu = Menu::create({item});
        (parent ? parent : layer)->addChild(menu);
        return item;
    }
    void event(TouchPhase phase, int id, float x, float y) {
        // Tests give drawing coordinates, and y is flipped here for the view: a button at y 200 is
        // touched at view y 568.
        d.queueTouch(phase, id, {x, 768 - y});
    }
    void frame() { d.mainLoop(kFrame); }
    void tap(float x, float y) {
        event(TouchPhase::Began, 1, x, y);
        frame();
        event(TouchPhase::Ended, 1, x, y);
        frame();
    }
    // Needs the first log entry to be there still. A test that clears the log has to compare it
    // directly.
    std::vector<std::string> touchLog() const {
        return {log.begin() + 1, log.end()};  // without "Screen.enter"
    }

    // Declared before the platform so that it is destroyed after it, since scenes torn down with
    // the platform still write here.
    std::vector<std::string> log;
    Director& d = Director::instance();
    TestPlatform platform;
    RecorderLayer* layer = nullptr;
};

TEST_F(MenuTest, AButtonFiresOnceOnReleaseAndItsTouchReachesNoLayer) {
    MenuItemImage* b = button("ok", 200, 200);
    // The button covers 150 to 250 on both axes, so the press, the move and the release are all
    // inside it.
    event(TouchPhase::Began, 1, 210, 190);
    frame();
    EXPECT_TRUE(b->isSelected());
    event(TouchPhase::Moved, 1, 220, 180);
    frame();
    event(TouchPhase::Ended, 1, 220, 180);
    frame();
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(touchLog(), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(b->pictureName(), "button.png");
}

TEST_F(MenuTest, EndingOutsideEveryButtonFiresNothing) {
    button("ok", 200, 200);
    event(TouchPhase::Began, 1, 200, 200);
    frame();
    // The finger leaves the button but stays claimed, so neither the move nor the release falls
    // through to the layer, and the log stays empty.
    event(TouchPhase::Moved, 1, 600, 600);
    frame();
    event(TouchPhase::Ended, 1, 600, 600);
    frame();
    EXPECT_TRUE(touchLog().empty());
}

TEST_F(MenuTest, TheMenuAddedLastClaimsFirst) {
    button("under", 200, 200);
    button("over", 220, 220);
    // The buttons cover 150 to 250 and 170 to 270, so 210 lies in both and 160 only in the first.
    tap(210, 210);
    tap(160, 160);  // only the first button is here
    EXPECT_EQ(touchLog(), (std::vector<std::string>{"over", "under"}));
}

TEST_F(MenuTest, TheMenuAddedLastClaimsFirstAlsoOnAScreenBuiltOffTheStage) {
    RecorderLayer* next = nullptr;
    Scene* s = RecorderLayer::scene("Next", &log, &next);
    // The first menu has the higher z and the second is added later, so the two possible rules
    // give different answers. The order of adding has to win, even though the menus were added
    // before their scene was on the stage.
    for (const auto& [name, z] : {std::pair{"first, above", 5}, {"last, below", 0}}) {
        MenuItemImage* item = MenuItemImage::create(
            "button.png", "", [this, name](MenuItemImage*) { log.push_back(name); });
        item->setPosition(200, 200);
        next->addChild(Menu::create({item}), z);
    }
    d.replaceScene(s);
    frame();
    // Drops the lines of the screen change, leaving only what the tap causes.
    log.clear();
    tap(200, 200);
    EXPECT_EQ(log, std::vector<std::string>{"last, below"});
}

TEST_F(MenuTest, AButtonThatCannotTakeATouchLeavesItToTheLayers) {
    struct Case {
        const char* what;
        // Gets the holder as well as the button, so a case can act on an ancestor above the menu.
        // The menu itself is reached as the button's parent.
        void (*spoil)(MenuItemImage* item, Node* holder);
    };
    const Case cases[] = {
        {"zero-scaled ancestor", [](MenuItemImage*, Node* holder) { holder->setScaleY(0); }},
        {"zero-scaled button", [](MenuItemImage* item, Node*) { item->setScale(0); }},
        {"hidden button", [](MenuItemImage* item, Node*) { item->setVisible(false); }},
        {"hidden menu", [](MenuItemImage* item, Node*) { item->getParent()->setVisible(false); }},
        {"disabled button", [](MenuItemImage* item, Node*) { item->setEnabled(false); }},
        {"disabled menu", [](MenuItemImage* item,
                             Node*) { static_cast<Menu*>(item->getParent())->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Node* holder = Node::create();
        layer->addChild(holder);
        c.spoil(button("spoilt", 300, 300, holder), holder);
        tap(300, 300);
        // The layer must get both halves of the tap, so a button that cannot be pressed must not
        // claim the press either.
        EXPECT_EQ(log, (std::vector<std::string>{"Screen.began 1", "Screen.ended 1"}));
        // Takes this case's menu off the stage, so it cannot affect the next case at the same
        // spot.
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, LayersGetOnlyTheUnclaimedTouchesOfASet) {
    button("ok", 200, 200);
    event(TouchPhase::Began, 1, 200, 200);
    event(TouchPhase::Began, 2, 600, 600);
    event(TouchPhase::Began, 3, 700, 600);
    frame();
    event(TouchPhase::Moved, 1, 201, 201);
    event(TouchPhase::Moved, 2, 601, 601);
    frame();
    event(TouchPhase::Ended, 1, 201, 201);
    event(TouchPhase::Ended, 2, 601, 601);
    event(TouchPhase::Cancelled, 3, 700, 600);
    frame();
    // Fingers 2 and 3 go down in one frame and arrive as one set without the claimed finger 1. In
    // the last frame the button fires before the layer hears of the lifts, and ended and cancelled
    // touches come in separate calls.
    EXPECT_EQ(touchLog(), (std::vector<std::string>{"Screen.began 2,3", "Screen.moved 2", "ok",
                                                    "Screen.ended 2", "Screen.cancelled 3"}));
}

TEST_F(MenuTest, ACancelledTouchFiresNothing) {
    MenuItemImage* b = button("ok", 200, 200);
    event(TouchPhase::Began, 1, 200, 200);
    frame();
    // The cancel falls on the button, where a release would have fired it. It must only end the
    // pressed state.
    event(TouchPhase::Cancelled, 1, 200, 200);
    frame();
    EXPECT_TRUE(touchLog().empty());
    EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuTest, ALayerGetsOnlyTouchesItCouldHaveSeenBegin) {
    event(TouchPhase::Began, 1, 500, 500);
    frame();
    auto* late = new RecorderLayer("Late", &log);
    late->init();
    late->autorelease();
    late->setTouchEnabled(true);
    // Added while finger 1 is already down. The new layer must not get that finger's lift without
    // its press, so the last frame gives both lifts to the first layer but only finger 2 to this
    // one.
    layer->addChild(late);
    event(TouchPhase::Began, 2, 600, 600);
    frame();
    event(TouchPhase::Ended, 1, 500, 500);
    event(TouchPhase::Ended, 2, 600, 600);
    frame();
    EXPECT_EQ(touchLog(),
              (std::vector<std::string>{"Screen.began 1", "Late.enter", "Screen.began 2",
                                        "Late.began 2", "Screen.ended 1,2", "Late.ended 2"}));
}

TEST_F(MenuTest, AButtonRemovedByItsOwnCallbackIsSafe) {
    MenuItemImage* b = nullptr;
    b = MenuItemImage::create("button.png", "", [this](MenuItemImage* self) {
        // Takes the menu off the stage while it is still handling the release. The next line uses
        // the captured pointer, so button and callback must stay alive until the callback returns.
        self->getParent()->removeFromParent();
        log.push_back("removed");
    });
    b->setPosition(100, 100);
    layer->addChild(Menu::create({b}));
    tap(100, 100);
    // With the button gone, the same spot now belongs to the layer.
    tap(100, 100);
    EXPECT_EQ(touchLog(),
              (std::vector<std::string>{"removed", "Screen.began 1", "Screen.ended 1"}));
}

}  // namespace
}  // namespace eng::test
