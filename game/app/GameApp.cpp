#include "app/GameApp.h"

#include <engine/Engine.h>

#include "shell/HelloWorld.h"

bool GameApp::applicationDidFinishLaunching() {
    // The engine's defaults stand: no design resolution, frame rate or interval is set.
    eng::Director::instance().runWithScene(HelloWorld::scene());
    return true;
}

// Music is paused and resumed whatever MUSIC holds; stopped music stays stopped.
void GameApp::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::Audio::instance().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::Audio::instance().resumeBackgroundMusic();
}
