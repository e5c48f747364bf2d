#include <string>
#include <vector>

#include "levels/level2/Level2.h"

namespace {

constexpr ArrestContent ARREST = {
    .lineupPicture = "level2_areest_frame.png",
    .correctArrestSide = ArrestSide::Left,
    .restartDelay = 1.1f,
    .jailSuspectPicture = "Level2_jail_suspect.png",
    .jailSuspectStart = {-1512.972778, 317.041168},
    .jailZ = 0,
    .jailTiming = JailTiming::AllAtOnce,
    .stampSoundOnStamp = false,
};
static_assert(IsCompleteRow(ARREST));

// The scanner's frames: "scanner_%d.png" with the odd numbers 1 to 61.
constexpr int SCANNER_FIRST = 1;
constexpr int SCANNER_LAST = 61;
constexpr int SCANNER_STEP = 2;
constexpr float SCANNER_FRAME_SECONDS = 0.3f;
constexpr float SCAN_SECONDS = 9.0f;  // from entering the stage to the arrest popup

}  // namespace

Puzzle2::Puzzle2() : ClosingScene("Puzzle2", ARREST, LevelOfScreen(&Puzzle2::scene)) {}

bool Puzzle2::init() {
    if (!setUpClosingScene()) return false;
    puzzleBg = addPicture("lab bg.png", windowCentre());

    std::vector<std::string> frames;
    for (int n = SCANNER_FIRST; n <= SCANNER_LAST; n += SCANNER_STEP)
        frames.push_back(Numbered("scanner_%d.png", n));
    // The first picture shows only until the animation's first frame replaces it.
    scannerSprite = eng::Sprite::create("Level_1_1.png");
    scannerSprite->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::create(std::move(frames), SCANNER_FRAME_SECONDS, 1))));
    // At the frames' own pixel size, over the laboratory picture.
    scannerSprite->setPosition(windowCentre());
    addChild(scannerSprite, 0);

    scheduleArrest(SCAN_SECONDS);
    return true;
}

void Puzzle2::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
}
