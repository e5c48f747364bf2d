// The hidden-object scene, played by the headless runner on level 1's four
// scenes: the search, the clock, hints, popups, the end of the search.
#include "scenes/HiddenObjectScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "levels/level1/Level1.h"
#include "levels/level2/Level2.h"
#include "levels/level3/Level3.h"
#include "shell/GameState.h"
#include "support/ScreenRun.h"
#include "support/Units.h"

namespace {

// The object pictures of a scene, object n (1 to 10).
std::string objectPicture(const SceneContent& row, int n) {
    // Objects are counted from 1 while the row's array starts at 0, so object 10 is entry 9. The
    // number is not checked; callers must stay within 1 to 10.
    return row.objectPictures[n - 1];
}

// tap-node on objects from..to of the row.
std::string findObjects(const SceneContent& row, int from, int to) {
    // Only builds script text; nothing is played until the script goes to the runner. Both ends
    // are included, so 6 to 6 gives a single tap, and a from above to gives an empty string.
    std::string s;
    for (int n = from; n <= to; ++n) s += tapNode(objectPicture(row, n));
    return s;
}

// All ten, with the wait for the next five in between.
std::string findAll(const SceneContent& row) {
    // Objects 6 to 10 come in 2.5 s after the fifth find and ignore taps before that. Waiting 2.6
    // s leaves a small margin; with a shorter wait the later taps would be lost and the search
    // would never end.
    return findObjects(row, 1, 5) + "wait 2.6\n" + findObjects(row, 6, 10);
}

// The defaults make a window of exactly the design size, so expected positions can be written as
// plain design points. Tests that play through the two-minute clock pass a low frame rate, since
// 121.5 s is 1215 frames at 10 a second against 7290 at 60.
RunOptions options(int width = 1024, int height = 768, int fps = 60) {
    RunOptions o;
    o.width = width;
    o.height = height;
    o.fps = fps;
    // The game writes its remaining hints to the store. The hint test counts down from three, so
    // it relies on a store that carries no count from an earlier run.
    o.store = TempStorePath();
    return o;
}

// A run that starts directly on a scene, with Bella chosen as the partner.
RunResult runScene(SceneFactory scene, const std::string& script, RunOptions o = options()) {
    // Replaces any startScene already in the options, so a test that needs another partner or
    // other globals must call runScript itself. The partner is set just before the scene is made
    // because the scene picks its hint button by it: the scripts tap female-hint.png, which goes
    // with Bella.
    o.startScene = [scene] {
        Officer = OFFICER_BELLA;
        return scene();
    };
    return runScript(o, script);
}

// The one node showing a picture or text in the last dump.
TraceView::DumpNode only(const std::vector<TraceView::DumpNode>& nodes, const std::string& what) {
    // EXPECT rather than ASSERT, since a fatal assertion can only stand in a function that returns
    // void. With no match the caller gets a default node, so its own checks go on without reading
    // past an empty list; with several it gets the first.
    EXPECT_EQ(nodes.size(), 1u) << what;
    return nodes.empty() ? TraceView::DumpNode{} : nodes.front();
}
// Counts nodes in the tree whether or not they can be seen. A closed popup, kept at scale 0, is
// therefore still found here; tests that care must look at the scale as well.
TraceView::DumpNode nodeShowing(const TraceView& tv, const std::string& picture) {
    return only(tv.nodesWithPicture(picture), picture);
}
// Matches the whole text, so looking for "10" does not find "100" or "+10".
std::vector<TraceView::DumpNode> nodesWithText(const TraceView& tv, const std::string& text) {
    std::vector<TraceView::DumpNode> out;
    for (const auto& n : tv.lastTree())
        if (n.text == text) out.push_back(n);
    return out;
}

// HUD label places on a 1024 x 768 window.
constexpr Point CLOCK_AT{873.545288, 75.470551};
constexpr Point SCORE_AT{870.464844, 36.559849};

// The label at a design point (1024 x 768) in the last dump.
TraceView::DumpNode textAt(const TraceView& tv, Point p) {
    // Finds a label by its place, so that a test can check the text without knowing it beforehand.
    // The first node with text within POS_EPS on both axes wins. When none is there the empty node
    // fails the caller's text comparison. On a scaled window the caller must pass the point
    // already multiplied by the factors.
    for (const auto& n : tv.lastTree())
        if (!n.text.empty() && std::abs(n.x - p.x) < POS_EPS && std::abs(n.y - p.y) < POS_EPS)
            return n;
    return {};
}

// The director runs when it was never paused or last resumed.
bool directorRunning(const TraceView& tv) {
    // The two numbers differ only while a pause is outstanding. Pause, pause, resume gives 1 and
    // 1, so repeated pauses are undone by one resume; pause, resume, pause gives 2 and 1, so the
    // director stands still. A resume with no pause before it leaves both as they were.
    int pauses = 0, resumes = 0;
    for (const auto& e : tv.all("director")) {
        if (e.str("op") == "pause") pauses = resumes + 1;
        if (e.str("op") == "resume") resumes = pauses;
    }
    return pauses == resumes;
}

}  // namespace

// ---------------------------------------------------------------- whole scenes

TEST(HiddenObjectScene, LevelScene1FromThePartnerChoiceToTheNextScene) {
    // Walks through the real menus instead of starting on the scene, so the change from the
    // partner choice is covered too. The waits let the play button slide in and let each fade pass
    // before the next tap.
    const std::string script =
        "wait 2.5\ntap-node play.png\nwait 1.5\ntap-node Level-1.png\nwait 1.5\n"
        "tap-node bella_01.png\ntap-node ok.png\nwait 1.2\n" +
        findAll(LevelScene1Content) +
        "wait 4\ndump\ntap-node level1_invetory_ok.png\nwait 1.0\ndump\n"
        "tap-node level_next.png\nwait 1.2\n";
    const RunResult r = runScript(options(), script);
    const TraceView tv(r);
    ASSERT_EQ(r.exitStatus, 0);
    // The message after << is evaluated only when the check fails, that is when an error record
    // exists, so following the result of first() there does not touch an empty one.
    EXPECT_FALSE(tv.first("error")) << tv.first("error")->raw;
    const auto screens = tv.screens();
    // The size is asserted first because size() - 2 is unsigned and would wrap round to a huge
    // index with fewer than two screens.
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[screens.size() - 2], "LevelScene1");
    EXPECT_EQ(screens.back(), "LevelScene1_2");

    const auto finds = EffectTimes(tv, "Correct_tap.wav");
    ASSERT_EQ(finds.size(), 10u);
    const auto fire = EffectTimes(tv, "fire.mp3");
    ASSERT_EQ(fire.size(), 1u);
    // finds[4] is the fifth find. The sound of the next five comes 2.5 s after it, and the next
    // check shows that it lies before the sixth find, so the script did not tap too early.
    EXPECT_NEAR(fire[0] - finds[4], 2.5, 2 * FRAME);
    EXPECT_LT(fire[0], finds[5]);

    // The inventory popup's sound is the first popup sound after the tenth find.
    const auto popups = EffectTimes(tv, "PopUp.mp3");
    ASSERT_GE(popups.size(), 2u);
    EXPECT_GE(popups[0] - finds[9], 0);
    // This scene has no clue to tap, so the inventory opens by itself after the tenth find. The
    // script's wait of 4 s must outlast this limit, or the tap on OK would come before the popup.
    EXPECT_LE(popups[0] - finds[9], 3.9 + FRAME);

    const auto advert = tv.first("advert");
    ASSERT_TRUE(advert);
    EXPECT_NEAR(popups[1], advert->t, 1e-9);  // level complete: advert, then its popup sound
    const auto stars = EffectTimes(tv, "Level_Finish.mp3");
    ASSERT_EQ(stars.size(), 3u);
    const double starDelays[] = {0.1, 0.5, 0.9};
    // The star sounds are timed from the advert record, which marks the moment the level-complete
    // popup opens.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(stars[i] - advert->t, starDelays[i], 2 * FRAME);

    // The second dump: the level-complete popup shows the score.
    const auto result = textAt(tv, {545.884766, 343.954407});
    // Ten finds at 10 points each make 100. The HUD label is checked below as well, so the popup
    // and the running score must agree.
    EXPECT_EQ(result.text, "100");
    EXPECT_EQ(result.z, 51);
    EXPECT_EQ(textAt(tv, SCORE_AT).text, "100");
    EXPECT_EQ(tv.nodesWithPicture("star.png").size(), 3u);
}

TEST(HiddenObjectScene, ClueSceneShowsTheClueAndTicksItsSlots) {
    const SceneContent& row = LevelScene1_4Content;
    // The dump one frame after the tenth find catches the clue before it is touched. The clue is
    // then tapped twice with a frame between, to show that a second tap opens no second popup. The
    // second dump is taken before OK closes the inventory.
    const RunResult r =
        runScene(&LevelScene1_4::scene, findAll(row) +
                                            "frame\ndump\n"
                                            "tap-node \"level-01_03_clue 3.png\"\nframe\n"
                                            "tap-node \"level-01_03_clue 3.png\"\nframe\ndump\n"
                                            "tap-node level1_invetory_ok.png\nwait 0.2\n"
                                            "tap-node level_next.png\nwait 1.2\n");
    const TraceView tv(r);
    ASSERT_EQ(r.exitStatus, 0);
    EXPECT_FALSE(tv.first("error")) << tv.first("error")->raw;
    // Before the tap: the clue pulses at its design point, in a menu at z 25.
    const TraceView first(std::vector<std::string>{tv.first("tree")->raw});
    // The view called first holds a single tree record, so helpers that read the last dump look at
    // this one and not at the end of the run. Other tests use the same construction to inspect a
    // dump in the middle.
    const auto clue = nodeShowing(first, "level-01_03_clue 3.png");
    EXPECT_NEAR(clue.x, 829.446472, POS_EPS);
    EXPECT_NEAR(clue.y, 627.516174, POS_EPS);
    // A button is drawn at the level of its menu, so the parent's z is what decides whether the
    // clue lies above the scene.
    EXPECT_EQ(ParentZ(first, clue), 25);
    EXPECT_EQ(first.nodesWithPicture("ClueFind.plist").size(), 1u);
    // In a scene with a clue the inventory is not yet open here; the tap on the clue brings it.
    EXPECT_TRUE(first.nodesWithPicture("level1_invetory_label.png").empty());

    // One inventory popup with three ticks, whatever the number of clue taps.
    EXPECT_EQ(tv.nodesWithPicture("level1_invetory_label.png").size(), 1u);
    // The last dump lies before the tap on OK, so the ticks are counted while the popup is open.
    // The screen list below covers the whole run, including the change to the puzzle that follows
    // the fourth scene.
    EXPECT_EQ(tv.nodesWithPicture("RightSign.png").size(), 3u);
    EXPECT_EQ(tv.screens().back(), "Puzzle1");
}

TEST(HiddenObjectScene, TicksFollowTheSceneNumber) {
    struct Case {
        SceneFactory scene;
        const SceneContent* row;
        const char* clue;
        size_t ticks;
    };
    // The second scene shows one tick and the third two. The fourth, with three, is checked in the
    // test before this one.
    const Case cases[] = {
        {&LevelScene1_2::scene, &LevelScene1_2Content, "level-01_01_clue_1.png", 1},
        {&LevelScene1_3::scene, &LevelScene1_3Content, "level-01_02_clue 2.png", 2},
    };
    for (const Case& c : cases) {
        const TraceView tv(runScene(
            c.scene, findAll(*c.row) + "wait 0.2\ntap-node \"" + c.clue + "\"\nframe\ndump\n"));
        EXPECT_EQ(tv.nodesWithPicture("RightSign.png").size(), c.ticks) << c.clue;
        const auto ticks = tv.nodesWithPicture("RightSign.png");
        // A wrong count above does not stop the test, so the list may be empty here. The first
        // tick has the same place in both scenes: later ticks are added beside it and do not move
        // it.
        if (!ticks.empty()) {
            EXPECT_NEAR(ticks[0].x, 330.254578, POS_EPS);
        }
    }
}

TEST(HiddenObjectScene, LevelScene1_3PlaysEachStarSoundTwice) {
    // The last star sounds 0.9 s after the level-complete popup opens, so the final wait of 1.2 s
    // takes in all of them.
    const TraceView tv(
        runScene(&LevelScene1_3::scene, findAll(LevelScene1_3Content) +
                                            "frame\ntap-node \"level-01_02_clue 2.png\"\nframe\n"
                                            "tap-node level1_invetory_ok.png\nwait 1.2\n"));
    const auto stars = EffectTimes(tv, "Level_Finish.mp3");
    ASSERT_EQ(stars.size(), 6u);
    // Effect times are in order, so a doubled sound shows as two neighbours with equal times:
    // entries 0 and 1, 2 and 3, 4 and 5. Plain equality is used because both must carry the same
    // time stamp.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[2 * i], stars[2 * i + 1]);
}

TEST(HiddenObjectScene, LevelScene1_2DimsAThumbnailAfterATenthAndPutsItsClueAtZ21) {
    const SceneContent& row = LevelScene1_2Content;
    // Only object 1 is found here. The first dump follows the tap without a wait and the second
    // comes 0.1 s later, so together they show that the dimming is delayed.
    const TraceView tv(runScene(&LevelScene1_2::scene,
                                "wait 1.1\n" + findObjects(row, 1, 1) + "dump\nwait 0.1\ndump\n"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 2u);
    const TraceView atFind(std::vector<std::string>{dumps[0].raw});
    // The thumbnail still has full opacity at the moment of the find and is down to 80 in the last
    // dump, which tv reads.
    EXPECT_EQ(nodeShowing(atFind, "L1_01_thumb_01.png").opacity, 255);
    EXPECT_EQ(nodeShowing(tv, "L1_01_thumb_01.png").opacity, 80);
    EXPECT_EQ(tv.nodesWithPicture("right.plist").size(), 1u);

    // A second run is needed because the clue appears only after all ten finds. Its menu lies at z
    // 21 here, against 25 in LevelScene1_4.
    const TraceView clue(runScene(&LevelScene1_2::scene, findAll(row) + "frame\ndump\n"));
    const auto item = nodeShowing(clue, "level-01_01_clue_1.png");
    EXPECT_EQ(ParentZ(clue, item), 21);
}

TEST(HiddenObjectScene, FirstScenePictureCyclesItsFiveFrames) {
    // The dumps lie at 0, 0.35 and 1.25 s from the start. Moving them changes which picture is
    // expected, since each must fall clearly inside the time of its own frame.
    const TraceView tv(runScene(&LevelScene1::scene, "dump\nwait 0.35\ndump\nwait 0.9\ndump\n"));
    const auto dumps = tv.all("tree");
    const char* expected[] = {"Level_1_1.png", "Level_1_2.png", "Level_1_5.png"};
    for (size_t i = 0; i < 3; ++i) {
        const TraceView d(std::vector<std::string>{dumps[i].raw});
        EXPECT_EQ(d.nodesWithPicture(expected[i]).size(), 1u) << expected[i];
    }
}

// ---------------------------------------------------------------- the clock

TEST(HiddenObjectScene, ClockRunsOutIntoTheTimeUpPopupWithTheScore) {
    // The taps on objects 1 and 2 give the popup a score other than zero to show. The later waits
    // place one dump on each side of the moment the clock ends, and one on each side of the moment
    // the popup opens.
    const SceneContent& row = LevelScene1_2Content;
    // 20 frames a second; each dump lies 0.1 s or more from a tick.
    const RunResult r = runScene(&LevelScene1_2::scene,
                                 "dump\nwait 1.1\ndump\n" + findObjects(row, 1, 2) +
                                     "wait 59.2\ndump\nwait 59.4\ndump\nwait 0.2\ndump\n"
                                     "wait 0.8\ndump\nwait 0.2\ndump\n"
                                     "tap-node restart.png\nwait 1.1\ndump\n",
                                 options(1024, 768, 20));
    const TraceView tv(r);
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 8u);
    // The label reads 00:00 before its first tick as well as after running out, so the first entry
    // equals the last three. The first tick makes it 01:59. The eighth dump belongs to the
    // restarted scene and is checked apart.
    const char* clocks[] = {"00:00", "01:59", "01:00", "00:01", "00:00", "00:00", "00:00"};
    for (size_t i = 0; i < 7; ++i) {
        const auto label = textAt(TraceView({dumps[i].raw}), CLOCK_AT);
        EXPECT_EQ(label.text, clocks[i]) << "dump " << i;
    }
    // The popup comes 1.0 s after the tick that reached 00:00, with the score.
    EXPECT_TRUE(TraceView({dumps[5].raw}).nodesWithPicture("gameover.png").empty());
    const TraceView popup({dumps[6].raw});
    EXPECT_EQ(popup.nodesWithPicture("gameover.png").size(), 1u);
    const auto score = textAt(popup, {557.882202, 320.040527});
    // Two finds at 10 points each, carried over from the running score.
    EXPECT_EQ(score.text, "20");
    EXPECT_EQ(score.z, 51);
    // Restart: a fresh scene, its clock at two minutes less one tick.
    EXPECT_EQ(tv.screens().back(), "LevelScene1_2");
    // Restart changes screens through a fade, unlike the back key, which changes at once.
    EXPECT_EQ(tv.last("screen")->str("via"), "fade");
    const TraceView fresh({dumps[7].raw});
    EXPECT_TRUE(fresh.nodesWithPicture("gameover.png").empty());
    EXPECT_EQ(textAt(fresh, CLOCK_AT).text, "01:59");
    EXPECT_EQ(textAt(fresh, SCORE_AT).text, "0");
    // The score is back at 0 and the object found before the restart is visible again, so no
    // progress of the earlier search survives.
    EXPECT_EQ(nodeShowing(fresh, "L1_01_object_01.png").opacity, 255);
}

// ---------------------------------------------------------------- hints

TEST(HiddenObjectScene, ThreeHintsEachStoredAndSparklingOnTheFirstObjectToFind) {
    const SceneContent& row = LevelScene1Content;
    // The first hint comes before anything is found. The second comes one frame after the fifth
    // find, while objects 6 to 10 are still waiting to appear. The last two taps follow at once,
    // the final one with no hint left.
    const RunResult r = runScene(&LevelScene1::scene, "wait 1.1\ntap-node female-hint.png\n" +
                                                          findObjects(row, 1, 5) +
                                                          "frame\ntap-node female-hint.png\ndump\n"
                                                          "tap-node female-hint.png\n"
                                                          "tap-node female-hint.png\ndump\n");
    const TraceView tv(r);
    // Each hint is written and then flushed; a fourth tap with none left writes nothing.
    std::vector<std::string> stored;
    // Store records are either a write or a flush. Putting both into one list keeps their order,
    // so the comparison below fails if a write is left unflushed or if the flush comes first.
    for (const auto& e : tv.all("store"))
        stored.push_back(e.has("flush") ? "flush" : e.str("key") + "=" + e.str("value"));
    EXPECT_EQ(stored, (std::vector<std::string>{"get_Hints=2", "flush", "get_Hints=1", "flush",
                                                "get_Hints=0", "flush"}));
    // Four taps were made but only three hints existed, so three sounds, and below three sparkles,
    // show that the last tap had no effect.
    EXPECT_EQ(EffectTimes(tv, "magical_stars.mp3").size(), 3u);
    EXPECT_EQ(only(nodesWithText(tv, "0"), "hints left").z, 3);

    // The first sparkle on object 1; the second, with 1 to 5 found and the
    // next five not yet shown, on object 6.
    const auto dumps = tv.all("tree");
    const TraceView mid({dumps[0].raw});
    const auto sparkles = mid.nodesWithPicture("hideen_obj_hint_partical.plist");
    // The earlier sparkle is still in the tree when the second hint is given, so both are found,
    // oldest first.
    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_NEAR(sparkles[0].x, 411.156433, POS_EPS);
    EXPECT_NEAR(sparkles[0].y, 259.161499, POS_EPS);
    EXPECT_NEAR(sparkles[1].x, 897.378113, POS_EPS);
    EXPECT_NEAR(sparkles[1].y, 458.822052, POS_EPS);
    EXPECT_EQ(tv.nodesWithPicture("hideen_obj_hint_partical.plist").size(), 3u);
}

// ---------------------------------------------------------------- popups

TEST(HiddenObjectScene, PausePopupStopsTheClockUntilContinue) {
    // The pause begins just after the first tick, with the clock at 01:59. Without it the first
    // dump, about 4 s in, would read 01:56. After Continue one more second brings a single tick,
    // hence 01:58.
    const TraceView tv(runScene(&LevelScene1::scene,
                                "wait 1.05\ntap-node Pause.png\nwait 3\ndump\n"
                                "tap-node \"" +
                                    objectPicture(LevelScene1Content, 1) +
                                    "\"\ntap-node Home.png\n"
                                    "tap-node pause_Continue.png\nwait 1.0\ndump\n"));
    const auto dumps = tv.all("tree");
    EXPECT_EQ(nodesWithText(TraceView({dumps[0].raw}), "01:59").size(), 1u);
    EXPECT_EQ(nodesWithText(tv, "01:58").size(), 1u);
    EXPECT_TRUE(EffectTimes(tv, "Correct_tap.wav").empty());  // objects ignore taps
    EXPECT_TRUE(TraceView({dumps[0].raw}).nodesWithPicture("yes.png").empty());  // HUD too
    // The tap on Home while the pause popup is open must not open the quit popup, which would
    // pause the director a second time.
    EXPECT_EQ(tv.all("director", "op", "pause").size(), 1u);
    EXPECT_TRUE(directorRunning(tv));
    // Closing shrinks the popup to scale 0 and leaves its node in the tree, so its presence alone
    // does not mean that it is open.
    EXPECT_EQ(nodeShowing(tv, "pause_pop.png").sx, 0);
}

TEST(HiddenObjectScene, QuitPopupNoGoesOnYesLeadsToTheTitle) {
    // The quit popup stays open for 2 s, and No is followed by only 0.5 s. The scene has then run
    // for about 1.55 s and reads 01:59; had the clock gone on it would read 01:57.
    const TraceView tv(runScene(&LevelScene1::scene,
                                "wait 1.05\ntap-node Home.png\nwait 2\ntap-node no.png\n"
                                "wait 0.5\ndump\ntap-node Home.png\ntap-node yes.png\nwait 1.1\n"));
    EXPECT_EQ(nodesWithText(tv, "01:59").size(), 1u);  // the clock stood still
    EXPECT_TRUE(directorRunning(tv));
    EXPECT_EQ(tv.screens().back(), "HelloWorld");
    EXPECT_EQ(tv.last("screen")->str("via"), "fade");
}

TEST(HiddenObjectScene, SoundButtonSwitchesAllSoundOffAndOn) {
    const TraceView tv(runScene(&LevelScene1::scene,
                                "wait 1.1\ntap-node Sound_on.png\ndump\n"
                                "tap-node Sound_off.png\ndump\n"));
    // The two kinds of sound are handled differently: effects are stopped and later resumed, while
    // the music is stopped and has to be played again from its file.
    ASSERT_TRUE(tv.first("effects", "op", "stop-all"));
    ASSERT_TRUE(tv.first("music", "op", "stop"));
    EXPECT_TRUE(tv.first("effects", "op", "resume-all"));
    const auto play = tv.last("music", "op", "play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->str("file"), "BGM.mp3");
    EXPECT_EQ(nodeShowing(TraceView({tv.first("tree")->raw}), "Sound_off.png").z, 1);
    EXPECT_EQ(tv.nodesWithPicture("Sound_on.png").size(), 1u);
    // The click of the second tap comes before sound is on again: silent.
    EXPECT_EQ(EffectTimes(tv, "Button Tap.wav").size(), 1u);
}

TEST(HiddenObjectScene, BackKeyLeadsToTheLevelMapFromEveryPhase) {
    const SceneContent& row = LevelScene1Content;
    // Each script leaves the scene in one phase, and the back key is then pressed the same way for
    // all. The two popups that pause the director matter most: it must be running again when the
    // level map is on the stage, or the map would stand still.
    const struct {
        const char* phase;
        std::string script;
    } cases[] = {
        {"search", "wait 1.1\n"},
        {"quit popup", "wait 1.1\ntap-node Home.png\n"},
        {"pause popup", "wait 1.1\ntap-node Pause.png\n"},
        {"inventory", findAll(row) + "wait 4\n"},
        {"level complete", findAll(row) + "wait 4\ntap-node level1_invetory_ok.png\n"},
    };
    for (const auto& c : cases) {
        const TraceView tv(runScene(&LevelScene1::scene, c.script + "back\nwait 0.5\n"));
        EXPECT_EQ(tv.screens().back(), "LevelScene") << c.phase;
        EXPECT_EQ(tv.last("screen")->str("via"), "now") << c.phase;
        EXPECT_TRUE(directorRunning(tv)) << c.phase;
    }
    // Time up has its own run because it needs the full two minutes. The popup opens 1.0 s after
    // the clock reaches zero, so 121.5 s lies safely behind it.
    const TraceView timeUp(
        runScene(&LevelScene1::scene, "wait 121.5\nback\nwait 0.5\n", options(1024, 768, 10)));
    EXPECT_EQ(timeUp.screens().back(), "LevelScene");
    EXPECT_TRUE(directorRunning(timeUp));
}

// ---------------------------------------------------------------- positions

TEST(HiddenObjectScene, ObjectsSitAtTheirPlacesInTheScenePicture) {
    // The two arrays go together by index: rows[s] holds the content of the scene that scenes[s]
    // makes. A new scene must be added at the same place in both, and the loop limit raised.
    const SceneContent* rows[] = {&LevelScene1Content, &LevelScene1_2Content, &LevelScene1_3Content,
                                  &LevelScene1_4Content};
    const SceneFactory scenes[] = {&LevelScene1::scene, &LevelScene1_2::scene,
                                   &LevelScene1_3::scene, &LevelScene1_4::scene};
    // The second window has a different shape from the first, with factors 1.875 across and
    // 1.40625 down. A scene that used one factor for both axes would pass on the first size and
    // fail on the second.
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        for (int s = 0; s < 4; ++s) {
            const TraceView tv(runScene(scenes[s], "dump\n", options(w, h)));
            for (int n = 1; n <= 10; ++n) {
                // The picture fills the window: its scale is (W / 1024, H / 768).
                const auto node = nodeShowing(tv, objectPicture(*rows[s], n));
                const DesignPoint p = rows[s]->objectPositions[n - 1];
                // The multiplication comes first so that the whole sum is done in floating point.
                // Written as w / 1024 it would be an integer division, giving 1 for 1920. Objects
                // 6 to 10 are checked too, since they are in the tree at their places before they
                // are shown.
                EXPECT_NEAR(node.x, p.x * w / 1024, POS_EPS) << w << " scene " << s << " " << n;
                EXPECT_NEAR(node.y, p.y * h / 768, POS_EPS) << w << " scene " << s << " " << n;
            }
        }
    }
}

// ---------------------------------------------------------------- choices

TEST(HiddenObjectScene, AFoundObjectNeverCountsTwice) {
    const std::string obj = objectPicture(LevelScene1_2Content, 1);
    const TraceView tv(
        runScene(&LevelScene1_2::scene,
                 "wait 1.1\ntap-node \"" + obj + "\"\ntap-node \"" + obj + "\"\nwait 0.2\ndump\n"));
    // One sound and a score of 10 show that the second tap neither clicked as a find nor scored.
    EXPECT_EQ(EffectTimes(tv, "Correct_tap.wav").size(), 1u);
    EXPECT_EQ(nodesWithText(tv, "10").size(), 1u);
}

TEST(HiddenObjectScene, ObjectsTakeNoTapsAfterTimeUp) {
    const SceneContent& row = LevelScene1Content;
    // The first tap falls between the clock's end and the popup, which comes a second later; the
    // second falls after the popup has opened. Objects must refuse both, so the search is closed
    // by the clock and not by the popup.
    const TraceView tv(
        runScene(&LevelScene1::scene,
                 "wait 120.05\n" + findObjects(row, 1, 1) + "wait 1.5\n" + findObjects(row, 2, 2),
                 options(1024, 768, 10)));
    EXPECT_TRUE(EffectTimes(tv, "Correct_tap.wav").empty());
}

TEST(HiddenObjectScene, AllTenFoundIsNeverSentToTimeUp) {
    const SceneContent& row = LevelScene1_4Content;
    // The search ends at about 103 s, before the clock does. The next 20 s carry the run past the
    // moment when the time-up popup would have opened.
    const TraceView tv(runScene(&LevelScene1_4::scene,
                                "wait 100\n" + findAll(row) +
                                    "wait 20\ndump\ntap-node \"level-01_03_clue 3.png\"\nframe\n"
                                    "dump\n",
                                options(1024, 768, 10)));
    const auto dumps = tv.all("tree");
    // The clock did go on to 00:00, as the next check shows, yet no popup came. The clue still
    // takes its tap afterwards and opens the inventory, so the player can finish the scene.
    EXPECT_TRUE(TraceView({dumps[0].raw}).nodesWithPicture("gameover.png").empty());
    EXPECT_EQ(nodesWithText(TraceView({dumps[0].raw}), "00:00").size(), 1u);
    EXPECT_EQ(tv.nodesWithPicture("level1_invetory_label.png").size(), 1u);
}

TEST(HiddenObjectScene, UnlistedWindowPlaysAsAListedOne) {
    const TraceView tv(runScene(&LevelScene1::scene, "dump\n", options(1000, 700)));
    const auto node = nodeShowing(tv, "L1_objects_2.png");
    // Object 2's place is scaled by the true window size even though the table does not list it:
    // 1003.24762 * 1000 / 1024 is about 979.73.
    EXPECT_NEAR(node.x, 1003.24762 * 1000 / 1024, POS_EPS);
    EXPECT_NEAR(node.y, 556.585205 * 700 / 768, POS_EPS);
    const auto bg = nodeShowing(tv, "Level_1_1.png");
    // Entries 0 and 2 of the box are its left and right edges, 1 and 3 its lower and upper ones,
    // so the differences are the drawn width and height. The background must fill the window
    // exactly.
    EXPECT_NEAR(bg.bbox[2] - bg.bbox[0], 1000, POS_EPS);
    EXPECT_NEAR(bg.bbox[3] - bg.bbox[1], 700, POS_EPS);
    // Not refused input: a debug line, not an error.
    EXPECT_FALSE(tv.first("error"));
    EXPECT_TRUE(tv.first("log"));
}

TEST(WindowFit, TableGivesFactorsOneAndItselfOthersTheWindowSize) {
    // The lookup needs an exact match: 2048 by 1535 is in the table, and one more pixel of height
    // is not. An unlisted size still gets factors of 1 and its own measurements.
    const WindowFit listed = FitForWindow({2048, 1535});
    EXPECT_TRUE(listed.listed);
    EXPECT_EQ(listed.width, 2048);
    EXPECT_EQ(listed.height, 1535);
    EXPECT_FALSE(FitForWindow({2048, 1536}).listed);
    const WindowFit other = FitForWindow({1000, 700});
    EXPECT_EQ(other.scaleX, 1.0f);
    EXPECT_EQ(other.scaleY, 1.0f);
    EXPECT_EQ(other.width, 1000);
    // An empty window is raised to 1 by 1, so a width or height of zero never comes out of the
    // fit.
    const WindowFit zero = FitForWindow({0, 0});
    EXPECT_EQ(zero.width, 1);
    EXPECT_EQ(zero.height, 1);
}

TEST(HiddenObjectScene, NextFiveIgnoreTapsUntilTheyAreShown) {
    const SceneContent& row = LevelScene1Content;
    // Object 6 is tapped three times: before any find, 2.3 s after the fifth find and 2.6 s after
    // it. It is shown at 2.5 s, so only the third tap counts.
    const TraceView tv(runScene(&LevelScene1::scene,
                                "wait 1.1\n" + findObjects(row, 6, 6) + findObjects(row, 1, 5) +
                                    "wait 2.3\n" + findObjects(row, 6, 6) + "wait 0.3\n" +
                                    findObjects(row, 6, 6) + "wait 1.0\ndump\n"));
    const auto finds = EffectTimes(tv, "Correct_tap.wav");
    ASSERT_EQ(finds.size(), 6u);
    // The sixth find must come after the sound of the next five. at(0) throws if that sound is
    // missing, where an index would read outside the list.
    EXPECT_GT(finds[5], EffectTimes(tv, "fire.mp3").at(0));
    // Clicks: five finds and the one find of object 6; the early taps were silent.
    EXPECT_EQ(EffectTimes(tv, "Button Tap.wav").size(), 6u);
    // Once the next five are in, thumbnail 6 stands in the row and is dimmed like a found one,
    // while thumbnail 1 of the earlier five has gone to opacity 0. Its node stays in the tree.
    EXPECT_EQ(nodeShowing(tv, "L1_thumb_6.png").opacity, 80);
    EXPECT_NEAR(nodeShowing(tv, "L1_thumb_6.png").y, 48.47625, POS_EPS);
    EXPECT_EQ(nodeShowing(tv, "L1_thumb_1.png").opacity, 0);
}

TEST(HiddenObjectScene, WithSoundOffASceneStillShowsSoundOnAndItsFirstTapSwitchesOn) {
    // Built without runScene, whose own start function would replace this one and choose Bella.
    // Both globals must be set before the scene is made, as it reads them while it is built.
    RunOptions o = options();
    o.startScene = [] {
        Officer = OFFICER_MAX;
        MUSIC = 0;
        return LevelScene1::scene();
    };
    const TraceView tv(runScript(o, "wait 1.1\ndump\ntap-node Sound_on.png\ndump\n"));
    EXPECT_EQ(TraceView({tv.first("tree")->raw}).nodesWithPicture("male-hint.png").size(), 1u);
    EXPECT_EQ(TraceView({tv.first("tree")->raw}).nodesWithPicture("Sound_on.png").size(), 1u);
    const auto play = tv.last("music", "op", "play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->str("file"), "BGM.mp3");
    // The button shows sound on before and after the tap, because the tap turned on what the
    // picture already claimed. The click itself was silent, as sound was still off when it was
    // due.
    EXPECT_EQ(tv.nodesWithPicture("Sound_on.png").size(), 1u);
    EXPECT_TRUE(EffectTimes(tv, "Button Tap.wav").empty());
}

// ---------------------------------------------------------------- scales

// On a 1280 x 720 window the design factors are (1.25, 0.9375): pictures take
// them, HUD labels and popup buttons keep scale 1, and every place is a design
// point times the factors.
TEST(HiddenObjectScene, PicturesScaledButtonsAndLabelsNotOnAWideWindow) {
    constexpr double RX = 1.25, RY = 0.9375;
    const SceneContent& row = LevelScene1_4Content;
    // One expected node: the dump it is looked for in, its design place, whether its size follows
    // the window, and its drawing level. The place is always multiplied by the factors, scaled or
    // not.
    struct Case {
        size_t dump;
        const char* picture;  // or the text of a label, when label is set
        DesignPoint at;
        bool scaled;
        int z;  // the node's own z, or its menu's for a button
        bool label = false;
    };
    // The dump numbers follow the script below: 0 the open search, 1 the quit popup, 2 the pause
    // popup, 3 the inventory, 4 the level-complete popup. Adding a dump to the script shifts the
    // numbers after it.
    const Case cases[] = {
        {0, "pannel.png", {512, 94.439522}, true, 1},
        {0, "Home.png", {44.747307, 35.506016}, true, 1},
        {0, "Sound_on.png", {44.747307, 141.375549}, true, 1},
        {0, "female-hint.png", {960.283752, 99.384422}, true, 3},
        {0, "L1_03_thumb_01.png", {190.50032, 48.47625}, true, 3},
        {0, "3", {964.336914, 20.509184}, false, 3, true},
        {0, "01:59", {873.545288, 75.470551}, false, 3, true},
        {1, "popup_bg.png", {512, 384}, true, 50},
        {1, "yes.png", {273.347687, 145.347687}, false, 51},
        {1, "no.png", {746.76123, 145.347687}, false, 51},
        {2, "pause_pop.png", {521.889832, 465.793549}, true, 51},
        {2, "pause frame.png", {512, 384}, true, 50},
        {2, "pause_Continue.png", {515.080444, 145.347687}, false, 50},
        {3, "level1_invetory_label.png", {512, 384}, true, 51},
        {3, "level1_invetory_clue-2.png", {512, 412.858765}, true, 51},
        {3, "level1_invetory_ok.png", {510.054474, 227.22229}, false, 51},
        {4, "level_label.png", {528.861328, 602.548462}, true, 51},
        {4, "levelcomplete_score_frame.png", {512.972778, 380.919556}, true, 51},
        {4, "level_next.png", {512, 217.170364}, false, 51},
        {4, "level_Restart.png", {721.631409, 217.170364}, false, 51},
    };
    // Each popup is closed again before the next is opened, since an open one blocks the buttons
    // under it. The last wait of 1.5 s lets the stars finish their bounce.
    const RunResult r = runScene(&LevelScene1_4::scene,
                                 "wait 1.1\ndump\ntap-node Home.png\ndump\ntap-node no.png\n"
                                 "tap-node Pause.png\ndump\ntap-node pause_Continue.png\n" +
                                     findAll(row) +
                                     "frame\ntap-node \"level-01_03_clue 3.png\"\nframe\ndump\n"
                                     "tap-node level1_invetory_ok.png\nwait 1.5\ndump\n",
                                 options(1280, 720));
    const TraceView tv(r);
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 5u);
    for (const Case& c : cases) {
        const TraceView d({dumps[c.dump].raw});
        // Closed popups stay in the scene at scale 0; the open one is the one shown.
        std::vector<TraceView::DumpNode> shown;
        // Searches by text for labels and by picture for the rest. Leaving out scale 0 matters
        // because closed popups may hold nodes with the same picture as the open one.
        for (const auto& n : d.lastTree())
            if ((c.label ? n.text : n.picture) == c.picture && n.sx != 0) shown.push_back(n);
        const auto node = only(shown, c.picture);
        // For yes.png this gives 273.347687 * 1.25 = 341.68 across and 145.347687 * 0.9375 =
        // 136.26 up, although the button itself keeps scale 1.
        EXPECT_NEAR(node.x, c.at.x * RX, POS_EPS) << c.picture;
        EXPECT_NEAR(node.y, c.at.y * RY, POS_EPS) << c.picture;
        // Exact comparison works because 1.25 and 0.9375 have exact binary forms. Another window
        // size could need a tolerance here.
        EXPECT_EQ(node.sx, c.scaled ? RX : 1.0) << c.picture;
        EXPECT_EQ(node.sy, c.scaled ? RY : 1.0) << c.picture;
        const bool button = node.type == "MenuItemImage";
        EXPECT_EQ(button ? ParentZ(d, node) : node.z, c.z) << c.picture;
    }
    // The level-complete score is scaled; the stars end their bounce at 1.0.
    const auto result = textAt(tv, {545.884766 * RX, 343.954407 * RY});
    EXPECT_EQ(result.text, "100");
    EXPECT_EQ(result.sx, RX);
    for (const auto& star : tv.nodesWithPicture("star.png")) {
        // The stars reach their size through an animation, so a tiny tolerance is allowed where
        // the fixed scales above are compared exactly.
        EXPECT_NEAR(star.sx, 1.0, 1e-6);
        EXPECT_NEAR(star.sy, 1.0, 1e-6);
    }

    // The time-up popup alike.
    RunOptions slow = options(1280, 720, 10);
    const TraceView timeUp(runScene(&LevelScene1_4::scene, "wait 121.5\ndump\n", slow));
    const auto title = nodeShowing(timeUp, "gameover.png");
    EXPECT_NEAR(title.x, 528.861328 * RX, POS_EPS);
    EXPECT_EQ(title.sx, RX);
    const auto restart = nodeShowing(timeUp, "restart.png");
    EXPECT_NEAR(restart.y, 173.314758 * RY, POS_EPS);
    EXPECT_EQ(restart.sx, 1.0);
    EXPECT_EQ(textAt(timeUp, {557.882202 * RX, 320.040527 * RY}).sy, RY);
}

// ---------------------------------------------------------------- details on a wide window

// On 1280 x 720 (factors 1.25 and 0.9375), in a level 2 scene: objects and
// the hint sparkle take the factors; a found object is parked far outside;
// the "+10" flyer floats from (869, 188) to (870, 35) in 0.6 s and vanishes;
// the clue pulses between 1.0 and 1.5 every 1.1 s; the stars end at 1.0 at
// their places; the level-complete home button leads to the title.
TEST(HiddenObjectScene, SharedDetailsOnAWideWindow) {
    constexpr double RX = 1.25, RY = 0.9375;
    const SceneContent& row = LevelScene2_2Content;
    const std::string clue = "\"level-02_01_clue 1.png\"";
    // Seven dumps: 0 to 2 follow the first find at once, after 0.3 s and after 0.65 s; 3 to 5
    // watch the clue 1.1 s apart; 6 shows the level-complete popup. The third lies just beyond the
    // flyer's 0.6 s.
    const RunResult r =
        runScene(&LevelScene2_2::scene,
                 "wait 1.1\ntap-node female-hint.png\n" + findObjects(row, 1, 1) +
                     "dump\nwait 0.3\ndump\nwait 0.35\ndump\n" + findObjects(row, 2, 5) +
                     "wait 2.6\n" + findObjects(row, 6, 10) +
                     "frame\ndump\nwait 1.1\ndump\nwait 1.1\ndump\n"
                     "tap-node " +
                     clue +
                     "\nframe\ntap-node level1_invetory_ok.png\nwait 1.5\ndump\n"
                     "tap-node level_home.png\nwait 1.2\n",
                 options(1280, 720));
    const TraceView tv(r);
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 7u);
    const TraceView found({dumps[0].raw}), flying({dumps[1].raw}), landed({dumps[2].raw});

    // Object 2 is used for the scale because object 1 has just been found and is on its way out of
    // the picture.
    const auto object2 = nodeShowing(found, objectPicture(row, 2));
    EXPECT_EQ(object2.sx, RX);
    EXPECT_EQ(object2.sy, RY);
    const auto sparkle = nodeShowing(found, "hideen_obj_hint_partical.plist");
    EXPECT_EQ(sparkle.sx, RX);
    EXPECT_EQ(sparkle.sy, RY);
    EXPECT_EQ(sparkle.z, 30);
    EXPECT_EQ(sparkle.parent, nodeShowing(found, "level-02_01_bg.png").id);
    const auto parked = nodeShowing(landed, objectPicture(row, 1));
    // A found object keeps its node and is moved out of reach, so it can still be looked up by
    // picture although no tap on the window can hit it.
    EXPECT_GT(parked.x, 1e6);
    EXPECT_GT(parked.y, 5e5);

    const auto start = only(nodesWithText(found, "+10"), "flyer");
    EXPECT_NEAR(start.x, 869 * RX, POS_EPS);
    EXPECT_NEAR(start.y, 188 * RY, POS_EPS);
    EXPECT_EQ(start.z, 2);
    EXPECT_EQ(start.sx, 1.0);
    const auto mid = only(nodesWithText(flying, "+10"), "flyer");
    EXPECT_EQ(mid.opacity, 255);
    // Up is positive, so the flyer sinks from 188 * 0.9375 = 176.25 to 35 * 0.9375 = 32.8125. The
    // margin of 1 on both sides proves that it is on its way and at neither end.
    EXPECT_LT(mid.y, start.y - 1);
    EXPECT_GT(mid.y, 35 * RY + 1);
    const auto end = only(nodesWithText(landed, "+10"), "flyer");
    EXPECT_NEAR(end.x, 870 * RX, POS_EPS);
    EXPECT_NEAR(end.y, 35 * RY, POS_EPS);
    // The flyer turns invisible but stays in the tree, which is why it can still be found at its
    // end place.
    EXPECT_EQ(end.opacity, 0);

    // The size is read at the start of a pulse, at its peak 1.1 s later and back at the start
    // after another 1.1 s. The tolerance of 0.03 allows for the dumps falling a few frames off
    // those moments.
    const double pulse[] = {1.0, 1.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        const auto item = nodeShowing(TraceView({dumps[3 + i].raw}), "level-02_01_clue 1.png");
        EXPECT_NEAR(item.sx, pulse[i], 0.03) << i;
    }

    const DesignPoint stars[] = {
        {344.197601, 492.706787}, {515.891052, 491.734009}, {685.639038, 491.734009}};
    const auto shown = TraceView({dumps[6].raw}).nodesWithPicture("star.png");
    ASSERT_EQ(shown.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Compared by index, so the stars must also stand in the tree from left to right.
        EXPECT_NEAR(shown[i].x, stars[i].x * RX, POS_EPS);
        EXPECT_NEAR(shown[i].y, stars[i].y * RY, POS_EPS);
        EXPECT_NEAR(shown[i].sx, 1.0, 1e-6);
    }
    const auto home = nodeShowing(TraceView({dumps[6].raw}), "level_home.png");
    EXPECT_NEAR(home.x, 303.34137 * RX, POS_EPS);
    EXPECT_NEAR(home.y, 217.170364 * RY, POS_EPS);
    EXPECT_EQ(tv.screens().back(), "HelloWorld");
}

// The time-up popup's home button leads to the title.
TEST(HiddenObjectScene, TimeUpHomeLeadsToTheTitle) {
    // Uses a scene of level 3, so the shared time-up popup is also covered outside levels 1 and 2.
    // At 10 frames a second the run past the two minutes stays short.
    const TraceView tv(runScene(&LevelScene3::scene,
                                "wait 121.5\ndump\ntap-node gameover_home.png\nwait 1.2\n",
                                options(1280, 720, 10)));
    const auto home = nodeShowing(tv, "gameover_home.png");
    EXPECT_NEAR(home.x, 344.359711 * 1.25, POS_EPS);
    EXPECT_NEAR(home.y, 173.314758 * 0.9375, POS_EPS);
    EXPECT_EQ(tv.screens().back(), "HelloWorld");
}

// LevelScene2's restart buttons are silent; LevelScene2_2's click.
TEST(HiddenObjectScene, LevelScene2RestartsSilently) {
    struct Case {
        SceneFactory scene;
        const char* name;
        size_t clicks;
    };
    // No object is touched in these runs, so the only click that can be heard is the one of the
    // restart button. The same name twice in the screen list means the scene was entered, then
    // entered anew.
    for (const Case& c : {Case{&LevelScene2::scene, "LevelScene2", 0},
                          Case{&LevelScene2_2::scene, "LevelScene2_2", 1}}) {
        const TraceView timeUp(runScene(c.scene, "wait 121.5\ntap-node restart.png\nwait 1.2\n",
                                        options(1024, 768, 10)));
        EXPECT_EQ(EffectTimes(timeUp, "Button Tap.wav").size(), c.clicks) << c.name;
        EXPECT_EQ(timeUp.screens(), (std::vector<std::string>{c.name, c.name}));
    }
    const TraceView complete(
        runScene(&LevelScene2::scene, findAll(LevelScene2Content) +
                                          "wait 4\ntap-node level1_invetory_ok.png\nwait 0.5\n"
                                          "tap-node level_Restart.png\nwait 1.2\n"));
    // Each find clicks once, which makes ten. The restart on the level-complete popup therefore
    // adds nothing, and neither does the inventory's OK before it.
    EXPECT_EQ(EffectTimes(complete, "Button Tap.wav").size(), 10u);  // the finds only
    EXPECT_EQ(complete.screens(), (std::vector<std::string>{"LevelScene2", "LevelScene2"}));
}
