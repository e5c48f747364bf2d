/*
 * Keeps the first Application constructed as the shared one until it is destroyed, and turns the
 * launch result into an exit code.
 */
#include "engine/Application.h"

namespace eng {

namespace {
Application* g_shared = nullptr;
}

Application::Application() {
    if (!g_shared) g_shared = this;
}

Application::~Application() {
    if (g_shared == this) g_shared = nullptr;
}

Application* Application::shared() {
    return g_shared;
}

int Application::run() {
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace eng
