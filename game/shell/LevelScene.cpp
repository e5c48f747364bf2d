/*
 * Builds the level map and turns a tap on an open level into the Level that the partner screen
 * reads. The order at set-up matters: locks hang on the buttons, and opening a level changes both,
 * so pictures come first, then locks, then the markers and the looks they decide.
 */
#include "shell/LevelScene.h"

#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/SelectOfficer.h"

namespace {

constexpr uint8_t LOCKED_OPACITY = 100;
constexpr uint8_t OPEN_OPACITY = 255;
// Level N's button shows its number.
constexpr const char* LEVEL_BUTTON = "Level-%d.png";

// Where a lock sits in its button's own space (design units).
constexpr DesignPoint LOCK_PLACE = {27.886003, 1.540215};
constexpr float LEVEL_PULSE_HALF_SECONDS = 1.0f;

// Whether a marker read from the store opens its level.
bool Opens(int level, int stored) {
    // Only an exact match opens the level; any other stored number leaves it locked.
    return stored == LevelOpenMarker(level).value;
}

int ReadMarker(int level) {
    return eng::Settings::instance().getInteger(LevelOpenMarker(level).key);
}

}  // namespace

bool LevelScene::init() {
    if (!setUpScreen()) return false;
    // With the choice cleared, the partner screen's ok button starts nothing until a portrait is
    // tapped again.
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
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        const LevelRoad& level = Road()[i];
        levelBtns[i] = addPicture(Numbered(LEVEL_BUTTON, i + 1).c_str(), design(level.mapButton));
        levelBtns[i]->setOpacity(i == 0 ? OPEN_OPACITY : LOCKED_OPACITY);
    }
}

void LevelScene::addLocks() {
    for (int i = 0; i < LOCKED_LEVELS; ++i) {
        // Lock i belongs to level i + 2, whose button is levelBtns[i + 1]: lock 0 sits on level
        // 2's button at index 1. As a child it follows the button's pulse.
        eng::Sprite* lock = eng::Sprite::create("Lock.png");
        lock->setPosition(design(LOCK_PLACE));
        lock->setScale(ratioX, ratioY);
        levelBtns[i + 1]->addChild(lock, 0);
        levelLocks[i] = lock;
    }
}

void LevelScene::readMarkers() {
    for (int level = 2; level <= LEVEL_COUNT; ++level) levelMarkers[level - 2] = ReadMarker(level);
}

void LevelScene::openLevels() {
    for (int level = 2; level <= LEVEL_COUNT; ++level) {
        if (!Opens(level, levelMarkers[level - 2])) continue;
        // A zero scale hides the lock but keeps the node, so the pointer in levelLocks stays good.
        levelLocks[level - 2]->setScale(0);
        levelBtns[level - 1]->setOpacity(OPEN_OPACITY);
    }
}

void LevelScene::Animation() {
    const PulseScales s = Pulse(ratioX, ratioY, 1.1);
    for (eng::Sprite* button : levelBtns) {
        button->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(LEVEL_PULSE_HALF_SECONDS, s.peak),
                                   eng::ScaleTo::create(LEVEL_PULSE_HALF_SECONDS, s.base)})));
    }
}

void LevelScene::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
    // Every target under the touch fires, in this order.
    if (touched(backBtn)) tapBack();
    // If the back button was hit too, its switch is already pending, and switchWithFade ignores
    // the one a level asks for.
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        if (touched(levelBtns[level - 1])) tapLevel(level);
    }
}

void LevelScene::tapBack() {
    clickedSound();
    TapPulse(backBtn, ratioX, ratioY);
    switchWithFade(&HelloWorld::scene);
}

void LevelScene::tapLevel(int level) {
    // A locked level still clicks and pulses; only the switch is held back. Level 1 skips the
    // store, so it opens whatever is stored.
    clickedSound();
    TapPulse(levelBtns[level - 1], ratioX, ratioY);
    // The store decides afresh; the looks were set from the markers at set-up.
    if (level != 1 && !Opens(level, ReadMarker(level))) return;
    // SelectOfficer::tapOk finds the road to play by this value.
    Level = level;
    switchWithFade(&SelectOfficer::scene);
}

void LevelScene::onBackKey() {
    switchNow(&HelloWorld::scene);
}
