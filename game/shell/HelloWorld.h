#pragma once
// The title screen: background, title, agent and the play button, which
// slides in and keeps pulsing. Plays the music when the sound is on; the play
// button leads to the level map and the back key ends the application.
#include "shell/ScreenLayer.h"

class HelloWorld : public ScreenLayer {
public:
    HelloWorld() : ScreenLayer("HelloWorld") {}
    SCREEN_FACTORIES(HelloWorld)

    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onBackKey() override;

    // A new forever pulse on the play button; it replaces the one before.
    void PlayBtnAnimation();
    void newGame();

    eng::Sprite* agentPic = nullptr;
    eng::Sprite* titleBg = nullptr;
    eng::Sprite* titlePic = nullptr;
    eng::Sprite* playBtn = nullptr;

private:
    // The running forever pulse; owned by playBtn's actions, stopped before
    // the next one starts so that only one ever runs.
    eng::Action* playPulse_ = nullptr;
};
