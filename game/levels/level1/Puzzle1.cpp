#include "levels/level1/Puzzle1.h"

#include <iterator>

#include "levels/level1/LevelScene1.h"
#include "shell/LevelScene.h"

namespace {

// pieceStart, targetPosition, snapPosition; piece 1 first.
constexpr PuzzlePiece PIECES[] = {
    {{159.53389, 140.321716}, {513.945557, 450.796692}, {466.117798, 461.821411}},
    {{865.438904, 143.321091}, {662.778992, 437.826477}, {662.778992, 446.824585}},
    {{897.378113, 567.399597}, {588.848633, 300.098785}, {581.877136, 329.038635}},
    {{510.054474, 113.408485}, {372.245728, 425.82901}, {380.190002, 423.883484}},
    {{158.561111, 552.483826}, {448.121582, 299.044952}, {452.174805, 308.04306}},
};
static_assert(std::size(PIECES) == 5, "level 1's puzzle has five pieces");

const PuzzleContent PUZZLE = {
    .background = "Level01_puzzel_bg.png",
    .outline = "Level01_puzzel_outline.png",
    .pieceFormat = "Level01_puzzel_0%d.png",
    .outlinePlace = {511.027222, 404.91449},
    .pieces = PIECES,
    .solvedPicture = "Level01_puzzel_right.png",
    .completionSound = "Correct_tap.wav",
};

const ArrestContent ARREST = {
    .lineupPicture = "level 01_suspect areest5.png",
    .correctArrestSide = ArrestSide::Left,
    .restartDelay = 1.1f,
    .restartScene = LevelScene1::scene,
    .jailSuspectPicture = "level01_jail_suspect.png",
    .jailSuspectStart = {-1512.972778, 317.041168},
    .jailZ = 0,
    .jailTiming = JailTiming::Chained,
    .stampSoundOnStamp = false,
    .nextMarker = {"L2", 1002},
    .nextScreen = LevelScene::scene,
};

}  // namespace

Puzzle1::Puzzle1() : DragPuzzleScene("Puzzle1", PUZZLE, ARREST) {}

Puzzle1* Puzzle1::create() {
    return eng::createAndInit<Puzzle1>();
}

eng::Scene* Puzzle1::scene() {
    return makeScene<Puzzle1>("Puzzle1");
}
