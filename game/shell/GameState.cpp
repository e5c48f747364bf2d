/*
 * Holds the process-wide game integers and builds level-open markers.
 */
#include "shell/GameState.h"

int Level = 0;
int Officer = OFFICER_NONE;
int HINTS = 5;
int MUSIC = 1;

LevelMarker LevelOpenMarker(int level) {
    return {"L" + std::to_string(level), LEVEL_OPEN_BASE + level};
}

void ResetGameState() {
    // These repeat the initialisers above; change both together.
    Level = 0;
    Officer = OFFICER_NONE;
    HINTS = 5;
    MUSIC = 1;
}
