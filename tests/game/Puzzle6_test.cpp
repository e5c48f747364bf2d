// Level 6's six-piece puzzle and its arrest, which leads to the closing
// screen of the game and stores nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GamePlayer.h"
#include "game/rows/ExpectedPuzzles.h"
#include "levels/level6/Level6.h"
#include "support/ScreenRun.h"

namespace {

const auto& STARTS = PUZZLE6.starts;
const auto& TARGETS = PUZZLE6.targets;

std::string piece(int n) {
    return "Level06_puzzel_0" + std::to_string(n) + ".png";
}

RunResult runPuzzle6(const std::string& script, Window w = {1024, 768}) {
    return RunScreen(Puzzle6::scene, script, w.width, w.height);
}

// Each piece dragged from its start to 5 design units beside its target, half
// a second apart: each snap's completion check comes before the next snap.
std::string solve(Window w) {
    std::string s;
    for (int i = 0; i < 6; ++i)
        s += drag(STARTS[i], {TARGETS[i].x + 5, TARGETS[i].y - 5}, w) + "wait 0.5\n";
    return s;
}

}  // namespace

TEST(Puzzle6, SetUpHasSixPiecesAndTheirDotsAndNoOutline) {
    const TraceView tv(runPuzzle6("dump\n", WIDE));
    ASSERT_TRUE(tv.first("advert"));
    std::vector<std::string> pictures;
    for (const auto& n : tv.lastTree())
        if (!n.picture.empty()) pictures.push_back(n.picture);
    const std::vector<std::string> expected = {"level 3_puzzle__bg.png",
                                               "dot.png",
                                               piece(1),
                                               piece(2),
                                               piece(3),
                                               piece(4),
                                               piece(5),
                                               piece(6),
                                               "dot.png",
                                               "dot.png",
                                               "dot.png",
                                               "dot.png",
                                               "dot.png",
                                               "dot.png"};
    EXPECT_EQ(pictures, expected);
    const auto bg = tv.nodesWithPicture("level 3_puzzle__bg.png").at(0);
    expectAt(bg, {512, 384}, "background", WIDE);
    EXPECT_NEAR(bg.sx, 1.25, 1e-6);
    EXPECT_NEAR(bg.sy, 0.9375, 1e-6);
    for (int i = 1; i <= 6; ++i) {
        const auto p = tv.nodesWithPicture(piece(i)).at(0);
        expectAt(p, STARTS[i - 1], piece(i), WIDE);
        EXPECT_EQ(p.z, 0);
    }
    const auto dots = tv.nodesWithPicture("dot.png");
    expectAt(dots[0], {10000, 10000}, "drag dot", WIDE);
    for (int i = 1; i <= 6; ++i) {
        expectAt(dots[i], TARGETS[i - 1], "target dot", WIDE);
        EXPECT_EQ(dots[i].z, 2);
        EXPECT_EQ(dots[i].opacity, 0);
    }
}

// Dropped beside their targets on a wide window, the pieces sit exactly on
// them; the solved picture and "Correct_tap.wav" follow 0.4 s after the last
// snap, the line-up 2.0 s after that.
TEST(Puzzle6, PiecesSnapExactlyOntoTheirTargetsAndTheArrestFollows) {
    const TraceView tv(runPuzzle6(solve(WIDE) + "dump\nwait 2.0\ndump\n", WIDE));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 2u);
    const auto dots = NodesIn(dumps[0], "dot.png");
    for (int i = 1; i <= 6; ++i) {
        const auto p = NodesIn(dumps[0], piece(i)).at(0);
        EXPECT_EQ(p.x, dots[i].x) << piece(i);
        EXPECT_EQ(p.y, dots[i].y) << piece(i);
        expectAt(p, TARGETS[i - 1], piece(i), WIDE);
    }
    EXPECT_EQ(tv.all("effect", "file", "Button Tap.wav").size(), 6u);
    const auto lastSnap = tv.last("effect", "file", "Button Tap.wav");
    const auto done = tv.all("effect", "file", "Correct_tap.wav");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0].t - lastSnap->t, 0.4, ON_FRAME);
    expectAt(NodesIn(dumps[0], "Level01_puzzel_right.png").at(0), SOLVED_AT, "solved", WIDE);
    // The dumps come 0.1 s after the completion and 2.0 s after that.
    EXPECT_TRUE(NodesIn(dumps[0], "level 06_suspect areest5.png").empty());
    EXPECT_EQ(NodesIn(dumps[1], "level 06_suspect areest5.png").size(), 1u);
}

// The left button is the wrong one: level 6 again from its first scene,
// 1.1 s later through a 2.0 s fade.
TEST(Puzzle6, WrongArrestRestartsLevel6) {
    const TraceView tv(
        runPuzzle6(solve({1024, 768}) + "wait 2.0\n" + tap(LEFT_ARREST) + "wait 3\n"));
    const auto wrong = tv.first("effect", "file", "Wrong_tap.wav");
    ASSERT_TRUE(wrong);
    ASSERT_EQ(tv.screens(), (std::vector<std::string>{"Puzzle6", "LevelScene6"}));
    const auto restart = *tv.last("screen");
    EXPECT_EQ(restart.str("via"), "fade");
    EXPECT_DOUBLE_EQ(restart.num("d"), 2.0);
    EXPECT_NEAR(restart.t - wrong->t, 1.1 + FRAME, ON_FRAME);
    EXPECT_TRUE(tv.all("store").empty());
}

// The right button: 5.9 s later the closing screen through a 1.0 s fade,
// nothing stored; its sequence counts from its entry.
TEST(Puzzle6, RightArrestLeadsToTheClosingScreenStoringNothing) {
    const TraceView tv(
        runPuzzle6(solve({1024, 768}) + "wait 2.0\n" + tap(RIGHT_ARREST) + "wait 13\n"));
    EXPECT_FALSE(tv.first("effect", "file", "Wrong_tap.wav"));
    ASSERT_EQ(tv.screens(), (std::vector<std::string>{"Puzzle6", "GameOver"}));
    const double pick = tv.last("effect", "file", "Button Tap.wav")->t;
    const auto closing = *tv.last("screen");
    EXPECT_EQ(closing.str("via"), "fade");
    EXPECT_DOUBLE_EQ(closing.num("d"), 1.0);
    EXPECT_NEAR(closing.t - pick, 5.9 + FRAME, ON_FRAME);
    EXPECT_TRUE(tv.all("store").empty());
    const auto vaults = tv.all("effect", "file", "Close Vault.mp3");
    ASSERT_EQ(vaults.size(), 2u);  // the jail's, then the closing screen's
    EXPECT_NEAR(vaults[1].t - closing.t, 5.7, ON_FRAME);
}

TEST(Puzzle6, BackKeyBeforeTheEndLeadsToTheLevelMap) {
    const TraceView tv(runPuzzle6(solve({1024, 768}) + "wait 2.0\n" + tap(RIGHT_ARREST) +
                                  "wait 5.5\nback\nwait 2\n"));
    EXPECT_EQ(tv.screens(), (std::vector<std::string>{"Puzzle6", "LevelScene"}));
    EXPECT_EQ(tv.last("screen")->str("via"), "now");
    EXPECT_TRUE(tv.all("store").empty());
}

// Level 6 played twice from the title: the closing screen both times,
// nothing stored either time.
TEST(Puzzle6, ReplayingLevel6ShowsTheClosingScreenAgain) {
    RunOptions options;
    options.store = TempStorePath();
    {
        std::ofstream out(options.store);
        out << "L6\t1006\n";
    }
    LiveRun run(options);
    GamePlayer player(run);
    player.toLevelMap();
    for (int time = 0; time < 2; ++time) {
        player.playLevel(6);
        ASSERT_EQ(player.screen(), "GameOver");
        player.leaveClosingScreen();
        ASSERT_EQ(player.screen(), "HelloWorld");
        if (time == 0) player.toLevelMap();
    }
    int closings = 0;
    for (const std::string& s : run.screens()) closings += s == "GameOver";
    EXPECT_EQ(closings, 2);
    EXPECT_TRUE(run.view().all("store").empty());
}
