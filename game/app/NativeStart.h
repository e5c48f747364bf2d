#pragma once
// The native start-up that every host calls when its drawing surface exists.
// First call: set the view's frame size, create GameApp (once per process),
// run the application loop. Later calls (the surface was re-created): only
// restore the engine's drawing state; no screen is rebuilt.
void NativeStart(int width, int height);
