/*
 * Defines level 1's closing puzzle and arrest purely as constant rows, whose completeness is
 * checked at compile time; Level1.h hands both to DRAG_PUZZLE_SCENE.
 */
#include <iterator>

#include "levels/level1/Level1.h"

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

}  // namespace

// The extern declaration in Level1.h gives this constexpr object external linkage; without it the
// name would be local to this file.
constexpr PuzzleContent Puzzle1Content = {
    .background = "Level01_puzzel_bg.png",
    .outline = "Level01_puzzel_outline.png",
    .pieceFormat = "Level01_puzzel_0%d.png",
    .outlinePlace = {511.027222, 404.91449},
    .pieces = PIECES,
    .solvedPicture = "Level01_puzzel_right.png",
    .completionSound = "Correct_tap.wav",
};
static_assert(IsCompleteRow(Puzzle1Content));

constexpr ArrestContent Puzzle1Arrest = {
    .lineupPicture = "level 01_suspect areest5.png",
    .correctArrestSide = ArrestSide::Left,
    .restartDelay = 1.1f,
    .jailSuspectPicture = "level01_jail_suspect.png",
    .jailSuspectStart = {-1512.972778, 317.041168},
    .jailZ = 0,
    .jailTiming = JailTiming::Chained,
    .stampSoundOnStamp = false,
};
static_assert(IsCompleteRow(Puzzle1Arrest));
