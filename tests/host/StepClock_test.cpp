// The window's game clock driven by a made-up wall clock: displays of
// several rates, a slow frame, a stall and a clock that goes back.
#include "StepClock.h"

#include <gtest/gtest.h>

namespace {

// One drawn frame at wall time now: the steps of dt it runs.
int frameAt(StepClock& clock, double now, float dt) {
    clock.tick(now);
    int steps = 0;
    while (clock.takeStep(dt)) ++steps;
    return steps;
}

TEST(StepClock, AGameSecondIsAWallSecondOnEveryDisplayAndFrameRate) {
    struct Case {
        double display;  // wall seconds between frames
        int fps;
        int leastPerFrame, mostPerFrame;
    };
    const Case cases[] = {
        {1.0 / 144, 60, 0, 1},  {1.0 / 60, 60, 1, 1},  {1.0 / 30, 60, 2, 2},
        {1.0 / 60, 30, 0, 1},   {1.0 / 60, 120, 2, 2}, {1.0 / 60, 240, 4, 4},
        {1.0 / 144, 240, 1, 2}, {1.0 / 30, 1, 0, 1},   {0.1, 1000, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "display " << 1 / c.display << " Hz, fps " << c.fps);
        const float dt = 1.0f / float(c.fps);
        StepClock clock;
        EXPECT_EQ(frameAt(clock, 100.0, dt), 0) << "the first reading only starts the clock";
        int total = 0;
        const int frames = int(2 / c.display + 0.5);
        for (int i = 1; i <= frames; ++i) {
            const int steps = frameAt(clock, 100.0 + i * c.display, dt);
            EXPECT_GE(steps, c.leastPerFrame) << "frame " << i;
            EXPECT_LE(steps, c.mostPerFrame) << "frame " << i;
            total += steps;
        }
        EXPECT_EQ(total, 2 * c.fps) << "two wall seconds are two game seconds";
    }
}

TEST(StepClock, AStallIsMadeUpForAQuarterSecondAndTheGameGoesOnFromThere) {
    const float dt = 1.0f / 60;
    StepClock clock;
    frameAt(clock, 0, dt);
    EXPECT_EQ(frameAt(clock, 1.0 / 60, dt), 1);
    EXPECT_EQ(frameAt(clock, 1.0 / 60 + 0.5, dt), 15) << "a quarter second of the half";
    EXPECT_EQ(frameAt(clock, 2.0 / 60 + 0.5, dt), 1) << "no debt left of the stall";
    // A frame slower than a step but under the limit is made up whole.
    EXPECT_EQ(frameAt(clock, 2.0 / 60 + 0.6, dt), 6);
}

TEST(StepClock, AClockThatGoesBackStandsStillAndCountsOnFromItsNewReading) {
    const float dt = 1.0f / 60;
    StepClock clock;
    frameAt(clock, 50, dt);
    EXPECT_EQ(frameAt(clock, 50 + 3.0 / 60, dt), 3);
    EXPECT_EQ(frameAt(clock, 20, dt), 0);
    EXPECT_EQ(frameAt(clock, 20 + 1.0 / 60, dt), 1) << "not the thirty seconds back to 50";
    EXPECT_EQ(frameAt(clock, 20 + 2.0 / 60, dt), 1);
}

TEST(StepClock, StepsLongerThanTheCatchUpLimitStillComeDue) {
    StepClock clock;
    clock.tick(0);
    EXPECT_FALSE(clock.takeStep(1.0f));
    EXPECT_DOUBLE_EQ(clock.wallUntilDue(1.0f), 1.0);
    clock.tick(0.75);
    EXPECT_NEAR(clock.wallUntilDue(1.0f), 0.25, 1e-9);
    EXPECT_FALSE(clock.takeStep(1.0f));
    clock.tick(1.0);
    EXPECT_TRUE(clock.takeStep(1.0f));
    // A five-second stall pays for one such step, not five.
    clock.tick(6.0);
    EXPECT_TRUE(clock.takeStep(1.0f));
    EXPECT_FALSE(clock.takeStep(1.0f));
    EXPECT_EQ(clock.wallUntilDue(0.5f), 0.5);
}

TEST(StepClock, SpeedRunsThatManyGameSecondsAWallSecond) {
    const float dt = 1.0f / 60;
    StepClock clock(4);
    frameAt(clock, 0, dt);
    EXPECT_EQ(frameAt(clock, 1.0 / 60, dt), 4);
    EXPECT_NEAR(clock.wallUntilDue(dt), 1.0 / 240, 1e-6);
    // The catch-up limit is a quarter of a wall second: a game second here.
    EXPECT_EQ(frameAt(clock, 1.0 / 60 + 2, dt), 60);
}

}  // namespace
