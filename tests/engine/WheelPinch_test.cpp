// The mouse wheel as a two-finger pinch about the pointer.
#include <engine/WheelPinch.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One emitted touch. Fingers arrive in pairs, A then B, so each step of the pinch adds two
// entries.
struct Sent {
    eng::TouchPhase phase;
    int id;
    eng::Vec2 at;
};

class WheelPinchTest : public ::testing::Test {
protected:
    eng::WheelPinch::Emit emit() {
        return [this](eng::TouchPhase p, int id, eng::Vec2 v) { sent.push_back({p, id, v}); };
    }
    // Takes the index of finger A's entry in a pair: distance(2) is sent[3] minus sent[2]. Finger
    // B is on the right, so the result is positive.
    float distance(size_t first) const { return sent[first + 1].at.x - sent[first].at.x; }
    eng::WheelPinch pinch;
    std::vector<Sent> sent;
};

TEST_F(WheelPinchTest, TwoFingersAboutThePointerMoveApartOnTheNextFrameAndLiftWhenQuiet) {
    pinch.wheel({500, 300}, 1, 0.0, emit());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(sent[0].id, eng::WheelPinch::kFingerA);
    EXPECT_EQ(sent[1].id, eng::WheelPinch::kFingerB);
    EXPECT_FLOAT_EQ((sent[0].at.x + sent[1].at.x) / 2, 500);
    EXPECT_FLOAT_EQ(sent[0].at.y, 300);
    EXPECT_FLOAT_EQ(distance(0), eng::WheelPinch::kStartDistance);

    pinch.tick(0.01, emit());  // the downs' frame: no move yet
    ASSERT_EQ(sent.size(), 2u);
    pinch.tick(0.02, emit());
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2].phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(distance(2), eng::WheelPinch::kStartDistance * eng::WheelPinch::kStepFactor);

    // One step out and two back in leave the fingers closer than at the start.
    pinch.wheel({900, 100}, -2, 0.1, emit());  // the centre stays where the pinch began
    pinch.tick(0.11, emit());
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_LT(distance(4), eng::WheelPinch::kStartDistance);
    EXPECT_FLOAT_EQ((sent[4].at.x + sent[5].at.x) / 2, 500);

    // Only 0.1 s after the last wheel turn, too soon to lift the fingers, and with no new turn
    // there is nothing to move.
    pinch.tick(0.2, emit());
    EXPECT_EQ(sent.size(), 6u);
    EXPECT_TRUE(pinch.active());
    pinch.tick(0.11 + eng::WheelPinch::kQuietSeconds, emit());
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[6].phase, eng::TouchPhase::Ended);
    EXPECT_FALSE(pinch.active());
}

TEST_F(WheelPinchTest, DistanceStaysWithinItsLimitsAndCancelLiftsTheFingers) {
    // 200 steps at once would go far past the limit, so the move must be clamped.
    pinch.wheel({10, 10}, 200, 0.0, emit());
    pinch.tick(0.01, emit());
    pinch.tick(0.02, emit());
    EXPECT_FLOAT_EQ(distance(2), eng::WheelPinch::kMaxDistance);
    // Cancelling lifts both fingers at once, without the quiet time: two downs, two moves and two
    // cancels make six.
    pinch.cancel(emit());
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[4].phase, eng::TouchPhase::Cancelled);
    EXPECT_FALSE(pinch.active());
}

}  // namespace
