/*
 * Checks on which frame and in what order the scheduler calls timers and updates. The fixture
 * steps a scheduler of its own, apart from the Director's, with fixed frames of 1/60 s and numbers
 * them from 1. Recorder nodes and timer callbacks write into one shared log, and a test compares
 * that log with the full list it expects. The nodes are not in a scene, so setTargetRunning() has
 * to tell the scheduler that they are on the stage.
 */
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60;

// Writes every update and timer call into a shared log, in call order.
class Recorder : public Node {
public:
    Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void update(float) override { log_->push_back(name_ + ".update"); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// A scheduler of its own, with nodes that it treats as on the stage.
class SchedulerTest : public ::testing::Test {
protected:
    ~SchedulerTest() override {
        // The nodes were made with new and never given to the pool, so this releases the reference
        // the fixture holds.
        for (Recorder* n : nodes_) n->release();
        Director::instance().purge();
    }

    Recorder* node(const std::string& name, bool running = true) {
        auto* n = new Recorder(name, &log_);
        nodes_.push_back(n);
        // A target that is not marked as running gets no time counted, so its timers would not
        // fire.
        sched_.setTargetRunning(n, running);
        return n;
    }

    // Schedules key on target; each call logs "name.key@frame".
    void schedule(Recorder* target, const std::string& key, float interval, bool repeat,
                  std::function<void()> then = {}) {
        // The frame number is read when the timer fires, not when it is scheduled. The entry is
        // logged before then() runs, so whatever then() causes comes later in the log.
        sched_.schedule(target, key, interval, repeat, [this, target, key, then](float) {
            log_.push_back(target->name() + "." + key + "@" + std::to_string(frame_));
            if (then) then();
        });
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counts up before stepping, so callbacks of the first step see frame 1.
            ++frame_;
            sched_.step(kFrame);
        }
    }

    Scheduler sched_;
    std::vector<std::string> log_;
    std::vector<Recorder*> nodes_;
    int frame_ = 0;
};

struct TimerCase {
    const char* name;
    float interval;
    bool repeat;
    int frames;
    std::vector<std::string> expected;
};

// Frame 1 is the first step after scheduling and counts 0 s.
const TimerCase kTimerCases[] = {
    {"repeat 1 s at 60 fps", 1.0f, true, 200, {"a.t@61", "a.t@121", "a.t@181"}},
    {"one-shot 0.5 s", 0.5f, false, 200, {"a.t@31"}},
    {"one-shot 0 s fires on the second frame", 0.0f, false, 10, {"a.t@2"}},
    {"repeat 0 s fires every counted frame", 0.0f, true, 4, {"a.t@2", "a.t@3", "a.t@4"}},
    {"repeat 0.1 s", 0.1f, true, 20, {"a.t@7", "a.t@13", "a.t@19"}},
    {"repeat 0.025 s carries the overshoot",
     0.025f,
     true,
     10,
     {"a.t@3", "a.t@4", "a.t@6", "a.t@7", "a.t@9", "a.t@10"}},
};

// A delay of n frames fires on frame n + 1, as the first frame counts 0 s: 1 s is 60 frames, hence
// 61. At 0.025 s, or 1.5 frames, the timer is due after 1.5, 3, 4.5 and 6 counted frames, which
// rounds up to 2, 3, 5 and 6 and gives frames 3, 4, 6 and 7.
TEST_F(SchedulerTest, FiresOnTheExpectedFrames) {
    for (const TimerCase& c : kTimerCases) {
        SCOPED_TRACE(c.name);
        Recorder* a = node("a");
        schedule(a, "t", c.interval, c.repeat);
        run(c.frames);
        EXPECT_EQ(log_, c.expected);
        // Leaves no timer, log entry or frame count behind for the next case.
        sched_.unscheduleAll(a);
        log_.clear();
        frame_ = 0;
    }
}

TEST_F(SchedulerTest, RescheduleKeepsRemainingDelayAndTakesNewInterval) {
    Recorder* a = node("a");
    schedule(a, "t", 1.0f, true);
    run(31);  // 0.5 s counted
    schedule(a, "t", 0.25f, true);
    EXPECT_EQ(sched_.timerCount(), 1u);
    run(60);
    // The first firing keeps the old delay of 1 s, at frame 61; from there the new 0.25 s gives
    // steps of 15 frames.
    EXPECT_EQ(log_, (std::vector<std::string>{"a.t@61", "a.t@76", "a.t@91"}));
}

TEST_F(SchedulerTest, OneShotScheduledAgainWhilePendingFiresOnceAtFirstTime) {
    Recorder* a = node("a");
    schedule(a, "t", 1.0f, false);
    run(30);
    // Asking again at frames 30 and 50 neither restarts the delay nor adds a second firing.
    schedule(a, "t", 1.0f, false);
    run(20);
    schedule(a, "t", 1.0f, false);
    run(100);
    EXPECT_EQ(log_, std::vector<std::string>{"a.t@61"});
    EXPECT_FALSE(sched_.isScheduled(a, "t"));
}

TEST_F(SchedulerTest, CallbackUnschedulesItselfAndOthers) {
    Recorder* a = node("a");
    Recorder* b = node("b");
    // Removes the timer while its own callback is running; it fires at frame 7 and not again.
    schedule(a, "self", 0.1f, true, [&] { sched_.unschedule(a, "self"); });
    // Due in the same frame as "kill" but later in order: never fires.
    schedule(a, "kill", 0.5f, false, [&] { sched_.unschedule(b, "victim"); });
    schedule(b, "victim", 0.5f, true);
    run(120);
    EXPECT_EQ(log_, (std::vector<std::string>{"a.self@7", "a.kill@31"}));
    EXPECT_EQ(sched_.timerCount(), 0u);
}

TEST_F(SchedulerTest, TimerMadeInACallbackCountsFromTheNextFrame) {
    Recorder* a = node("a");
    schedule(a, "first", 0.0f, false, [&] { schedule(a, "second", 0.0f, false); });
    EXPECT_TRUE(sched_.isScheduled(a, "first"));
    run(1);
    EXPECT_TRUE(log_.empty());
    run(1);
    // Made during frame 2 and still pending after it. That frame takes the place of the one that
    // counts 0 s, so it fires on frame 3.
    EXPECT_TRUE(sched_.isScheduled(a, "second"));
    run(5);
    EXPECT_EQ(log_, (std::vector<std::string>{"a.first@2", "a.second@3"}));
}

TEST_F(SchedulerTest, OneShotMayScheduleItselfAgainFromItsCallback) {
    Recorder* a = node("a");
    int fired = 0;
    // A named function, so that it can pass itself on. It asks again after the first and second
    // firing, and the delay of 6 frames starts anew each time: 7, 13, 19.
    std::function<void()> again = [&] {
        if (++fired < 3) schedule(a, "t", 0.1f, false, again);
    };
    schedule(a, "t", 0.1f, false, again);
    run(30);
    EXPECT_EQ(log_, (std::vector<std::string>{"a.t@7", "a.t@13", "a.t@19"}));
}

TEST_F(SchedulerTest, OffStageTargetDoesNotCount) {
    Recorder* a = node("a", false);
    schedule(a, "t", 0.5f, false);
    run(100);
    EXPECT_TRUE(log_.empty());
    sched_.setTargetRunning(a, true);  // frame 101 counts 0
    run(10);
    sched_.setTargetRunning(a, false);
    run(50);
    sched_.setTargetRunning(a, true);
    run(50);
    // Frames 102 to 110 count 9 of the 30 frames needed. The count is kept while off stage, and
    // frames 161 to 181 add the other 21.
    EXPECT_EQ(log_, std::vector<std::string>{"a.t@181"});
}

TEST_F(SchedulerTest, UpdatesFirstInOrderAskedThenTimersInOrderScheduled) {
    Recorder* a = node("a");
    Recorder* b = node("b");
    schedule(b, "t", 0.0f, true);
    schedule(a, "t", 0.0f, true);
    sched_.scheduleUpdate(b);
    sched_.scheduleUpdate(a);
    sched_.scheduleUpdate(b);  // already asked for: no second call
    run(2);
    // The updates run in both frames, while the timers, at 0 s, first fire in the second. There b
    // comes before a because it was scheduled first.
    EXPECT_EQ(log_, (std::vector<std::string>{"b.update", "a.update", "b.update", "a.update",
                                              "b.t@2", "a.t@2"}));
}

TEST_F(SchedulerTest, UnscheduleAllDropsTimersAndUpdate) {
    Recorder* a = node("a");
    Recorder* b = node("b");
    schedule(a, "t", 0.0f, true);
    schedule(b, "t", 0.0f, true);
    sched_.scheduleUpdate(a);
    sched_.unscheduleAll(a);
    run(3);
    EXPECT_FALSE(sched_.isScheduled(a, "t"));
    // No entry of a appears, so its update went along with its timer, while b's timer is
    // untouched.
    EXPECT_EQ(log_, (std::vector<std::string>{"b.t@2", "b.t@3"}));
}

TEST_F(SchedulerTest, UnscheduleAllOfAnotherTargetInsideACallback) {
    Recorder* a = node("a");
    Recorder* b = node("b");
    schedule(a, "t", 0.0f, false, [&] { sched_.unscheduleAll(b); });
    schedule(b, "t", 0.0f, true);
    sched_.scheduleUpdate(b);
    run(3);
    // In frame 2 the updates have already run when a's timer fires, so b.update is there twice.
    // b's timer was due later in that same frame and no longer fires.
    EXPECT_EQ(log_, (std::vector<std::string>{"b.update", "b.update", "a.t@2"}));
}

}  // namespace
}  // namespace eng
