// The arrest choice and the jail sequence, on level 1's closing scene
// (chained timing, right button on the left) and on a test-only closing
// scene built from a row with the all-at-once timing and the right button on
// the right; the jail's sounds on all six closing scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GamePlayer.h"
#include "game/rows/ExpectedPuzzles.h"
#include "levels/level1/Level1.h"
#include "levels/level2/Level2.h"
#include "levels/level3/Level3.h"
#include "levels/level4/Level4.h"
#include "levels/level5/Level5.h"
#include "levels/level6/Level6.h"
#include "scenes/ClosingScene.h"
#include "shell/GameState.h"
#include "shell/LevelScene.h"
#include "support/ScreenRun.h"

namespace {

const ArrestContent ALL_AT_ONCE_ROW = {
    .lineupPicture = "L4_Arrest_frame.png",
    .correctArrestSide = ArrestSide::Right,
    .restartDelay = 1.0f,
    .jailSuspectPicture = "L4_jail_Group-1.png",
    .jailSuspectStart = {-1512.972778, 300},
    .jailZ = 100,
    .jailTiming = JailTiming::AllAtOnce,
    .stampSoundOnStamp = true,
};

// Closes level 1: opens its arrest popup 0.5 s after it enters the stage;
// nothing else.
class AllAtOnceScene : public ClosingScene {
public:
    AllAtOnceScene() : ClosingScene("AllAtOnceScene", ALL_AT_ONCE_ROW, 1) {}
    static eng::Scene* scene() { return makeScene<AllAtOnceScene>("AllAtOnceScene"); }
    bool init() override {
        if (!setUpScreen()) return false;
        puzzleBg = addPicture("level 3_puzzle__bg.png", windowCentre());
        scheduleArrest(0.5f);
        return true;
    }
};

// A closing scene to start on and the script that brings up its popup.
struct Closing {
    const char* name;
    std::function<eng::Scene*()> scene;
    std::string toPopup;
    Point rightButton, wrongButton;
    const char* lineup;
    const char* suspect;
    Point suspectStart;
    const char* marker;
    int markerValue;
    double restartDelay;
    int jailZ;
};

std::string solvePuzzle1() {
    return dragEach(PUZZLE1.starts, PUZZLE1.targets) + "wait 2.5\n";
}

Closing puzzle1() {
    return {"Puzzle1",
            Puzzle1::scene,
            solvePuzzle1(),
            LEFT_ARREST,
            RIGHT_ARREST,
            "level 01_suspect areest5.png",
            "level01_jail_suspect.png",
            {-1512.972778, 317.041168},
            "L2",
            1002,
            1.1,
            0};
}

Closing allAtOnce() {
    return {"AllAtOnceScene",
            AllAtOnceScene::scene,
            "wait 0.6\n",
            RIGHT_ARREST,
            LEFT_ARREST,
            "L4_Arrest_frame.png",
            "L4_jail_Group-1.png",
            {-1512.972778, 300},
            "L2",
            1002,
            1.0,
            100};
}

RunResult run(const Closing& c, const std::string& script, int width = 1024, int height = 768) {
    RunOptions options;
    options.width = width;
    options.height = height;
    options.store = TempStorePath();
    options.startScene = c.scene;
    return runScript(options, c.toPopup + script);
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
        ASSERT_EQ(NodesIn(dump, "popup_bg.png").size(), 1u);
        EXPECT_EQ(NodesIn(dump, "popup_bg.png")[0].sx, 0);
        for (const auto& b : NodesIn(dump, "level 01_suspect areest_Arrest.png"))
            EXPECT_EQ(b.sx, 0);
        for (const char* jail : {c.suspect, "level01_jail_bg.png", "level01_jail_jail.png",
                                 "level01_jail_Arrested.png"}) {
            const auto n = NodesIn(dump, jail);
            ASSERT_EQ(n.size(), 1u) << jail;
            EXPECT_EQ(n[0].z, c.jailZ) << jail;
        }

        // The hidden buttons take no more taps.
        const TraceView after(run(c, tap(c.rightButton) + tap(c.wrongButton) + "wait 1.5\n"));
        EXPECT_FALSE(after.first("effect", "file", "Wrong_tap.wav"));
        EXPECT_EQ(after.screens().size(), 1u);

        const TraceView wrong(run(c, tap(c.wrongButton) + "dump\n"));
        EXPECT_EQ(wrong.all("effect", "file", "Wrong_tap.wav").size(), 1u);
        EXPECT_TRUE(NodesIn(*wrong.last("tree"), c.suspect).empty());
        EXPECT_EQ(NodesIn(*wrong.last("tree"), "wrong match found.png").size(), 1u);
    }
}

TEST(Arrest, ArrestButtonsKeepTheirPixelSizeAndPlaces) {
    const TraceView tv(run(puzzle1(), "dump\n"));
    const auto buttons = NodesIn(*tv.last("tree"), "level 01_suspect areest_Arrest.png");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NEAR(buttons[0].x, LEFT_ARREST.x, 0.01);
    EXPECT_NEAR(buttons[1].x, RIGHT_ARREST.x, 0.01);
    for (const auto& b : buttons) {
        EXPECT_NEAR(b.y, LEFT_ARREST.y, 0.01);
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
        EXPECT_EQ(NodesIn(*tv.first("tree"), "wrong match found.png").size(), 2u);
        const auto entered = tv.all("screen");
        ASSERT_EQ(entered.size(), 2u);
        EXPECT_EQ(entered[1].str("name"), "LevelScene1");
        EXPECT_EQ(entered[1].str("via"), "fade");
        EXPECT_DOUBLE_EQ(entered[1].num("d"), 2.0);
        // The switch is carried out at the start of the next frame.
        EXPECT_NEAR(entered[1].t - sounds[0].t, c.restartDelay + FRAME, ON_FRAME);
        EXPECT_TRUE(tv.all("store").empty());
    }
}

// The right pick after a wrong one: the restart already under way wins.
TEST(Arrest, RightTapAfterWrongTapStillRestartsAndStoresNothing) {
    for (const Closing& c : {puzzle1(), allAtOnce()}) {
        SCOPED_TRACE(c.name);
        const TraceView tv(
            run(c, tap(c.wrongButton) + "wait 0.3\n" + tap(c.rightButton) + "dump\nwait 8\n"));
        EXPECT_EQ(NodesIn(*tv.first("tree"), c.suspect).size(), 1u);  // the jail began
        const auto entered = tv.all("screen");
        ASSERT_EQ(entered.size(), 2u);
        EXPECT_EQ(entered[1].str("name"), "LevelScene1");
        EXPECT_TRUE(tv.all("store").empty());
    }
}

// On a 1280 x 800 window: pictures at their design places, scaled by the
// window; the Arrest buttons at their pixel size; both stamps pop 0 -> 3 over
// 0.3 s -> 1 over 0.1 s and end at their pixel size.
TEST(Arrest, PopupAndJailOnAnotherWindowSize) {
    const Closing c = allAtOnce();
    const Window w = {1280, 800};
    const double kx = w.kx(), ky = w.ky();
    auto expectPlaced = [&](const TraceView::DumpNode& n, Point p, double sx, double sy, int z,
                            const std::string& what) {
        EXPECT_NEAR(n.x, p.x * kx, 0.01) << what;
        EXPECT_NEAR(n.y, p.y * ky, 0.01) << what;
        EXPECT_NEAR(n.sx, sx, 1e-4) << what;
        EXPECT_NEAR(n.sy, sy, 1e-4) << what;
        EXPECT_EQ(n.z, z) << what;
    };
    const Point centre = {512, 384};

    std::string frames;
    for (int i = 0; i < 24; ++i) frames += "frame\ndump\n";
    const TraceView wrong(run(c, "dump\n" + tap(c.wrongButton, w) + "dump\n" + frames, 1280, 800));
    const auto dumps = wrong.all("tree");
    ASSERT_EQ(dumps.size(), 26u);
    const auto popup = TraceView({dumps[0].raw}).lastTree();
    expectPlaced(withPicture(popup, "popup_bg.png").at(0), centre, kx, ky, 50, "backdrop");
    expectPlaced(withPicture(popup, c.lineup).at(0), centre, kx, ky, 51, "line-up");
    const auto buttons = withPicture(popup, "level 01_suspect areest_Arrest.png");
    ASSERT_EQ(buttons.size(), 2u);
    expectPlaced(buttons[0], LEFT_ARREST, 1, 1, 0, "left button");
    expectPlaced(buttons[1], RIGHT_ARREST, 1, 1, 0, "right button");
    int menus = 0;
    for (const auto& n : popup) {
        if (n.id != buttons[0].parent) continue;
        ++menus;
        EXPECT_EQ(n.type, "Menu");
        EXPECT_EQ(n.z, 203);
        EXPECT_EQ(n.x, 0);
        EXPECT_EQ(n.y, 0);
    }
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(buttons[1].parent, buttons[0].parent);

    const Point stampAt = {665.697266, 462.794159};
    const struct {
        size_t dump;  // 1: the tap's frame, then one a frame
        double scale;
    } pops[] = {{1, 0}, {10, 1.5}, {19, 3}, {22, 2}, {25, 1}};
    for (const auto& p : pops) {
        const auto stamp = NodesIn(dumps[p.dump], "wrong match found.png");
        ASSERT_EQ(stamp.size(), 1u);
        expectPlaced(stamp[0], stampAt, p.scale, p.scale, 500, "dump " + std::to_string(p.dump));
    }

    const TraceView right(run(c, tap(c.rightButton, w) + "wait 3.8\ndump\n", 1280, 800));
    const auto jail = right.lastTree();
    const int z = c.jailZ;
    expectPlaced(withPicture(jail, "level01_jail_bg.png").at(0), centre, kx, ky, z, "jail");
    expectPlaced(withPicture(jail, c.suspect).at(0), {512.972778, 317.041168}, kx, ky, z,
                 "suspect");
    expectPlaced(withPicture(jail, "level01_jail_jail.png").at(0), {510.054474, 383.918945}, kx, ky,
                 z, "bars");
    expectPlaced(withPicture(jail, "level01_jail_Arrested.png").at(0), {225.357819, 531.698547}, 1,
                 1, z, "stamp");
    EXPECT_EQ(withPicture(jail, "popup_bg.png").at(0).sx, 0);
}

// Per-frame dumps from a frame before each time (seconds after the tap) to a
// few frames after it.
std::string dumpsAround(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::string s;
    double now = 0;
    for (double at : times) {
        char wait[32];
        std::snprintf(wait, sizeof wait, "wait %.4f\n", at - 2 * FRAME - now);
        s += wait;
        for (int i = 0; i < 5; ++i) s += "frame\ndump\n";
        now = at + 3 * FRAME;
    }
    return s;
}

// The jail sequence, event by event from the right pick, in both timings.
// A motion starts in its step's frame and its first step counts 0 s, so it
// shows from the next frame on.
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

    for (const Timing& tm : timings) {
        const Closing& c = tm.closing;
        SCOPED_TRACE(c.name);
        const double settled = tm.stampPop + 0.6;  // every motion is over
        const TraceView tv(run(c, tap(c.rightButton) +
                                      dumpsAround({tm.slide, tm.bars, tm.stampPop, settled}) +
                                      "wait 2\n"));
        const double t0 = lastTapTime(tv);

        double slide = -1, bars = -1, pop = -1;
        bool sawSettled = false;
        for (const TraceEvent& d : tv.all("tree")) {
            const auto tree = TraceView(std::vector<std::string>{d.raw}).lastTree();
            const auto suspect = withPicture(tree, c.suspect);
            const auto barsNode = withPicture(tree, "level01_jail_jail.png");
            const auto stamp = withPicture(tree, "level01_jail_Arrested.png");
            ASSERT_EQ(suspect.size(), 1u);
            ASSERT_EQ(barsNode.size(), 1u);
            ASSERT_EQ(stamp.size(), 1u);
            if (slide < 0 && std::abs(suspect[0].x - c.suspectStart.x) > 0.01) slide = d.t - t0;
            if (bars < 0 && std::abs(barsNode[0].y - 5383.918945) > 0.01) bars = d.t - t0;
            if (pop < 0 && stamp[0].sx > 0) pop = d.t - t0;
            if (d.t - t0 > settled - ON_FRAME) {
                sawSettled = true;
                EXPECT_NEAR(suspect[0].x, 512.972778, 0.01);
                EXPECT_NEAR(suspect[0].y, 317.041168, 0.01);
                EXPECT_NEAR(barsNode[0].y, 383.918945, 0.01);
                EXPECT_NEAR(stamp[0].sx, 1, 1e-4);
            }
        }
        EXPECT_TRUE(sawSettled);
        EXPECT_NEAR(slide, tm.slide + FRAME, ON_FRAME) << "suspect slides in";
        EXPECT_NEAR(bars, tm.bars + FRAME, ON_FRAME) << "bars drop";
        EXPECT_NEAR(pop, tm.stampPop + FRAME, ON_FRAME) << "stamp pops";

        const auto vault = tv.all("effect", "file", "Close Vault.mp3");
        ASSERT_EQ(vault.size(), 1u);
        EXPECT_NEAR(vault[0].t - t0, tm.vault, ON_FRAME);
        const auto stamps = tv.all("effect", "file", "Stamp.wav");
        ASSERT_EQ(stamps.size(), tm.stampSounds);
        EXPECT_NEAR(stamps.back().t - t0, tm.stempSound, ON_FRAME);
        if (tm.stampSounds == 2) {
            EXPECT_NEAR(stamps[0].t - t0, tm.stampPop, ON_FRAME);
        }

        // Stored once, not flushed (a flush would be a second store line).
        const auto stored = tv.all("store");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].str("key"), c.marker);
        EXPECT_EQ(int(stored[0].num("value")), c.markerValue);
        EXPECT_NEAR(stored[0].t - t0, tm.goNext, ON_FRAME);
        const auto entered = tv.all("screen");
        ASSERT_EQ(entered.size(), 2u);
        EXPECT_EQ(entered[1].str("name"), "LevelScene");
        EXPECT_EQ(entered[1].str("via"), "fade");
        EXPECT_DOUBLE_EQ(entered[1].num("d"), 1.0);
        EXPECT_NEAR(entered[1].t - stored[0].t, FRAME, ON_FRAME);
    }
}

// The jail's sounds in each of the six closing scenes, from the right pick:
// the vault door, "Stamp.wav" at StempSound, and "Stamp.wav" as the stamp
// pops in the scenes that ask for it (levels 3 to 5).
TEST(Arrest, JailSoundsOfEveryClosingScene) {
    struct Case {
        int level;
        std::function<eng::Scene*()> scene;
        double vault;
        std::vector<double> stamps;
    };
    const Case cases[] = {
        {1, Puzzle1::scene, 3.8, {4.0}},      {2, Puzzle2::scene, 3.0, {3.2}},
        {3, Puzzle3::scene, 3.0, {3.0, 3.2}}, {4, Puzzle4::scene, 3.0, {3.0, 3.2}},
        {5, Puzzle5::scene, 3.0, {3.0, 3.2}}, {6, Puzzle6::scene, 3.8, {4.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RunOptions options;
        options.store = TempStorePath();
        options.startScene = c.scene;
        LiveRun run(options);
        GamePlayer(run).playClosing(c.level);
        const TraceView tv = run.view();
        ASSERT_EQ(tv.screens().size(), 2u);
        const auto vault = tv.all("effect", "file", "Close Vault.mp3");
        ASSERT_EQ(vault.size(), 1u);
        // The pick's click: the last one before the jail.
        double pick = -1;
        for (const auto& click : tv.all("effect", "file", "Button Tap.wav"))
            if (click.t < vault[0].t) pick = click.t;
        EXPECT_NEAR(vault[0].t - pick, c.vault, ON_FRAME);
        const auto stamps = tv.all("effect", "file", "Stamp.wav");
        ASSERT_EQ(stamps.size(), c.stamps.size());
        for (size_t i = 0; i < stamps.size(); ++i)
            EXPECT_NEAR(stamps[i].t - pick, c.stamps[i], ON_FRAME) << i;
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
    EXPECT_NEAR(stored[0].t - picked, 5.9, ON_FRAME);
}

TEST(Arrest, BackKeyDuringTheJailLeavesAtOnceStoringNothing) {
    const TraceView tv(run(puzzle1(), tap(LEFT_ARREST) + "wait 3\nback\nframe\nwait 4\n"));
    const auto entered = tv.all("screen");
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].str("name"), "LevelScene");
    EXPECT_EQ(entered[1].str("via"), "now");
    EXPECT_TRUE(tv.all("store").empty());
}

// The suspect slides in with a back-in-out ease: early in the 0.8 s slide it
// has backed off beyond its start, late in it it has overshot its end.
TEST(Arrest, SuspectOvershootsBothEndsOfItsSlide) {
    for (const Closing& c : {puzzle1(), allAtOnce()}) {
        SCOPED_TRACE(c.name);
        const TraceView tv(run(c, tap(c.rightButton) + "wait 0.88\ndump\nwait 0.64\ndump\n"
                                                       "wait 0.5\ndump\n"));
        const auto dumps = tv.all("tree");
        ASSERT_EQ(dumps.size(), 3u);
        const double end = 512.972778;
        EXPECT_LT(NodesIn(dumps[0], c.suspect).at(0).x, c.suspectStart.x - 20);
        EXPECT_GT(NodesIn(dumps[1], c.suspect).at(0).x, end + 20);
        EXPECT_NEAR(NodesIn(dumps[2], c.suspect).at(0).x, end, 0.01);
    }
}
