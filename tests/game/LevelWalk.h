#pragma once
// Scripts that walk the road of the game, for the level scenarios: from the
// title to a level's partner choice, through a hidden-object scene to its
// next button, and the checks that a level's walk ended on the map with the
// next level open, also for a second run of the process on the same store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/Road.h"
#include "scenes/SceneContent.h"
#include "support/TraceView.h"

namespace level_walk {

// The title, the map, the level's button, Bella and ok: the level's first scene.
inline std::string fromTitleToLevel(int level) {
    return "wait 2.5\ntap-node play.png\nwait 1.5\ntap-node Level-" + std::to_string(level) +
           ".png\nwait 1.5\ntap-node bella_01.png\ntap-node ok.png\nwait 1.2\n";
}

// All ten found, the clue or the inventory's own delay, the inventory's OK
// and the next button.
inline std::string sceneToNext(const SceneContent& row) {
    std::string s;
    for (int n = 0; n < OBJECT_COUNT; ++n) {
        if (n == ROW_SIZE) s += "wait 2.6\n";  // the next five bounce in
        s += "tap-node \"" + std::string(row.objectPictures[n]) + "\"\n";
    }
    if (row.hasClue)
        s += "wait 0.2\ntap-node \"" + std::string(row.cluePicture) + "\"\nframe\n";
    else
        s += "wait " + std::to_string(row.inventoryDelay + 0.1) + "\n";
    return s + "tap-node level1_invetory_ok.png\nwait 1.0\ntap-node level_next.png\nwait 1.2\n";
}

// The screens of one level's walk from the title to the map, by the names
// of the game's design.
inline std::vector<std::string> roadOf(int level) {
    const std::string n = std::to_string(level);
    return {"HelloWorld",
            "LevelScene",
            "SelectOfficer",
            "LevelScene" + n,
            "LevelScene" + n + "_2",
            "LevelScene" + n + "_3",
            "LevelScene" + n + "_4",
            "Puzzle" + n,
            "LevelScene"};
}

// Level `next` shows open on the map of the last dump: full opacity and its
// lock at scale 0; the locks of the levels after it stay.
inline void expectLevelOpen(const TraceView& tv, int next) {
    std::vector<int> buttons;
    for (int level = 2; level <= LEVEL_COUNT; ++level) {
        const auto b = tv.nodesWithPicture("Level-" + std::to_string(level) + ".png");
        ASSERT_EQ(b.size(), 1u);
        buttons.push_back(b[0].id);
        if (level == next) {
            EXPECT_EQ(b[0].opacity, 255);
        } else if (level > next) {
            EXPECT_EQ(b[0].opacity, 100) << level;
        }
    }
    for (const auto& lock : tv.nodesWithPicture("Lock.png")) {
        for (int level = 2; level <= LEVEL_COUNT; ++level) {
            if (lock.parent != buttons[level - 2]) continue;
            if (level == next) {
                EXPECT_EQ(lock.sx, 0) << level;
            } else if (level > next) {
                EXPECT_NE(lock.sx, 0) << level;
            }
        }
    }
}

// Plays a level 1 to 5 from the title with the markers up to its own stored (the
// closing scene's script solves it and makes the right arrest), and
// checks the road, the marker written once, the map, the file and a second
// run of the process that reads it.
inline void expectLevelWalk(int level, const std::string& closingScene) {
    const std::string key = "L" + std::to_string(level + 1);
    const int value = 1000 + level + 1;
    const LevelRoad& road = *RoadOfLevel(level);
    RunOptions options;
    options.store = TempStorePath();
    {
        std::ofstream out(options.store);
        for (int open = 2; open <= level; ++open) out << "L" << open << '\t' << 1000 + open << '\n';
    }
    std::string script = fromTitleToLevel(level);
    for (const SceneStop& stop : road.scenes) script += sceneToNext(stop.row);
    script += closingScene + "dump\n";
    const TraceView tv(runScript(options, script));
    EXPECT_TRUE(tv.all("error").empty()) << tv.first("error")->raw;
    EXPECT_EQ(tv.screens(), roadOf(level));
    const auto stored = tv.all("store", "key", key);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(int(stored[0].num("value")), value);
    expectLevelOpen(tv, level + 1);

    std::ifstream file(options.store);
    std::stringstream text;
    text << file.rdbuf();
    const std::string line = key + "\t" + std::to_string(value);
    EXPECT_NE(text.str().find(line + "\n"), std::string::npos) << text.str();

    const TraceView second(runScript(options, "wait 2.5\ntap-node play.png\nwait 1.5\ndump\n"));
    EXPECT_EQ(second.screens(), (std::vector<std::string>{"HelloWorld", "LevelScene"}));
    EXPECT_TRUE(second.all("store").empty());
    expectLevelOpen(second, level + 1);
}

}  // namespace level_walk
