/*
 * Turns touches into a drag-and-snap puzzle described by a content row. init builds parallel lists
 * of pieces, target dots and placed flags that share one index; a touch picks a loose piece, moves
 * carry it along, and snap locks it when the dots meet. Each snap asks for a delayed check, and
 * the check that finds all pieces placed shows the solved picture and hands over to the arrest.
 */
#include "scenes/DragPuzzleScene.h"

namespace {

constexpr const char* DOT = "dot.png";
// Far outside the window: the drag dot meets nothing there.
constexpr DesignPoint DOT_PARKING = {10000, 10000};
constexpr DesignPoint SOLVED_PLACE = {513.945557, 295.072845};
constexpr int TARGET_DOT_Z = 2;
// A check still pending keeps its first time and then sees a later snap too.
constexpr TimedStep<DragPuzzleScene> COMPLETION_CHECK = {"PuzzleCompleted", 0.4f,
                                                         &DragPuzzleScene::PuzzleCompleted};
constexpr float ARREST_DELAY = 2.0f;  // seconds after the solved picture

}  // namespace

bool DragPuzzleScene::init() {
    if (!setUpClosingScene()) return false;
    const size_t count = puzzle_.pieces.size();
    dragPiece = 0;
    placed.assign(count, false);

    puzzleBg = addPicture(puzzle_.background, windowCentre());
    if (puzzle_.outline) puzzleOutline = addPicture(puzzle_.outline, design(puzzle_.outlinePlace));
    dragDot = addPicture(DOT, design(DOT_PARKING));
    // Invisible, yet its bounding box still serves for the overlap test.
    dragDot->setOpacity(0);
    for (size_t i = 0; i < count; ++i) {
        pieces.push_back(addPicture(Numbered(puzzle_.pieceFormat, int(i + 1)).c_str(), {}));
        pieces.back()->setPosition(design(puzzle_.pieces[i].pieceStart));
    }
    for (size_t i = 0; i < count; ++i) {
        targetDots.push_back(addPicture(DOT, {}, TARGET_DOT_Z));
        targetDots.back()->setOpacity(0);
        targetDots.back()->setPosition(design(puzzle_.pieces[i].targetPosition));
    }
    return true;
}

void DragPuzzleScene::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
    // The lowest number wins where loose pieces overlap, though drawn lowest.
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A snapped piece is skipped, so it can't be dragged out of its place again.
        if (!placed[i] && pieces[i]->getBoundingBox().containsPoint(touchPoint)) {
            dragPiece = int(i + 1);
            return;
        }
    }
}

// The test uses the small dot at the finger and not the piece's box, so a piece that merely
// overlaps its place with an edge doesn't snap.
void DragPuzzleScene::onTouchesMoved(const eng::TouchSet& touches) {
    readTouch(touches);
    if (dragPiece == 0) return;
    const int index = dragPiece - 1;
    dragDot->setPosition(touchPoint);
    pieces[index]->setPosition(touchPoint);
    // Only the piece's own target counts.
    if (dragDot->getBoundingBox().intersectsRect(targetDots[index]->getBoundingBox())) snap(index);
}

// Clearing dragPiece ends the drag while the finger is still down: later moves are ignored, and
// onTouchesEnded returns early without sending the piece back to its start.
void DragPuzzleScene::snap(int index) {
    pieces[index]->setPosition(design(puzzle_.pieces[index].snapPosition));
    playStep(COMPLETION_CHECK);
    dragPiece = 0;
    placed[index] = true;
    clickedSound();
}

// Reached with a piece still held only when it has not snapped, so it jumps back to its start.
void DragPuzzleScene::onTouchesEnded(const eng::TouchSet& touches) {
    readTouchAndLog(touches);
    if (dragPiece == 0) return;
    const int index = dragPiece - 1;
    dragPiece = 0;
    dragDot->setPosition(design(DOT_PARKING));
    pieces[index]->setPosition(design(puzzle_.pieces[index].pieceStart));
}

void DragPuzzleScene::PuzzleCompleted() {
    for (bool p : placed)
        if (!p) return;
    if (puzzle_.completionSound) playEffect(puzzle_.completionSound);
    // Created last, drawn over the pieces.
    resultPic = addPicture(puzzle_.solvedPicture, design(SOLVED_PLACE));
    afterSolved();
}

// Virtual, so a derived puzzle can put something else after the solved picture.
void DragPuzzleScene::afterSolved() {
    scheduleArrest(ARREST_DELAY);
}
