#pragma once
// What sets one closing scene's arrest choice and jail sequence apart from
// another's; the popup's layout, the motions and the sounds are shared.
#include "shell/ScreenLayer.h"

enum class ArrestSide { Left, Right };

// Chained: each jail step starts the next. AllAtOnce: the right pick starts
// all three steps' timers together.
enum class JailTiming { Chained, AllAtOnce };

// A level-open marker as stored: "L2" = 1002. A null key stores nothing.
struct LevelMarker {
    const char* key;
    int value;
};

struct ArrestContent {
    const char* lineupPicture;
    ArrestSide correctArrestSide;
    float restartDelay;  // seconds from the first wrong pick to the restart
    SceneFactory restartScene;
    const char* jailSuspectPicture;
    DesignPoint jailSuspectStart;
    int jailZ;
    JailTiming jailTiming;
    bool stampSoundOnStamp;  // "Stamp.wav" also when the stamp pops
    LevelMarker nextMarker;  // stored by goNext, without a flush
    SceneFactory nextScreen;
};
