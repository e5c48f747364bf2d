/*
 * Holds the process-wide game values and maps level numbers to their stored marker keys and
 * values.
 */
#include "shell/GameState.h"

int Level = 0;
int Officer = OFFICER_NONE;
int HINTS = 5;
int MUSIC = 1;

const char* LevelMarkerKey(int level) {
    static const char* const keys[] = {"L2", "L3", "L4", "L5", "L6"};
    return level >= 2 && level <= 6 ? keys[level - 2] : "";
}

// The value must match its own level: level 3 opens on 1003 only, so 1002 or 0 leaves it locked.
bool IsLevelOpenMarker(int level, int marker) {
    return level >= 2 && level <= 6 && marker == LEVEL_OPEN_BASE + level;
}

void ResetGameState() {
    Level = 0;
    Officer = OFFICER_NONE;
    HINTS = 5;
    MUSIC = 1;
}
