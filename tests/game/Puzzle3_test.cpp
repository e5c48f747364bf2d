// Level 3's closing scene: the puzzle, the new-clue screen, the arrest.
#include <gtest/gtest.h>

#include <string>

#include "game/rows/ExpectedPuzzles.h"
#include "levels/level3/Level3.h"
#include "support/ScreenRun.h"

namespace {

// Design-space tables on the 1024 x 768 screen, indexed from 0: piece 5 is entry 4 in each. A
// piece is let go at its TARGETS place but must come to rest at its SNAPS place.
const auto& STARTS = PUZZLE3.starts;
const auto& TARGETS = PUZZLE3.targets;
const auto& SNAPS = PUZZLE3.snaps;
// 1280 / 1024 = 1.25 across and 720 / 768 = 0.9375 down, so design (512, 384) is expected at (640,
// 360). The two differ, so a mixed-up axis shows up in the checks.
constexpr double RX = WIDE.kx(), RY = WIDE.ky();

std::string solve() {
    return "frame\n" + dragEach(STARTS, TARGETS, WIDE);
}

// The window must keep the size of WIDE, because the drags, the taps and the expected places are
// all scaled by it.
RunResult runPuzzle(const std::string& script) {
    return RunScreen(Puzzle3::scene, script, 1280, 720);
}

// A dump on each of the next frames.
std::string dumpsEveryFrame(int frames) {
    // One dump per frame fixes an event's time to about 1/60 s; 12 frames cover 0.2 s.
    std::string s;
    for (int i = 0; i < frames; ++i) s += "frame\ndump\n";
    return s;
}

}  // namespace

TEST(Puzzle3, PiecesSnapOntoTheirPlacesAndTheSolvedPictureShows) {
    // The first dump comes before any drag and the second 0.5 s after the last one, when the
    // solved picture must already show.
    const TraceView tv(runPuzzle("frame\ndump\n" + solve() + "wait 0.5\ndump\n"));
    EXPECT_FALSE(tv.first("error"));
    const auto dumps = tv.all("tree");
    for (int i = 1; i <= 5; ++i) {
        const std::string piece = "level 3_puzzle__part " + std::to_string(i) + ".png";
        const auto start = NodesIn(dumps[0], piece);
        ASSERT_EQ(start.size(), 1u) << piece;
        EXPECT_NEAR(start[0].x, STARTS[i - 1].x * RX, POS_EPS) << piece;
        const auto placed = NodesIn(dumps[1], piece);
        EXPECT_NEAR(placed[0].x, SNAPS[i - 1].x * RX, POS_EPS) << piece;
        EXPECT_NEAR(placed[0].y, SNAPS[i - 1].y * RY, POS_EPS) << piece;
    }
    const auto outline = NodesIn(dumps[0], "level 3_puzzle__stroke.png");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_NEAR(outline[0].x, 511.027222 * RX, POS_EPS);
    EXPECT_EQ(tv.all("effect", "file", "Correct_tap.wav").size(), 1u);
    EXPECT_EQ(NodesIn(dumps[1], "Level01_puzzel_right.png").size(), 1u);
}

// 2.0 s after the solved picture the new-clue screen, 3.0 s later the arrest
// popup over it; each checked on the frames either side.
TEST(Puzzle3, NewClueScreenThenTheArrestPopupFiveSecondsAfterCompletion) {
    // The waits lay the first run of dumps across the 2.0 s mark and the second across the 5.0 s
    // mark, both counted from the completion sound.
    const TraceView tv(runPuzzle(solve() + "wait 2.1\n" + dumpsEveryFrame(12) + "wait 2.8\n" +
                                 dumpsEveryFrame(12)));
    const auto solved = tv.first("effect", "file", "Correct_tap.wav");
    ASSERT_TRUE(solved);
    // Slot 0 counts dumps before 1.99 s, slot 1 those from 2.05 to 4.99 s, slot 2 those from 4.9
    // to 4.99 s, slot 3 those after 5.05 s. Dumps in the 0.06 s gaps round each mark are not
    // judged, which leaves room for frame rounding.
    int sides[4] = {};  // dumps just before and after each of the two times
    for (const auto& dump : tv.all("tree")) {
        const double since = dump.t - solved->t;
        const bool clue = !NodesIn(dump, "level 3_puzzle__new clue.png").empty();
        const bool popup = !NodesIn(dump, "popup_bg.png").empty();
        if (since < 1.99) {
            EXPECT_FALSE(clue) << since;
            ++sides[0];
        } else if (since > 2.05 && since < 4.99) {
            EXPECT_TRUE(clue) << since;
            EXPECT_FALSE(popup) << since;
            ++sides[1];
        } else if (since > 5.05) {
            EXPECT_TRUE(popup) << since;
            ++sides[3];
        }
        // Not part of the chain above, since a dump at 4.95 s counts in slot 1 too. Without this
        // slot the first run alone could fill slot 1, and a popup opening at 3 s would go
        // unnoticed.
        if (since > 4.9 && since < 4.99) ++sides[2];
    }
    // An empty slot would mean its checks never ran, so the waits must be adjusted if the scene's
    // timing changes.
    for (int side : sides) EXPECT_GT(side, 0);
    // The three new-clue pictures at z 50, scaled; the popup drawn over them.
    const TraceView last({tv.last("tree")->raw});
    struct Shown {
        const char* picture;
        Point at;
    };
    // Places are in design units: the clue's x of 524.970215 is expected at 524.970215 * 1.25 =
    // 656.21. The z order is not scaled.
    for (const Shown& s :
         {Shown{"level 3_puzzle__new clue.png", {524.970215, 418.857513}},
          Shown{"level 3_puzzle__You-have-a-new-clue.png", {540.048157, 192.283722}}}) {
        const auto n = last.nodesWithPicture(s.picture);
        ASSERT_EQ(n.size(), 1u) << s.picture;
        EXPECT_NEAR(n[0].x, s.at.x * RX, POS_EPS) << s.picture;
        EXPECT_NEAR(n[0].y, s.at.y * RY, POS_EPS) << s.picture;
        EXPECT_EQ(n[0].z, 50) << s.picture;
        EXPECT_EQ(n[0].sx, RX) << s.picture;
    }
    const auto covers = last.nodesWithPicture("level 3_puzzle__bg.png");
    ASSERT_EQ(covers.size(), 2u);  // the background and the cover over the pieces
    EXPECT_EQ(covers[1].z, 50);
    const auto tree = last.lastTree();
    // Position in the tree stands for drawing order here. A missing popup leaves popupAt at 0,
    // which can't exceed clueAt, so the check fails then too.
    size_t clueAt = 0, popupAt = 0;
    for (size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].picture == "level 3_puzzle__new clue.png") clueAt = i;
        if (tree[i].picture == "popup_bg.png") popupAt = i;
    }
    EXPECT_GT(popupAt, clueAt);
}

// Each screen over the one before: the cover over the solved puzzle, the new
// clue and then its caption over the cover, the arrest popup over them, and
// after the right pick the jail over everything.
TEST(Puzzle3, NewClueScreenLiesOverThePuzzleAndUnderThePopupAndTheJail) {
    // The dumps fall 2.6 s after the last drag, with the clue up and no popup yet, then 3 s later
    // with the popup open, then 0.1 s after the pick.
    const TraceView tv(runPuzzle(solve() + "wait 2.6\ndump\nwait 3\ndump\n" +
                                 tap(LEFT_ARREST, WIDE) + "wait 0.1\ndump\n"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 3u);
    // The background picture is listed twice on purpose: first under the pieces, then as the cover
    // over the solved picture.
    const std::vector<std::string> newClue = {
        "level 3_puzzle__bg.png",       "level 3_puzzle__part 5.png",
        "Level01_puzzel_right.png",     "level 3_puzzle__bg.png",
        "level 3_puzzle__new clue.png", "level 3_puzzle__You-have-a-new-clue.png"};
    EXPECT_TRUE(DrawnInOrder(dumps[0], newClue));
    EXPECT_EQ(CountIn(dumps[0], "popup_bg.png"), 0u);
    auto popup = newClue;
    popup.insert(popup.end(), {"popup_bg.png", "Level3_Suspect-02.png"});
    EXPECT_TRUE(DrawnInOrder(dumps[1], popup));
    // Starts again from newClue, not from the popup list, so this dump says nothing about whether
    // the popup's pictures remain.
    auto jail = newClue;
    jail.insert(jail.end(), {"level01_jail_bg.png", "level03_jail_suspect.png"});
    EXPECT_TRUE(DrawnInOrder(dumps[2], jail));
    EXPECT_TRUE(DrawnOver(dumps[2], "level01_jail_bg.png", "level 3_puzzle__new clue.png"));
    EXPECT_TRUE(
        DrawnOver(dumps[2], "level01_jail_bg.png", "level 3_puzzle__You-have-a-new-clue.png"));
}

TEST(Puzzle3, NewClueScreenTakesNoTaps) {
    std::string taps;
    // Taps both where the pieces began and where they were dropped, so a piece still taking
    // touches under the cover would be hit.
    for (const Point& p : STARTS) taps += tap(p, WIDE);
    for (const Point& p : TARGETS) taps += tap(p, WIDE);
    const TraceView tv(runPuzzle(solve() + "wait 2.6\n" + taps + "drag 100 100 900 600\n"));
    // Counts effects of every kind, so a click or a wrong-tap sound from the extra touches would
    // raise the total above six.
    EXPECT_EQ(tv.all("effect").size(), 6u);  // five snaps and the completion
    EXPECT_EQ(tv.screens().size(), 1u);
}

TEST(Puzzle3, BackKeyOnTheNewClueScreenLeavesLevel4AsItWas) {
    // Back comes between the clue and the popup, and the 4 s wait runs past the time the popup was
    // due. Exactly two screens and no store show that nothing pending changed either one.
    const TraceView tv(runPuzzle(solve() + "wait 3\nback\nframe\nwait 4\n"));
    ASSERT_EQ(tv.screens(), (std::vector<std::string>{"Puzzle3", "LevelScene"}));
    EXPECT_EQ(tv.last("screen")->str("via"), "now");
    EXPECT_TRUE(tv.all("store").empty());
}

// The left button is right: the jail at z 100 over the new-clue screen, the
// stamp sound when the stamp pops, "L4" = 1004.
TEST(Puzzle3, RightArrestJailsAtZ100AndOpensLevel4) {
    // The dump at about 3.05 s after the pick falls between the two stamp sounds; the further 1.2
    // s leaves time for the store and the change to the level map.
    const TraceView tv(
        runPuzzle(solve() + "wait 5.6\n" + tap(LEFT_ARREST, WIDE) + "wait 3.05\ndump\nwait 1.2\n"));
    // Takes the last click, not the first, so that clicks made while solving can't be mistaken for
    // the arrest button's.
    const auto pick = tv.last("effect", "file", "Button Tap.wav");
    ASSERT_TRUE(pick);
    const TraceView jail({tv.last("tree")->raw});
    for (const char* p : {"level01_jail_bg.png", "level03_jail_suspect.png",
                          "level01_jail_jail.png", "level01_jail_Arrested.png"}) {
        const auto n = jail.nodesWithPicture(p);
        ASSERT_EQ(n.size(), 1u) << p;
        EXPECT_EQ(n[0].z, 100) << p;
    }
    const auto stamps = tv.all("effect", "file", "Stamp.wav");
    ASSERT_EQ(stamps.size(), 2u);
    // The tolerance is two frames, about 0.033 s, far less than the 0.2 s between the stamps, so
    // neither can pass for the other.
    EXPECT_NEAR(stamps[0].t - pick->t, 3.0, 2.0 / 60);
    EXPECT_NEAR(stamps[1].t - pick->t, 3.2, 2.0 / 60);
    const auto store = tv.first("store");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->str("key"), "L4");
    EXPECT_EQ(store->num("value"), 1004);
    EXPECT_EQ(tv.screens().back(), "LevelScene");
}

TEST(Puzzle3, WrongArrestRestartsLevel3OneSecondLater) {
    // The 1.1 s wait just outlasts the 1.0 s delay, which is measured from the wrong-tap sound and
    // not from the script's tap.
    const TraceView tv(runPuzzle(solve() + "wait 5.6\n" + tap(RIGHT_ARREST, WIDE) + "wait 1.1\n"));
    const auto wrong = tv.first("effect", "file", "Wrong_tap.wav");
    ASSERT_TRUE(wrong);
    const auto restart = tv.last("screen");
    EXPECT_EQ(restart->str("name"), "LevelScene3");
    EXPECT_NEAR(restart->t - wrong->t, 1.0, 2.0 / 60);
    EXPECT_EQ(restart->num("d"), 2.0);
}
