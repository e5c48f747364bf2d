#pragma once
// The level map: a pulsing button per level of the road, along a path, and a
// back button. Level 1 is always open; every later level carries a lock and
// is dimmed until its stored marker opens it. Building the map resets the
// partner choice.
#include <array>

#include "levels/Road.h"
#include "shell/ScreenLayer.h"

class LevelScene : public ScreenLayer {
public:
    static constexpr int LOCKED_LEVELS = LEVEL_COUNT - 1;  // levels 2 and up

    LevelScene() : ScreenLayer("LevelScene") {}
    SCREEN_FACTORIES(LevelScene)

    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onBackKey() override;

    // The forever pulse of the level buttons, all in step.
    void Animation();

    std::array<int, LOCKED_LEVELS> levelMarkers{};  // "L2" and up, as read at set-up
    eng::Sprite* mapBg = nullptr;
    eng::Sprite* backBtn = nullptr;
    std::array<eng::Sprite*, LEVEL_COUNT> levelBtns{};     // level 1 first
    std::array<eng::Sprite*, LOCKED_LEVELS> levelLocks{};  // each a child of its level's button
    eng::Sprite* pathLine = nullptr;

private:
    void addPictures();
    void addLocks();
    void readMarkers();
    void openLevels();
    void tapBack();
    void tapLevel(int level);
};
