/*
 * Gives the screens their shared set-up, touch reading, sound, pulses and scene switches.
 * setUpScreen must succeed before a screen adds pictures, because both ratios are 0 until the
 * window is read and every design position and scale is formed from them. Touch handlers store the
 * latest point, and hit tests compare against that stored point.
 */
#include "shell/ScreenLayer.h"

#include "shell/GameState.h"

bool ScreenLayer::setUpScreen() {
    if (!eng::Layer::init()) return false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    readWindow();
    return true;
}

void ScreenLayer::readWindow() {
    winSize = eng::Director::instance().getWinSize();
    // A multiplication by one 1024th (exact), and a division.
    ratioX = winSize.width * (1.0f / DESIGN_WIDTH);
    ratioY = winSize.height / DESIGN_HEIGHT;
}

std::string ScreenLayer::Numbered(const char* pattern, int n) {
    std::string s = pattern;
    const size_t at = s.find("%d");
    // Plain text replacement of the first "%d", with no other formatting: "Level-%d.png" and 3
    // give "Level-3.png".
    if (at != std::string::npos) s.replace(at, 2, std::to_string(n));
    return s;
}

eng::Sprite* ScreenLayer::addPicture(const char* file, eng::Vec2 pos, int z) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(pos);
    s->setScale(ratioX, ratioY);
    addChild(s, z);
    return s;
}

void ScreenLayer::readTouch(const eng::TouchSet& touches) {
    // An empty set leaves the previous touchPoint in place.
    if (!touches.empty()) touchPoint = touches.front()->getLocation();
}

void ScreenLayer::readTouchAndLog(const eng::TouchSet& touches) {
    readTouch(touches);
    eng::log("x==>%f,y==>%f", touchPoint.x, touchPoint.y);
}

void ScreenLayer::onTouchesMoved(const eng::TouchSet& touches) {
    readTouch(touches);
}

void ScreenLayer::onTouchesEnded(const eng::TouchSet& touches) {
    readTouchAndLog(touches);
}

void ScreenLayer::playEffect(const char* file) {
    if (MUSIC == 1) eng::Audio::instance().playEffect(file, false);
}

void ScreenLayer::clickedSound() {
    playEffect("Button Tap.wav");
}

void ScreenLayer::applySoundSetting() {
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

ScreenLayer::PulseScales ScreenLayer::Pulse(float a, float c, double factor) {
    // One mean scale serves both axes. A 1280 x 720 window has ratios 1.25 and 0.9375, so the base
    // is 1.09375 and, with factor 1.2, the peak is 1.3125.
    return {float((double(a) + double(c)) * factor * 0.5), (a + c) * 0.5f};
}

void ScreenLayer::TapPulse(eng::Node* node, float a, float c) {
    const PulseScales s = Pulse(a, c, 1.2);
    node->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, s.peak), eng::ScaleTo::create(0.2f, s.base)}));
}

eng::Action* ScreenLayer::PulseForever(eng::Node* node) {
    return node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(1.0f, 1.0f)})));
}

void ScreenLayer::switchWithFade(SceneFactory target, float seconds) {
    eng::Director& d = eng::Director::instance();
    // Tested before target() is called, because the factory builds and initialises a whole scene,
    // with effects such as LevelScene clearing Officer.
    if (d.isSwitchPending()) return;
    d.replaceSceneWithFade(seconds, target());
}

void ScreenLayer::switchNow(SceneFactory target) {
    eng::Director& d = eng::Director::instance();
    if (d.isSwitchPending()) return;
    d.replaceScene(target());
}
