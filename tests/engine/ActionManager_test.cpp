/*
 * Checks the order, timing and ownership rules of the action manager by stepping it by hand at 60
 * frames a second. Probe actions write their starts and updates to a shared log, which the tests
 * compare with the expected sequence. Targets count as on stage once setTargetRunning() says so,
 * without any scene. An action's first step updates it at time zero, so a duration of n frames
 * takes n + 1 steps.
 */
#include "engine/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60;

// Logs its start and every update; may run a hook on its first update.
class Probe : public Action {
public:
    static Probe* create(float duration, std::string name, std::vector<std::string>* log) {
        auto* p = new Probe(duration, std::move(name), log);
        p->autorelease();
        return p;
    }
    void start(Node* target) override {
        Action::start(target);
        log_->push_back(name_ + ".start");
    }
    void update(float t) override {
        // Progress is logged as a rounded percentage, so t 0.5 reads "@50" and tiny float errors
        // do not matter.
        log_->push_back(name_ + "@" + std::to_string(int(t * 100 + 0.5f)));
        // The hook is emptied before it is called, so it runs once, and its closure lives in a
        // temporary that outlasts the probe's removal from inside the hook.
        if (hook) std::exchange(hook, {})();
    }
    std::function<void()> hook;

private:
    Probe(float d, std::string name, std::vector<std::string>* log)
        : Action(d), name_(std::move(name)), log_(log) {}
    std::string name_;
    std::vector<std::string>* log_;
};

class ActionManagerTest : public ::testing::Test {
protected:
    ~ActionManagerTest() override {
        // The manager gives up its actions before the director is purged.
        manager_ = ActionManager();
        Director::instance().purge();
    }
    Node* onStage() {
        Node* n = Node::create();
        manager_.setTargetRunning(n, true);
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) manager_.step(kFrame);
    }

    ActionManager manager_;
    std::vector<std::string> log_;
};

TEST_F(ActionManagerTest, StepsInOrderAddedAndDropsFinishedActions) {
    Node* a = onStage();
    Node* b = onStage();
    // Added first, so p is stepped first although its target is the newer node. It lasts two
    // frames and logs 0, 50 and 100, while q has no duration and jumps to 100 in its only step.
    manager_.add(Probe::create(1.0f / 30, "p", &log_), b);
    manager_.add(Probe::create(0, "q", &log_), a);
    EXPECT_EQ(manager_.countForTarget(a), 1u);
    frames(3);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"p.start", "p@0", "q.start", "q@100", "p@50", "p@100"}));
    EXPECT_EQ(manager_.count(), 0u);
}

TEST_F(ActionManagerTest, ActionOfAnOffStageTargetWaitsForItToEnter) {
    Node* n = Node::create();
    manager_.add(Probe::create(1.0f / 60, "p", &log_), n);
    frames(5);
    EXPECT_TRUE(log_.empty());
    manager_.setTargetRunning(n, true);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"p.start", "p@0"}));
    manager_.setTargetRunning(n, false);
    frames(5);
    manager_.setTargetRunning(n, true);
    frames(1);
    // Progress is kept while off stage: a restarted action would log a new start and "p@0" here.
    EXPECT_EQ(log_.back(), "p@100");
}

TEST_F(ActionManagerTest, ActionAddedDuringAStepRunsFromTheNextStep) {
    Node* n = onStage();
    Probe* first = Probe::create(1, "first", &log_);
    first->hook = [&] {
        manager_.add(Probe::create(1, "second", &log_), n);
        manager_.removeAllFromTarget(n);  // also drops first, but not what comes after
        manager_.add(Probe::create(1, "third", &log_), n);
    };
    manager_.add(first, n);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"first.start", "first@0"}));
    // Only third is left: the removal took second as well, although it had not yet run.
    EXPECT_EQ(manager_.countForTarget(n), 1u);
    frames(1);
    EXPECT_EQ(log_.back(), "third@0");
}

TEST_F(ActionManagerTest, RemoveAndRemoveAllReleaseTheActions) {
    Node* n = onStage();
    Probe* kept = Probe::create(1, "kept", &log_);
    Probe* gone = Probe::create(1, "gone", &log_);
    kept->retain();
    // Taken after the test's own retain, so the manager's share shows as exactly one more, and its
    // removal cannot destroy the probe while it is still being inspected.
    const int held = kept->referenceCount();
    manager_.add(kept, n);
    manager_.add(gone, n);
    EXPECT_EQ(kept->referenceCount(), held + 1);
    manager_.remove(gone);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"kept.start", "kept@0"}));
    manager_.removeAllFromTarget(n);
    EXPECT_EQ(kept->referenceCount(), held);
    EXPECT_EQ(manager_.count(), 0u);
    kept->release();
}

TEST_F(ActionManagerTest, LastStartedWinsWhereTwoSetTheSameProperty) {
    Node* n = onStage();
    manager_.add(MoveTo::create(1.0f, Vec2(100, 0)), n);
    manager_.add(MoveTo::create(0.5f, Vec2(0, 100)), n);
    // Sixteen steps are 15 frames of progress, 0.25 seconds: the second move is halfway at y 50,
    // and it overwrites the x of 25 that the first has just set.
    frames(16);
    EXPECT_NEAR(n->getPosition().x, 0, 1e-4);
    EXPECT_NEAR(n->getPosition().y, 50, 1e-3);
    // Step 31 brings the second move to 0.5 seconds and its end; the first is then only half done
    // and still held.
    frames(15);
    EXPECT_EQ(n->getPosition(), Vec2(0, 100));
    EXPECT_EQ(manager_.countForTarget(n), 1u);
    frames(30);  // the first goes on alone, from where it started
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

}  // namespace
}  // namespace eng
