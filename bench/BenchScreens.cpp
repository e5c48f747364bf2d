/*
 * Supplies a table that pairs a way to start a screen with a script of text commands for it.
 * Scripts are functions of the window size, though just the puzzle solver uses it, since it drags
 * by coordinates; the others wait or tap nodes by picture name. The two busy level rows differ
 * only in the hundred popups, so comparing them shows what closed popups cost.
 */
#include "BenchScreens.h"

#include <cstdio>

#include "levels/level1/Level1.h"
#include "levels/level5/Puzzle5.h"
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

eng::Scene* levelScene1WithBella() {
    Officer = OFFICER_BELLA;
    return LevelScene1::scene();
}

const std::string FIVE_FINDS_AND_A_HINT =
    "wait 1.5\n"
    "tap-node L1_objects_1.png\ntap-node L1_objects_2.png\ntap-node L1_objects_3.png\n"
    "tap-node L1_objects_4.png\ntap-node L1_objects_5.png\n"
    "tap-node female-hint.png\nwait 0.5\n";
const std::string PAUSE_POPUP = "tap-node Pause.png\nwait 0.5\n";

// The pause popup opened and closed a hundred times first: closed popups
// stay in the tree, scaled to zero.
std::string hundredPopups() {
    std::string s;
    // Each round ends with the popup closed, so the PAUSE_POPUP appended afterwards leaves one
    // open for the measurement.
    for (int i = 0; i < 100; ++i)
        s += "tap-node Pause.png\nframe\ntap-node pause_Continue.png\nframe\n";
    return s;
}

}  // namespace

const std::vector<BenchScreen>& BenchScreens() {
    // Built on the first call from the script strings above, so that call must come after this
    // file's globals are initialised; later calls return the same vector.
    static const std::vector<BenchScreen> screens = {
        {"Title", nullptr, fixed("wait 2.5\n")},
        {"LevelMap", &LevelScene::scene, fixed("wait 1.5\n")},
        {"PartnerChoice", &SelectOfficer::scene, fixed("wait 0.5\ntap-node bella_01.png\n")},
        {"LevelScene1Busy", &levelScene1WithBella, fixed(FIVE_FINDS_AND_A_HINT + PAUSE_POPUP)},
        {"LevelScene1Busy100Popups", &levelScene1WithBella,
         fixed(FIVE_FINDS_AND_A_HINT + hundredPopups() + PAUSE_POPUP)},
        {"Puzzle1", &Puzzle1::scene, fixed("wait 1.0\n")},
        {"Puzzle1Arrest", &Puzzle1::scene, &solvePuzzle1},
        {"Puzzle5ShirtPile", &Puzzle5::scene, fixed("wait 1.0\n")},
    };
    return screens;
}
