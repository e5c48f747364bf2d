#include "levels/level6/GameOver.h"

#include <iterator>

#include "shell/Advert.h"
#include "shell/HelloWorld.h"

namespace {

// Design positions of the suspects by picture number, 1 first.
constexpr DesignPoint SUSPECT_PLACES[GameOver::SUSPECTS] = {
    {325, 403.860657}, {590, 404.91449},  {460, 407.913879},
    {710, 399.88855},  {860, 408.886627}, {970, 350.886627},
};

constexpr DesignPoint OFFICER_START = {-157.588348, 354.006348};  // left of the window
constexpr DesignPoint OFFICER_END = {157.588348, 354.006348};
constexpr DesignPoint BARS_START = {511.027222, 1383.918945};  // above the window
constexpr DesignPoint BARS_END = {511.027222, 379.946808};
constexpr DesignPoint TEXT1_START = {651.754272, -40};  // below the window
constexpr DesignPoint TEXT1_END = {651.754272, 170.315384};
constexpr DesignPoint TEXT2_START = {647.86322, -40};
constexpr DesignPoint TEXT2_END = {647.86322, 86.414185};
constexpr DesignPoint HOME_PLACE = {195.526276, 373.948059};

constexpr int PANEL_Z = 2;
constexpr int OFFICER_Z = 3;
constexpr int TOP_Z = 5;  // the texts and the home button

// Added to the start times, these give the ends: the bars land at 5.8 s, just after the vault
// sound at 5.7 s, and the officer stops at 7.2 s. The first text rises until 10.4 s, so it
// overlaps the second, which starts at 10.0 s.
constexpr float BARS_DROP = 0.4f;  // seconds
constexpr float OFFICER_SLIDE = 0.6f;
constexpr float TEXT_RISE = 2.6f;

using Step = TimedStep<GameOver>;
// Seconds from the moment the screen enters the stage.
constexpr Step CLOSING_SEQUENCE[] = {
    {"ArrestSuspect1", 0.9f, &GameOver::ArrestSuspect1},
    {"ArrestSuspect2", 1.8f, &GameOver::ArrestSuspect2},
    {"ArrestSuspect3", 2.7f, &GameOver::ArrestSuspect3},
    {"ArrestSuspect4", 3.6f, &GameOver::ArrestSuspect4},
    {"ArrestSuspect5", 4.5f, &GameOver::ArrestSuspect5},
    {"ArrestSuspect6", 5.4f, &GameOver::ArrestSuspect6},
    {"JailSound", 5.7f, &GameOver::JailSound},
    {"OfficerCame", 6.6f, &GameOver::OfficerCame},
    {"TextLoad1", 7.8f, &GameOver::TextLoad1},
    {"TextLoad2", 10.0f, &GameOver::TextLoad2},
    {"GoToHome", 12.2f, &GameOver::GoToHome},
};
static_assert(std::size(CLOSING_SEQUENCE) == 11, "the closing sequence has eleven steps");

}  // namespace

bool GameOver::init() {
    if (!setUpScreen()) return false;
    RequestAdvert();
    jailBg = addPicture("level01_jail_bg.png", windowCentre());
    blackPanel = addPicture("black_pannel.png", design(512, 383.918945), PANEL_Z);
    officerPic = addPicture("last_jail_charector.png", design(OFFICER_START), OFFICER_Z);
    addSuspects();
    // Added after the suspects at the same default z, which is what draws the bars over them.
    guiltyBars = addPicture("last_jail_Guilty_Jail.png", design(BARS_START));
    closingText1 = addPicture("last_jail_text_1.png", design(TEXT1_START), TOP_Z);
    closingText2 = addPicture("last_jail_text_2.png", design(TEXT2_START), TOP_Z);
    homeBtn = addPicture("Home.png", design(HOME_PLACE), TOP_Z);
    homeBtn->setScale(0);
    // Last, because the steps use the sprite pointers set above.
    playSteps(CLOSING_SEQUENCE);
    return true;
}

// Hidden, drawn over the jail background and under the bars.
void GameOver::addSuspects() {
    for (int i = 0; i < SUSPECTS; ++i) {
        jailedSuspects[i] = addPicture(Numbered("last_jail_0%d.png", i + 1).c_str(), {});
        jailedSuspects[i]->setScale(0);
    }
    for (int i = 0; i < SUSPECTS; ++i) jailedSuspects[i]->setPosition(design(SUSPECT_PLACES[i]));
}

// Takes the 1-based picture number, from 1 to SUSPECTS, with no range check: picture 2 is
// jailedSuspects[1].
void GameOver::showSuspect(int picture) {
    jailedSuspects[picture - 1]->setScale(1.0f);
}

// The step number is not the picture number. The six steps show pictures 2, 5, 1, 4, 6 and 3, so
// the suspects appear at scattered places and not from left to right.
void GameOver::ArrestSuspect1() {
    showSuspect(2);
}

void GameOver::ArrestSuspect2() {
    showSuspect(5);
}

void GameOver::ArrestSuspect3() {
    showSuspect(1);
}

void GameOver::ArrestSuspect4() {
    showSuspect(4);
}

void GameOver::ArrestSuspect5() {
    showSuspect(6);
}

void GameOver::ArrestSuspect6() {
    showSuspect(3);
    guiltyBars->runAction(eng::MoveTo::create(BARS_DROP, design(BARS_END)));
}

void GameOver::JailSound() {
    playEffect("Close Vault.mp3");
}

void GameOver::OfficerCame() {
    officerPic->runAction(eng::MoveTo::create(OFFICER_SLIDE, design(OFFICER_END)));
}

void GameOver::TextLoad1() {
    closingText1->runAction(eng::MoveTo::create(TEXT_RISE, design(TEXT1_END)));
}

void GameOver::TextLoad2() {
    closingText2->runAction(eng::MoveTo::create(TEXT_RISE, design(TEXT2_END)));
}

// Grows from 0 on the first beat, then pulses between the absolute scales
// 1.0 and 1.2 for as long as the screen is shown.
void GameOver::GoToHome() {
    PulseForever(homeBtn);
}

// No pulse: the title follows.
void GameOver::onTouchesBegan(const eng::TouchSet& touches) {
    // Must come before touched(), which tests the point read here.
    readTouch(touches);
    if (!touched(homeBtn)) return;
    clickedSound();
    switchWithFade(&HelloWorld::scene);
}

// At once, in every phase; no later step runs.
void GameOver::onBackKey() {
    switchNow(&HelloWorld::scene);
}
