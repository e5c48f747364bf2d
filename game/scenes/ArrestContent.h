#pragma once
// What sets one closing scene's arrest choice and jail sequence apart from
// another's; the popup's layout, the motions and the sounds are shared. The
// restart scene, the marker stored and the screen after come from the road.
#include "shell/ScreenLayer.h"

enum class ArrestSide { Left, Right };

// Chained: each jail step starts the next. AllAtOnce: the right pick starts
// all three steps' timers together.
enum class JailTiming { Chained, AllAtOnce };

struct ArrestContent {
    const char* lineupPicture;
    ArrestSide correctArrestSide;
    float restartDelay;  // seconds from the first wrong pick to the restart
    const char* jailSuspectPicture;
    DesignPoint jailSuspectStart;
    int jailZ;
    JailTiming jailTiming;
    bool stampSoundOnStamp;  // "Stamp.wav" also when the stamp pops
};
