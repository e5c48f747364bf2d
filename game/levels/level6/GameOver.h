#pragma once
// The closing screen of the game: in a jail the six suspects show one by
// one, bars drop over them with a vault's sound, the investigator slides in
// and two closing texts rise; then a pulsing home button leads to the title.
// Nothing is stored and the music is left as it is.
#include <array>

#include "shell/ScreenLayer.h"

class GameOver : public ScreenLayer {
public:
    static constexpr int SUSPECTS = 6;

    GameOver() : ScreenLayer("GameOver") {}
    SCREEN_FACTORIES(GameOver)

    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onBackKey() override;

    // The closing sequence, one step a row of its timed chain.
    void ArrestSuspect1();
    void ArrestSuspect2();
    void ArrestSuspect3();
    void ArrestSuspect4();
    void ArrestSuspect5();
    void ArrestSuspect6();
    void JailSound();
    void OfficerCame();
    void TextLoad1();
    void TextLoad2();
    void GoToHome();

    eng::Sprite* jailBg = nullptr;
    eng::Sprite* blackPanel = nullptr;
    std::array<eng::Sprite*, SUSPECTS> jailedSuspects{};  // picture number 1 first
    eng::Sprite* officerPic = nullptr;
    eng::Sprite* guiltyBars = nullptr;
    eng::Sprite* closingText1 = nullptr;
    eng::Sprite* closingText2 = nullptr;
    eng::Sprite* homeBtn = nullptr;  // scale 0, so no tap takes it, until GoToHome

private:
    void addSuspects();
    // At its picture's own size (absolute scale 1), whatever the window.
    void showSuspect(int picture);
};
