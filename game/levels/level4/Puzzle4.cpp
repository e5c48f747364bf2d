/*
 * Defines level 4's closing puzzle and arrest as constant data alone, in the same shape as level
 * 1's but with nine pieces; Level4.h passes both rows to DRAG_PUZZLE_SCENE, and the assertions
 * stop the build when a row is incomplete.
 */
#include <iterator>

#include "levels/level4/Level4.h"

namespace {

// pieceStart, targetPosition, snapPosition; piece 1 first.
constexpr PuzzlePiece PIECES[] = {
    {{894.459778, 368.922089}, {595.820129, 500.732117}, {562.908142, 499.678284}},
    {{629.867004, 182.231796}, {426.072205, 469.765686}, {400.131714, 500.732117}},
    {{139.592148, 276.103851}, {703.635193, 513.702332}, {674.776428, 500.732117}},
    {{253.40596, 156.291321}, {373.218506, 531.698547}, {375.164032, 539.642822}},
    {{462.064606, 189.284363}, {514.918274, 505.677002}, {515.891052, 501.704865}},
    {{421.208374, 58.447117}, {325.228638, 365.922729}, {367.219757, 375.893616}},
    {{952.339478, 576.607971}, {731.68335, 617.545288}, {718.550964, 597.522461}},
    {{103.599747, 541.669434}, {307.232422, 591.523743}, {329.28183, 551.640259}},
    {{906.457275, 132.377457}, {723.739075, 377.920197}, {693.745422, 421.856873}},
};
static_assert(std::size(PIECES) == 9, "level 4's puzzle has nine pieces");

}  // namespace

// pieceFormat has a fixed 0 before %d, so 9 gives L4_part_09.png and 10 would give
// L4_part_010.png.
constexpr PuzzleContent Puzzle4Content = {
    .background = "level 3_puzzle__bg.png",
    .outline = "strock.png",
    .pieceFormat = "L4_part_0%d.png",
    .outlinePlace = {511.027222, 499.678284},
    .pieces = PIECES,
    .solvedPicture = "Level01_puzzel_right.png",
    .completionSound = nullptr,  // only the last snap's click
};
// A null completionSound passes this check, so a puzzle may go without one; Puzzle1Content names a
// sound there.
static_assert(IsCompleteRow(Puzzle4Content));

constexpr ArrestContent Puzzle4Arrest = {
    .lineupPicture = "L4_Arrest_frame.png",
    .correctArrestSide = ArrestSide::Right,
    .restartDelay = 1.0f,
    .jailSuspectPicture = "L4_jail_Group-1.png",
    .jailSuspectStart = {-1512.972778, 300},
    .jailZ = 0,
    .jailTiming = JailTiming::AllAtOnce,
    .stampSoundOnStamp = true,
};
static_assert(IsCompleteRow(Puzzle4Arrest));
