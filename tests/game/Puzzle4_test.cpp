// Level 4's nine-piece puzzle, played by the headless runner from the puzzle
// screen on: set-up, solving in any order, the overlap rule, each piece only
// against its own target, the silent completion, the arrest row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rows/ExpectedPuzzles.h"
#include "levels/level4/Level4.h"
#include "support/ScreenRun.h"

namespace {

const auto& STARTS = PUZZLE4.starts;
const auto& TARGETS = PUZZLE4.targets;
const auto& SNAPS = PUZZLE4.snaps;
constexpr int PIECES = 9;

std::string piecePicture(int piece) {
    return "L4_part_0" + std::to_string(piece) + ".png";
}

std::string snapPiece(int piece) {
    return drag(STARTS[piece - 1], TARGETS[piece - 1]);
}

std::string solveInOrder(const std::vector<int>& order) {
    std::string s;
    for (int piece : order) s += snapPiece(piece) + "wait 0.5\n";
    return s;
}

RunResult run(const std::string& script, int width = 1024, int height = 768) {
    return RunScreen(Puzzle4::scene, script, width, height);
}

}  // namespace

// On 1280 x 720: background, outline, parked drag dot, pieces 1 to 9 (9
// drawn over the others), then the nine target dots, all by the two factors.
TEST(Puzzle4, SetUpPlacesNinePiecesAndTheirDots) {
    const double kx = WIDE.kx(), ky = WIDE.ky();
    const TraceView tv(run("frame\ndump\n", 1280, 720));
    ASSERT_EQ(tv.screens(), std::vector<std::string>{"Puzzle4"});
    EXPECT_TRUE(tv.first("advert"));
    const TraceEvent dump = *tv.last("tree");
    expectAt(NodeIn(dump, "level 3_puzzle__bg.png"), {512, 384}, "background", WIDE);
    expectAt(NodeIn(dump, "strock.png"), {511.027222, 499.678284}, "outline", WIDE);
    const auto tree = tv.lastTree();
    int last = -1;
    for (int i = 1; i <= PIECES; ++i) {
        const auto piece = NodeIn(dump, piecePicture(i));
        expectAt(piece, STARTS[i - 1], piecePicture(i), WIDE);
        EXPECT_NEAR(piece.sx, kx, 1e-5);
        EXPECT_NEAR(piece.sy, ky, 1e-5);
        int at = -1;
        for (size_t k = 0; k < tree.size(); ++k)
            if (tree[k].picture == piecePicture(i)) at = int(k);
        EXPECT_GT(at, last) << piecePicture(i);
        last = at;
    }
    const auto dots = tv.nodesWithPicture("dot.png");
    ASSERT_EQ(dots.size(), 1u + PIECES);
    expectAt(dots[0], {10000, 10000}, "drag dot", WIDE);
    for (int i = 1; i <= PIECES; ++i) {
        expectAt(dots[i], TARGETS[i - 1], "target dot", WIDE);
        EXPECT_EQ(dots[i].z, 2);
        EXPECT_EQ(dots[i].opacity, 0);
    }
}

// Any order: nine clicks and nothing else; the solved picture 0.4 s after the
// last snap, the arrest popup 2.0 s later.
TEST(Puzzle4, NinePiecesInAnyOrderCompleteSilently) {
    const std::vector<std::vector<int>> orders = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {5, 9, 1, 7, 3, 8, 2, 6, 4}};
    std::string frames;
    for (int i = 0; i < 30; ++i) frames += "frame\ndump\n";
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front());
        std::vector<int> allButLast(order.begin(), order.end() - 1);
        const TraceView tv(run(solveInOrder(allButLast) + "dump\n" + snapPiece(order.back()) +
                               "wait 0.3\n" + frames + "wait 1.5\n" + frames));
        const auto effects = tv.all("effect");
        ASSERT_EQ(effects.size(), size_t(PIECES));
        for (const auto& e : effects) EXPECT_EQ(e.str("file"), "Button Tap.wav");
        const double lastSnap = effects.back().t;

        const auto dumps = tv.all("tree");
        EXPECT_EQ(CountIn(dumps[0], "Level01_puzzel_right.png"), 0u);  // eight placed
        size_t solved = 1;
        while (solved < dumps.size() && CountIn(dumps[solved], "Level01_puzzel_right.png") == 0)
            ++solved;
        ASSERT_LT(solved, dumps.size());
        ASSERT_GT(solved, 1u);
        EXPECT_NEAR(dumps[solved].t - lastSnap, 0.4, ON_FRAME);
        const TraceEvent& done = dumps[solved];
        expectAt(NodeIn(done, "Level01_puzzel_right.png"), SOLVED_AT, "solved");
        for (int i = 1; i <= PIECES; ++i)
            expectAt(NodeIn(done, piecePicture(i)), SNAPS[i - 1], piecePicture(i));

        size_t opened = solved;
        while (opened < dumps.size() && CountIn(dumps[opened], "popup_bg.png") == 0) ++opened;
        ASSERT_LT(opened, dumps.size());
        ASSERT_GT(opened, 31u);  // not the first of the second run of frames
        EXPECT_NEAR(dumps[opened].t - dumps[solved].t, 2.0, ON_FRAME);
        EXPECT_EQ(CountIn(dumps[opened], "L4_Arrest_frame.png"), 1u);
    }
}

// Piece 9 held over piece 1; a second finger there picks up piece 1, the
// lowest number, though piece 9 is drawn over it.
TEST(Puzzle4, LowestNumberedLoosePieceIsPickedWhereTheyOverlap) {
    const Point over = {STARTS[0].x - 20, STARTS[0].y + 10};
    const Point away = {300, 700};
    const TraceView tv(run("down 1 " + view(STARTS[8]) + "\nframe\nmove 1 " + view(over) +
                           "\nframe\ndown 2 " + view(over) + "\nframe\nmove 2 " + view(away) +
                           "\nframe\ndump\n"));
    const TraceEvent dump = *tv.last("tree");
    expectAt(NodeIn(dump, piecePicture(1)), away, "piece 1 follows the second finger");
    expectAt(NodeIn(dump, piecePicture(9)), over, "piece 9 stays where it was");
}

// A piece over another piece's target does not snap, also where the two snap
// at the same height (2 and 3) or their targets lie close (1 and 5); over its
// own target it snaps to its own place.
TEST(Puzzle4, EachPieceSnapsOnlyOnItsOwnTarget) {
    struct Case {
        int piece;
        int target;
    };
    const Case cases[] = {{2, 3}, {3, 2}, {5, 1}, {1, 5}, {6, 9}};
    std::string script;
    for (const Case& c : cases) {
        script += "down 0 " + view(STARTS[c.piece - 1]) + "\nframe\nmove 0 " +
                  view(TARGETS[c.target - 1]) + "\nframe\ndump\nup 0 " +
                  view(TARGETS[c.target - 1]) + "\nframe\ndump\n";
    }
    script += snapPiece(2) + snapPiece(3) + "dump\n";
    const TraceView tv(run(script));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 2 * std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string what = piecePicture(c.piece) + " over target " + std::to_string(c.target);
        expectAt(NodeIn(dumps[2 * i], piecePicture(c.piece)), TARGETS[c.target - 1], what);
        expectAt(NodeIn(dumps[2 * i + 1], piecePicture(c.piece)), STARTS[c.piece - 1], what);
    }
    expectAt(NodeIn(dumps.back(), piecePicture(2)), SNAPS[1], "piece 2 snapped");
    expectAt(NodeIn(dumps.back(), piecePicture(3)), SNAPS[2], "piece 3 snapped");
    EXPECT_EQ(tv.all("effect", "file", "Button Tap.wav").size(), 2u);
}

// The arrest row: the right button is right; the suspect starts at design y
// 300; "Stamp.wav" on the stamp and at StempSound; "L5" = 1005; a wrong pick
// restarts level 4 from its first scene 1.0 s later.
TEST(Puzzle4, ArrestRow) {
    std::vector<int> all;
    for (int i = 1; i <= PIECES; ++i) all.push_back(i);
    const std::string toPopup = solveInOrder(all) + "wait 2.1\n";

    const TraceView right(run(toPopup + tap(RIGHT_ARREST) + "dump\nwait 5\n"));
    const TraceEvent jail = *right.first("tree");
    const auto suspect = NodeIn(jail, "L4_jail_Group-1.png");
    expectAt(suspect, {-1512.972778, 300}, "suspect start");
    EXPECT_EQ(suspect.z, 0);
    EXPECT_EQ(right.all("effect", "file", "Stamp.wav").size(), 2u);
    EXPECT_FALSE(right.first("effect", "file", "Wrong_tap.wav"));
    const auto stored = right.all("store");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].str("key"), "L5");
    EXPECT_EQ(int(stored[0].num("value")), 1005);
    EXPECT_EQ(right.screens().back(), "LevelScene");

    const TraceView wrong(run(toPopup + tap(LEFT_ARREST) + "wait 2\n"));
    const auto sound = wrong.first("effect", "file", "Wrong_tap.wav");
    ASSERT_TRUE(sound);
    const auto entered = wrong.all("screen");
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].str("name"), "LevelScene4");
    EXPECT_DOUBLE_EQ(entered[1].num("d"), 2.0);
    EXPECT_NEAR(entered[1].t - sound->t, 1.0 + FRAME, ON_FRAME);
    EXPECT_TRUE(wrong.all("store").empty());
}
