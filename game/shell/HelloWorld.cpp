/*
 * Lays out the title screen and leads from it to the level map. Set-up starts two things that then
 * run on their own: the play button's slide and a repeating timer that restarts its pulse. A tap
 * answers at once with sound and press feedback, while the switch itself waits for a short
 * one-shot step.
 */
#include "shell/HelloWorld.h"

#include "shell/GameState.h"
#include "shell/LevelScene.h"

namespace {

constexpr double PLAY_BTN_X = 516.053223;  // design x of the slide's end; it starts at -x
constexpr double PLAY_BTN_Y = 247.164032;
constexpr float SLIDE_SECONDS = 2.4f;
constexpr float SLIDE_PERIOD = 0.3f;

using Step = TimedStep<HelloWorld>;
constexpr Step PULSE_EVERY = {"PlayBtnAnimation", 2.0f, &HelloWorld::PlayBtnAnimation};
constexpr Step NEW_GAME = {"newGame", 0.3f, &HelloWorld::newGame};

}  // namespace

bool HelloWorld::init() {
    if (!setUpScreen()) return false;

    titleBg = addPicture("main_bg.png", windowCentre());
    titlePic = addPicture("investigation.png", design(545, 490));
    agentPic = addPicture("mainscreen_agent.png", design(155, 493));
    // Starts off the left edge at design x -516.05 and ends at 516.05, just right of the centre
    // 512.
    playBtn = addPicture("play.png", design(-PLAY_BTN_X, PLAY_BTN_Y));
    playBtn->runAction(eng::EaseElasticInOut::create(
        eng::MoveTo::create(SLIDE_SECONDS, design(PLAY_BTN_X, PLAY_BTN_Y)), SLIDE_PERIOD));

    applySoundSetting();
    repeatStep(PULSE_EVERY);
    return true;
}

void HelloWorld::PlayBtnAnimation() {
    // Stops this one action and not all of the button's, since the 2.4 s slide may still be
    // running when the 2.0 s timer calls.
    if (playPulse_) playBtn->stopAction(playPulse_);
    playPulse_ = PulseForever(playBtn);
}

void HelloWorld::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
    if (!touched(playBtn)) return;
    clickedSound();
    TapPulse(playBtn, ratioX, ratioY);
    // Scheduling again while pending changes nothing: two quick taps switch once.
    playStep(NEW_GAME);
}

void HelloWorld::onBackKey() {
    eng::Director::instance().end();
}

void HelloWorld::newGame() {
    switchWithFade(&LevelScene::scene);
}
