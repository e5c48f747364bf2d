#pragma once
// What sets one closing scene's arrest choice and jail sequence apart from
// another's; the popup's layout, the motions and the sounds are shared. The
// restart scene, the marker stored and the screen after come from the road.
#include "shell/RowTypes.h"

enum class ArrestSide { Left, Right };

// Chained: each jail step starts the next. AllAtOnce: the right pick starts
// all three steps' timers together.
enum class JailTiming { Chained, AllAtOnce };

struct ArrestContent {
    const char* lineupPicture;
    ArrestSide correctArrestSide;
    float restartDelay;  // seconds from the first wrong pick to the restart
    const char* jailSuspectPicture;
    DesignPoint jailSuspectStart;  // design space; off the window's left edge
    int jailZ;
    JailTiming jailTiming;
    bool stampSoundOnStamp;  // "Stamp.wav" also when the stamp pops
};

// A row that names both its pictures, a restart delay and the suspect's
// start; checked at compile time next to each row.
constexpr bool IsCompleteRow(const ArrestContent& c) {
    return c.lineupPicture && c.jailSuspectPicture && c.restartDelay > 0 &&
           c.jailSuspectStart.x < 0;
}
