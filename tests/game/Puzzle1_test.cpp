// Level 1's drag-and-snap puzzle, played by the headless runner from the
// puzzle screen on.
#include <gtest/gtest.h>

#include <string>

#include "LevelWalk.h"
#include "game/rows/ExpectedPuzzles.h"
#include "levels/level1/Level1.h"
#include "support/ScreenRun.h"

namespace {

const auto& STARTS = PUZZLE1.starts;
const auto& TARGETS = PUZZLE1.targets;
const auto& SNAPS = PUZZLE1.snaps;
constexpr double DOT = 12;  // "dot.png" is 12 x 12 pixels
constexpr Window DOUBLE = {2048, 1536};

Point plus(Point p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

std::string piecePicture(int piece) {
    return "Level01_puzzel_0" + std::to_string(piece) + ".png";
}

std::vector<TraceEvent> clicks(const TraceView& tv) {
    return tv.all("effect", "file", "Button Tap.wav");
}

// One drag of a single move: down on the piece, onto the target, up.
std::string snapPiece(int piece) {
    return drag(STARTS[piece - 1], TARGETS[piece - 1]);
}

RunResult run(const std::string& script, int width = 1024, int height = 768) {
    return RunScreen(Puzzle1::scene, script, width, height);
}

}  // namespace

TEST(Puzzle1, SetUpPlacesPiecesDotsAndOutline) {
    const TraceView tv(run("frame\ndump\n"));
    ASSERT_EQ(tv.screens(), std::vector<std::string>{"Puzzle1"});
    ASSERT_TRUE(tv.first("advert"));
    const TraceEvent dump = *tv.last("tree");
    for (int i = 1; i <= 5; ++i) expectAt(NodeIn(dump, piecePicture(i)), STARTS[i - 1], "piece");
    expectAt(NodeIn(dump, "Level01_puzzel_outline.png"), {511.027222, 404.91449}, "outline");
    const auto bg = NodeIn(dump, "Level01_puzzel_bg.png");
    expectAt(bg, {512, 384}, "background");
    EXPECT_EQ(bg.z, 0);
    // The drag dot parked far outside, then the five target dots over the pieces.
    const auto dots = tv.nodesWithPicture("dot.png");
    ASSERT_EQ(dots.size(), 6u);
    for (const auto& d : dots) EXPECT_EQ(d.opacity, 0);
    expectAt(dots[0], {10000, 10000}, "drag dot");
    EXPECT_EQ(dots[0].z, 0);
    for (int i = 1; i <= 5; ++i) {
        expectAt(dots[i], TARGETS[i - 1], "target dot");
        EXPECT_EQ(dots[i].z, 2);
    }
    // Piece 5 is drawn over piece 4 and so on down to piece 1.
    const auto tree = tv.lastTree();
    int last = -1;
    for (int i = 1; i <= 5; ++i) {
        int at = -1;
        for (size_t k = 0; k < tree.size(); ++k)
            if (tree[k].picture == piecePicture(i)) at = int(k);
        EXPECT_GT(at, last);
        last = at;
    }
}

TEST(Puzzle1, SnapsAtFirstMoveWithinDotTolerance) {
    const Point t = TARGETS[0];
    const TraceView tv(run("down 0 " + view(STARTS[0]) + "\nframe\n" + "move 0 " +
                           view(plus(t, -(DOT + 0.5), 0)) + "\nframe\ndump\n" + "move 0 " +
                           view(plus(t, -(DOT - 0.5), 0)) + "\nframe\n" + "move 0 " +
                           view(plus(t, 100, 100)) + "\nframe\ndump\n" + "up 0 " +
                           view(plus(t, 100, 100)) + "\nframe\ndump\n"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 3u);
    // Just outside the tolerance the piece is under the finger.
    expectAt(NodeIn(dumps[0], piecePicture(1)), plus(t, -(DOT + 0.5), 0), "under finger");
    // Snapped on the next move; the rest of the drag and the release move nothing.
    expectAt(NodeIn(dumps[1], piecePicture(1)), SNAPS[0], "snapped");
    expectAt(NodeIn(dumps[2], piecePicture(1)), SNAPS[0], "after release");
    const auto c = clicks(tv);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].f, dumps[0].f + 1);
}

// Let go without a snap: back to the start, whatever lies under the finger.
TEST(Puzzle1, ReleaseWithoutSnapGoesBackToStart) {
    struct Case {
        const char* what;
        int piece;
        Point drop;
    };
    const Case cases[] = {
        {"right beside its own target", 2, plus(TARGETS[1], DOT + 1, 0)},
        {"on another piece's target", 3, TARGETS[0]},
        {"on the target of the piece under it", 4, TARGETS[4]},
    };
    std::string script;
    for (const Case& c : cases) {
        script += "down 0 " + view(STARTS[c.piece - 1]) + "\nframe\nmove 0 " + view(c.drop) +
                  "\nframe\ndump\nup 0 " + view(c.drop) + "\nframe\ndump\n";
    }
    const TraceView tv(run(script));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 2 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        expectAt(NodeIn(dumps[2 * i], piecePicture(c.piece)), c.drop, c.what);
        expectAt(NodeIn(dumps[2 * i + 1], piecePicture(c.piece)), STARTS[c.piece - 1], c.what);
    }
    EXPECT_TRUE(clicks(tv).empty());
}

TEST(Puzzle1, TouchOutsideEveryPieceDragsNothing) {
    const TraceView tv(run("down 0 " + view({300, 700}) + "\nframe\nmove 0 " + view(TARGETS[0]) +
                           "\nframe\nup 0 " + view(TARGETS[0]) + "\nframe\ndump\n"));
    const TraceEvent dump = *tv.last("tree");
    for (int i = 1; i <= 5; ++i) expectAt(NodeIn(dump, piecePicture(i)), STARTS[i - 1], "piece");
    EXPECT_TRUE(clicks(tv).empty());
    EXPECT_EQ(tv.all("log").size(), 1u);  // the touch end's position line
}

TEST(Puzzle1, PlacedPieceNeverMoves) {
    const Point away = {300, 650};
    const TraceView tv(run(snapPiece(1) + "drag " + view(SNAPS[0]) + " " + view(away) + " 5\n" +
                           "down 0 " + view(SNAPS[0]) + "\nframe\nmove 0 " + view(away) +
                           "\nframe\ndump\nup 0 " + view(away) + "\nframe\ndump\n"));
    for (const TraceEvent& d : tv.all("tree")) expectAt(NodeIn(d, piecePicture(1)), SNAPS[0], "");
    EXPECT_EQ(clicks(tv).size(), 1u);
}

// Piece 4 held by one finger over piece 1; a second finger there picks up
// piece 1, the lowest number, though piece 4 is drawn over it.
TEST(Puzzle1, LowestNumberedLoosePieceIsPickedWhereTheyOverlap) {
    const Point over = plus(STARTS[0], 30, 0);
    const Point away = {300, 650};
    const TraceView tv(run("down 1 " + view(STARTS[3]) + "\nframe\nmove 1 " + view(over) +
                           "\nframe\ndown 2 " + view(over) + "\nframe\nmove 2 " + view(away) +
                           "\nframe\ndump\nup 2 " + view(away) + "\nframe\ndump\n"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 2u);
    expectAt(NodeIn(dumps[0], piecePicture(1)), away, "piece 1 follows the second finger");
    expectAt(NodeIn(dumps[0], piecePicture(4)), over, "piece 4 stays where it was");
    expectAt(NodeIn(dumps[1], piecePicture(1)), STARTS[0], "piece 1 let go");
}

// The last two snaps 0.2 s apart: one completion, 0.4 s after the earlier;
// the arrest popup 2.0 s after the completion.
TEST(Puzzle1, LastTwoSnapsCloseTogetherCompleteOnce) {
    std::string frames;
    for (int i = 0; i < 20; ++i) frames += "frame\ndump\n";
    const TraceView tv(run(snapPiece(1) + "wait 0.5\n" + snapPiece(2) + "wait 0.5\n" +
                           snapPiece(3) + "wait 0.5\n" + snapPiece(4) + "wait 0.2\n" +
                           snapPiece(5) + "wait 0.4\ndump\nwait 1.5\n" + frames));
    const auto c = clicks(tv);
    ASSERT_EQ(c.size(), 5u);
    EXPECT_NEAR(c[4].t - c[3].t, 0.25, ON_FRAME);  // up, 0.2 s, down, move
    const auto done = tv.all("effect", "file", "Correct_tap.wav");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0].t - c[3].t, 0.4, ON_FRAME);

    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 21u);
    for (int i = 1; i <= 5; ++i) expectAt(NodeIn(dumps[0], piecePicture(i)), SNAPS[i - 1], "");
    expectAt(NodeIn(dumps[0], "Level01_puzzel_right.png"), SOLVED_AT, "solved");
    auto hasPopup = [](const TraceEvent& d) {
        return !TraceView({d.raw}).nodesWithPicture("popup_bg.png").empty();
    };
    EXPECT_FALSE(hasPopup(dumps[0]));
    EXPECT_FALSE(hasPopup(dumps[1]));
    size_t opened = 1;
    while (opened < dumps.size() && !hasPopup(dumps[opened])) ++opened;
    ASSERT_LT(opened, dumps.size());
    EXPECT_NEAR(dumps[opened].t - done[0].t, 2.0, ON_FRAME);
    EXPECT_EQ(
        TraceView({dumps[opened].raw}).nodesWithPicture("level 01_suspect areest5.png").size(), 1u);
}

TEST(Puzzle1, BackKeyDuringDragLeavesAtOnceStoringNothing) {
    const TraceView tv(run("down 0 " + view(STARTS[0]) + "\nframe\nmove 0 " + view({300, 400}) +
                           "\nframe\nback\nframe\nframe\n"));
    const auto entered = tv.all("screen");
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].str("name"), "LevelScene");
    EXPECT_EQ(entered[1].str("via"), "now");
    EXPECT_TRUE(tv.all("store").empty());
}

// On a 2048 x 1536 window places and the snap tolerance double.
TEST(Puzzle1, WindowSizeScalesPlacesAndTolerance) {
    const Point t = TARGETS[0];
    const TraceView tv(run("frame\ndump\ndown 0 " + view(STARTS[0], DOUBLE) + "\nframe\n" +
                               "move 0 " + view(plus(t, -(DOT + 0.5), 0), DOUBLE) +
                               "\nframe\ndump\n" + "move 0 " +
                               view(plus(t, -(DOT - 0.5), 0), DOUBLE) + "\nframe\ndump\n",
                           2048, 1536));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 3u);
    const auto piece = NodeIn(dumps[0], piecePicture(1));
    expectAt(piece, STARTS[0], "start", DOUBLE);
    EXPECT_FLOAT_EQ(float(piece.sx), 2.0f);
    EXPECT_FLOAT_EQ(float(piece.sy), 2.0f);
    expectAt(NodeIn(dumps[1], piecePicture(1)), plus(t, -(DOT + 0.5), 0), "not yet", DOUBLE);
    expectAt(NodeIn(dumps[2], piecePicture(1)), SNAPS[0], "snapped", DOUBLE);
}

// Level 1 from the title to the level map, and a second run of the process
// that finds level 2 open from the settings file.
TEST(Level1, PlaysFromTheTitleToTheLevelMapWithLevel2Open) {
    level_walk::expectLevelWalk(
        1, dragEach(STARTS, TARGETS) + "wait 2.5\n" + tap(LEFT_ARREST) + "wait 7\n");
}
