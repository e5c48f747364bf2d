// The level map, played by the headless runner: locks and dimming from the
// stored markers, taps on open and locked levels, the partner reset and the
// two ways back to the title.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellScenario.h"
#include "shell/LevelScene.h"

using namespace shell_test;

namespace {

std::string levelPicture(int level) {
    return "Level-" + std::to_string(level) + ".png";
}

// The markers stored before a run and what the map must then show. The array has seven entries so
// that a level number indexes it directly; entry 0 is not read.
struct MarkerCase {
    const char* what;
    Markers stored;
    bool open[7];  // by level, 1..6
};

// Level n from 2 up is open just when "Ln" holds 1000 + n. In the third row "L2" holds 1003, the
// value that fits level 3, so level 2 stays locked. Level 1 needs no marker and is open on a fresh
// store.
const MarkerCase kMarkerCases[] = {
    {"fresh store", {}, {false, true, false, false, false, false, false}},
    {"L2 and L3 open",
     {{"L2", 1002}, {"L3", 1003}},
     {false, true, true, true, false, false, false}},
    {"wrong values stay locked",
     {{"L2", 1003}, {"L4", 1005}, {"L6", 6}},
     {false, true, false, false, false, false, false}},
    {"all open",
     {{"L2", 1002}, {"L3", 1003}, {"L4", 1004}, {"L5", 1005}, {"L6", 1006}},
     {false, true, true, true, true, true, true}},
};

TEST(ShellLevelMap, LocksAndOpacitiesFollowTheMarkers) {
    for (const MarkerCase& c : kMarkerCases) {
        SCOPED_TRACE(c.what);
        const TraceView trace(play(std::string(kToMap) + "dump\n", c.stored));
        ASSERT_EQ(trace.screens().back(), "LevelScene");
        const TraceEvent dump = dumps(trace).back();
        EXPECT_EQ(nodeIn(dump, "Level-1.png").opacity, 255);
        const auto locks =
            TraceView(std::vector<std::string>{dump.raw}).nodesWithPicture("Lock.png");
        // Levels 2 to 6 have a lock even when open, so the count is the same in each case. It must
        // hold before locks[level - 2] is indexed below.
        ASSERT_EQ(locks.size(), 5u);
        for (int level = 2; level <= 6; ++level) {
            const auto button = nodeIn(dump, levelPicture(level));
            const auto& lock = locks[level - 2];
            EXPECT_EQ(lock.parent, button.id) << level;
            EXPECT_EQ(button.opacity, c.open[level] ? 255 : 100) << level;
            // An open level keeps its lock at scale 0 instead of removing it. The lock's own
            // opacity stays 255 even while its locked button is dimmed to 100.
            EXPECT_EQ(lock.sx, c.open[level] ? 0.0 : 1.0) << level;
            EXPECT_EQ(lock.opacity, 255) << level;
        }
    }
}

TEST(ShellLevelMap, LockSitsInItsButtonsOwnSpace) {
    const TraceView trace(play(std::string(kToMap) + "dump\n", {}, 2048, 1536));
    const TraceEvent dump = dumps(trace).back();
    const auto lock = nodeIn(dump, "Lock.png");
    const auto button = nodeIn(dump, "Level-2.png");
    // Locks are scaled by the ratios and once more by their pulsing button.
    EXPECT_NEAR(lock.sx, 2.0, 1e-6);
    EXPECT_NEAR(lock.sy, 2.0, 1e-6);
    // The button is pulsing, so its scale is read from the dump. If s were exactly 2, left would
    // be button.x - 110 and the lock would sit at left + 27.886003 * 2 * 2, about 1.54 right of
    // the button's centre.
    const double s = button.sx;
    const double left = button.x - 55 * s, bottom = button.y - 55 * s;  // 110 x 110 picture
    EXPECT_NEAR(lock.x, left + designed(27.886003, 2) * s, 1e-3);
    EXPECT_NEAR(lock.y, bottom + designed(1.540215, 2) * s, 1e-3);
}

TEST(ShellLevelMap, LockedLevelClicksAndStays) {
    const TraceView trace(play(std::string(kToMap) + "tap-node Level-3.png\nwait 1.5\n"));
    EXPECT_EQ(clicks(trace), 2u);  // play, then level 3
    EXPECT_EQ(trace.screens().back(), "LevelScene");
}

TEST(ShellLevelMap, OpenLevelsLeadToThePartnerChoice) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        const TraceView trace(
            play(std::string(kToMap) + "tap-node " + levelPicture(level) + "\nwait 1.5\n",
                 {{"L2", 1002}}));
        const auto partner = trace.first("screen", "name", "SelectOfficer");
        ASSERT_TRUE(partner);
        EXPECT_EQ(partner->str("via"), "fade");
        EXPECT_EQ(partner->num("d"), 1.0);
    }
}

TEST(ShellLevelMap, BackKeySwitchesAtOnceBackButtonFades) {
    // A tenth of a second is enough for a switch without a fade; the button's one-second fade
    // needs the longer wait below.
    const TraceView key(play(std::string(kToMap) + "back\nwait 0.1\n"));
    EXPECT_EQ(key.screens().back(), "HelloWorld");
    EXPECT_EQ(key.last("screen")->str("via"), "now");

    const TraceView button(
        play(std::string(kToMap) + "tap-node mapscreen_back_btn.png\nwait 1.5\n"));
    EXPECT_EQ(button.screens().back(), "HelloWorld");
    EXPECT_EQ(button.last("screen")->str("via"), "fade");
    EXPECT_EQ(button.last("screen")->num("d"), 1.0);
}

TEST(ShellLevelMap, EveryVisitResetsThePartner) {
    // Bella chosen, back to the map at once, level 1 again: ok only clicks.
    const TraceView trace(play(std::string(kToPartner) +
                               "tap-node bella_01.png\nback\nwait 0.1\n"
                               "tap-node Level-1.png\nwait 1.5\ntap-node ok.png\nwait 1.5\n"));
    // Had Bella still counted as chosen, the last ok would have faded on to LevelScene1 and added
    // a sixth screen.
    EXPECT_EQ(trace.screens(),
              (std::vector<std::string>{"HelloWorld", "LevelScene", "SelectOfficer", "LevelScene",
                                        "SelectOfficer"}));
    EXPECT_EQ(clicks(trace), 5u);  // play, level 1, Bella, level 1, ok
}

class LevelMapOnEngine : public EngineFixture {};

TEST_F(LevelMapOnEngine, OneTouchOnBackAndLevelOneFiresBothFirstSwitchWins) {
    LevelScene* map = runScreen<LevelScene>();
    ASSERT_TRUE(map);
    // With the back button moved onto level 1's position, a single touch hits both.
    map->backBtn->setPosition(map->levelBtns[0]->getPosition());
    tapAt(map->levelBtns[0]->getPosition());
    EXPECT_EQ(effectsPlayed(), 2u);
    EXPECT_EQ(Level, 1);
    EXPECT_EQ(map->backBtn->numberOfRunningActions(), 1u);
    EXPECT_EQ(map->levelBtns[0]->numberOfRunningActions(), 2u);  // forever pulse and tap pulse
    // Level is already 1, yet after these 70 frames, about 1.17 s, the title is running: the back
    // button's switch came first and the level's did not replace it.
    frames(70);
    ASSERT_TRUE(eng::Director::instance().getRunningScene());
    EXPECT_EQ(eng::Director::instance().getRunningScene()->name(), "HelloWorld");
}

TEST_F(LevelMapOnEngine, LevelButtonsPulseInStepUpToATenthAboveTheMeanRatio) {
    // 1280 x 720: ratios 1.25 and 0.9375, mean 1.09375; x 1.1 in double.
    LevelScene* map = runScreen<LevelScene>({1280, 720});
    ASSERT_TRUE(map);
    float peak = 0;
    // These 239 frames and the one after the loop make 240, four seconds at 1/60 s, counted from
    // the first frame that runScreen has already run.
    for (int frame = 1; frame < 240; ++frame) {
        frames(1);
        const eng::Sprite* first = map->levelBtns[0];
        for (const eng::Sprite* button : map->levelBtns) {
            EXPECT_EQ(button->getScaleX(), first->getScaleX());
            EXPECT_EQ(button->getScaleY(), first->getScaleY());
        }
        // The second round, long after the separate scales met.
        if (frame < 120) continue;
        EXPECT_EQ(first->getScaleX(), first->getScaleY());
        peak = std::max(peak, first->getScaleX());
    }
    // The peak is about 1.203125. The product is formed in double and rounded to float at the end,
    // because the comparison is exact and float steps could end one bit off.
    EXPECT_EQ(peak, float((1.25 + 0.9375) * 1.1 * 0.5));
    frames(1);  // four seconds in: back at the mean
    // 1.09375 is exact in binary, so it can be compared for equality. One button stands for the
    // others, since the loop found them in step.
    EXPECT_EQ(map->levelBtns[5]->getScaleX(), 1.09375f);
}

}  // namespace
