#pragma once
#include <engine/Application.h>

// The application object: starts the title screen, stops and restarts the
// engine's animation and the music when the host leaves and comes back.
class GameApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
