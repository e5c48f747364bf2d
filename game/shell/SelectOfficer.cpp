/*
 * Lets the player pick a partner and start the chosen level. A portrait tap swaps the pictures,
 * stores the choice in Officer and brightens ok; ok then reads Officer and Level to find the first
 * scene.
 */
#include "shell/SelectOfficer.h"

#include "levels/Road.h"
#include "shell/GameState.h"
#include "shell/LevelScene.h"

namespace {

constexpr uint8_t OK_DIMMED = 100;
constexpr uint8_t OK_READY = 255;

}  // namespace

bool SelectOfficer::init() {
    if (!setUpScreen()) return false;
    blurBg = addPicture("BlureBg.png", windowCentre());
    choiceFrame = addPicture("choose your partner_frame.png", windowCentre());
    maxPortrait = addPicture("max_01.png", design(814.530701, 519.70105));
    bellaPortrait = addPicture("bella_01.png", design(202.497787, 519.70105));
    okBtn = addPicture("ok.png", design(517.02594, 145.347687));
    // The dimming is only a look; tapOk tests Officer itself.
    okBtn->setOpacity(OK_DIMMED);
    return true;
}

void SelectOfficer::Select_Bella() {
    // Both portraits are set on each choice, so a change of mind puts the other one back.
    bellaPortrait->setTexture("bella_02.png");
    maxPortrait->setTexture("max_01.png");
}

void SelectOfficer::Select_Max() {
    maxPortrait->setTexture("max_02.png");
    bellaPortrait->setTexture("bella_01.png");
}

void SelectOfficer::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
    // Every target under the touch fires, in this order.
    if (touched(bellaPortrait)) choose(OFFICER_BELLA);
    // A touch that hits both portraits ends with Max, the later call.
    if (touched(maxPortrait)) choose(OFFICER_MAX);
    if (touched(okBtn)) tapOk();
}

void SelectOfficer::choose(int officer) {
    clickedSound();
    if (officer == OFFICER_BELLA) {
        Select_Bella();
    } else {
        Select_Max();
    }
    Officer = officer;
    okBtn->setOpacity(OK_READY);
}

void SelectOfficer::tapOk() {
    clickedSound();
    if (Officer == OFFICER_NONE) return;
    TapPulse(okBtn, ratioX, ratioY);
    // A Level without a road leaves the screen as it is. front() relies on the road holding at
    // least one scene.
    if (const LevelRoad* road = RoadOfLevel(Level)) switchWithFade(road->scenes.front().scene);
}

void SelectOfficer::onBackKey() {
    switchNow(&LevelScene::scene);
}
