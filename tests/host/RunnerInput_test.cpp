// The runner's input commands, seen by a probe screen that logs every touch
// and the back key it receives.
#include <engine/Engine.h>
#include <gtest/gtest.h>

#include "Runner.h"
#include "support/TraceView.h"

namespace {

const char* phaseName(eng::TouchPhase p) {
    switch (p) {
        case eng::TouchPhase::Began:
            return "began";
        case eng::TouchPhase::Moved:
            return "moved";
        case eng::TouchPhase::Ended:
            return "ended";
        case eng::TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Turns every input callback into a log line, which comes back from runScript as a "log" event
// with its frame number, so the tests can compare input as plain text.
class ProbeLayer : public eng::Layer {
public:
    bool init() override {
        if (!eng::Layer::init()) return false;
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        return true;
    }
    void onTouchesBegan(const eng::TouchSet& s) override { report(eng::TouchPhase::Began, s); }
    void onTouchesMoved(const eng::TouchSet& s) override { report(eng::TouchPhase::Moved, s); }
    void onTouchesEnded(const eng::TouchSet& s) override { report(eng::TouchPhase::Ended, s); }
    void onTouchesCancelled(const eng::TouchSet& s) override {
        report(eng::TouchPhase::Cancelled, s);
    }
    void onBackKey() override { eng::log("back"); }

private:
    // One line per touch: phase, id, then the position in the view. %g drops trailing zeros, so
    // 20.0 prints as 20 and 10.5 stays 10.5.
    static void report(eng::TouchPhase phase, const eng::TouchSet& touches) {
        for (const eng::Touch* t : touches) {
            const eng::Vec2 v = t->getLocationInView();
            eng::log("%s %d %g %g", phaseName(phase), t->getId(), v.x, v.y);
        }
    }
};

eng::Scene* probeScene() {
    eng::Scene* scene = eng::Scene::create("Probe");
    scene->addChild(eng::createAndInit<ProbeLayer>());
    return scene;
}

// Three copies of one picture: the first scaled to zero, the second hidden
// with its parent, the third at drawing (300, 200).
eng::Scene* picturesScene() {
    eng::Scene* scene = probeScene();
    eng::Sprite* collapsed = eng::Sprite::create("play.png");
    collapsed->setScale(0);
    scene->addChild(collapsed);
    eng::Node* hidden = eng::Node::create();
    hidden->setVisible(false);
    // The sprite's own visible flag is left alone, so tap-node has to look at the parent to pass
    // it over.
    hidden->addChild(eng::Sprite::create("play.png"));
    scene->addChild(hidden);
    eng::Sprite* shown = eng::Sprite::create("play.png");
    shown->setPosition(300, 200);
    scene->addChild(shown);
    return scene;
}

// A log line and the frame f in which it was written; the comparison covers both, so an event one
// frame late fails a test.
struct Logged {
    long f;
    std::string text;
    bool operator==(const Logged&) const = default;
};

// Lets GoogleTest print the entries of a failed comparison as text.
std::ostream& operator<<(std::ostream& o, const Logged& l) {
    return o << l.f << " " << l.text;
}

// Runs the script with start as the first scene and keeps only the log events. Errors are dropped,
// so a tap-node that finds nothing shows as an empty list.
std::vector<Logged> playOn(eng::Scene* (*start)(), const std::string& script) {
    RunOptions o;
    o.store = TempStorePath();
    o.startScene = start;
    std::vector<Logged> out;
    for (const TraceEvent& e : TraceView(runScript(o, script)).all("log")) {
        out.push_back({e.f, e.str("text")});
    }
    return out;
}

// Down and move are sent before any frame and both arrive in frame 1, in script order. Finger 4
// never went down, so its cancel reaches no one and leaves no entry.
TEST(RunnerInput, TouchesArriveAtTheNextFrame) {
    EXPECT_EQ(
        playOn(probeScene,
               "down 3 10.5 20\nmove 3 11 21\nframe\nup 3 12 22\ncancel 4 1 2\n"
               "back\nframe\n"),
        (std::vector<Logged>{
            {1, "began 3 10.5 20"}, {1, "moved 3 11 21"}, {2, "ended 3 12 22"}, {2, "back"}}));
}

// A tap begins in one frame and ends in the next. The drag splits (30, 60) into 3 steps of (10,
// 20), with a frame each for began and ended besides, so it fills frames 3 to 7.
TEST(RunnerInput, TapAndDragTakeAFramePerStep) {
    EXPECT_EQ(playOn(probeScene, "tap 5 6\ndrag 0 0 30 60 3\n"),
              (std::vector<Logged>{{1, "began 0 5 6"},
                                   {2, "ended 0 5 6"},
                                   {3, "began 0 0 0"},
                                   {4, "moved 0 10 20"},
                                   {5, "moved 0 20 40"},
                                   {6, "moved 0 30 60"},
                                   {7, "ended 0 30 60"}}));
}

// The fingers sit half the spread to each side of x 500: 100 apart gives 450 and 550. Two steps
// widen the spread by (300 - 100) / 2 = 100 each, to 200 and then 300, so finger 0 goes to 400 and
// 350. Both fingers report within the same frame.
TEST(RunnerInput, PinchMovesBothFingersTogether) {
    EXPECT_EQ(playOn(probeScene, "pinch 500 400 100 300 2\n"),
              (std::vector<Logged>{{1, "began 0 450 400"},
                                   {1, "began 1 550 400"},
                                   {2, "moved 0 400 400"},
                                   {2, "moved 1 600 400"},
                                   {3, "moved 0 350 400"},
                                   {3, "moved 1 650 400"},
                                   {4, "ended 0 350 400"},
                                   {4, "ended 1 650 400"}}));
}

TEST(RunnerInput, TapNodeTapsTheFirstTouchableCopyInViewCoordinates) {
    // play.png's centre is at drawing (300, 200): view (300, 768 - 200).
    const std::vector<Logged> logged = playOn(picturesScene, "tap-node play.png\n");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], (Logged{1, "began 0 300 568"}));
    const std::vector<Logged> second = playOn(picturesScene, "tap-node play.png 1\n");
    // Index 1 finds nothing although the scene holds three copies: the collapsed and the hidden
    // one are not counted, so the shown one is index 0.
    EXPECT_TRUE(second.empty());
}

}  // namespace
