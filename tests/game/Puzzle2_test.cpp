// Level 2's closing scene: the laboratory scan, then the arrest.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/rows/ExpectedPuzzles.h"
#include "levels/level2/Level2.h"
#include "support/ScreenRun.h"
#include "support/Units.h"

namespace {

// The scanner's picture in a dump: "scanner_N.png", or "" when none shows.
std::string scannerFrame(const TraceEvent& dump) {
    // Wrapping the one dump as its own trace makes lastTree() give that dump's nodes.
    for (const auto& n : TraceView(std::vector<std::string>{dump.raw}).lastTree())
        if (n.picture.rfind("scanner_", 0) == 0 || n.picture == "Level_1_1.png") return n.picture;
    return "";
}

std::string frameName(int n) {
    return "scanner_" + std::to_string(n) + ".png";
}

RunResult run(const std::string& script, int width = 1024, int height = 768) {
    return RunScreen(Puzzle2::scene, script, width, height);
}

}  // namespace

// Frames 1, 3, ... 61 at 0.3 s each; the popup comes with frame 61 at 9.0 s,
// over the running scanner, which keeps its pixel size on any window.
TEST(Puzzle2, ScannerRunsNineSecondsThenTheArrestPopupOpens) {
    // The waits add up to the times below. At 0.3 s a picture, t = 8.95 lies in step 29, so 1 + 2
    // * 29 = 59; 31 pictures end at 9.3 s, so 9.35 shows frame 1 again.
    const RunResult r =
        run("frame\ndump\nwait 0.3\ndump\nwait 8.633\ndump\nwait 0.1\ndump\nwait 0.3\ndump\n", 1280,
            720);
    const TraceView tv(r);
    EXPECT_FALSE(tv.first("error"));
    ASSERT_TRUE(tv.first("advert"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 5u);
    // t = 1/60, 0.317, 8.95, 9.05, 9.35 (a new pass).
    const int expected[] = {1, 3, 59, 61, 1};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(scannerFrame(dumps[i]), frameName(expected[i])) << i;

    EXPECT_TRUE(NodesIn(dumps[2], "popup_bg.png").empty());
    ASSERT_EQ(NodesIn(dumps[3], "popup_bg.png").size(), 1u);
    EXPECT_EQ(NodesIn(dumps[3], "level2_areest_frame.png").size(), 1u);

    // Taken alone, dump 3 answers for t = 9.05; the full trace ends at 9.35, when frame 61 is
    // gone.
    const TraceView last({dumps[3].raw});
    const auto scanner = last.nodesWithPicture(frameName(61));
    ASSERT_EQ(scanner.size(), 1u);
    EXPECT_EQ(scanner[0].sx, 1.0);
    EXPECT_EQ(scanner[0].sy, 1.0);
    EXPECT_NEAR(scanner[0].x, 640, 0.01);
    EXPECT_NEAR(scanner[0].y, 360, 0.01);
    const auto lab = last.nodesWithPicture("lab bg.png");
    ASSERT_EQ(lab.size(), 1u);
    // 1280 / 1024 and 720 / 768; both are exact in binary, so plain equality holds.
    EXPECT_EQ(lab[0].sx, 1.25);
    EXPECT_EQ(lab[0].sy, 0.9375);
}

// The scanner over the laboratory through the scan; the popup over the
// scanner; after the right pick every jail picture that reaches the window's
// middle over it, the jail background first.
TEST(Puzzle2, ScannerIsDrawnOverTheLaboratoryUntilTheJailCoversIt) {
    const TraceView tv(run("frame\ndump\nwait 5\ndump\nwait 4.05\ndump\n" + tap(LEFT_ARREST, WIDE) +
                               "dump\nwait 3.1\ndump\n",
                           WIDE.width, WIDE.height));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 5u);
    struct Cover {
        size_t dump;
        const char* upper;  // null: the scanner
        const char* lower;  // null: the scanner
    };
    const Cover covers[] = {
        {0, nullptr, "lab bg.png"},
        {1, nullptr, "lab bg.png"},
        {2, "popup_bg.png", nullptr},
        {2, "level2_areest_frame.png", nullptr},
        {3, "level01_jail_bg.png", nullptr},
        {4, "level01_jail_bg.png", nullptr},
        {4, "Level2_jail_suspect.png", nullptr},
        {4, "level01_jail_jail.png", nullptr},
    };
    for (const Cover& c : covers) {
        const TraceEvent& dump = dumps[c.dump];
        const std::string scanner = scannerFrame(dump);
        ASSERT_FALSE(scanner.empty()) << c.dump;
        EXPECT_TRUE(DrawnOver(dump, c.upper ? c.upper : scanner, c.lower ? c.lower : scanner))
            << "dump " << c.dump << " at " << dump.t;
    }
}

TEST(Puzzle2, TapsAndDragsDuringTheScanDoNothing) {
    const TraceView quiet(run("wait 8.9\ndump\nwait 0.2\ndump\n"));
    // The last two taps hit the places of the later arrest buttons. The waits before the dumps
    // total 8.6 and 8.8 s, so the gestures must take between 0.2 and 0.4 s for the dumps to fall
    // either side of 9.0 s.
    const TraceView touched(
        run("wait 1\ntap 512 384\ndrag 100 100 900 600\ntap 328 471\n"
            "tap 667 471\nwait 7.6\ndump\nwait 0.2\ndump\n"));
    EXPECT_TRUE(touched.all("effect").empty());
    const auto a = quiet.all("tree"), b = touched.all("tree");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(TraceView({a[0].raw}).lastTree().size(), TraceView({b[0].raw}).lastTree().size());
    EXPECT_TRUE(NodesIn(b[0], "popup_bg.png").empty());
    EXPECT_EQ(NodesIn(b[1], "popup_bg.png").size(), 1u);
}

TEST(Puzzle2, BackKeyDuringTheScanLeavesAtOnceAndNothingOpens) {
    // The 6 s after leaving carry the clock past 9.0 s, so a timer outliving the screen would get
    // its chance to act.
    const TraceView tv(run("wait 5\nback\nframe\nwait 6\n"));
    ASSERT_EQ(tv.screens(), (std::vector<std::string>{"Puzzle2", "LevelScene"}));
    EXPECT_EQ(tv.last("screen")->str("via"), "now");
    EXPECT_TRUE(tv.all("store").empty());
}

// The left button is right: the all-at-once jail, "L3" = 1003 4.1 s after
// the pick, the level map through a 1.0 s fade.
TEST(Puzzle2, RightArrestOpensLevel3) {
    const TraceView tv(run("wait 9.1\n" + tap(LEFT_ARREST) + "wait 4.2\n"));
    const auto pick = tv.first("effect", "file", "Button Tap.wav");
    ASSERT_TRUE(pick);
    const auto store = tv.first("store");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->str("key"), "L3");
    EXPECT_EQ(store->num("value"), 1003);
    EXPECT_NEAR(store->t - pick->t, 4.1, 2 * FRAME);
    EXPECT_NEAR(tv.first("effect", "file", "Close Vault.mp3")->t - pick->t, 3.0, 2 * FRAME);
    ASSERT_EQ(tv.screens(), (std::vector<std::string>{"Puzzle2", "LevelScene"}));
    EXPECT_EQ(tv.last("screen")->num("d"), 1.0);
}

TEST(Puzzle2, WrongArrestRestartsLevel2) {
    const TraceView tv(run("wait 9.1\n" + tap(RIGHT_ARREST) + "wait 1.2\n"));
    const auto wrong = tv.first("effect", "file", "Wrong_tap.wav");
    ASSERT_TRUE(wrong);
    const auto restart = tv.last("screen");
    EXPECT_EQ(restart->str("name"), "LevelScene2");
    EXPECT_EQ(restart->num("d"), 2.0);
    EXPECT_NEAR(restart->t - wrong->t, 1.1, 2 * FRAME);
    EXPECT_TRUE(tv.all("store").empty());
}
