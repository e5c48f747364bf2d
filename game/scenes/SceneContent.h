#pragma once
// The data that sets one hidden-object scene apart from another: one
// constant row per scene class, read by HiddenObjectScene, which finds it on
// the road. Columns that have a default may be left out of a row. The next
// scene is the road's.
#include <array>

#include "shell/RowTypes.h"

constexpr int OBJECT_COUNT = 10;
constexpr int ROW_SIZE = 5;  // thumbnails shown at a time
constexpr int INVENTORY_SLOTS = 4;

// The inventory places most levels use: the panel at the window centre, then
// clue slots 1 to 3.
inline constexpr std::array<DesignPoint, INVENTORY_SLOTS> INVENTORY_PLACES = {
    WINDOW_CENTRE, DesignPoint{330.254578, 413.831543}, DesignPoint{512, 412.858765},
    DesignPoint{692.772644, 413.831543}};
// The thumbnail x values most clue scenes use for both rows.
inline constexpr std::array<double, ROW_SIZE> CLUE_SCENE_ROW = {190.50032, 345.332489, 478.115265,
                                                                592.901855, 703.797363};

struct SceneContent {
    const char* scenePicture = nullptr;  // in a first scene, its first frame
    const char* frameFormat = nullptr;   // one "%d", frames 1 to 5; null: a still picture
    std::array<const char*, OBJECT_COUNT> objectPictures{};
    std::array<DesignPoint, OBJECT_COUNT> objectPositions{};  // scene picture space
    std::array<const char*, OBJECT_COUNT> thumbPictures{};
    std::array<double, ROW_SIZE> thumbRow1X{};  // design x of thumbnails 1 to 5
    std::array<double, ROW_SIZE> thumbRow2X{};  // design x of thumbnails 6 to 10
    bool hasClue = false;  // the last finds lead to the clue instead of the inventory
    const char* cluePicture = nullptr;
    DesignPoint cluePosition{};   // design space
    int clueZ = 25;               // the clue menu's z in the scene layer
    float inventoryDelay = 3.9f;  // seconds from a find among 6 to 10 to Inventory (no clue)
    // Panel, clue slots 1 to 3.
    std::array<const char*, INVENTORY_SLOTS> inventoryPictures{};
    std::array<DesignPoint, INVENTORY_SLOTS> inventoryPositions{};  // design space
    int tickCount = 0;                   // ticks over clue slots 1 to tickCount
    float findDelay = 0;                 // seconds from a find to its OpacityAnimation
    int starSoundCount = 1;              // 1: after each star's bounce starts; 2: before and after
    bool finishSoundOnComplete = false;  // LevelCompleted plays "Level_Finish.mp3" itself
    int findSparkleZ = 5;
    bool hintTapClick = true;    // a hint tap clicks
    bool navClick = true;        // Restart, ResumeBtnClicked and goNext click
    bool pauseOpenSound = true;  // PausePopup plays PopUpSound
};

// A row that names every picture it needs and every object position; checked at
// compile time next to each row.
constexpr bool IsCompleteRow(const SceneContent& c) {
    if (!c.scenePicture) return false;
    for (int i = 0; i < OBJECT_COUNT; ++i)
        if (!c.objectPictures[i] || !c.thumbPictures[i]) return false;
    for (const char* p : c.inventoryPictures)
        if (!p) return false;
    for (const DesignPoint& p : c.objectPositions)
        if (p.x == 0 && p.y == 0) return false;  // a position left out
    if (c.hasClue && !c.cluePicture) return false;
    return c.tickCount >= 0 && c.tickCount <= 3 && (c.starSoundCount == 1 || c.starSoundCount == 2);
}
