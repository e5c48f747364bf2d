#pragma once
// The level map: six pulsing level buttons along a path and a back button.
// Level 1 is always open; levels 2 to 6 carry a lock and are dimmed until
// their stored marker opens them. Building the map resets the partner choice.
#include "shell/ScreenLayer.h"

class LevelScene : public ScreenLayer {
public:
    static constexpr int kLevels = 6;
    static constexpr int kLockedLevels = kLevels - 1;  // levels 2..6

    LevelScene() : ScreenLayer("LevelScene") {}
    SCREEN_FACTORIES(LevelScene)

    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onBackKey() override;

    // The forever pulse of the six level buttons, all in step.
    void Animation();

    int levelMarkers[kLockedLevels] = {};  // "L2".."L6" as read at set-up
    eng::Sprite* mapBg = nullptr;
    eng::Sprite* backBtn = nullptr;
    eng::Sprite* levelBtns[kLevels] = {};
    eng::Sprite* levelLocks[kLockedLevels] = {};  // each a child of its level's button
    eng::Sprite* pathLine = nullptr;

private:
    void addPictures();
    void addLocks();
    void readMarkers();
    void openLevels();
    void tapBack();
    void tapLevel(int level);
};
