/*
 * Gives level 3's closing scene its puzzle and arrest rows and a stage of its own between them.
 * afterSolved sets a 2.0 s timer for NewClueFound, which covers the puzzle with the clue screen
 * and then sets the 3.0 s arrest timer. The popup is thus due 5.0 s after afterSolved, and
 * changing either delay shifts it.
 */
#include <iterator>

#include "levels/level3/Level3.h"

namespace {

// pieceStart, targetPosition, snapPosition; piece 1 first.
constexpr PuzzlePiece PIECES[] = {
    {{944.233032, 420.884094}, {605.87207, 298.072205}, {614.789124, 293.046234}},
    {{233.464218, 177.286896}, {610.735901, 517.6745}, {611.870789, 534.697937}},
    {{435.151367, 61.446484}, {488.005066, 190.257126}, {473.089294, 185.231155}},
    {{815.503479, 245.137436}, {517.02594, 402.887909}, {512, 429.801147}},
    {{85.603546, 406.860046}, {388.134277, 433.85434}, {382.135529, 441.798615}},
};
static_assert(std::size(PIECES) == 5, "level 3's puzzle has five pieces");

constexpr PuzzleContent PUZZLE = {
    .background = "level 3_puzzle__bg.png",
    .outline = "level 3_puzzle__stroke.png",
    .pieceFormat = "level 3_puzzle__part %d.png",
    .outlinePlace = {511.027222, 404.91449},
    .pieces = PIECES,
    .solvedPicture = "Level01_puzzel_right.png",
    .completionSound = "Correct_tap.wav",
};
static_assert(IsCompleteRow(PUZZLE));

// jailZ is 100, above the clue screen at NEW_CLUE_Z, 50; levels 1 and 4 have no such cover and use
// 0.
constexpr ArrestContent ARREST = {
    .lineupPicture = "Level3_Suspect-02.png",
    .correctArrestSide = ArrestSide::Left,
    .restartDelay = 1.0f,
    .jailSuspectPicture = "level03_jail_suspect.png",
    .jailSuspectStart = {-1512.972778, 317.041168},
    .jailZ = 100,
    .jailTiming = JailTiming::AllAtOnce,
    .stampSoundOnStamp = true,
};
static_assert(IsCompleteRow(ARREST));

constexpr float NEW_CLUE_DELAY = 2.0f;  // seconds from the solved picture
constexpr float ARREST_DELAY = 3.0f;    // seconds from the new-clue screen
constexpr int NEW_CLUE_Z = 50;
constexpr DesignPoint NEW_CLUE_PLACE = {524.970215, 418.857513};
constexpr DesignPoint CAPTION_PLACE = {540.048157, 192.283722};

}  // namespace

// The road's third row has this scene as its closing one, so LevelOfScreen returns 3.
Puzzle3::Puzzle3() : DragPuzzleScene("Puzzle3", PUZZLE, ARREST, LevelOfScreen(&Puzzle3::scene)) {}

void Puzzle3::afterSolved() {
    playStep(TimedStep<Puzzle3>{"NewClueFound", NEW_CLUE_DELAY, &Puzzle3::NewClueFound});
}

void Puzzle3::NewClueFound() {
    // The cover hides the solved puzzle; the arrest popup later comes over all three.
    popupBg = addPicture("level 3_puzzle__bg.png", windowCentre(), NEW_CLUE_Z);
    // All three pictures share one z, so the cover is added before the clue and the caption.
    newCluePic = addPicture("level 3_puzzle__new clue.png", design(NEW_CLUE_PLACE), NEW_CLUE_Z);
    resultPic =
        addPicture("level 3_puzzle__You-have-a-new-clue.png", design(CAPTION_PLACE), NEW_CLUE_Z);
    scheduleArrest(ARREST_DELAY);
}
