/*
 * Shows the level map and starts the level the player taps. Set-up runs in a fixed order: buttons
 * first, since the locks become their children, then the stored markers, which decide which locks
 * vanish and which buttons brighten. Taps go through the shared touch point, and an open level is
 * written to Level before the partner screen is built. Level N uses button index N - 1, but lock
 * and marker index N - 2, because level 1 has neither.
 */
#include "shell/LevelScene.h"

#include <iterator>

#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/SelectOfficer.h"

namespace {

constexpr uint8_t kLockedOpacity = 100;
constexpr uint8_t kOpenOpacity = 255;

// A level button: its picture and design position; levels 2..6 start dimmed.
struct LevelButtonRow {
    const char* picture;
    double x, y;
    uint8_t opacity;
};
constexpr LevelButtonRow kLevelButtons[] = {
    {"Level-1.png", 133.593414, 490.76123, kOpenOpacity},
    {"Level-2.png", 697.636475, 394.862579, kLockedOpacity},
    {"Level-3.png", 542.966431, 242.138062, kLockedOpacity},
    {"Level-4.png", 318.41925, 182.231796, kLockedOpacity},
    {"Level-5.png", 866.411682, 146.32045, kLockedOpacity},
    {"Level-6.png", 776.592773, 499, kLockedOpacity},
};
static_assert(std::size(kLevelButtons) == LevelScene::kLevels);

// Where a lock sits in its button's own space (design units).
constexpr double kLockX = 27.886003;
constexpr double kLockY = 1.540215;
constexpr float kLevelPulseHalfSeconds = 1.0f;

}  // namespace

bool LevelScene::init() {
    if (!setUpScreen()) return false;
    Officer = OFFICER_NONE;
    addPictures();
    addLocks();
    readMarkers();
    openLevels();
    Animation();
    return true;
}

void LevelScene::addPictures() {
    mapBg = addPicture("Level-bg.png", windowCentre());
    backBtn = addPicture("mapscreen_back_btn.png", design(44.747307, 655.483215));
    pathLine = addPicture("Level-line.png", design(510, 315));
    for (int i = 0; i < kLevels; ++i) {
        const LevelButtonRow& row = kLevelButtons[i];
        levelBtns[i] = addPicture(row.picture, design(row.x, row.y));
        levelBtns[i]->setOpacity(row.opacity);
    }
}

void LevelScene::addLocks() {
    for (int i = 0; i < kLockedLevels; ++i) {
        eng::Sprite* lock = eng::Sprite::create("Lock.png");
        lock->setPosition(design(kLockX, kLockY));
        // The lock is a child of its button, so this scale multiplies with the button's own and
        // the lock pulses along with it.
        lock->setScale(ratioX, ratioY);
        levelBtns[i + 1]->addChild(lock, 0);
        levelLocks[i] = lock;
    }
}

void LevelScene::readMarkers() {
    for (int level = 2; level <= kLevels; ++level) {
        levelMarkers[level - 2] = eng::Settings::instance().getInteger(LevelMarkerKey(level));
    }
}

void LevelScene::openLevels() {
    for (int level = 2; level <= kLevels; ++level) {
        if (!IsLevelOpenMarker(level, levelMarkers[level - 2])) continue;
        // Scaling to 0 hides the lock but keeps the node, so levelLocks holds no null entries
        // after set-up.
        levelLocks[level - 2]->setScale(0);
        levelBtns[level - 1]->setOpacity(kOpenOpacity);
    }
}

// ScaleTo sets both axes to one value, so the pulse uses the mean of the two ratios. With ratioX 2
// and ratioY 1, the base is 1.5 and the peak 1.65, and the button's first uneven scale is gone
// after the first step.
void LevelScene::Animation() {
    const float peak = float((double(ratioX) + double(ratioY)) * 1.1 * 0.5);
    const float base = (ratioX + ratioY) * 0.5f;
    for (eng::Sprite* button : levelBtns) {
        button->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(kLevelPulseHalfSeconds, peak),
                                   eng::ScaleTo::create(kLevelPulseHalfSeconds, base)})));
    }
}

void LevelScene::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
    // Every target under the touch fires, in this order.
    if (touched(backBtn)) tapBack();
    for (int level = 1; level <= kLevels; ++level) {
        if (touched(levelBtns[level - 1])) tapLevel(level);
    }
}

void LevelScene::tapBack() {
    clickedSound();
    TapPulse(backBtn, ratioX, ratioY);
    switchWithFade(&HelloWorld::scene);
}

// A locked level still clicks and pulses, but goes no further. For level 4 the store must hold
// 1004 under "L4".
void LevelScene::tapLevel(int level) {
    clickedSound();
    TapPulse(levelBtns[level - 1], ratioX, ratioY);
    // The store decides afresh; the looks were set from the markers at set-up.
    const bool open =
        level == 1 ||
        IsLevelOpenMarker(level, eng::Settings::instance().getInteger(LevelMarkerKey(level)));
    if (!open) return;
    // Must come before the switch, because switchWithFade calls the scene factory at once and the
    // new screen may read Level while it is being built.
    Level = level;
    switchWithFade(&SelectOfficer::scene);
}

void LevelScene::onBackKey() {
    switchNow(&HelloWorld::scene);
}
