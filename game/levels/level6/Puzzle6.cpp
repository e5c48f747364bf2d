/*
 * Supplies the two constant rows that make level 6's puzzle; DragPuzzleScene and ClosingScene hold
 * references to them and do all the work.
 */
#include <iterator>

#include "levels/level6/Level6.h"

namespace {

// pieceStart, targetPosition, snapPosition: each piece snaps exactly onto its
// target. Piece 1 first.
constexpr PuzzlePiece PIECES[] = {
    {{769, 323}, {513.945557, 375.893616}, {513.945557, 375.893616}},
    {{212, 522}, {518.971497, 425.82901}, {518.971497, 425.82901}},
    {{293, 459}, {571.987305, 298.072205}, {571.987305, 298.072205}},
    {{306, 266}, {456.065857, 298.072205}, {456.065857, 298.072205}},
    {{202, 326}, {456.065857, 453.796082}, {456.065857, 453.796082}},
    {{804, 502}, {570.852417, 453.796082}, {570.852417, 453.796082}},
};
// The scene makes one sprite, one target dot and one placed flag for each row, so this count is
// also the number of snaps that solve the puzzle.
static_assert(std::size(PIECES) == 6, "level 6's puzzle has six pieces");

}  // namespace

// A constexpr object is local to its file unless declared extern first, so Level6.h has to be
// included above. Piece numbers start at 1: "Level06_puzzel_01.png" is PIECES[0].
constexpr PuzzleContent Puzzle6Content = {
    .background = "level 3_puzzle__bg.png",
    .outline = nullptr,  // no outline, so no place for one
    .pieceFormat = "Level06_puzzel_0%d.png",
    .outlinePlace = {},
    .pieces = PIECES,
    .solvedPicture = "Level01_puzzel_right.png",
    .completionSound = "Correct_tap.wav",
};
static_assert(IsCompleteRow(Puzzle6Content));

// Chained timing from the pick: the suspect slides at 0.8 s, the bars drop at 2.8 s, the stamp
// pops at 4.8 s.
constexpr ArrestContent Puzzle6Arrest = {
    .lineupPicture = "level 06_suspect areest5.png",
    .correctArrestSide = ArrestSide::Right,
    .restartDelay = 1.1f,
    .jailSuspectPicture = "level06_jail_suspect.png",
    .jailSuspectStart = {-1512.972778, 317.041168},
    .jailZ = 0,
    .jailTiming = JailTiming::Chained,
    .stampSoundOnStamp = false,
};
static_assert(IsCompleteRow(Puzzle6Arrest));
