#pragma once

namespace eng {

// The application object: answers the engine's application callbacks.
// Exactly one exists; the first constructed becomes the shared application.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();
    // Runs the application loop's start: reports launching finished.
    int run();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
