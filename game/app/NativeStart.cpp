#include "app/NativeStart.h"

#include <engine/Engine.h>

#include "app/GameApp.h"

void NativeStart(int width, int height) {
    eng::Director& director = eng::Director::instance();
    if (director.hasView()) {
        // The drawing context was lost and re-created: nothing is rebuilt.
        director.surfaceRecreated();
        return;
    }
    director.setFrameSize(eng::Size(float(width), float(height)));
    // Exactly one GameApp per process; it is never destroyed.
    if (!eng::Application::shared()) new GameApp();
    eng::Application::shared()->run();
}
