/*
 * Steps actions by hand and compares node positions, scales, opacities and pictures with values
 * worked out in advance. Apart from the easing curves, which are called directly, an action goes
 * through a manager owned by the fixture, and the director's loop never runs. The first step of a
 * newly added action counts as zero time, so n frames of progress take n + 1 steps. Interim values
 * are compared with a tolerance where they may round, but end values must match exactly.
 */
#include "engine/Action.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60;

// Every picture loads as 10 x 10 pixels.
class SquareLoader : public ImageLoader {
public:
    bool load(const std::string&, ImageInfo& out, std::string&) override {
        out.width = out.height = 10;
        return true;
    }
};

// Runs actions on one on-stage node through an action manager of its own.
class ActionTest : public ::testing::Test {
protected:
    // The previous loader is kept for the destructor to put back. The node belongs to no scene, so
    // its running state is set by hand, and the fixture holds its own reference to it until the
    // destructor.
    ActionTest() {
        saved_ = std::exchange(Platform::current().images, &loader_);
        node_ = Node::create();
        node_->retain();
        actions_.setTargetRunning(node_, true);
    }
    ~ActionTest() override {
        node_->release();
        // Assigning a fresh manager drops whatever actions a test left running, before the
        // director is purged.
        actions_ = ActionManager();
        Director::instance().purge();
        // Put back last: the platform must not keep a pointer to loader_, which is destroyed right
        // after this body.
        Platform::current().images = saved_;
    }

    // Without a target the action goes to the fixture's node.
    void run(Action* a, Node* target = nullptr) { actions_.add(a, target ? target : node_); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) actions_.step(dt);
    }

    SquareLoader loader_;
    ImageLoader* saved_ = nullptr;
    ActionManager actions_;
    Node* node_ = nullptr;
};

TEST_F(ActionTest, MoveToCountsFromTheFirstStepAndEndsExactly) {
    node_->setPosition(10.1f, 20.3f);
    // At 60 steps a second, 0.5 s is 30 counted frames. Fifteen of them are half the way: x = 10.1
    // + 100.6 / 2 = 60.4 and y = 20.3 - 101.2 / 2 = -30.3.
    run(MoveTo::create(0.5f, Vec2(110.7f, -80.9f)));
    frames(1);
    EXPECT_EQ(node_->getPosition(), Vec2(10.1f, 20.3f));
    frames(15);
    EXPECT_NEAR(node_->getPosition().x, 60.4f, 1e-3);
    EXPECT_NEAR(node_->getPosition().y, -30.3f, 1e-3);
    frames(14);
    EXPECT_EQ(actions_.count(), 1u);
    frames(1);  // the 30th counted frame: 0.5 s
    // Exact equality, because the node must land on the requested value itself, not on a sum that
    // rounds near it.
    EXPECT_EQ(node_->getPosition(), Vec2(110.7f, -80.9f));
    EXPECT_EQ(actions_.count(), 0u);
}

TEST_F(ActionTest, ScaleToPerAxisAndUniform) {
    node_->setScale(2.0f, 4.0f);
    run(ScaleTo::create(0.5f, 1.0f, 0.0f));
    // One step of zero time plus 15 counted ones is half of 0.5 s, so x goes from 2 to 1.5 and y
    // from 4 to 2.
    frames(16);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 2.0f);
    frames(15);
    EXPECT_EQ(node_->getScaleX(), 1.0f);
    EXPECT_EQ(node_->getScaleY(), 0.0f);
    // A zero duration must finish within the first step, without dividing by the duration. The
    // single scale value applies to both axes.
    run(ScaleTo::create(0, 3.0f));
    frames(1);
    EXPECT_EQ(node_->getScaleX(), 3.0f);
    EXPECT_EQ(node_->getScaleY(), 3.0f);
}

TEST_F(ActionTest, FadeOutFromStartOpacityAndZeroDurationAtFirstStep) {
    // Starting from 200 separates the two possible readings: halfway is 100 when the fade begins
    // at the current opacity, but about 127 if it began at 255.
    node_->setOpacity(200);
    run(FadeOut::create(1.0f));
    frames(31);
    EXPECT_EQ(node_->getOpacity(), 100);
    frames(30);
    EXPECT_EQ(node_->getOpacity(), 0);

    Node* other = Node::create();
    actions_.setTargetRunning(other, true);
    run(FadeOut::create(0), other);
    frames(1);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_EQ(actions_.countForTarget(other), 0u);
}

TEST_F(ActionTest, SequenceStartsEachChildWhenItsSliceBegins) {
    run(Sequence::create({MoveTo::create(0.5f, Vec2(100, 0)), ScaleTo::create(0, 2.0f),
                          MoveTo::create(0.5f, Vec2(100, 100))}));
    EXPECT_EQ(actions_.count(), 1u);
    // Thirty counted frames bring the sequence to 0.5 s, the end of the first move. The
    // zero-length scale lies on that boundary and must already have taken effect.
    frames(31);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node_->getScale(), 2.0f);
    frames(15);
    // The second move takes its start from where the first one left the node, so halfway through
    // it y is 50 while x stays at 100.
    EXPECT_NEAR(node_->getPosition().y, 50.0f, 1e-3);
    frames(15);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 100));
    EXPECT_EQ(actions_.count(), 0u);
}

// Slices whose float sum does not divide back exactly: the last child still
// ends on its value, eased or not; an axis that does not move stays put.
TEST_F(ActionTest, SequencesEndExactlyAndAStillAxisStaysExact) {
    struct Case {
        Action* action;
        // Counted frames only: 0.4 s is 24 and 0.6 s is 36. The loop below adds the step that
        // counts zero.
        int frames;
        float endScale;
    };
    const Case cases[] = {
        {Sequence::create({ScaleTo::create(0.2f, 1.3125f), ScaleTo::create(0.2f, 1.09375f)}), 24,
         1.09375f},
        {EaseBounceInOut::create(
             Sequence::create({ScaleTo::create(0.2f, 2.0f), ScaleTo::create(0.4f, 1.0f)})),
         36, 1.0f},
    };
    for (const Case& c : cases) {
        node_->setScale(0.7f);
        run(c.action);
        frames(c.frames + 1);
        EXPECT_EQ(node_->getScaleX(), c.endScale);
        EXPECT_EQ(node_->getScaleY(), c.endScale);
        EXPECT_EQ(actions_.count(), 0u);
    }
    // Only x differs between start and target. A weighted mean such as a * (1 - t) + b * t can
    // miss y by its last bit, so y is compared exactly after each of the 1 + 144 steps that 2.4 s
    // takes.
    node_->setPosition(-516.053223f, 247.164032f);
    run(MoveTo::create(2.4f, Vec2(516.053223f, 247.164032f)));
    for (int i = 0; i < 145; ++i) {
        frames(1);
        ASSERT_EQ(node_->getPosition().y, 247.164032f) << i;
    }
}

TEST_F(ActionTest, SequenceJumpedOverInOneStepFinishesEveryChild) {
    run(Sequence::create(
        {MoveTo::create(0.5f, Vec2(100, 0)), ScaleTo::create(0.5f, 2.0f), FadeOut::create(0.5f)}));
    frames(1);
    // One step passes the whole 1.5 s. The scale in the middle never gets a step within its own
    // slice, yet its end value must still be applied, as must those of its neighbours.
    actions_.step(5.0f);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node_->getScale(), 2.0f);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_EQ(actions_.count(), 0u);
}

TEST_F(ActionTest, RepeatForeverRestartsCarryingLeftoverTime) {
    run(RepeatForever::create(
        Sequence::create({MoveTo::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(0, 0))})));
    frames(1);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        // One pass lasts 1 s, so the steps fall at 0.3, 0.6, 0.9, 0.2, 0.5 and 0.8 s of a pass. At
        // 1.2 s, for example, the leftover 0.2 s puts x at 40; restarting from zero would lose it.
        actions_.step(0.3f);
        xs.push_back(node_->getPosition().x);
    }
    const std::vector<float> expected = {60, 80, 20, 40, 100, 40};
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3) << i;
    actions_.step(100.0f);
    EXPECT_EQ(actions_.count(), 1u);
}

// Two such steps on the level map once took close to a minute.
TEST_F(ActionTest, AHugeStepCostsNoMoreThanASmallOne) {
    run(RepeatForever::create(
        Sequence::create({MoveTo::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(0, 0))})));
    frames(1);
    const auto began = std::chrono::steady_clock::now();
    // 1e9 s holds a billion passes of 1 s, so the time bound below can only be met by working out
    // the remainder, not by looping over passes.
    actions_.step(1e9f);  // whole passes: back at the start of one
    EXPECT_NEAR(node_->getPosition().x, 0, 1e-3);
    actions_.step(0.25f);
    EXPECT_NEAR(node_->getPosition().x, 50, 1e-3);
    // Floats near 1e9 are 64 apart, which is why the half second vanishes.
    actions_.step(1e9f + 0.5f);  // rounds to 1e9 in a float: the same phase
    EXPECT_NEAR(node_->getPosition().x, 50, 1e-3);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(100));
}

TEST_F(ActionTest, EaseWrapsAWholeSequenceAndEndsExactly) {
    run(EaseBackInOut::create(Sequence::create(
        {MoveTo::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(100, 100))})));
    // Fifteen counted frames are a quarter of the 1 s total, where this ease gives about -0.1. The
    // sequence must pass that negative progress on to its first move instead of clamping it to 0.
    frames(16);
    EXPECT_LT(node_->getPosition().x, 0.0f);  // the back ease first pulls back
    frames(45);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 100));
    EXPECT_EQ(actions_.count(), 0u);
}

struct EaseCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    ActionEase* (*make)(Action*);
    std::vector<std::pair<float, float>> points;  // t, eased t
};

// The in-out curves are point-symmetric about (0.5, 0.5), so their values at 0.25 and 0.75 add up
// to 1. The bounce rows also agree with each other: bounce out gives 0.765625 at 0.5, hence (1 -
// 0.765625) / 2 = 0.1171875 at 0.25 for the in-out form.
TEST(EaseTest, EndPointsExactAndKnownValues) {
    const EaseCase cases[] = {
        {"elastic",
         [](Action* a) -> ActionEase* { return EaseElasticInOut::create(a); },
         {{0.25f, -0.0078125f}, {0.5f, 0.5f}, {0.75f, 1.0078125f}}},
        {"bounce out",
         [](Action* a) -> ActionEase* { return EaseBounceOut::create(a); },
         {{0.2f, 0.3025f}, {0.5f, 0.765625f}, {0.8f, 0.94f}}},
        {"bounce in-out",
         [](Action* a) -> ActionEase* { return EaseBounceInOut::create(a); },
         {{0.25f, 0.1171875f}, {0.75f, 0.8828125f}}},
        {"back in-out",
         [](Action* a) -> ActionEase* { return EaseBackInOut::create(a); },
         {{0.25f, -0.0996818f}, {0.5f, 0.5f}, {0.75f, 1.0996818f}}},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActionEase* e = c.make(MoveTo::create(1, Vec2()));
        // The ends are compared exactly, since an eased action can only land on its target if
        // progress 1 stays 1.
        EXPECT_EQ(e->ease(0), 0.0f);
        EXPECT_EQ(e->ease(1), 1.0f);
        for (auto [t, v] : c.points) EXPECT_NEAR(e->ease(t), v, 1e-5) << t;
    }
    // This test has no fixture, so it purges the director itself.
    Director::instance().purge();
}

TEST_F(ActionTest, AnimateShowsEachFrameInTurnForEveryLoop) {
    std::vector<std::string> files;
    for (int i = 1; i <= 5; ++i) files.push_back("walk_" + std::to_string(i) + ".png");
    Sprite* sprite = Sprite::create("still.png");
    actions_.setTargetRunning(sprite, true);
    // Five pictures of 0.1 s shown twice make 1.0 s, and each picture lasts 6 frames, which gives
    // the changes at 1, 7, 13 and so on.
    Animate* animate = Animate::create(Animation::create(files, 0.1f, 2));
    EXPECT_FLOAT_EQ(animate->duration(), 1.0f);
    run(animate, sprite);
    std::vector<std::pair<int, std::string>> shown;  // frame, picture when it changed
    // Runs past frame 61, where the animation ends, so that a change back to "still.png"
    // afterwards would be recorded too.
    for (int frame = 1; frame <= 70; ++frame) {
        actions_.step(kFrame);
        if (shown.empty() || shown.back().second != sprite->pictureName())
            shown.emplace_back(frame, sprite->pictureName());
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "walk_1.png"},  {7, "walk_2.png"},  {13, "walk_3.png"}, {19, "walk_4.png"},
        {25, "walk_5.png"}, {31, "walk_1.png"}, {37, "walk_2.png"}, {43, "walk_3.png"},
        {49, "walk_4.png"}, {55, "walk_5.png"}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(actions_.count(), 0u);
}

}  // namespace
}  // namespace eng
