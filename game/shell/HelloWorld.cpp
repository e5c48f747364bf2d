/*
 * Builds the title screen, starts or stops the sound according to MUSIC, and leads to the level
 * map. Set-up places the pictures, sends the play button sliding in and starts a repeating timer
 * that renews its pulse. A touch on the button clicks, pulses it and switches screens after a
 * short delay, while the back key ends the application directly.
 */
#include "shell/HelloWorld.h"

#include "shell/GameState.h"
#include "shell/LevelScene.h"

namespace {

constexpr double kPlayBtnX = 516.053223;  // design x of the slide's end; it starts at -x
constexpr double kPlayBtnY = 247.164032;
constexpr float kSlideSeconds = 2.4f;
constexpr float kSlidePeriod = 0.3f;
constexpr float kPulseEverySeconds = 2.0f;
constexpr float kNewGameDelay = 0.3f;

}  // namespace

bool HelloWorld::init() {
    if (!setUpScreen()) return false;

    titleBg = addPicture("main_bg.png", windowCentre());
    titlePic = addPicture("investigation.png", design(545, 490));
    agentPic = addPicture("mainscreen_agent.png", design(155, 493));
    // Starts at the mirrored x, left of the window, so the elastic move carries it in from
    // outside.
    playBtn = addPicture("play.png", design(-kPlayBtnX, kPlayBtnY));
    playBtn->runAction(eng::EaseElasticInOut::create(
        eng::MoveTo::create(kSlideSeconds, design(kPlayBtnX, kPlayBtnY)), kSlidePeriod));

    startMusic();
    schedule("PlayBtnAnimation", kPulseEverySeconds, [this](float) { PlayBtnAnimation(); });
    return true;
}

void HelloWorld::startMusic() {
    eng::Audio& audio = eng::Audio::instance();
    if (MUSIC == 1) {
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        audio.playBackgroundMusic("BGM.mp3", true);
    } else {
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    }
}

void HelloWorld::PlayBtnAnimation() {
    // A forever action never finishes by itself, so without this stop a new pulse would pile up on
    // the old every 2 s. One cycle lasts 1.5 s, so each renewal comes about 0.5 s into the second
    // cycle.
    if (playPulse_) playBtn->stopAction(playPulse_);
    playPulse_ = playBtn->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(1.0f, 1.0f)})));
}

void HelloWorld::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
    if (!touched(playBtn)) return;
    clickedSound();
    TapPulse(playBtn, ratioX, ratioY);
    // Scheduling again while pending changes nothing: two quick taps switch once.
    scheduleOnce("newGame", kNewGameDelay, [this](float) { newGame(); });
}

void HelloWorld::onBackKey() {
    eng::Director::instance().end();
}

void HelloWorld::newGame() {
    switchWithFade(&LevelScene::scene);
}
