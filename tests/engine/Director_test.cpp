/*
 * Checks the director's scene switches, fades, pausing, input and teardown by driving it frame by
 * frame with a fixed time step. Scenes made of recorder layers write what happens to them into
 * log, while the platform's observer collects the director's own lines and its fake renderer the
 * pictures drawn. Most checks compare these records, so the order of events counts as much as
 * their presence. The director is one shared instance, which the fixture's platform purges between
 * tests.
 */
#include "engine/Director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "RecorderLayer.h"
#include "TestPlatform.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "support/counting/AllocationCounter.h"

namespace eng::test {
namespace {

// The frame counts below rest on this step: 60 frames make one second, and a 0.1 s timer fires
// every 6 frames.
constexpr float kFrame = 1.0f / 60;

class DirectorTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // before the platform: its purge still writes here
    Director& d = Director::instance();
    TestPlatform platform;

    Scene* scene(const std::string& name, RecorderLayer** layer = nullptr) {
        return RecorderLayer::scene(name, &log, layer);
    }
    long count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
    bool logged(const std::string& line) const { return count(line) > 0; }
    // Keeps only the observer's lines for screens entered and left, in order, so that other log
    // lines do not disturb the comparison.
    std::vector<std::string> screenEvents() const {
        std::vector<std::string> out;
        for (const std::string& l : platform.observer.lines)
            if (l.rfind("screen ", 0) == 0 || l.rfind("left ", 0) == 0) out.push_back(l);
        return out;
    }
    // Press and lift each get a frame of their own, so a tap also moves game time on by two
    // frames.
    void tap(int id, float x, float y) {
        d.queueTouch(TouchPhase::Began, id, {x, y});
        d.mainLoop(kFrame);
        d.queueTouch(TouchPhase::Ended, id, {x, y});
        d.mainLoop(kFrame);
    }
};

TEST_F(DirectorTest, RunWithSceneEntersAtOnceAndReplaceWaitsForTheNextFrame) {
    d.runWithScene(scene("A"));
    EXPECT_TRUE(logged("A.enter"));
    d.replaceScene(scene("B"));
    EXPECT_TRUE(d.isSwitchPending());
    EXPECT_FALSE(logged("B.enter"));
    d.mainLoop(kFrame);
    // In a plain switch the outgoing scene leaves before the incoming one enters; in a fade it is
    // the other way round.
    EXPECT_EQ(screenEvents(),
              (std::vector<std::string>{"screen A direct 0", "left A", "screen B now 0"}));
    EXPECT_TRUE(logged("A.gone"));
    EXPECT_EQ(d.getRunningScene()->name(), "B");
}

TEST_F(DirectorTest, FadeEntersTheIncomingAtItsStartAndTheOutgoingLeavesAtItsEnd) {
    RecorderLayer *a, *b;
    d.runWithScene(scene("A", &a));
    a->tickEvery(0.1f);
    d.mainLoop(kFrame);
    Scene* incoming = scene("B", &b);
    b->tickEvery(0.1f);
    d.replaceSceneWithFade(1.0f, incoming);
    d.mainLoop(kFrame);  // the fade's first step counts 0
    EXPECT_EQ(screenEvents().back(), "screen B fade 1");
    EXPECT_TRUE(a->isRunning() && b->isRunning());
    EXPECT_EQ(d.fadeBlackness(), 0);
    const long ticksBefore = count("A.tick");
    // Since the fade's first step counted 0, 30 frames reach exactly its middle, where the screen
    // is fully black. Another 29 make 59 of 60, the last frame in which both scenes run.
    TestPlatform::frames(30);
    EXPECT_EQ(d.fadeBlackness(), 255);
    TestPlatform::frames(29);
    EXPECT_TRUE(d.isFading());
    EXPECT_GT(count("A.tick"), ticksBefore + 4);  // the outgoing screen still runs
    // 59 frames hold nine full periods of 6 frames; the tenth would need frame 60.
    EXPECT_EQ(count("B.tick"), 9);                // counted from the fade's start
    d.mainLoop(kFrame);
    EXPECT_FALSE(d.isFading());
    EXPECT_EQ(screenEvents().back(), "left A");
    EXPECT_TRUE(logged("A.gone"));
    const long ticksAtEnd = count("A.tick");
    TestPlatform::frames(30);
    EXPECT_EQ(count("A.tick"), ticksAtEnd);
}

TEST_F(DirectorTest, NoTouchReachesEitherScreenDuringAFadeButTheBackKeyReachesBoth) {
    d.runWithScene(scene("A"));
    d.queueTouch(TouchPhase::Began, 1, {10, 10});  // down before the fade
    d.mainLoop(kFrame);
    d.replaceSceneWithFade(0.5f, scene("B"));
    d.queueTouch(TouchPhase::Began, 2, {20, 20});  // down during the fade
    d.mainLoop(kFrame);
    d.queueTouch(TouchPhase::Moved, 1, {11, 11});
    d.queueBackKey();
    d.mainLoop(kFrame);
    // The fade lasts 30 frames, so 40 end it with some to spare.
    TestPlatform::frames(40);
    ASSERT_FALSE(d.isFading());
    // Finger 1 went down on A and finger 2 during the fade. Neither lift may reach B, which never
    // saw them begin; only the fresh tap of finger 3 does.
    d.queueTouch(TouchPhase::Ended, 2, {20, 20});
    d.queueTouch(TouchPhase::Ended, 1, {11, 11});
    d.mainLoop(kFrame);
    tap(3, 30, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.began 1", "B.enter", "A.back", "B.back",
                                             "A.exit", "A.gone", "B.began 3", "B.ended 3"}));
    EXPECT_EQ(d.touchDispatcher().touchesDown(), 0u);
}

// 200,000 fingers never lifted once took over a minute: every lookup scanned them all.
TEST_F(DirectorTest, FingersNeverLiftedAreCancelledOldestFirstBeyondTheLimit) {
    d.runWithScene(scene("A"));
    const int limit = int(TouchDispatcher::kMaxFingers);
    // Two fingers over the limit push out the two oldest, 0 and 1, with one error line each.
    // Finger 2 must still be held, which its ordinary lift below shows.
    for (int id = 0; id < limit + 2; ++id) {
        d.queueTouch(TouchPhase::Began, id, {10, 10});
        d.mainLoop(kFrame);
    }
    EXPECT_EQ(d.touchDispatcher().touchesDown(), size_t(limit));
    EXPECT_TRUE(logged("A.cancelled 0"));
    EXPECT_TRUE(logged("A.cancelled 1"));
    EXPECT_FALSE(logged("A.cancelled 2"));
    EXPECT_EQ(platform.observer.with("error").size(), 2u);
    d.queueTouch(TouchPhase::Ended, 2, {10, 10});
    d.mainLoop(kFrame);
    EXPECT_TRUE(logged("A.ended 2"));

    const auto began = std::chrono::steady_clock::now();
    for (int id = 100; id < 200100; ++id) d.queueTouch(TouchPhase::Began, id, {10, 10});
    d.mainLoop(kFrame);  // the newest fingers stay, the rest never reach the layer
    // Ten moves queued in one frame reach the layer as one call, hence the single log line with
    // ten ids. It also proves that the newest fingers are the ones kept.
    for (int id = 200090; id < 200100; ++id) d.queueTouch(TouchPhase::Moved, id, {12, 12});
    d.mainLoop(kFrame);
    // Well under the minute of the fault, with room for the sanitizers on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
    EXPECT_EQ(d.touchDispatcher().touchesDown(), size_t(limit));
    EXPECT_EQ(log.back(),
              "A.moved 200090,200091,200092,200093,200094,200095,200096,200097,200098,200099");
}

// Found by the monkey: "next" and the pause button tapped in one frame left
// the director paused under the fade, which then never ended.
TEST_F(DirectorTest, ATapThatAsksForASwitchEndsTheScreensInputForThatFrame) {
    platform.images.add("a.png", 100, 100);
    RecorderLayer* a;
    d.runWithScene(scene("A", &a));
    MenuItemImage* next = MenuItemImage::create(
        "a.png", "", [this](MenuItemImage*) { d.replaceSceneWithFade(0.5f, scene("B")); });
    MenuItemImage* pause =
        MenuItemImage::create("a.png", "", [this](MenuItemImage*) { d.pause(); });
    // Node positions count from the bottom and touches from the top of a 768-high view, so y 668
    // is touched at 768 - 668 = 100.
    next->setPosition(100, 668);   // view (100, 100)
    pause->setPosition(300, 668);  // view (300, 100)
    Menu* menu = Menu::create({next, pause});
    menu->setPosition(0, 0);
    a->addChild(menu);
    d.mainLoop(kFrame);
    // Both taps are queued before a single frame runs, so the second is already waiting when the
    // first one's callback asks for the switch. It must be dropped: reaching the pause button
    // would freeze the fade.
    for (float x : {100.0f, 300.0f}) {
        d.queueTouch(TouchPhase::Began, 1, {x, 100});
        d.queueTouch(TouchPhase::Ended, 1, {x, 100});
    }
    d.mainLoop(kFrame);
    EXPECT_FALSE(d.isPaused());
    TestPlatform::frames(40);
    EXPECT_FALSE(d.isFading());
    EXPECT_EQ(d.getRunningScene()->name(), "B");
    EXPECT_EQ(d.touchDispatcher().touchesDown(), 0u);
}

// Found by the monkey: the inventory's timer fired on a scene fading out after
// its quit popup's "yes", and the paused director never finished the fade.
TEST_F(DirectorTest, NoPauseWhileASwitchIsUnderWay) {
    RecorderLayer* a;
    d.runWithScene(scene("A", &a));
    d.replaceSceneWithFade(0.5f, scene("B"));
    d.pause();  // asked, not yet begun
    EXPECT_FALSE(d.isPaused());
    // 0.2 s is 12 frames, so the timer fires within the first 20, well before the 30-frame fade is
    // over.
    a->scheduleOnce("popup", 0.2f, [this](float) { d.pause(); });
    TestPlatform::frames(20);  // the leaving screen's timer, mid-fade
    EXPECT_FALSE(d.isPaused());
    TestPlatform::frames(20);
    EXPECT_FALSE(d.isFading());
    EXPECT_EQ(d.getRunningScene()->name(), "B");
    // One line for each refused pause: the one asked before the switch began and the timer's.
    EXPECT_EQ(platform.observer.with("log").size(), 2u);
    d.pause();  // the switch has ended
    EXPECT_TRUE(d.isPaused());
}

TEST_F(DirectorTest, ASwitchAskedForWhileOneIsUnderWayIsDropped) {
    d.runWithScene(scene("A"));
    d.replaceScene(scene("B"));
    d.replaceSceneWithFade(1.0f, scene("C"));  // refused: B is pending
    d.mainLoop(kFrame);
    // A refused scene is released, not kept for later; the same is checked for E at the end.
    EXPECT_TRUE(logged("C.gone"));
    d.replaceSceneWithFade(1.0f, scene("D"));
    d.mainLoop(kFrame);
    d.replaceScene(scene("E"));  // refused: the fade runs
    TestPlatform::frames(70);
    EXPECT_EQ(screenEvents(),
              (std::vector<std::string>{"screen A direct 0", "left A", "screen B now 0",
                                        "screen D fade 1", "left B"}));
    EXPECT_EQ(
        platform.observer.with("log switch refused"),
        (std::vector<std::string>{"log switch refused: another switch waits for the next frame",
                                  "log switch refused: a fade is running"}));
    EXPECT_TRUE(logged("E.gone"));
}

TEST_F(DirectorTest, PauseFreezesTimersActionsAndFadesWhileInputStillArrives) {
    RecorderLayer* a;
    d.runWithScene(scene("A", &a));
    a->tickEvery(0.1f);
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(MoveTo::create(1.0f, {60, 0}));
    // The first frame counts 0, so seven frames give six steps of 1/60 s, just enough for one
    // tick.
    TestPlatform::frames(7);  // 0.1 s counted
    EXPECT_EQ(count("A.tick"), 1);
    // The second pause changes nothing and must not be logged again, as the last check shows.
    d.pause();
    d.pause();
    const Vec2 at = mover->getPosition();
    TestPlatform::frames(60);
    EXPECT_EQ(count("A.tick"), 1);
    EXPECT_EQ(mover->getPosition(), at);
    tap(1, 5, 5);
    d.queueBackKey();
    d.mainLoop(kFrame);
    EXPECT_TRUE(logged("A.ended 1"));
    EXPECT_TRUE(logged("A.back"));
    // The switch itself still begins while paused, so isFading is true, but its clock stands
    // still: after 120 frames, twice the fade's length, the blackness is still 0.
    d.replaceSceneWithFade(1.0f, scene("B"));
    TestPlatform::frames(120);
    EXPECT_TRUE(d.isFading());
    EXPECT_EQ(d.fadeBlackness(), 0);
    d.resume();
    // Six frames complete the next 0.1 s of A's timer. A is by now the outgoing scene, and its
    // timers and actions go on from where they stopped.
    TestPlatform::frames(6);
    EXPECT_EQ(count("A.tick"), 2);
    EXPECT_GT(mover->getPosition().x, at.x);
    EXPECT_EQ(platform.observer.with("director"),
              (std::vector<std::string>{"director pause", "director resume"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    RecorderLayer* a;
    d.runWithScene(scene("A", &a));
    a->tickEvery(kFrame);
    d.stopAnimation();
    d.stopAnimation();
    // The requests made while stopped are neither carried out nor lost: A logs nothing more, and B
    // enters on the first frame after the restart.
    d.replaceScene(scene("B"));
    d.queueBackKey();
    TestPlatform::frames(10);
    EXPECT_EQ(d.frames(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter"}));
    d.startAnimation();
    TestPlatform::frames(1);
    EXPECT_TRUE(logged("B.enter"));
    EXPECT_EQ(platform.observer.with("director"),
              (std::vector<std::string>{"director stop-animation", "director start-animation"}));
}

TEST_F(DirectorTest, EndLeavesTheRunningSceneAndStopsTheFrames) {
    d.runWithScene(scene("A"));
    // No frame is needed for this: the scene has left by the time end returns, and the mainLoop
    // below does not count as a frame.
    d.end();
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(screenEvents().back(), "left A");
    EXPECT_EQ(platform.observer.with("director"), (std::vector<std::string>{"director end"}));
    d.mainLoop(kFrame);
    EXPECT_EQ(d.frames(), 0);
    EXPECT_EQ(d.getRunningScene(), nullptr);
}

TEST_F(DirectorTest, AFadeDrawsTheOutgoingSceneThenTheIncomingUnderTheBlack) {
    platform.images.add("a.png", 10, 10);
    platform.images.add("b.png", 10, 10);
    platform.useRenderer();
    Scene* a = scene("A");
    a->addChild(Sprite::create("a.png"));
    d.runWithScene(a);
    d.mainLoop(kFrame);
    EXPECT_EQ(platform.renderer.frame, (std::vector<std::string>{"a.png 255"}));
    Scene* b = scene("B");
    b->addChild(Sprite::create("b.png"));
    d.replaceSceneWithFade(1.0f, b);
    // A quarter through, then three quarters: half black over one scene, then the other.
    const auto halfBlack = testing::AnyOf("solid 127", "solid 128");
    // 16 frames are 15 counted steps, or 0.25 s. The next 30 lead to 0.75 s, and the last 15 to
    // the full second, when the black is gone.
    TestPlatform::frames(16);
    EXPECT_THAT(platform.renderer.frame, testing::ElementsAre("a.png 255", halfBlack));
    TestPlatform::frames(30);
    EXPECT_THAT(platform.renderer.frame, testing::ElementsAre("b.png 255", halfBlack));
    TestPlatform::frames(15);
    EXPECT_EQ(platform.renderer.frame, (std::vector<std::string>{"b.png 255"}));
}

TEST_F(DirectorTest, ARecreatedSurfaceReloadsEveryPictureAndTellsTheListeners) {
    platform.images.add("a.png", 4, 4);
    platform.useRenderer();
    Texture* t = d.textureCache().addImage("a.png");
    int told = 0;
    d.addForegroundListener([&told] { ++told; });
    d.surfaceRecreated();
    EXPECT_EQ(platform.renderer.drops, 1);
    // One load came from addImage and one from the reload. The texture object stays the same, so t
    // remains usable and its generation shows that the picture was renewed.
    EXPECT_EQ(platform.images.loads["assets/a.png"], 2);
    EXPECT_EQ(t->generation(), 1u);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(platform.observer.lines.empty());
}

TEST_F(DirectorTest, AQuietFrameAllocatesNothing) {
    platform.images.add("a.png", 10, 10);
    platform.useRenderer();
    RecorderLayer* a;
    d.runWithScene(scene("A", &a));
    a->tickEvery(100.0f);  // never fires here
    a->addChild(Sprite::create("a.png"));
    a->addChild(Menu::create({MenuItemImage::create("a.png", "", nullptr)}));
    a->runAction(MoveTo::create(10.0f, {100, 100}));
    tap(1, 500, 500);  // lets the input path reach its working sizes
    // Recording stores a string for each thing drawn, which would itself allocate; the quad
    // counter keeps working without it.
    platform.renderer.record = false;
    // Lets frames run before counting starts, so that only a settled frame is measured.
    TestPlatform::frames(3);
    const long quads = platform.renderer.quads;
    StartCountingAllocations();
    TestPlatform::frames(10);
    EXPECT_EQ(StopCountingAllocations(), 0);
    // Ten frames of two quads each; without this check, frames that drew nothing would pass as
    // free of allocations.
    EXPECT_EQ(platform.renderer.quads - quads, 20);  // the sprite and the button, drawn
}

TEST_F(DirectorTest, PurgeLeavesEverySceneQuietlyAndResetsTheDirector) {
    d.runWithScene(scene("A"));
    d.replaceSceneWithFade(1.0f, scene("B"));
    d.mainLoop(kFrame);
    // Both this switch and the pause are refused while the fade runs, and each refusal is logged,
    // so the observer is cleared before the purge has to prove itself silent.
    d.replaceScene(scene("C"));
    d.pause();
    platform.observer.lines.clear();
    d.purge();
    EXPECT_TRUE(logged("A.gone") && logged("B.gone") && logged("C.gone"));
    EXPECT_TRUE(platform.observer.lines.empty());
    EXPECT_FALSE(d.isPaused() || d.isFading() || d.hasView() || d.isSwitchPending());
    EXPECT_EQ(d.frames(), 0);
    EXPECT_EQ(d.getWinSize(), Size());
    EXPECT_EQ(d.textureCache().loadsPerformed(), 0u);
    // The node numbering starts again too, so ids do not depend on which tests ran before.
    EXPECT_EQ(Node::create()->debugId(), 1);
}

}  // namespace
}  // namespace eng::test
