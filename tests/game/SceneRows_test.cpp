// Every hidden-object scene on the road, played headless against what its
// table says: its pictures and object places, the thumbnail rows, the find
// delay and sparkle, the clue or the inventory delay, the ticks, the sounds
// and clicks of its buttons, and where its next button leads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "game/rows/ExpectedRows.h"
#include "levels/Road.h"
#include "shell/GameState.h"
#include "support/ScreenRun.h"

namespace {

constexpr double TIME_EPS = 0.001;  // trace times have three decimals
// Slower than the inventory delay: a first scene's pending inventory must not
// open before the tenth find.
constexpr double SLOW_FIND = 4.5;

std::string numbered(const char* format, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}
std::string object(const ExpectedScene& s, int n) {
    return numbered(s.objectFormat, n);
}
std::string quoted(const std::string& word) {
    return "\"" + word + "\"";
}

SceneFactory factoryOf(const std::string& name) {
    for (const LevelRoad& level : Road())
        for (const RoadStop& stop : level.scenes)
            if (stop.name == name) return stop.scene;
    return nullptr;
}

RunResult play(const ExpectedScene& s, int w, int h, const std::string& script) {
    RunOptions o;
    o.width = w;
    o.height = h;
    o.store = TempStorePath();
    const SceneFactory scene = factoryOf(s.name);
    o.startScene = [scene] {
        Officer = OFFICER_BELLA;
        return scene();
    };
    return runScript(o, script);
}

TraceView dumpAt(const TraceView& tv, size_t i) {
    const auto dumps = tv.all("tree");
    return TraceView(std::vector<std::string>{i < dumps.size() ? dumps[i].raw : ""});
}

// The one node showing a picture with a scale above zero (closed popups stay at 0).
TraceView::DumpNode shown(const TraceView& dump, const std::string& picture) {
    std::vector<TraceView::DumpNode> found;
    for (const auto& n : dump.nodesWithPicture(picture))
        if (n.sx != 0) found.push_back(n);
    EXPECT_EQ(found.size(), 1u) << picture;
    return found.empty() ? TraceView::DumpNode{} : found.front();
}

size_t countBefore(const std::vector<double>& times, double t) {
    size_t n = 0;
    for (double x : times) n += x < t ? 1 : 0;
    return n;
}

class SceneRow : public testing::TestWithParam<const ExpectedScene*> {};

}  // namespace

// Every scene the road names has its expected row here, and the other way round.
TEST(SceneRows, EveryBuiltSceneOnTheRoadIsChecked) {
    std::set<std::string> onRoad, expected;
    for (const LevelRoad& level : Road())
        for (const RoadStop& stop : level.scenes)
            if (stop.scene) onRoad.insert(stop.name);
    for (const ExpectedScene* s : ExpectedScenes()) expected.insert(s->name);
    EXPECT_EQ(onRoad, expected);
}

// Objects lie at (W / fit width x X, H / fit height x Y) in a picture that
// fills the window: in world terms X x W / 1024, Y x H / 768, on a listed
// window and on one outside the table alike. An animated picture shows its
// second frame 0.3 s on.
TEST_P(SceneRow, ObjectsSitAtTheirPlaces) {
    const ExpectedScene& s = *GetParam();
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1100, 700}}) {
        const TraceView run(play(s, w, h, "dump\nwait 0.35\ndump\n"));
        const TraceView later = dumpAt(run, 1);
        EXPECT_EQ(later.nodesWithPicture(s.secondFrame ? s.secondFrame : s.scenePicture).size(), 1u)
            << s.name;
        const TraceView tv = dumpAt(run, 0);
        const TraceView::DumpNode picture = shown(tv, s.scenePicture);
        EXPECT_NEAR(picture.bbox[2] - picture.bbox[0], w, POS_EPS) << s.name;
        for (int n = 1; n <= 10; ++n) {
            const auto node = shown(tv, object(s, n));
            const Point p = s.objects[n - 1];
            EXPECT_NEAR(node.x, p.x * w / 1024, POS_EPS) << s.name << " object " << n << " " << w;
            EXPECT_NEAR(node.y, p.y * h / 768, POS_EPS) << s.name << " object " << n << " " << w;
            EXPECT_EQ(ParentZ(tv, node), 500) << s.name;
        }
    }
}

// The whole scene on a 1280 x 720 window (factors 1.25 and 0.9375): pause
// and continue, a hint, the finds (six to nine slowly), the clue or the
// inventory by itself, the inventory, the level-complete popup and next.
TEST_P(SceneRow, PlaysThroughToItsNextScene) {
    const ExpectedScene& s = *GetParam();
    constexpr double RX = 1.25, RY = 0.9375;
    std::string script =
        "wait 1.1\ndump\n"  // 0: thumbnails 1 to 5 up
        "tap-node Pause.png\ntap-node pause_Continue.png\ntap-node female-hint.png\n"
        "tap-node " +
        quoted(object(s, 1)) +
        "\nframe\ndump\n"    // 1: the frame after the first find
        "wait 0.2\ndump\n";  // 2: its thumbnail dimmed
    for (int n = 2; n <= 5; ++n) script += "tap-node " + quoted(object(s, n)) + "\n";
    script += "wait 3.6\ndump\n";  // 3: thumbnails 6 to 10 up
    for (int n = 6; n <= 10; ++n)
        script += "tap-node " + quoted(object(s, n)) + (n < 10 ? "\nwait 4.5\n" : "\n");
    script += "wait 4.0\ndump\n";  // 4: the clue, or the inventory
    if (s.clue) script += "tap-node " + quoted(s.clue) + "\nframe\ndump\n";  // 5: inventory
    script +=
        "tap-node level1_invetory_ok.png\nwait 1.5\ndump\ntap-node level_next.png\nwait 1.2\n";

    const TraceView tv(play(s, 1280, 720, script));
    EXPECT_FALSE(tv.first("error")) << s.name << ": " << tv.first("error")->raw;

    // Set-up: thumbnails 1 to 5 in the panel.
    const TraceView start = dumpAt(tv, 0);
    for (int n = 1; n <= 5; ++n) {
        const auto thumb = shown(start, numbered(s.thumbFormat, n));
        EXPECT_NEAR(thumb.x, s.row1X[n - 1] * RX, POS_EPS) << s.name << " thumb " << n;
        EXPECT_NEAR(thumb.y, 48.47625 * RY, POS_EPS) << s.name << " thumb " << n;
        EXPECT_EQ(thumb.z, 3);
    }

    // The find: the thumbnail dims findDelay after it, the sparkle at its z.
    const auto atNextFrame = dumpAt(tv, 1).nodesWithPicture(numbered(s.thumbFormat, 1));
    ASSERT_EQ(atNextFrame.size(), 1u);
    EXPECT_EQ(atNextFrame[0].opacity, s.findDelay == 0 ? 80 : 255) << s.name;
    const TraceView dimmed = dumpAt(tv, 2);
    EXPECT_EQ(shown(dimmed, numbered(s.thumbFormat, 1)).opacity, 80) << s.name;
    EXPECT_EQ(shown(dimmed, "right.plist").z, s.findSparkleZ) << s.name;

    for (int n = 6; n <= 10; ++n) {
        const auto thumb = shown(dumpAt(tv, 3), numbered(s.thumbFormat, n));
        EXPECT_NEAR(thumb.x, s.row2X[n - 6] * RX, POS_EPS) << s.name << " thumb " << n;
        EXPECT_NEAR(thumb.y, 48.47625 * RY, POS_EPS) << s.name << " thumb " << n;
    }

    // Popup sounds: the pause popup's (or none), then nothing until the tenth
    // find, then the clue's or the inventory's.
    const auto finds = EffectTimes(tv, "Correct_tap.wav");
    ASSERT_EQ(finds.size(), 10u) << s.name;
    const double tenth = finds[9];
    const auto popups = EffectTimes(tv, "PopUp.mp3");
    EXPECT_EQ(countBefore(popups, tenth), s.pauseSound ? 1u : 0u) << s.name;
    ASSERT_GT(popups.size(), countBefore(popups, tenth));
    const double opened = popups[countBefore(popups, tenth)];
    const double delay = s.clue ? 0 : s.inventoryDelay;
    EXPECT_GE(opened - tenth, delay - TIME_EPS) << s.name;
    EXPECT_LE(opened - tenth, delay + FRAME + TIME_EPS) << s.name;

    if (s.clue) {
        const TraceView clue = dumpAt(tv, 4);
        const auto item = shown(clue, s.clue);
        EXPECT_NEAR(item.x, s.clueAt.x * RX, POS_EPS) << s.name;
        EXPECT_NEAR(item.y, s.clueAt.y * RY, POS_EPS) << s.name;
        EXPECT_EQ(ParentZ(clue, item), s.clueZ) << s.name;
        EXPECT_TRUE(clue.nodesWithPicture(s.inventory[0]).empty()) << s.name;
    } else {
        EXPECT_TRUE(dumpAt(tv, 4).nodesWithPicture("ClueFind.plist").empty()) << s.name;
    }

    // The inventory: its four pictures (one picture may fill several slots)
    // and the ticks over the first slots.
    const TraceView inventory = dumpAt(tv, s.clue ? 5 : 4);
    for (int i = 0; i < 4; ++i) {
        bool found = false;
        for (const auto& n : inventory.nodesWithPicture(s.inventory[i]))
            found = found || (std::abs(n.x - s.inventoryAt[i].x * RX) < POS_EPS &&
                              std::abs(n.y - s.inventoryAt[i].y * RY) < POS_EPS && n.z == 51);
        EXPECT_TRUE(found) << s.name << " inventory " << s.inventory[i];
    }
    const auto ticks = inventory.nodesWithPicture("RightSign.png");
    ASSERT_EQ(ticks.size(), size_t(s.ticks)) << s.name;
    for (int k = 0; k < s.ticks; ++k) {
        EXPECT_NEAR(ticks[k].x, TICKS[k].x * RX, POS_EPS) << s.name << " tick " << k;
        EXPECT_NEAR(ticks[k].y, TICKS[k].y * RY, POS_EPS) << s.name << " tick " << k;
    }

    // Three stars; their sounds; the clicks of pause, continue, hint, ten
    // finds and next.
    const auto advert = tv.first("advert");
    ASSERT_TRUE(advert) << s.name;
    const auto finishes = EffectTimes(tv, "Level_Finish.mp3");
    EXPECT_EQ(finishes.size(), size_t(s.finishSounds)) << s.name;
    EXPECT_EQ(dumpAt(tv, s.clue ? 6 : 5).nodesWithPicture("star.png").size(), 3u) << s.name;
    const size_t clicks = 1 + (s.navClick ? 2 : 0) + (s.hintClick ? 1 : 0) + 10;
    EXPECT_EQ(EffectTimes(tv, "Button Tap.wav").size(), clicks) << s.name;

    const auto screens = tv.screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), s.next) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Road, SceneRow, testing::ValuesIn(ExpectedScenes()),
                         [](const testing::TestParamInfo<const ExpectedScene*>& info) {
                             return std::string(info.param->name);
                         });
