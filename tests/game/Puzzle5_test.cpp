// Level 5's shirt pile, played by the headless runner from the closing
// screen on: which shirt a touch takes, where the clue can be tapped, the
// double tap, a shirt held while the arrest popup opens, the arrest row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rows/ExpectedPuzzles.h"
#include "levels/level5/Level5.h"
#include "shell/GameState.h"
#include "support/ScreenRun.h"

namespace {

// Design places (a 1024 x 768 window: one pixel each).
// "clue-3.png" is 100 x 100, a shirt 200 x 180: the clue's top right corner
// lies under shirts 1, 3, 5 and 10 only; its centre under 1 to 5, 10 and 11.
constexpr Point CLUE_CORNER = {SHIRT_CLUE.x + 48, SHIRT_CLUE.y + 48};
constexpr int CORNER_SHIRTS[] = {1, 3, 5, 10};  // lowest number first
// Out of the clue's way, one per shirt taken off the corner.
constexpr Point ASIDE[] = {{120, 650}, {900, 650}, {900, 120}, {120, 120}};

std::string shirtPicture(int n) {
    return "L5_puzzel_t-shirt_" + std::to_string(n) + ".png";
}

std::string dragShirt(Point from, Point to) {
    return drag(from, to, {}, 2);
}

// The four shirts over the clue's corner dragged aside, lowest first.
std::string uncoverCorner() {
    std::string s;
    for (const Point& to : ASIDE) s += dragShirt(CLUE_CORNER, to);
    return s;
}

size_t clicks(const TraceView& tv) {
    return tv.all("effect", "file", "Button Tap.wav").size();
}

RunResult run(const std::string& script, int width = 1024, int height = 768) {
    return RunScreen(Puzzle5::scene, script, width, height);
}

}  // namespace

// On 1280 x 720 every place and scale follows the window's two factors.
TEST(Puzzle5, SetUpLaysThePileOverTheClue) {
    const double kx = WIDE.kx(), ky = WIDE.ky();
    const TraceView tv(run("frame\ndump\n", 1280, 720));
    ASSERT_EQ(tv.screens(), std::vector<std::string>{"Puzzle5"});
    EXPECT_TRUE(tv.first("advert"));
    const TraceEvent dump = *tv.last("tree");
    const auto bg = NodeIn(dump, "Level01_puzzel_bg.png");
    expectAt(bg, {512, 384}, "background", WIDE);
    EXPECT_EQ(bg.z, 0);
    const auto clue = NodeIn(dump, "clue-3.png");
    expectAt(clue, SHIRT_CLUE, "clue", WIDE);
    EXPECT_EQ(clue.z, 0);
    EXPECT_NEAR(clue.sx, kx, 1e-5);
    EXPECT_NEAR(clue.sy, ky, 1e-5);
    EXPECT_GT(DrawnAt(dump, "clue-3.png"), DrawnAt(dump, "Level01_puzzel_bg.png"));
    for (int n = 1; n <= 11; ++n) {
        const auto shirt = NodeIn(dump, shirtPicture(n));
        expectAt(shirt, SHIRT_STARTS[n - 1], shirtPicture(n), WIDE);
        EXPECT_EQ(shirt.z, n);
        EXPECT_NEAR(shirt.sx, kx, 1e-5);
    }
    EXPECT_TRUE(tv.all("effect").empty());
}

// Each drag from the clue's corner takes the lowest-numbered shirt there, not
// the one drawn on top; it rides at z 1000 and stays where let go, at z 0.
TEST(Puzzle5, TouchTakesTheLowestNumberedShirtUnderIt) {
    std::string script;
    for (const Point& to : ASIDE) {
        script += "down 0 " + view(CLUE_CORNER) + "\nframe\nmove 0 " + view(to) +
                  "\nframe\ndump\nup 0 " + view(to) + "\nframe\ndump\n";
    }
    const TraceView tv(run(script));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 2 * std::size(ASIDE));
    for (size_t i = 0; i < std::size(ASIDE); ++i) {
        const std::string shirt = shirtPicture(CORNER_SHIRTS[i]);
        const auto held = NodeIn(dumps[2 * i], shirt);
        expectAt(held, ASIDE[i], "held " + shirt);
        EXPECT_EQ(held.z, 1000) << shirt;
        const auto letGo = NodeIn(dumps[2 * i + 1], shirt);
        expectAt(letGo, ASIDE[i], "let go " + shirt);
        EXPECT_EQ(letGo.z, 0) << shirt;
    }
    // The shirts not taken are where they were.
    for (int n : {2, 4, 6, 7, 8, 9, 11})
        expectAt(NodeIn(dumps.back(), shirtPicture(n)), SHIRT_STARTS[n - 1], shirtPicture(n));
    EXPECT_EQ(clicks(tv), 0u);
}

// With the corner free the clue takes a tap there although its centre is
// still under shirts; a shirt let go over the corner takes that spot first.
TEST(Puzzle5, ClueTakesATapOnlyWhereNoShirtLies) {
    const Point away = {700, 650};
    const TraceView tv(run(uncoverCorner() + tap(SHIRT_CLUE) + "dump\n" +  // takes shirt 2
                           dragShirt(ASIDE[0], CLUE_CORNER) + "dump\n" +   // shirt 1 back
                           tap(CLUE_CORNER) + "dump\n" +                   // takes shirt 1
                           dragShirt(CLUE_CORNER, away) + tap(CLUE_CORNER) + "dump\n"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(NodeIn(dumps[0], shirtPicture(2)).z, 0);  // taken and let go in place
    expectAt(NodeIn(dumps[0], shirtPicture(2)), SHIRT_STARTS[1], "shirt 2");
    EXPECT_EQ(CountIn(dumps[0], "Level01_puzzel_right.png"), 0u);

    const auto back = NodeIn(dumps[1], shirtPicture(1));
    expectAt(back, CLUE_CORNER, "shirt 1 over the corner");
    EXPECT_EQ(back.z, 0);
    EXPECT_GT(DrawnAt(dumps[1], shirtPicture(1)), DrawnAt(dumps[1], "clue-3.png"));
    EXPECT_EQ(CountIn(dumps[2], "Level01_puzzel_right.png"), 0u);
    EXPECT_EQ(clicks(tv), 1u);  // only the last tap reached the clue

    const auto solved = NodeIn(dumps[3], "Level01_puzzel_right.png");
    expectAt(solved, SOLVED_AT, "solved picture");
    EXPECT_EQ(solved.z, 0);
    EXPECT_EQ(tv.all("effect").size(), 1u);  // the click is the completion's only sound
}

// Two clue taps 0.5 s apart: two clicks, two pulses, two solved pictures,
// one arrest popup 2.0 s after the first tap.
TEST(Puzzle5, SecondClueTapDoesNotMoveTheArrest) {
    std::string frames;
    for (int i = 0; i < 8; ++i) frames += "frame\ndump\n";
    const TraceView tv(run(uncoverCorner() + "down 0 " + view(CLUE_CORNER) +
                           "\nframe\nwait 0.2\ndump\nup 0 " + view(CLUE_CORNER) + "\nwait 0.3\n" +
                           tap(CLUE_CORNER) + "dump\nwait 1.4\n" + frames));
    const auto c = tv.all("effect", "file", "Button Tap.wav");
    ASSERT_EQ(c.size(), 2u);
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 10u);
    // 0.2 s into the pulse the clue is at its peak, 1.2 times its scale.
    EXPECT_NEAR(NodeIn(dumps[0], "clue-3.png").sx, 1.2, 1e-3);
    EXPECT_EQ(CountIn(dumps[1], "Level01_puzzel_right.png"), 2u);
    EXPECT_GT(NodeIn(dumps[1], "clue-3.png").sx, 1.0);

    size_t opened = 2;
    while (opened < dumps.size() && CountIn(dumps[opened], "popup_bg.png") == 0) ++opened;
    ASSERT_LT(opened, dumps.size());
    ASSERT_GT(opened, 2u);
    EXPECT_NEAR(dumps[opened].t - c[0].t, 2.0, ON_FRAME);
    EXPECT_EQ(CountIn(dumps[opened], "L5_arrest_frame.png"), 1u);
}

// A shirt under the finger when the popup opens is let go where it is, under
// the popup; the finger moves nothing more.
TEST(Puzzle5, ShirtHeldWhilePopupOpensIsLetGoUnderIt) {
    const Point held = {700, 600}, later = {150, 150};
    const TraceView tv(run(uncoverCorner() + tap(CLUE_CORNER) + "down 0 " + view(SHIRT_CLUE) +
                           "\nframe\nmove 0 " + view(held) +
                           "\nframe\ndump\nwait 2\ndump\nmove 0 " + view(later) + "\nframe\nup 0 " +
                           view(later) + "\nframe\ndump\n" + tap(LEFT_ARREST) + "dump\n"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(NodeIn(dumps[0], shirtPicture(2)).z, 1000);
    EXPECT_EQ(CountIn(dumps[0], "popup_bg.png"), 0u);
    for (size_t i = 1; i < 3; ++i) {
        const auto shirt = NodeIn(dumps[i], shirtPicture(2));
        EXPECT_EQ(shirt.z, 0) << i;
        expectAt(shirt, held, "let go under the popup");
        EXPECT_LT(DrawnAt(dumps[i], shirtPicture(2)), DrawnAt(dumps[i], "popup_bg.png"));
    }
    // The popup's left button still takes its tap: the jail begins at z 50.
    const auto suspect = NodeIn(dumps[3], "Layer-5.png");
    EXPECT_EQ(suspect.z, 50);
    EXPECT_GT(DrawnAt(dumps[3], "Layer-5.png"), DrawnAt(dumps[3], shirtPicture(11)));
}

TEST(Puzzle5, ShirtsDraggedOffTheWindowNeverReturn) {
    const Point off = {-400, 1200};
    const TraceView tv(run(dragShirt(SHIRT_STARTS[0], off) + "wait 3\ndump\n"));
    const auto shirt = NodeIn(*tv.last("tree"), shirtPicture(1));
    expectAt(shirt, off, "off the window");
    EXPECT_EQ(shirt.z, 0);
}

TEST(Puzzle5, BackKeyLeavesAtOnceStoringNothing) {
    const TraceView tv(run("down 0 " + view(SHIRT_STARTS[0]) + "\nframe\nmove 0 " +
                           view({300, 300}) + "\nframe\nback\nframe\nframe\n"));
    const auto entered = tv.all("screen");
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].str("name"), "LevelScene");
    EXPECT_EQ(entered[1].str("via"), "now");
    EXPECT_TRUE(tv.all("store").empty());
}

// The arrest row: the left button is right; the jail pictures at z 50 with
// the stamp sound on the stamp and at StempSound; "L6" = 1006; a wrong pick
// restarts level 5 from its first scene 1.0 s later.
TEST(Puzzle5, ArrestRow) {
    const std::string toPopup = uncoverCorner() + tap(CLUE_CORNER) + "wait 2.1\n";
    const TraceView right(run(toPopup + tap(LEFT_ARREST) + "dump\nwait 5\n"));
    const TraceEvent jail = *right.first("tree");
    for (const char* p : {"level01_jail_bg.png", "Layer-5.png", "level01_jail_jail.png",
                          "level01_jail_Arrested.png"})
        EXPECT_EQ(NodeIn(jail, p).z, 50) << p;
    expectAt(NodeIn(jail, "Layer-5.png"), {-1512.972778, 317.041168}, "suspect start");
    EXPECT_EQ(right.all("effect", "file", "Stamp.wav").size(), 2u);
    EXPECT_FALSE(right.first("effect", "file", "Wrong_tap.wav"));
    const auto stored = right.all("store");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].str("key"), "L6");
    EXPECT_EQ(int(stored[0].num("value")), 1006);
    EXPECT_EQ(right.screens().back(), "LevelScene");

    const TraceView wrong(run(toPopup + tap(RIGHT_ARREST) + "wait 2\n"));
    const auto sound = wrong.first("effect", "file", "Wrong_tap.wav");
    ASSERT_TRUE(sound);
    const auto entered = wrong.all("screen");
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].str("name"), "LevelScene5");
    EXPECT_DOUBLE_EQ(entered[1].num("d"), 2.0);
    EXPECT_NEAR(entered[1].t - sound->t, 1.0 + FRAME, ON_FRAME);
    EXPECT_TRUE(wrong.all("store").empty());
}
