#pragma once
// The boundary between the executable and its window module, looked up by
// name: plain C, so that the two sides share no C++ type across it.
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// A window run as the command line asked for it.
struct CluelineWindowRun {
    int width, height;  // pixels
    int fps, speed;     // frames a second; game seconds a wall second
    int verbose;        // non-zero: debug lines to stderr too
    int fullscreen;     // non-zero: the window starts in full screen
    int displaySized;   // non-zero: the frame takes the display's size
    const char* assets;
    const char* store;   // "": the default store
    const char* script;  // scriptSize bytes
    size_t scriptSize;
    // Writes one trace line (size bytes, no newline); 0 when it cannot, and
    // the run stops. Null: no trace.
    int (*writeTrace)(void* context, const char* line, size_t size);
    void* traceContext;
};

// "clueline_run_window": plays the run; returns the process exit status.
typedef int (*CluelineRunWindow)(const struct CluelineWindowRun* run);
// "clueline_take_shot": 1 when the PNG was written, else 0 and the reason in
// error (cut to errorSize bytes, NUL included).
typedef int (*CluelineTakeShot)(const char* file, char* error, size_t errorSize);

#ifdef __cplusplus
}
#endif
