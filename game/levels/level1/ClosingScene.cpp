/*
 * Plays the end of a level as a chain of named timers. ArrestSuspect shows two arrest buttons; the
 * wrong one leads through WrongMatch and Repeat to a restart, the correct one through JailSuspect
 * and the jail steps to goNext and the next screen. What differs between levels comes from
 * arrest_. ArrestSuspect has to run first, because JailSuspect shrinks the nodes it made, and
 * JailSuspect creates the pictures that the later steps move.
 */
#include "levels/level1/ClosingScene.h"

#include <initializer_list>

#include "shell/LevelScene.h"

namespace {

const char* const ARREST_BUTTON = "level 01_suspect areest_Arrest.png";
constexpr DesignPoint LEFT_BUTTON = {328.309052, 297.099426};
constexpr DesignPoint RIGHT_BUTTON = {666.832153, 297.099426};
constexpr int POPUP_Z = 50;
constexpr int LINEUP_Z = 51;
constexpr int ARREST_MENU_Z = 203;
constexpr DesignPoint WRONG_STAMP = {665.697266, 462.794159};
constexpr int WRONG_STAMP_Z = 500;
constexpr DesignPoint BARS_START = {510.054474, 5383.918945};  // far above the window
// Same x as BARS_START, so the bars fall straight down, 5000 units within BARS_DROP.
constexpr DesignPoint BARS_END = {510.054474, 383.918945};
constexpr DesignPoint SUSPECT_END = {512.972778, 317.041168};
constexpr DesignPoint ARRESTED_STAMP = {225.357819, 531.698547};

// Seconds from the step that starts them.
constexpr float SUSPECT_CAME_DELAY = 0.8f;
constexpr float SUSPECT_SLIDE = 0.8f;
constexpr float CHAINED_JAIL_DELAY = 2.0f;    // from SuspectCame
constexpr float CHAINED_ARREST_DELAY = 4.0f;  // from SuspectCame
constexpr float ALL_JAIL_DELAY = 2.0f;        // from the right pick
constexpr float ALL_ARREST_DELAY = 3.0f;      // from the right pick
constexpr float BARS_DROP = 1.0f;
// Equal to BARS_DROP, so the vault sound comes as the bars land; change the two together.
constexpr float VAULT_DELAY = 1.0f;
constexpr float STAMP_SOUND_DELAY = 0.2f;
constexpr float GO_NEXT_DELAY = 1.1f;
constexpr float RESTART_FADE = 2.0f;
constexpr float NEXT_FADE = 1.0f;

}  // namespace

// The callback keeps a bare this, so the scene must outlive its pending timers.
void ClosingScene::scheduleStep(const char* name, float delay, void (ClosingScene::*step)()) {
    scheduleOnce(name, delay, [this, step](float) { (this->*step)(); });
}

void ClosingScene::popStamp(eng::Node* stamp) {
    // Grows from nothing to three times its size, then settles at normal size, 0.4 s in all.
    // GO_NEXT_DELAY is longer, so the arrested stamp stands for about 0.7 s before the switch
    // begins.
    stamp->setScale(0);
    stamp->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.3f, 3.0f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

void ClosingScene::ArrestSuspect() {
    popupBg = addPicture("popup_bg.png", windowCentre(), POPUP_Z);
    arrestPic = addPicture(arrest_.lineupPicture, windowCentre(), LINEUP_Z);

    const eng::MenuItemImage::Callback jail = [this](eng::MenuItemImage*) { JailSuspect(); };
    const eng::MenuItemImage::Callback wrong = [this](eng::MenuItemImage*) { WrongMatch(); };
    // Here "right" means correct: when true, the left button jails and the right-hand one counts
    // as a wrong pick.
    const bool rightOnLeft = arrest_.correctArrestSide == ArrestSide::Left;
    auto* left =
        eng::MenuItemImage::create(ARREST_BUTTON, ARREST_BUTTON, rightOnLeft ? jail : wrong);
    auto* right =
        eng::MenuItemImage::create(ARREST_BUTTON, ARREST_BUTTON, rightOnLeft ? wrong : jail);
    left->setPosition(design(LEFT_BUTTON));
    right->setPosition(design(RIGHT_BUTTON));
    arrestCorrectItem = rightOnLeft ? left : right;
    arrestWrongItem = rightOnLeft ? right : left;

    arrestMenu = eng::Menu::create({left, right});
    arrestMenu->setPosition(0, 0);
    addChild(arrestMenu, ARREST_MENU_Z);
    // For good: pieces, shirts and clues take no more touches in this scene.
    setTouchEnabled(false);
}

void ClosingScene::WrongMatch() {
    playEffect("Wrong_tap.wav");
    resultPic = addPicture("wrong match found.png", design(WRONG_STAMP), WRONG_STAMP_Z);
    popStamp(resultPic);
    // The menu is left in place, so the correct button can still be picked before the restart.
    // Both sequences may then run, which is why goNext checks for a pending switch.
    scheduleStep("Repeat", arrest_.restartDelay, &ClosingScene::Repeat);
}

void ClosingScene::Repeat() {
    switchWithFade(arrest_.restartScene, RESTART_FADE);
}

void ClosingScene::JailSuspect() {
    clickedSound();
    // Shrunk to nothing rather than removed, so the member pointers stay usable.
    for (eng::Node* n :
         std::initializer_list<eng::Node*>{popupBg, arrestPic, arrestCorrectItem, arrestWrongItem})
        n->setScale(0);

    // Created last at their z, the jail pictures cover the scene.
    const int z = arrest_.jailZ;
    puzzleBg = addPicture("level01_jail_bg.png", windowCentre(), z);
    const DesignPoint start = arrest_.jailSuspectStart;
    jailSuspect = addPicture(arrest_.jailSuspectPicture, design(start), z);
    jailBars = addPicture("level01_jail_jail.png", design(BARS_START), z);
    arrestedStamp = addPicture("level01_jail_Arrested.png", design(ARRESTED_STAMP), z);
    arrestedStamp->setScale(0);

    scheduleStep("SuspectCame", SUSPECT_CAME_DELAY, &ClosingScene::SuspectCame);
    // From the correct pick, AllAtOnce gives: slide 0.8 s, bars 2.0, vault sound 3.0, stamp 3.0,
    // stamp sound 3.2, goNext 4.1.
    if (arrest_.jailTiming == JailTiming::AllAtOnce) {
        scheduleStep("SuspectJail", ALL_JAIL_DELAY, &ClosingScene::SuspectJail);
        scheduleStep("SuspectArrest", ALL_ARREST_DELAY, &ClosingScene::SuspectArrest);
    }
}

void ClosingScene::SuspectCame() {
    jailSuspect->runAction(
        eng::EaseBackInOut::create(eng::MoveTo::create(SUSPECT_SLIDE, design(SUSPECT_END))));
    // Chained counts from this step, 0.8 s after the pick: bars 2.8 s, vault sound 3.8, stamp
    // sound 4.0, stamp 4.8, goNext 5.9. Under AllAtOnce both timers are already running, so they
    // must not be started again here.
    if (arrest_.jailTiming == JailTiming::Chained) {
        scheduleStep("SuspectJail", CHAINED_JAIL_DELAY, &ClosingScene::SuspectJail);
        scheduleStep("SuspectArrest", CHAINED_ARREST_DELAY, &ClosingScene::SuspectArrest);
    }
}

void ClosingScene::SuspectJail() {
    jailBars->runAction(eng::MoveTo::create(BARS_DROP, design(BARS_END)));
    scheduleStep("ArrestSound", VAULT_DELAY, &ClosingScene::ArrestSound);
}

void ClosingScene::ArrestSound() {
    playEffect("Close Vault.mp3");
    scheduleStep("StempSound", STAMP_SOUND_DELAY, &ClosingScene::StempSound);
}

void ClosingScene::StempSound() {
    playEffect("Stamp.wav");
}

void ClosingScene::SuspectArrest() {
    // An extra sound besides the one StempSound plays, in time with the picture.
    if (arrest_.stampSoundOnStamp) playEffect("Stamp.wav");
    popStamp(arrestedStamp);
    scheduleStep("goNext", GO_NEXT_DELAY, &ClosingScene::goNext);
}

void ClosingScene::goNext() {
    // A restart already under way wins: nothing is stored then.
    if (eng::Director::instance().isSwitchPending()) return;
    const LevelMarker& marker = arrest_.nextMarker;
    if (marker.key) eng::Settings::instance().setInteger(marker.key, marker.value);
    switchWithFade(arrest_.nextScreen, NEXT_FADE);
}

void ClosingScene::onBackKey() {
    // Leaves at once, without a fade. Of these steps only goNext stores the level marker, so going
    // back before it leaves the marker unwritten.
    switchNow(LevelScene::scene);
}
