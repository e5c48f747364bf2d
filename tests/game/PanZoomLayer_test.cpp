// The pan-and-zoom layer's arithmetic: bounds, scale clamp, pinch, drag and
// glide, and the frame-length rule, driven by hand-made touches.
#include "common/PanZoomLayer.h"

#include <engine/Engine.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Drives PanZoomLayer with touches made by hand and checks its position, scale and glide after
// each call. The fixture builds a fresh layer on a 1024 x 768 window for each test, and its
// helpers send finger events straight to the layer's handlers. Tests that need room to pan set the
// bounds first, then the scale, then the position, since the position limits depend on the other
// two. Several tests write the glide fields directly and call update once, so one frame's
// arithmetic can be compared exactly.
constexpr float kFrame = 1.0f / 60;

// Touches and the layer are held by explicit retain and release pairs, so they outlive the scene
// and the frames a test runs.
class PanZoomLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().purge();
        // The frame size must be set before the layer is created, because the layer takes its
        // content size from the window.
        eng::Director::instance().setFrameSize({1024, 768});
        layer = PanZoomLayer::create();
        layer->retain();
    }
    void TearDown() override {
        for (eng::Touch* t : touches_) t->release();
        layer->release();
        eng::AutoreleasePool::instance().drain();
        eng::Director::instance().purge();
    }
    // The scenes' set-up with both fit factors 1.
    void sceneBounds() {
        layer->SetPanBoundsRect(eng::Rect(-1024, -768, 1024, 768));
        // 0.5 is below the minimum of 1 that these bounds give (1024 / 1024), so the clamp leaves
        // the scale at 1.
        layer->setScale(0.5f);
    }
    // A finger down at a view point (origin top left).
    eng::Touch* down(int id, float x, float y) {
        eng::Touch* t = eng::Touch::create(id, {x, y});
        t->retain();
        touches_.push_back(t);
        // Each finger arrives in its own call, so a second down is a second touch joining the
        // first.
        layer->onTouchesBegan({t});
        return t;
    }
    // Moves one finger and reports it alone. Pinch tests call moveTo on both fingers and then
    // report them together, so that the layer sees one change.
    void move(eng::Touch* t, float x, float y) {
        t->moveTo({x, y});
        layer->onTouchesMoved({t});
    }
    // Exact float equality: expected values must be computed with the same operations as the
    // layer, or be exactly representable.
    void expectAt(float x, float y) {
        EXPECT_EQ(layer->getPosition().x, x);
        EXPECT_EQ(layer->getPosition().y, y);
    }

    PanZoomLayer* layer = nullptr;

private:
    std::vector<eng::Touch*> touches_;
};

TEST_F(PanZoomLayerTest, StartsTransparentWindowSizedAnchoredAtTheCorner) {
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getContentSize(), eng::Size(1024, 768));
    EXPECT_EQ(layer->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(layer->minScale, 1.0f);
    EXPECT_EQ(layer->maxScale, 1.5f);
    EXPECT_EQ(layer->glideFactor, 0);
    ASSERT_NE(layer->touchList, nullptr);
    EXPECT_EQ(layer->touchList->count(), 0u);
}

// At scale 1 the layer is as large as the window, so the allowed range on both axes is the single
// point 0 and drags are cancelled.
TEST_F(PanZoomLayerTest, SceneBoundsAtScaleOneHoldTheLayerStill) {
    sceneBounds();
    EXPECT_EQ(layer->getScale(), 1.0f);
    expectAt(0, 0);
    eng::Touch* t = down(1, 500, 400);
    move(t, 600, 300);
    move(t, 300, 600);
    expectAt(0, 0);
}

// A scale and a requested position, then the position the bounds allow. At 1.5 the x range is 1024
// - 1536 = -512 to 0, and the y range is 768 - 1152 = -384 to 0.
struct BoundsCase {
    float scale, px, py, x, y;
};

TEST_F(PanZoomLayerTest, BoundsKeepTheWindowCovered) {
    // Nominal limits; the corrections are float products, a few ulps off.
    const BoundsCase cases[] = {
        {1.5f, 100, 100, 0, 0},   {1.5f, -600, -500, -512, -384}, {1.5f, -200, -100, -200, -100},
        {1.5f, -512, 0, -512, 0}, {1.5f, 0, -384, 0, -384},       {1.25f, -300, 50, -256, 0},
        {1.0f, -1, 1, 0, 0},
    };
    sceneBounds();
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.px << "," << c.py);
        layer->setScale(c.scale);
        layer->setPosition(eng::Vec2(c.px, c.py));
        EXPECT_FLOAT_EQ(layer->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(layer->getPosition().y, c.y);
    }
}

TEST_F(PanZoomLayerTest, BoundsCorrectionsAreTheFloatProducts) {
    sceneBounds();
    layer->setScale(1.5f);
    layer->setPosition(eng::Vec2(-600, -500));
    const float s = 1.5f;
    expectAt((-1024 + 1024 / s) * s, (-768 + 768 / s) * s);
    layer->setPosition(eng::Vec2(10, 10));
    expectAt((0 + 1024 / s) * s - 1024, (0 + 768 / s) * s - 768);
}

TEST_F(PanZoomLayerTest, EngineSetPositionStaysUnclamped) {
    sceneBounds();
    // The cast picks the base class's setPosition, which skips the bounds; the layer's own version
    // would give (0, 0) here.
    static_cast<eng::Node*>(layer)->setPosition(eng::Vec2(300, 300));
    expectAt(300, 300);
}

// The minimum is applied first and the maximum last: with a minimum of 2.0, a request for 1.8 is
// raised to 2.0 and then cut to 1.5.
TEST_F(PanZoomLayerTest, ScaleIsClampedMaxWinningOverMin) {
    const struct {
        float minScale, s, shown;
    } cases[] = {{1.0f, 0.5f, 1.0f}, {1.0f, 1.2f, 1.2f}, {1.0f, 2.0f, 1.5f}, {2.0f, 1.8f, 1.5f}};
    for (const auto& c : cases) {
        layer->SetMinScale(c.minScale);
        layer->setScale(c.s);
        EXPECT_EQ(layer->getScaleX(), c.shown) << c.s;
        EXPECT_EQ(layer->getScaleY(), c.shown) << c.s;
    }
}

TEST_F(PanZoomLayerTest, ZeroBoundsClampNothingAndMakeMinScaleZero) {
    layer->SetPanBoundsRect(eng::Rect());
    EXPECT_EQ(layer->minScale, 0.0f);
    layer->setScale(0.5f);
    EXPECT_EQ(layer->getScale(), 0.5f);
    layer->setPosition(eng::Vec2(5000, -5000));
    expectAt(5000, -5000);
}

// The larger of the two ratios counts: 1280 / 1024 = 1.25 against 768 / 768 = 1.
TEST_F(PanZoomLayerTest, BoundsRaiseMinScaleToCoverTheWindow) {
    layer->SetPanBoundsRect(eng::Rect(-1280, -768, 1280, 768));
    EXPECT_EQ(layer->minScale, 1.25f);
}

TEST_F(PanZoomLayerTest, PinchZoomsAboutTheMidpoint) {
    sceneBounds();
    eng::Touch* a = down(1, 412, 384);
    eng::Touch* b = down(2, 612, 384);
    a->moveTo({362, 384});
    b->moveTo({662, 384});
    layer->onTouchesMoved({a, b});
    EXPECT_EQ(layer->getScale(), 1.5f);
    // The midpoint (512, 384) stays under the fingers.
    expectAt(-(512 / 1.5f) * 0.5f, -(384 / 1.5f) * 0.5f);
}

TEST_F(PanZoomLayerTest, PinchStopsAtTheLimits) {
    sceneBounds();
    eng::Touch* a = down(1, 412, 384);
    eng::Touch* b = down(2, 612, 384);
    a->moveTo({212, 384});
    b->moveTo({812, 384});
    // The distance grows from 200 to 600, a ratio of 3, which is cut to 1.5.
    layer->onTouchesMoved({a, b});
    EXPECT_EQ(layer->getScale(), 1.5f);
    a->moveTo({502, 384});
    b->moveTo({522, 384});
    layer->onTouchesMoved({a, b});
    EXPECT_EQ(layer->getScale(), 1.0f);
    expectAt(0, 0);
}

TEST_F(PanZoomLayerTest, PinchThatMovesItsMidpointPans) {
    sceneBounds();
    layer->setScale(1.5f);
    layer->setPosition(eng::Vec2(-200, -200));
    eng::Touch* a = down(1, 400, 300);
    eng::Touch* b = down(2, 600, 300);
    a->moveTo({390, 310});  // same distance, midpoint 10 left and 10 down
    b->moveTo({590, 310});
    layer->onTouchesMoved({a, b});
    EXPECT_EQ(layer->getScale(), 1.5f);
    // View y grows downwards and layer y upwards, so 10 down on the screen is -10 here.
    expectAt(-210, -210);
}

TEST_F(PanZoomLayerTest, FingersThatStartedAtOnePointDoNotBreakTheScale) {
    sceneBounds();
    eng::Touch* a = down(1, 500, 400);
    eng::Touch* b = down(2, 500, 400);
    // Both move together, still at one point: 0/0, so no zoom, only the pan.
    a->moveTo({500, 410});
    b->moveTo({500, 410});
    layer->onTouchesMoved({a, b});
    EXPECT_EQ(layer->getScale(), 1.0f);
    expectAt(0, 0);
    // One spreads from the shared point: the ratio is endless, clamped.
    a->moveTo({500, 410});
    b->moveTo({600, 410});
    layer->onTouchesMoved({a, b});
    EXPECT_EQ(layer->getScale(), 1.5f);
    // NaN makes every ordered comparison false, so it could pass through a clamp unnoticed; hence
    // the explicit checks.
    EXPECT_FALSE(std::isnan(layer->getPosition().x));
    EXPECT_FALSE(std::isnan(layer->getPosition().y));
}

TEST_F(PanZoomLayerTest, DragMovesAndSumsTheGlideDirection) {
    sceneBounds();
    layer->setScale(1.5f);
    // The middle of the allowed range (-512 to 0, -384 to 0), so no move below is cut by the
    // bounds.
    layer->setPosition(eng::Vec2(-256, -192));
    eng::Touch* t = down(1, 500, 400);
    move(t, 510, 400);  // right: within 30 degrees of the empty last drag
    EXPECT_EQ(layer->dragSum, eng::Vec2(10 / 1024.0f, 0));
    move(t, 530, 395);  // right and 5 up: about 14 degrees, the sum restarts
    // The sum is kept in fractions of the window, x over 1024 and y over 768. The earlier 10 is
    // gone: 20 / 1024, not 30 / 1024.
    EXPECT_EQ(layer->dragSum, eng::Vec2(20 / 1024.0f, 5 / 768.0f));
    move(t, 530, 375);  // straight up: a turn, added to the sum
    EXPECT_EQ(layer->dragSum, eng::Vec2(20 / 1024.0f, 5 / 768.0f + 20 / 768.0f));
    // Unlike the sum, the last drag is in pixels.
    EXPECT_EQ(layer->lastDrag, eng::Vec2(0, 20));
    expectAt(-256 + 30, -192 + 25);
    EXPECT_GT(layer->glideFactor, 0);
}

TEST_F(PanZoomLayerTest, NewTouchStopsTheGlide) {
    layer->glideFactor = 2;
    layer->dragSum = {0.1f, 0.1f};
    down(1, 10, 10);
    EXPECT_EQ(layer->glideFactor, 0);
    EXPECT_EQ(layer->dragSum, eng::Vec2(0, 0));
}

TEST_F(PanZoomLayerTest, GlideSlowsAndMovesAlongTheSum) {
    sceneBounds();
    layer->setScale(1.5f);
    layer->setPosition(eng::Vec2(-256, -192));
    layer->dragSum = {0.01f, 0};
    layer->glideFactor = 1.0;
    layer->update(kFrame);
    // The factor is slowed first and the slowed value moves the layer: about 0.01 * 1024 * 2.5 *
    // 0.9655 = 24.7 pixels. The widening of 0.99f to double is repeated here because the
    // comparison is exact.
    const double expected = (1.0 - 1.0 * 0.025 * double(0.99f)) * double(0.99f);
    EXPECT_EQ(layer->glideFactor, expected);
    const float dx = float(double(0.01f * 1024) * 2.5 * expected);
    expectAt(-256 + dx, -192);
    EXPECT_NEAR(layer->glideFactor, 0.9655, 1e-4);  // about 3.45 % lost per frame
    EXPECT_EQ(layer->dragSum, eng::Vec2(0.01f, 0));
}

TEST_F(PanZoomLayerTest, WeakGlideStopsAtOnce) {
    sceneBounds();
    layer->setScale(1.5f);
    layer->setPosition(eng::Vec2(-256, -192));
    // A large sum makes a missed stop visible: 0.0039 would still move x by nearly 5 pixels.
    layer->dragSum = {0.5f, 0.5f};
    const struct {
        // A factor of 0.0039 of either sign becomes exactly 0, while one as tiny as 1e-9 stays and
        // only loses its sign.
        double before, after;
    } cases[] = {{0.0039, 0}, {-0.0039, 0}, {1e-9, 1e-9}, {-1e-9, 1e-9}};
    for (const auto& c : cases) {
        layer->glideFactor = c.before;
        layer->update(kFrame);
        EXPECT_EQ(layer->glideFactor, c.after) << c.before;
        expectAt(-256, -192);
    }
}

TEST_F(PanZoomLayerTest, LongFramesNeitherGlideNorDecay) {
    sceneBounds();
    layer->setScale(1.5f);
    layer->setPosition(eng::Vec2(-256, -192));
    layer->dragSum = {0.01f, 0.01f};
    for (float dt : {1.0f / 30, 0.0182f}) {
        layer->glideFactor = 1.0;
        layer->update(dt);
        EXPECT_EQ(layer->glideFactor, 1.0) << dt;
        expectAt(-256, -192);
    }
    // The factor is still 1.0 from the loop, so any drop comes from this call; the limit itself
    // counts as a short frame.
    layer->update(0.0181818176f);  // exactly 1/55 s still glides
    EXPECT_LT(layer->glideFactor, 1.0);
}

TEST_F(PanZoomLayerTest, HeldFingerDecaysTheGlideWithoutMoving) {
    down(1, 10, 10);
    // Set after the touch, since a new touch resets the factor to 0. With one finger held, a frame
    // leaves 40 / 60 * 0.95, about 0.633; with two it stays at 1.0.
    layer->glideFactor = 1.0;
    layer->update(kFrame);
    EXPECT_EQ(layer->glideFactor, double(kFrame * 40.0f * 0.95f));
    down(2, 20, 20);
    layer->glideFactor = 1.0;
    layer->update(kFrame);
    EXPECT_EQ(layer->glideFactor, 1.0);
}

TEST_F(PanZoomLayerTest, EndedAndCancelledTouchesLeaveTheList) {
    eng::Touch* a = down(1, 10, 10);
    eng::Touch* b = down(2, 20, 20);
    eng::Touch* c = down(3, 30, 30);
    ASSERT_EQ(layer->touchList->count(), 3u);
    layer->onTouchesCancelled({b});
    EXPECT_EQ(layer->touchList->count(), 2u);
    EXPECT_FALSE(layer->touchList->contains(b));
    layer->onTouchesEnded({a, c});
    EXPECT_EQ(layer->touchList->count(), 0u);
}

TEST_F(PanZoomLayerTest, LeavingTheStageReleasesTheTouchList) {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = eng::Scene::create("PanZoomScene");
    scene->addChild(layer);
    director.runWithScene(scene);
    director.mainLoop(kFrame);
    down(1, 10, 10);
    director.replaceScene(eng::Scene::create("Next"));
    director.mainLoop(kFrame);
    // The fixture's own reference keeps the layer alive after its scene is replaced, so its fields
    // can still be read and its handlers called.
    EXPECT_EQ(layer->touchList, nullptr);
    layer->onTouchesBegan({});  // late deliveries are harmless
    layer->update(kFrame);
}

}  // namespace
