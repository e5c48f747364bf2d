/*
 * Carries a closing scene from its solved task to the next screen. scheduleArrest opens a popup
 * with two buttons, wired to JailSuspect or WrongMatch by the scene's arrest row. A wrong pick
 * leads through Repeat to the level's first scene; the right one builds the jail pictures, and a
 * series of named timers moves the suspect, the bars and the stamp before goNext stores progress
 * and leaves. A derived scene must call setUpClosingScene first, because the later steps rely on
 * the level being on the road.
 */
#include "scenes/ClosingScene.h"

#include <initializer_list>

#include "shell/Advert.h"
#include "shell/GameState.h"
#include "shell/LevelScene.h"

namespace {

constexpr const char* ARREST_BUTTON = "level 01_suspect areest_Arrest.png";
constexpr DesignPoint LEFT_BUTTON = {328.309052, 297.099426};
constexpr DesignPoint RIGHT_BUTTON = {666.832153, 297.099426};
constexpr int POPUP_Z = 50;
constexpr int LINEUP_Z = 51;
constexpr int ARREST_MENU_Z = 203;
constexpr DesignPoint WRONG_STAMP = {665.697266, 462.794159};
constexpr int WRONG_STAMP_Z = 500;
constexpr DesignPoint BARS_START = {510.054474, 5383.918945};  // far above the window
constexpr DesignPoint BARS_END = {510.054474, 383.918945};
constexpr DesignPoint SUSPECT_END = {512.972778, 317.041168};
constexpr DesignPoint ARRESTED_STAMP = {225.357819, 531.698547};

constexpr float SUSPECT_SLIDE = 0.8f;
constexpr float BARS_DROP = 1.0f;
constexpr float RESTART_FADE = 2.0f;
constexpr float NEXT_FADE = 1.0f;

using Step = TimedStep<ClosingScene>;
// The jail steps; each row's delay counts from the step that plays it.
constexpr Step CHAINED_FROM_PICK[] = {{"SuspectCame", 0.8f, &ClosingScene::SuspectCame}};
// Both delays count from SuspectCame, which itself runs 0.8 s after the pick: the bars start at
// 2.8 s, the stamp at 4.8 s and goNext follows at 5.9 s.
constexpr Step CHAINED_FROM_CAME[] = {{"SuspectJail", 2.0f, &ClosingScene::SuspectJail},
                                      {"SuspectArrest", 4.0f, &ClosingScene::SuspectArrest}};
// All three count from the pick, so the stamp pops at 3.0 s and goNext follows at 4.1 s, each
// earlier than in the chained timing.
constexpr Step ALL_AT_ONCE_FROM_PICK[] = {{"SuspectCame", 0.8f, &ClosingScene::SuspectCame},
                                          {"SuspectJail", 2.0f, &ClosingScene::SuspectJail},
                                          {"SuspectArrest", 3.0f, &ClosingScene::SuspectArrest}};
// Equal to BARS_DROP, so the vault sound comes as the bars reach their end. Change the two
// together.
constexpr Step FROM_BARS = {"ArrestSound", 1.0f, &ClosingScene::ArrestSound};
constexpr Step FROM_VAULT = {"StempSound", 0.2f, &ClosingScene::StempSound};
constexpr Step FROM_STAMP = {"goNext", 1.1f, &ClosingScene::goNext};

}  // namespace

// The road is checked before any set-up, since Repeat uses RoadOfLevel's result without a null
// test.
bool ClosingScene::setUpClosingScene() {
    if (!RoadOfLevel(level_)) {
        eng::logError("%s closes no level on the road", typeName().c_str());
        return false;
    }
    if (!setUpScreen()) return false;
    RequestAdvert();
    return true;
}

void ClosingScene::scheduleArrest(float delay) {
    playStep(Step{"ArrestSuspect", delay, &ClosingScene::ArrestSuspect});
}

void ClosingScene::popStamp(eng::Node* stamp) {
    stamp->setScale(0);
    stamp->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.3f, 3.0f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

// Both buttons look the same; only the callback differs. With correctArrestSide Left, the left
// button gets jail and the right one gets wrong.
void ClosingScene::ArrestSuspect() {
    popupBg = addPicture("popup_bg.png", windowCentre(), POPUP_Z);
    arrestPic = addPicture(arrest_.lineupPicture, windowCentre(), LINEUP_Z);

    const eng::MenuItemImage::Callback jail = [this](eng::MenuItemImage*) { JailSuspect(); };
    const eng::MenuItemImage::Callback wrong = [this](eng::MenuItemImage*) { WrongMatch(); };
    const bool rightOnLeft = arrest_.correctArrestSide == ArrestSide::Left;
    auto* left =
        eng::MenuItemImage::create(ARREST_BUTTON, ARREST_BUTTON, rightOnLeft ? jail : wrong);
    auto* right =
        eng::MenuItemImage::create(ARREST_BUTTON, ARREST_BUTTON, rightOnLeft ? wrong : jail);
    left->setPosition(design(LEFT_BUTTON));
    right->setPosition(design(RIGHT_BUTTON));
    // Kept by meaning and not by side, so that JailSuspect can hide both buttons whichever way
    // round they are.
    arrestCorrectItem = rightOnLeft ? left : right;
    arrestWrongItem = rightOnLeft ? right : left;

    arrestMenu = eng::Menu::create({left, right});
    arrestMenu->setPosition(0, 0);
    addChild(arrestMenu, ARREST_MENU_Z);
    letGoOfDrag();
    // For good: pieces, shirts and clues take no more touches in this scene.
    setTouchEnabled(false);
}

// The popup stays open until the restart, so another pick can follow. Another wrong one adds a
// stamp, but the pending Repeat keeps its time.
void ClosingScene::WrongMatch() {
    playEffect("Wrong_tap.wav");
    resultPic = addPicture("wrong match found.png", design(WRONG_STAMP), WRONG_STAMP_Z);
    popStamp(resultPic);
    playStep(Step{"Repeat", arrest_.restartDelay, &ClosingScene::Repeat});
}

void ClosingScene::Repeat() {
    // The set-up made sure the level is on the road.
    switchWithFade(RoadOfLevel(level_)->scenes.front().scene, RESTART_FADE);
}

// The popup's parts are hidden with scale 0 and stay in the scene. The pictures below are added
// background first, then suspect, bars and stamp, so at their shared z the bars fall in front of
// the suspect.
void ClosingScene::JailSuspect() {
    clickedSound();
    for (eng::Node* n :
         std::initializer_list<eng::Node*>{popupBg, arrestPic, arrestCorrectItem, arrestWrongItem})
        n->setScale(0);

    // Created last at their z, the jail pictures cover the scene.
    const int z = arrest_.jailZ;
    // From here puzzleBg means the jail; the puzzle's own background remains in the scene
    // underneath.
    puzzleBg = addPicture("level01_jail_bg.png", windowCentre(), z);
    const DesignPoint start = arrest_.jailSuspectStart;
    jailSuspect = addPicture(arrest_.jailSuspectPicture, design(start), z);
    jailBars = addPicture("level01_jail_jail.png", design(BARS_START), z);
    arrestedStamp = addPicture("level01_jail_Arrested.png", design(ARRESTED_STAMP), z);
    arrestedStamp->setScale(0);

    if (arrest_.jailTiming == JailTiming::AllAtOnce) {
        playSteps(ALL_AT_ONCE_FROM_PICK);
    } else {
        playSteps(CHAINED_FROM_PICK);
    }
}

void ClosingScene::SuspectCame() {
    jailSuspect->runAction(
        eng::EaseBackInOut::create(eng::MoveTo::create(SUSPECT_SLIDE, design(SUSPECT_END))));
    // With AllAtOnce, JailSuspect has already set the timers of these steps, so they are started
    // here for the chained timing only.
    if (arrest_.jailTiming == JailTiming::Chained) playSteps(CHAINED_FROM_CAME);
}

void ClosingScene::SuspectJail() {
    jailBars->runAction(eng::MoveTo::create(BARS_DROP, design(BARS_END)));
    playStep(FROM_BARS);
}

void ClosingScene::ArrestSound() {
    playEffect("Close Vault.mp3");
    playStep(FROM_VAULT);
}

void ClosingScene::StempSound() {
    playEffect("Stamp.wav");
}

// The flag adds a sound to the one StempSound plays after the vault. With AllAtOnce and the flag
// set, "Stamp.wav" plays at 3.0 s here and at 3.2 s there.
void ClosingScene::SuspectArrest() {
    if (arrest_.stampSoundOnStamp) playEffect("Stamp.wav");
    popStamp(arrestedStamp);
    playStep(FROM_STAMP);
}

void ClosingScene::goNext() {
    // A restart already under way wins: nothing is stored then.
    if (eng::Director::instance().isSwitchPending()) return;
    const int next = level_ + 1;
    // The last level on the road has no next one, so no marker is stored and only the screen
    // changes.
    if (RoadOfLevel(next)) {
        const LevelMarker marker = LevelOpenMarker(next);
        eng::Settings::instance().setInteger(marker.key, marker.value);
    }
    switchWithFade(AfterLevel(level_), NEXT_FADE);
}

// Leaves without storing a marker, even when the right suspect has been picked but goNext has not
// run yet.
void ClosingScene::onBackKey() {
    switchNow(LevelScene::scene);
}
