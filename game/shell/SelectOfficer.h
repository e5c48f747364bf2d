#pragma once
// The partner choice: Bella or Max, confirmed by the ok button, which starts
// the first scene of the level chosen on the map. The choice is kept in Officer.
#include "shell/ScreenLayer.h"

class SelectOfficer : public ScreenLayer {
public:
    SelectOfficer() : ScreenLayer("SelectOfficer") {}
    SCREEN_FACTORIES(SelectOfficer)

    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onBackKey() override;

    void Select_Bella();
    void Select_Max();

    eng::Sprite* blurBg = nullptr;
    eng::Sprite* choiceFrame = nullptr;
    eng::Sprite* maxPortrait = nullptr;
    eng::Sprite* bellaPortrait = nullptr;
    eng::Sprite* okBtn = nullptr;

private:
    void choose(int officer);
    void tapOk();
};
