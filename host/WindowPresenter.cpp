/*
 * Joins the SDL window to the engine in both directions. Window events arrive through the listener
 * methods while takeEvents or waitForEvents runs; touches and the back key are queued in the
 * director, and a close request is only noted for the run to ask about.
 */
#include "WindowPresenter.h"

#include <engine/Application.h>
#include <engine/Director.h>

#include "app/NativeStart.h"

namespace {

WindowPresenter* g_active = nullptr;

eng::Director& director() {
    return eng::Director::instance();
}

}  // namespace

WindowPresenter::~WindowPresenter() {
    if (g_active == this) g_active = nullptr;
}

WindowPresenter* WindowPresenter::active() {
    return g_active;
}

bool WindowPresenter::open(int width, int height, bool fullscreen, std::string& error) {
    if (!window_.open(width, height, "clueline", error, fullscreen)) return false;
    // The window's own answer is kept, not the arguments, since 0 x 0 asks for the display's size;
    // surfaceLost later starts the game with these numbers.
    width_ = window_.frameWidth();
    height_ = window_.frameHeight();
    g_active = this;
    return true;
}

void WindowPresenter::present() {
    window_.present();
}

void WindowPresenter::takeEvents() {
    window_.pumpEvents(*this, interactive_);
}

void WindowPresenter::waitForEvents(int waitMs) {
    window_.waitEvents(*this, interactive_, waitMs);
}

bool WindowPresenter::shot(const std::string& file, std::string& error) {
    director().drawScene();
    // Saved before presenting, because a back buffer's content is not guaranteed afterwards. The
    // frame is presented even when saving fails.
    const bool ok = window_.savePng(file, error);
    window_.present();
    return ok;
}

void WindowPresenter::touch(eng::TouchPhase phase, int id, eng::Vec2 view) {
    director().queueTouch(phase, id, view);
}

void WindowPresenter::backKey() {
    director().queueBackKey();
}

void WindowPresenter::wentToBackground() {
    if (eng::Application* app = eng::Application::shared()) app->applicationDidEnterBackground();
}

void WindowPresenter::cameToForeground() {
    if (eng::Application* app = eng::Application::shared()) app->applicationWillEnterForeground();
}

void WindowPresenter::surfaceLost() {
    NativeStart(width_, height_);
}

void WindowPresenter::closeRequested() {
    closed_ = true;
}
