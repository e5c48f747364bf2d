#include "levels/level5/Puzzle5.h"

#include <iterator>

namespace {

constexpr const char* SHIRT_PICTURES = "L5_puzzel_t-shirt_%d.png";
// Shirt i starts at SHIRT_STARTS[i - 1], at z i: shirt 11 tops the pile.
constexpr DesignPoint SHIRT_STARTS[] = {
    {525.942993, 418.857513}, {540.048157, 315.014557}, {615.761902, 397.861938},
    {468.063324, 409.859406}, {492.058258, 374.920837}, {405.157684, 369.975922},
    {518.971497, 290.046875}, {380.190002, 313.069031}, {437.096893, 274.077271},
    {561.935425, 418.857513}, {458.011414, 362.92337},
};
static_assert(std::size(SHIRT_STARTS) == SHIRT_COUNT, "eleven shirts");

constexpr DesignPoint CLUE_PLACE = {538.913208, 380.919556};
constexpr DesignPoint SOLVED_PLACE = {513.945557, 295.072845};
constexpr int HELD_Z = 1000;          // over everything while under the finger
constexpr int LET_GO_Z = 0;           // drawn last at z 0: under the pile still on it
constexpr float ARREST_DELAY = 2.0f;  // seconds after the first clue tap

}  // namespace

constexpr ArrestContent Puzzle5Arrest = {
    .lineupPicture = "L5_arrest_frame.png",
    .correctArrestSide = ArrestSide::Left,
    .restartDelay = 1.0f,
    .jailSuspectPicture = "Layer-5.png",
    .jailSuspectStart = {-1512.972778, 317.041168},
    .jailZ = 50,
    .jailTiming = JailTiming::AllAtOnce,
    .stampSoundOnStamp = true,
};
static_assert(IsCompleteRow(Puzzle5Arrest));

bool Puzzle5::init() {
    if (!setUpClosingScene()) return false;
    dragShirt = 0;
    puzzleBg = addPicture("Level01_puzzel_bg.png", windowCentre());
    hiddenClue = addPicture("clue-3.png", design(CLUE_PLACE));
    for (int i = 0; i < SHIRT_COUNT; ++i)
        shirts[i] = addPicture(Numbered(SHIRT_PICTURES, i + 1).c_str(), {}, i + 1);
    for (int i = 0; i < SHIRT_COUNT; ++i) shirts[i]->setPosition(design(SHIRT_STARTS[i]));
    return true;
}

// Tested from the bottom of the pile up: a moved shirt keeps its number, so
// the touch may take a shirt drawn under another.
int Puzzle5::shirtUnderTouch() const {
    for (int i = 0; i < SHIRT_COUNT; ++i)
        if (touched(shirts[i])) return i + 1;
    return 0;
}

void Puzzle5::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
    if (const int shirt = shirtUnderTouch()) {
        reorderChild(shirts[shirt - 1], HELD_Z);
        dragShirt = shirt;
        return;
    }
    if (touched(hiddenClue)) {
        clickedSound();
        TapPulse(hiddenClue, ratioX, ratioY);
        PuzzleCompleted();
    }
}

void Puzzle5::onTouchesMoved(const eng::TouchSet& touches) {
    readTouch(touches);
    if (dragShirt != 0) shirts[dragShirt - 1]->setPosition(touchPoint);
}

void Puzzle5::onTouchesEnded(const eng::TouchSet& touches) {
    readTouchAndLog(touches);
    letGoOfDrag();
}

void Puzzle5::letGoOfDrag() {
    if (dragShirt == 0) return;
    reorderChild(shirts[dragShirt - 1], LET_GO_Z);
    dragShirt = 0;
}

// No completed flag: every clue tap shows the picture again; the pending
// arrest keeps the first tap's delay.
void Puzzle5::PuzzleCompleted() {
    TapPulse(hiddenClue, ratioX, ratioY);
    resultPic = addPicture("Level01_puzzel_right.png", design(SOLVED_PLACE));
    scheduleArrest(ARREST_DELAY);
}
