#pragma once
// What each hidden-object scene must show, written from the scene tables of
// the game's design, not from the game's own rows: the row-table test plays
// every scene on the road against these.
#include <array>
#include <span>
#include <vector>

#include "support/Units.h"

struct ExpectedScene {
    const char* name;               // the scene class
    const char* next;               // the screen its next button leads to
    const char* scenePicture;       // the picture at set-up
    const char* secondFrame;        // animated scenes: the picture 0.3 s on; null: still
    const char* objectFormat;       // object n's picture, printf with n
    const char* thumbFormat;        // thumbnail n's picture, printf with n
    std::array<Point, 10> objects;  // in the scene picture's own space
    std::array<double, 5> row1X;    // design x of thumbnails 1 to 5
    std::array<double, 5> row2X;    // and 6 to 10
    const char* clue = nullptr;     // null: no clue, the inventory opens by itself
    Point clueAt{};
    int clueZ = 25;
    double inventoryDelay = 0;             // seconds from the tenth find, scenes without a clue
    std::array<const char*, 4> inventory;  // panel, slots 1 to 3
    std::array<Point, 4> inventoryAt;
    int ticks = 0;
    double findDelay = 0;  // seconds from a find to its thumbnail dimming
    int finishSounds = 3;  // "Level_Finish.mp3" plays after the inventory OK, three stars
    int findSparkleZ = 5;
    bool hintClick = true;   // a hint tap clicks
    bool navClick = true;    // continue and next click
    bool pauseSound = true;  // the pause popup plays "PopUp.mp3"
};

// Each level's file registers its four scenes at start-up.
bool RegisterExpectedScenes(std::span<const ExpectedScene> scenes);
const std::vector<const ExpectedScene*>& ExpectedScenes();

// The window centre in design space.
inline constexpr Point CENTRE{512, 384};
// The inventory places of the levels with clue pictures: the panel, then
// clue slots 1 to 3.
inline constexpr std::array<Point, 4> CLUE_SLOTS = {
    CENTRE, Point{330.254578, 413.831543}, Point{512, 412.858765}, Point{692.772644, 413.831543}};
// The inventory's ticks over clue slots 1 to 3.
inline constexpr std::array<Point, 3> TICKS = {
    Point{330.254578, 413.831543}, Point{512, 413.831543}, Point{692.772644, 413.831543}};
// Both thumbnail rows of most clue scenes.
inline constexpr std::array<double, 5> CLUE_ROW = {190.50032, 345.332489, 478.115265, 592.901855,
                                                   703.797363};
