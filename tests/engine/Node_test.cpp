/*
 * Checks the geometry, child order, lifetime and drawing of nodes by building small trees and
 * comparing results with numbers worked out by hand. The fixture's TestPlatform supplies the
 * pictures, the renderer and the error observer. Drawing tests pass an identity transform to
 * visit() and then read renderer.frame, which lists in draw order what was drawn and its opacity.
 * Nodes made with create() belong to the autorelease pool, so a test releases only what it has
 * retained itself.
 */
#include "engine/Node.h"

#include <gtest/gtest.h>

#include "TestPlatform.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace eng::test {
namespace {

// Compares with a tolerance because the boxes come out of float transforms, where a skew or a
// fractional scale need not land exactly on the expected number.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

class NodeTest : public ::testing::Test {
protected:
    TestPlatform platform;

    // A 100 x 50 node.
    static Node* box(Vec2 pos, Vec2 anchor) {
        // The pool owns the new node, so callers neither release it nor keep it beyond the test.
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setPosition(pos);
        n->setAnchorPoint(anchor);
        return n;
    }
};

TEST_F(NodeTest, BoundingBoxFollowsPositionAnchorScaleAndSkew) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, skewX, skewY;
        Rect expected;
    };
    // The position places the anchor, and scale and skew work about it. Centred: 10 - 0.5 * 100 =
    // -40 and 20 - 0.5 * 50 = -5. Scaled by 2 and 0.5, the box is 200 x 25, so it starts at 10 -
    // 100 = -90 and 20 - 12.5 = 7.5. Mirrored, it runs from 10 - 100 to 10. A 45 degree skew has
    // tangent 1, so skewing in x adds the height, 100 + 50 = 150, and skewing in y adds the width,
    // 50 + 100 = 150.
    const Case cases[] = {
        {"plain, anchor at the corner", {0, 0}, 1, 1, 0, 0, {10, 20, 100, 50}},
        {"centred anchor", {0.5f, 0.5f}, 1, 1, 0, 0, {-40, -5, 100, 50}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, 0, {-90, 7.5f, 200, 25}},
        {"mirrored", {0, 0}, -1, 1, 0, 0, {-90, 20, 100, 50}},
        {"skewed 45 degrees in x", {0, 0}, 1, 1, 45, 0, {10, 20, 150, 50}},
        {"skewed 45 degrees in y", {0, 0}, 1, 1, 0, 45, {10, 20, 100, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = box({10, 20}, c.anchor);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setSkewX(c.skewX);
        n->setSkewY(c.skewY);
        const Rect& e = c.expected;
        expectRect(n->getBoundingBox(), e.minX(), e.minY(), e.size.width, e.size.height);
    }
}

TEST_F(NodeTest, AZeroScaleOnTheNodeOrAnAncestorGivesAnEmptyBox) {
    Node* parent = box({0, 0}, {0, 0});
    Node* child = box({10, 10}, {0, 0});
    parent->addChild(child);
    // The child's own scale is still 1 here, so its collapse can only come from the parent.
    parent->setScaleX(0);
    EXPECT_TRUE(child->isCollapsed());
    // The empty box equals a default Rect and does not keep the child's position of (10, 10).
    EXPECT_EQ(child->getBoundingBox(), Rect());
    parent->setScaleX(1);
    child->setScaleY(0);
    EXPECT_EQ(child->getBoundingBox(), Rect());
    // Collapse passes down the tree and not up: the child's zero scale leaves the parent as it
    // was.
    EXPECT_FALSE(parent->isCollapsed());
}

TEST_F(NodeTest, WorldConversionsGoThroughEveryAncestor) {
    Node* parent = box({100, 100}, {0, 0});
    parent->setScale(2);
    Node* child = box({10, 10}, {0.5f, 0.5f});
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace({0, 0});
    // The local point (0, 0) is the child's corner, not its anchor. In the parent it lies at 10 -
    // 50 = -40 and 10 - 25 = -15; doubled and moved by 100, that gives (20, 70).
    EXPECT_NEAR(world.x, 100 + 2 * (10 - 50), 1e-3);
    EXPECT_NEAR(world.y, 100 + 2 * (10 - 25), 1e-3);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderingMovesToTheTopOfItsZ) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // b has z -1 and d has z 0; a and c share z 1, so the one added first comes first.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    // The z does not change, yet a goes behind c, because reordering counts as a new arrival
    // within that z.
    parent->reorderChild(a, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
    parent->reorderChild(b, 5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, c, a, b}));
}

TEST_F(NodeTest, AddingToARunningParentEntersTheChildAndRemovingReleasesIt) {
    Scene* s = Scene::create("S");
    Director::instance().runWithScene(s);
    Node* child = Node::create();
    child->retain();  // watch it past the removal
    s->addChild(child);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->referenceCount(), 3);  // ours, the pool's, the parent's
    // Drops the parent's reference and takes the child off the stage at once; the pool's reference
    // stays until the drain below.
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getParent(), nullptr);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(child->referenceCount(), 1);
    // Gives up the last reference, the one taken by retain() above.
    child->release();
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstHidesInvisibleAndKeepsOwnOpacity) {
    platform.images.add("back.png", 4, 4);
    platform.images.add("self.png", 4, 4);
    platform.images.add("front.png", 4, 4);
    platform.images.add("hidden.png", 4, 4);
    Sprite* self = Sprite::create("self.png");
    // Half opacity on the parent must not reach its children: back.png and the label are still
    // expected at 255.
    self->setOpacity(128);
    Sprite* back = Sprite::create("back.png");
    Sprite* front = Sprite::create("front.png");
    front->setOpacity(128);
    Sprite* hidden = Sprite::create("hidden.png");
    hidden->setVisible(false);
    self->addChild(front, 1);
    self->addChild(back, -1);
    self->addChild(hidden, 2);
    Label* label = Label::create("hi", "Arial", 10);
    self->addChild(label, 3);
    self->setPosition(100, 100);
    self->visit(platform.renderer, Affine());
    // back.png comes before its own parent because its z is negative. The hidden sprite at z 2
    // leaves no entry between front.png and the label.
    EXPECT_EQ(platform.renderer.frame, (std::vector<std::string>{"back.png 255", "self.png 128",
                                                                 "front.png 128", "text hi 255"}));
}

// What cannot show is not handed to the renderer: a subtree scaled to zero on
// either axis, the own picture of a transparent node (not its children), and
// pictures wholly outside the 1024 x 768 window (an edge touched counts as out).
TEST_F(NodeTest, VisitSkipsWhatCannotShow) {
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) platform.images.add(name, 10, 10);
    auto sprite = [](const char* name, Vec2 at) {
        Sprite* s = Sprite::create(name);
        s->setPosition(at);
        return s;
    };
    Node* root = Node::create();
    Sprite* collapsed = sprite("a", {100, 100});
    collapsed->setScaleY(0);
    // b has a normal scale of its own and is left out only because its parent is flat.
    collapsed->addChild(sprite("b", {5, 5}));
    root->addChild(collapsed);
    Sprite* clear = sprite("c", {200, 100});
    clear->setOpacity(0);
    // Opacity 0 hides c alone, so d is still drawn at 255.
    clear->addChild(sprite("d", {5, 5}));
    root->addChild(clear);
    // The sprites are 10 wide and centred on their position, so x = -5 covers -10 to 0 and x =
    // 1029 covers 1024 to 1034. Both only touch the window's edge, as do y = -5 and y = 773.
    for (Vec2 out : {Vec2(-5, 100), Vec2(1029, 100), Vec2(300, -5), Vec2(300, 773)})
        root->addChild(sprite("e", out));
    // Half a unit further in, a strip 0.5 wide overlaps the window (-4.5 covers -9.5 to 0.5),
    // which is enough to be drawn.
    for (Vec2 in : {Vec2(-4.5f, 100), Vec2(1028.5f, 100), Vec2(300, -4.5f), Vec2(300, 772.5f)})
        root->addChild(sprite("f", in));
    root->visit(platform.renderer, Affine());
    EXPECT_EQ(platform.renderer.frame,
              (std::vector<std::string>{"d 255", "f 255", "f 255", "f 255", "f 255"}));
}

TEST_F(NodeTest, LayersFillTheWindowAndAColourLayerDrawsItsColourAndOpacity) {
    Layer* plain = Layer::create();
    EXPECT_EQ(plain->getContentSize(), Size(1024, 768));
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0, 0));
    LayerColor* shade = LayerColor::create({10, 20, 30, 100}, 200, 100);
    shade->setPosition(5, 5);
    shade->visit(platform.renderer, Affine());
    // The opacity of the layer comes from the alpha of the colour it was created with, 100.
    EXPECT_EQ(platform.renderer.frame, (std::vector<std::string>{"solid 100"}));
    // Vertex 2 is the corner opposite the origin: 5 + 200 = 205 and 5 + 100 = 105.
    const DrawVertex& topRight = platform.renderer.last[2];
    EXPECT_EQ(Vec2(topRight.x, topRight.y), Vec2(205, 105));
    EXPECT_EQ(topRight.color, (Color4{10, 20, 30, 100}));
}

TEST_F(NodeTest, SpritesAndLabelsTakeTheirSizeFromPictureAndText) {
    platform.images.add("a.png", 30, 20);
    platform.images.add("b.png", 8, 6);
    Sprite* s = Sprite::create("a.png");
    s->setPosition(5, 6);
    s->setScale(2);
    // The content size is in the node's own units, so the scale of 2 does not show in it.
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    // A swapped texture keeps the sprite's rectangle, size, place and scale;
    // an animation frame shows its whole picture.
    s->setTexture("b.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 30, 20));
    EXPECT_EQ(s->getPosition(), Vec2(5, 6));
    EXPECT_EQ(s->getScaleX(), 2);
    EXPECT_EQ(s->pictureName(), "b.png");
    s->setFrame("b.png");
    EXPECT_EQ(s->getContentSize(), Size(8, 6));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 8, 6));
    EXPECT_EQ(s->getPosition(), Vec2(5, 6));
    Label* l = Label::create("abcd", "Arial", 20);
    // Four characters at size 20 measure 10 each, and the height is the font size.
    EXPECT_EQ(l->getContentSize(), Size(40, 20));
    EXPECT_TRUE(platform.observer.lines.empty());
}

TEST_F(NodeTest, AMissingPictureOrFontGivesOneErrorAndDrawsNothing) {
    Sprite* s1 = Sprite::create("nowhere.png");
    Sprite* s2 = Sprite::create("nowhere.png");
    Label* l1 = Label::create("x", "Comic", 10);
    Label* l2 = Label::create("y", "Comic", 10);
    // The casts give the list a single element type; without them the loop could not deduce one
    // from Sprite and Label pointers.
    for (Node* n : {static_cast<Node*>(s1), static_cast<Node*>(s2), static_cast<Node*>(l1),
                    static_cast<Node*>(l2)}) {
        EXPECT_EQ(n->getContentSize(), Size());
        n->visit(platform.renderer, Affine());
    }
    EXPECT_TRUE(platform.renderer.frame.empty());
    // One line for the picture file, one for the font: not one per label.
    EXPECT_EQ(platform.observer.with("error").size(), 2u);
    // The sprite keeps the name it asked for even though nothing was loaded.
    EXPECT_EQ(s1->pictureName(), "nowhere.png");
}

}  // namespace
}  // namespace eng::test
