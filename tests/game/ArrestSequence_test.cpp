// The arrest choice and the jail sequence, on level 1's closing scene
// (chained timing, right button on the left) and on a test-only closing
// scene built from a row with the all-at-once timing and the right button on
// the right.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "levels/level1/ClosingScene.h"
#include "levels/level1/LevelScene1.h"
#include "levels/level1/Puzzle1.h"
#include "shell/GameState.h"
#include "shell/LevelScene.h"
#include "support/TraceView.h"

namespace {

const ArrestContent ALL_AT_ONCE_ROW = {
    .lineupPicture = "L4_Arrest_frame.png",
    .correctArrestSide = ArrestSide::Right,
    .restartDelay = 1.0f,
    .restartScene = LevelScene1::scene,
    .jailSuspectPicture = "L4_jail_Group-1.png",
    .jailSuspectStart = {-1512.972778, 300},
    .jailZ = 100,
    .jailTiming = JailTiming::AllAtOnce,
    .stampSoundOnStamp = true,
    .nextMarker = {"L5", 1005},
    .nextScreen = LevelScene::scene,
};

// Opens its arrest popup 0.5 s after it enters the stage; nothing else.
class AllAtOnceScene : public ClosingScene {
public:
    AllAtOnceScene() : ClosingScene("AllAtOnceScene", ALL_AT_ONCE_ROW) {}
    static eng::Scene* scene() { return makeScene<AllAtOnceScene>("AllAtOnceScene"); }
    bool init() override {
        if (!eng::Layer::init()) return false;
        setBackKeyEnabled(true);
        setTouchEnabled(true);
        readWindow();
        puzzleBg = addPicture("level 3_puzzle__bg.png", windowCentre());
        scheduleStep("ArrestSuspect", 0.5f, &ClosingScene::ArrestSuspect);
        return true;
    }
};

struct Point {
    double x, y;
};

std::string view(Point p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f %.4f", p.x, 768 - p.y);
    return buf;
}

constexpr Point LEFT = {328.309052, 297.099426};
constexpr Point RIGHT = {666.832153, 297.099426};
constexpr Point PIECE_STARTS[] = {{159.53389, 140.321716},
                                  {865.438904, 143.321091},
                                  {897.378113, 567.399597},
                                  {510.054474, 113.408485},
                                  {158.561111, 552.483826}};
constexpr Point PIECE_TARGETS[] = {{513.945557, 450.796692},
                                   {662.778992, 437.826477},
                                   {588.848633, 300.098785},
                                   {372.245728, 425.82901},
                                   {448.121582, 299.044952}};

// A closing scene to start on and the script that brings up its popup.
struct Closing {
    const char* name;
    std::function<eng::Scene*()> scene;
    std::string toPopup;
    Point rightButton, wrongButton;
    const char* suspect;
    Point suspectStart;
    const char* marker;
    int markerValue;
    double restartDelay;
};

std::string solvePuzzle1() {
    std::string s;
    for (int i = 0; i < 5; ++i)
        s += "drag " + view(PIECE_STARTS[i]) + " " + view(PIECE_TARGETS[i]) + " 1\n";
    return s + "wait 2.5\n";
}

Closing puzzle1() {
    return {"Puzzle1",
            Puzzle1::scene,
            solvePuzzle1(),
            LEFT,
            RIGHT,
            "level01_jail_suspect.png",
            {-1512.972778, 317.041168},
            "L2",
            1002,
            1.1};
}

Closing allAtOnce() {
    return {"AllAtOnceScene",      AllAtOnceScene::scene, "wait 0.6\n", RIGHT, LEFT,
            "L4_jail_Group-1.png", {-1512.972778, 300},   "L5",         1005,  1.0};
}

RunResult run(const Closing& c, const std::string& script) {
    RunOptions options;
    options.store = TempStorePath();
    options.startScene = c.scene;
    return runScript(options, c.toPopup + script);
}

std::string tap(Point p) {
    return "tap " + view(p) + "\n";
}

std::vector<TraceView::DumpNode> nodes(const TraceEvent& dump, const std::string& picture) {
    return TraceView(std::vector<std::string>{dump.raw}).nodesWithPicture(picture);
}

std::vector<TraceView::DumpNode> withPicture(const std::vector<TraceView::DumpNode>& tree,
                                             const std::string& picture) {
    std::vector<TraceView::DumpNode> out;
    for (const auto& n : tree)
        if (n.picture == picture) out.push_back(n);
    return out;
}

// The time of the frame in which a tap's button fired: its up frame.
double lastTapTime(const TraceView& tv) {
    return tv.last("effect", "file", "Button Tap.wav")->t;
}

}  // namespace

TEST(Arrest, RightButtonFollowsCorrectArrestSide) {
    for (const Closing& c : {puzzle1(), allAtOnce()}) {
        SCOPED_TRACE(c.name);
        const TraceView right(run(c, tap(c.rightButton) + "dump\n"));
        EXPECT_FALSE(right.first("effect", "file", "Wrong_tap.wav"));
        const TraceEvent dump = *right.last("tree");
        // The popup is hidden at once and the jail pictures are there.
        ASSERT_EQ(nodes(dump, "popup_bg.png").size(), 1u);
        EXPECT_EQ(nodes(dump, "popup_bg.png")[0].sx, 0);
        for (const auto& b : nodes(dump, "level 01_suspect areest_Arrest.png")) EXPECT_EQ(b.sx, 0);
        EXPECT_EQ(nodes(dump, c.suspect).size(), 1u);
        EXPECT_EQ(nodes(dump, "level01_jail_bg.png").size(), 1u);

        // The hidden buttons take no more taps.
        const TraceView after(run(c, tap(c.rightButton) + tap(c.wrongButton) + "wait 1.5\n"));
        EXPECT_FALSE(after.first("effect", "file", "Wrong_tap.wav"));
        EXPECT_EQ(after.screens().size(), 1u);

        const TraceView wrong(run(c, tap(c.wrongButton) + "dump\n"));
        EXPECT_EQ(wrong.all("effect", "file", "Wrong_tap.wav").size(), 1u);
        EXPECT_TRUE(nodes(*wrong.last("tree"), c.suspect).empty());
        EXPECT_EQ(nodes(*wrong.last("tree"), "wrong match found.png").size(), 1u);
    }
}

TEST(Arrest, ArrestButtonsKeepTheirPixelSizeAndPlaces) {
    const TraceView tv(run(puzzle1(), "dump\n"));
    const auto buttons = nodes(*tv.last("tree"), "level 01_suspect areest_Arrest.png");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NEAR(buttons[0].x, LEFT.x, 0.01);
    EXPECT_NEAR(buttons[1].x, RIGHT.x, 0.01);
    for (const auto& b : buttons) {
        EXPECT_NEAR(b.y, LEFT.y, 0.01);
        EXPECT_EQ(b.sx, 1);
        EXPECT_EQ(b.z, 0);  // inside the menu at z 203
    }
}

// A second wrong tap: a second sound and stamp, the restart still
// restartDelay after the first, through one 2.0 s fade.
TEST(Arrest, SecondWrongTapDoesNotPostponeTheRestart) {
    for (const Closing& c : {puzzle1(), allAtOnce()}) {
        SCOPED_TRACE(c.name);
        const TraceView tv(
            run(c, tap(c.wrongButton) + "wait 0.5\n" + tap(c.wrongButton) + "dump\nwait 4\n"));
        const auto sounds = tv.all("effect", "file", "Wrong_tap.wav");
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(nodes(*tv.first("tree"), "wrong match found.png").size(), 2u);
        const auto entered = tv.all("screen");
        ASSERT_EQ(entered.size(), 2u);
        EXPECT_EQ(entered[1].str("name"), "LevelScene1");
        EXPECT_EQ(entered[1].str("via"), "fade");
        EXPECT_DOUBLE_EQ(entered[1].num("d"), 2.0);
        EXPECT_NEAR(entered[1].t - sounds[0].t, c.restartDelay, 2.5 / 60);
        EXPECT_TRUE(tv.all("store").empty());
    }
}

// The right pick after a wrong one: the restart already under way wins.
TEST(Arrest, RightTapAfterWrongTapStillRestartsAndStoresNothing) {
    for (const Closing& c : {puzzle1(), allAtOnce()}) {
        SCOPED_TRACE(c.name);
        const TraceView tv(
            run(c, tap(c.wrongButton) + "wait 0.3\n" + tap(c.rightButton) + "dump\nwait 8\n"));
        EXPECT_EQ(nodes(*tv.first("tree"), c.suspect).size(), 1u);  // the jail began
        const auto entered = tv.all("screen");
        ASSERT_EQ(entered.size(), 2u);
        EXPECT_EQ(entered[1].str("name"), "LevelScene1");
        EXPECT_TRUE(tv.all("store").empty());
    }
}

// The jail sequence, event by event from the right pick, in both timings.
// Motions are seen in dumps every 0.05 s: the first dump that shows a change
// comes within a few frames after the event's time.
TEST(Arrest, JailTimingTables) {
    struct Timing {
        Closing closing;
        double slide, bars, vault, stempSound, stampPop, goNext;
        size_t stampSounds;  // "Stamp.wav" plays: StempSound, and the pop when asked
    };
    const Timing timings[] = {
        {puzzle1(), 0.8, 2.8, 3.8, 4.0, 4.8, 5.9, 1},
        {allAtOnce(), 0.8, 2.0, 3.0, 3.2, 3.0, 4.1, 2},
    };
    std::string dumps;
    for (int i = 0; i < 140; ++i) dumps += "wait 0.05\ndump\n";
    constexpr double SOUND_TOL = 4.0 / 60;  // one frame per timer chained on a timer
    constexpr double SEEN_TOL = 0.05 + SOUND_TOL;

    for (const Timing& tm : timings) {
        const Closing& c = tm.closing;
        SCOPED_TRACE(c.name);
        const TraceView tv(run(c, tap(c.rightButton) + dumps));
        const double t0 = lastTapTime(tv);

        double slide = -1, bars = -1, pop = -1;
        for (const TraceEvent& d : tv.all("tree")) {
            const auto tree = TraceView(std::vector<std::string>{d.raw}).lastTree();
            const auto suspect = withPicture(tree, c.suspect);
            const auto barsNode = withPicture(tree, "level01_jail_jail.png");
            const auto stamp = withPicture(tree, "level01_jail_Arrested.png");
            if (suspect.empty() || barsNode.empty() || stamp.empty()) continue;  // faded out
            if (slide < 0 && std::abs(suspect[0].x - c.suspectStart.x) > 0.01) slide = d.t - t0;
            if (bars < 0 && std::abs(barsNode[0].y - 5383.918945) > 0.01) bars = d.t - t0;
            if (pop < 0 && stamp[0].sx > 0) pop = d.t - t0;
            if (d.t - t0 > tm.stampPop + 0.5 && d.t - t0 < tm.goNext) {
                EXPECT_NEAR(suspect[0].x, 512.972778, 0.01);
                EXPECT_NEAR(suspect[0].y, 317.041168, 0.01);
                EXPECT_NEAR(barsNode[0].y, 383.918945, 0.01);
                EXPECT_NEAR(stamp[0].sx, 1, 1e-4);
            }
        }
        auto seen = [&](double at, double expected, const char* what) {
            EXPECT_GT(at, expected) << what;
            EXPECT_LE(at, expected + SEEN_TOL) << what;
        };
        seen(slide, tm.slide, "suspect slides in");
        seen(bars, tm.bars, "bars drop");
        seen(pop, tm.stampPop, "stamp pops");

        const auto vault = tv.all("effect", "file", "Close Vault.mp3");
        ASSERT_EQ(vault.size(), 1u);
        EXPECT_NEAR(vault[0].t - t0, tm.vault, SOUND_TOL);
        const auto stamps = tv.all("effect", "file", "Stamp.wav");
        ASSERT_EQ(stamps.size(), tm.stampSounds);
        EXPECT_NEAR(stamps.back().t - t0, tm.stempSound, SOUND_TOL);
        EXPECT_NEAR(stamps.back().t - vault[0].t, 0.2, 1.5 / 60);
        if (tm.stampSounds == 2) {
            EXPECT_NEAR(stamps[0].t - t0, tm.stampPop, SOUND_TOL);
        }

        const auto stored = tv.all("store");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].str("key"), c.marker);
        EXPECT_EQ(int(stored[0].num("value")), c.markerValue);
        EXPECT_NEAR(stored[0].t - t0, tm.goNext, SOUND_TOL);
        const auto entered = tv.all("screen");
        ASSERT_EQ(entered.size(), 2u);
        EXPECT_EQ(entered[1].str("name"), "LevelScene");
        EXPECT_EQ(entered[1].str("via"), "fade");
        EXPECT_DOUBLE_EQ(entered[1].num("d"), 1.0);
        EXPECT_NEAR(entered[1].t, stored[0].t, 1.5 / 60);
    }
}

// Sound off: not a sound, the same road and times.
TEST(Arrest, SilentWithSoundOffOnTheSameTimes) {
    Closing c = puzzle1();
    c.scene = [] {
        MUSIC = 0;
        return Puzzle1::scene();
    };
    const TraceView wrong(run(c, tap(c.wrongButton) + "wait 1.5\n"));
    EXPECT_TRUE(wrong.all("effect").empty());
    ASSERT_EQ(wrong.screens().size(), 2u);
    const TraceView right(run(c, tap(c.rightButton) + "dump\nwait 6.5\n"));
    EXPECT_TRUE(right.all("effect").empty());
    const auto stored = right.all("store");
    ASSERT_EQ(stored.size(), 1u);
    const double picked = right.first("tree")->t;  // stamped with the tap's up frame
    EXPECT_NEAR(stored[0].t - picked, 5.9, 4.0 / 60);
}

TEST(Arrest, BackKeyDuringTheJailLeavesAtOnceStoringNothing) {
    const TraceView tv(run(puzzle1(), tap(LEFT) + "wait 3\nback\nframe\nwait 4\n"));
    const auto entered = tv.all("screen");
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].str("name"), "LevelScene");
    EXPECT_EQ(entered[1].str("via"), "now");
    EXPECT_TRUE(tv.all("store").empty());
}
