#include "app/GameApp.h"

#include <engine/Engine.h>

#include "app/NativeStart.h"
#include "shell/HelloWorld.h"

bool GameApp::applicationDidFinishLaunching() {
    eng::Director::instance().runWithScene(HelloWorld::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::Audio::instance().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::Audio::instance().resumeBackgroundMusic();
}

void NativeStart(int width, int height) {
    eng::Director& director = eng::Director::instance();
    if (director.hasView()) {
        director.surfaceRecreated();
        return;
    }
    director.setFrameSize(eng::Size(float(width), float(height)));
    // Exactly one GameApp per process; it is never destroyed.
    if (!eng::Application::shared()) new GameApp();
    eng::Application::shared()->run();
}
