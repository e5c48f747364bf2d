#include "BenchScreens.h"

#include <cstdio>

#include "levels/Road.h"
#include "levels/level1/Level1.h"
#include "levels/level2/Level2.h"
#include "levels/level5/Puzzle5.h"
#include "levels/level6/GameOver.h"
#include "shell/GameState.h"
#include "shell/LevelScene.h"
#include "shell/SelectOfficer.h"

namespace {

struct DesignXY {
    double x, y;
};

// Puzzle 1's pieces: where they lie and where they go (design pixels, origin
// bottom left, 1024 x 768).
constexpr DesignXY PIECE_STARTS[] = {{159.53389, 140.321716},
                                     {865.438904, 143.321091},
                                     {897.378113, 567.399597},
                                     {510.054474, 113.408485},
                                     {158.561111, 552.483826}};
// Entry i is the goal of entry i above; the loop in solvePuzzle1 counts on five entries in both
// arrays.
constexpr DesignXY PIECE_TARGETS[] = {{513.945557, 450.796692},
                                      {662.778992, 437.826477},
                                      {588.848633, 300.098785},
                                      {372.245728, 425.82901},
                                      {448.121582, 299.044952}};

// In view pixels of a w x h window: the layout scales with the window.
std::string solvePuzzle1(int w, int h) {
    const double kx = w / 1024.0, ky = h / 768.0;
    std::string s;
    char line[128];
    for (int i = 0; i < 5; ++i) {
        // Subtracting from h moves the origin from the bottom to the top. At 1280 x 720 the first
        // piece starts at x 159.53 * 1.25 = 199.42 and y 720 - 140.32 * 0.9375 = 588.45.
        std::snprintf(line, sizeof line, "drag %.4f %.4f %.4f %.4f 1\n", PIECE_STARTS[i].x * kx,
                      h - PIECE_STARTS[i].y * ky, PIECE_TARGETS[i].x * kx,
                      h - PIECE_TARGETS[i].y * ky);
        s += line;
    }
    return s + "wait 2.5\n";
}

std::function<std::string(int, int)> fixed(std::string script) {
    return [script](int, int) { return script; };
}

// A level's first hidden-object scene, played with Bella.
template <int Level>
eng::Scene* firstSceneWithBella() {
    Officer = OFFICER_BELLA;
    return RoadOfLevel(Level)->scenes[0].scene();
}

// Five of the scene's objects found and the hint shown: the finds sparkle,
// the thumbnails and the hint move, the clock runs.
template <int Level>
std::string fiveFindsAndAHint(int, int) {
    std::string s = "wait 1.5\n";
    const SceneContent& row = RoadOfLevel(Level)->scenes[0].row;
    for (int i = 0; i < 5; ++i) s += std::string("tap-node \"") + row.objectPictures[i] + "\"\n";
    return s + "tap-node female-hint.png\nwait 0.2\n";
}

// The same under the pause popup (the director paused).
std::string fiveFindsAHintAndThePause(int w, int h) {
    return fiveFindsAndAHint<1>(w, h) + "wait 0.3\ntap-node Pause.png\nwait 0.5\n";
}

// The pause popup opened and closed a hundred times first: closed popups
// stay in the tree, scaled to zero.
std::string hundredPopups(int w, int h) {
    std::string s = fiveFindsAHintAndThePause(w, h);
    for (int i = 0; i < 100; ++i)
        s += "tap-node pause_Continue.png\nframe\ntap-node Pause.png\nframe\n";
    return s + "wait 0.5\n";
}

// The laboratory scan runs 9 s before its arrest popup; the left suspect is
// the right one, and the jail follows.
const std::string LAB_SCAN = "wait 3\n";
const std::string LAB_JAIL =
    "wait 9.5\ntap-node \"level 01_suspect areest_Arrest.png\" 0\nwait 1.5\n";

}  // namespace

const std::vector<BenchScreen>& BenchScreens() {
    static const std::vector<BenchScreen> screens = {
        {"Title", nullptr, fixed("wait 2.5\n")},
        {"LevelMap", &LevelScene::scene, fixed("wait 1.5\n")},
        {"PartnerChoice", &SelectOfficer::scene, fixed("wait 0.5\ntap-node bella_01.png\n")},
        {"Level1Busy", &firstSceneWithBella<1>, &fiveFindsAndAHint<1>},
        {"Level1Paused", &firstSceneWithBella<1>, &fiveFindsAHintAndThePause},
        {"Level1Paused100Popups", &firstSceneWithBella<1>, &hundredPopups},
        {"Level2Busy", &firstSceneWithBella<2>, &fiveFindsAndAHint<2>},
        {"Level3Busy", &firstSceneWithBella<3>, &fiveFindsAndAHint<3>},
        {"Level4Busy", &firstSceneWithBella<4>, &fiveFindsAndAHint<4>},
        {"Level5Busy", &firstSceneWithBella<5>, &fiveFindsAndAHint<5>},
        {"Level6Busy", &firstSceneWithBella<6>, &fiveFindsAndAHint<6>},
        {"Puzzle1", &Puzzle1::scene, fixed("wait 1.0\n")},
        {"Puzzle1Arrest", &Puzzle1::scene, &solvePuzzle1},
        {"LabScan", &Puzzle2::scene, fixed(LAB_SCAN)},
        {"Jail", &Puzzle2::scene, fixed(LAB_JAIL)},
        {"ShirtPile", &Puzzle5::scene, fixed("wait 1.0\n")},
        {"ClosingScreen", &GameOver::scene, fixed("wait 12\n")},
    };
    return screens;
}
