#pragma once
// What outlives a screen: process-wide integers (never stored) and the keys
// of the stored settings.
#include <string>

constexpr int OFFICER_NONE = 0;
constexpr int OFFICER_BELLA = 1;
constexpr int OFFICER_MAX = 2;
// Level N (from 2) is open when its marker "LN" reads LEVEL_OPEN_BASE + N.
constexpr int LEVEL_OPEN_BASE = 1000;

extern int Level;    // the level being started, from 1; 0 at launch
extern int Officer;  // OFFICER_NONE, OFFICER_BELLA or OFFICER_MAX
extern int HINTS;    // hints left in the running scene; 5 at launch
extern int MUSIC;    // 1 sound on, 0 off; 1 at launch

// Stored keys.
inline constexpr const char* HINTS_KEY = "get_Hints";

// The level-open marker of level N (2 and up) as stored: "L" followed by N,
// holding LEVEL_OPEN_BASE + N once the level is open. Level 1 has none.
struct LevelMarker {
    std::string key;
    int value;
};
LevelMarker LevelOpenMarker(int level);

// Back to the launch values (a new run of the in-process runner).
void ResetGameState();
