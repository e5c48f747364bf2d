#include "sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

constexpr int kFallbackRefreshHz = 60;
constexpr int kMouseFinger = 0;
constexpr int kFirstTouchFinger = 1;

// SDL's last resort drivers: their windows show nothing anywhere.
bool showsNothing(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool hasText(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Without a runtime folder there is no Wayland socket to find unless its
// path is given whole; trying anyway only makes the library complain.
bool waylandCannotConnect() {
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    return !hasText("XDG_RUNTIME_DIR") && !(socket && socket[0] == '/');
}

// The video drivers to try, in SDL's order, as SDL_VIDEODRIVER takes them:
// the user's own choice, else every one that could show a window here.
std::string videoDrivers() {
    if (hasText("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
    std::string names;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (showsNothing(name) || (name == "wayland" && waylandCannotConnect())) continue;
        names += (names.empty() ? "" : ",") + name;
    }
    return names;
}

std::string displayVariable() {
    const char* display = std::getenv("DISPLAY");
    return display && *display ? "DISPLAY is \"" + std::string(display) + "\""
                               : std::string("DISPLAY is not set");
}

double seconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// A GL driver that rasterises on the processor (Mesa's llvmpipe on a machine
// without a graphics card) draws the window several times slower than SDL's
// own software renderer.
bool rasterisesOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// With a graphics card: its renderer, presenting at the display's rate. A
// render driver named in the environment is taken as it is. Null: the
// window is composed on the processor.
SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && rasterisesOnTheProcessor(r)) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    if (!r && SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

}  // namespace

SdlWindow::~SdlWindow() {
    renderer_.reset();  // its textures belong to sdlRenderer_
    composer_.reset();
    if (ownFrame_) SDL_FreeSurface(frame_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The whole of SDL: only SDL_Quit lets go of the desktop bus connection.
    if (videoStarted_) SDL_Quit();
}

bool SdlWindow::open(int width, int height, const std::string& title, std::string& error) {
    const std::string drivers = videoDrivers();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    videoStarted_ = started;
    if (!started || showsNothing(SDL_GetCurrentVideoDriver())) {
        error = "no display: none found by the video drivers " + drivers + " (" +
                displayVariable() + ")";
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_SHOWN);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    width_ = width;
    height_ = height;
    sdlRenderer_ = createRenderer(window_);
    if (!sdlRenderer_ && !openComposer(error)) return false;
    if (sdlRenderer_) {
        // The engine draws at the window size whatever the pixel density.
        SDL_RenderSetLogicalSize(sdlRenderer_, width, height);
        renderer_ =
            std::make_unique<SdlRenderer>(sdlRenderer_, fonts_, SDL_GetWindowPixelFormat(window_));
    }
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int hz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : kFallbackRefreshHz;
    refreshTicks_ = SDL_GetPerformanceFrequency() / Uint64(hz);
    return true;
}

// The window's own pixels, kept by SDL between frames (not through a GL
// texture), or a surface of the composer's format when the window's is another.
bool SdlWindow::openComposer(std::string& error) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    if (ownFrame_) SDL_FreeSurface(frame_);
    ownFrame_ = window->format->format != SDL_PIXELFORMAT_RGB888;
    frame_ = ownFrame_ ? SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32,
                                                        SDL_PIXELFORMAT_RGB888)
                       : window;
    if (!frame_) {
        ownFrame_ = false;
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    if (!composer_) composer_ = std::make_unique<PixmanRenderer>(fonts_);
    composer_->setTarget(frame_);
    showWhole_ = true;
    return true;
}

Renderer& SdlWindow::renderer() {
    if (composer_) return *composer_;
    return *renderer_;
}

bool SdlWindow::savePng(const std::string& file, std::string& error) {
    if (composer_) return composer_->savePng(file, error);
    return renderer_->savePng(file, error);
}

void SdlWindow::pumpEvents(WindowListener& to, bool input, int timeoutMs) {
    SDL_Event e;
    if (timeoutMs > 0 && SDL_WaitEventTimeout(&e, timeoutMs)) handle(e, to, input);
    while (SDL_PollEvent(&e)) handle(e, to, input);
    if (input) {
        wheel_.tick(seconds(), [&](TouchPhase p, int id, Vec2 v) { to.touch(p, id, v); });
    }
}

void SdlWindow::handle(const SDL_Event& e, WindowListener& to, bool input) {
    if (e.type == SDL_QUIT) {
        to.closeRequested();
        return;
    }
    if (!input) return;
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.windowID == SDL_GetWindowID(window_)) handleWindow(e.window, to);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setHidden(true, to);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setHidden(false, to);
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            to.surfaceLost();
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                to.backKey();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events made up from touches would double the fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                mouseDown_)
                break;
            mouseDown_ = true;
            mouseAt_ = Vec2(float(e.button.x), float(e.button.y));
            to.touch(TouchPhase::Began, kMouseFinger, mouseAt_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseAt_ = Vec2(float(e.motion.x), float(e.motion.y));
            to.touch(TouchPhase::Moved, kMouseFinger, mouseAt_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            mouseAt_ = Vec2(float(e.button.x), float(e.button.y));
            to.touch(TouchPhase::Ended, kMouseFinger, mouseAt_);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.preciseY == 0) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel_.wheel(Vec2(float(x), float(y)), e.wheel.preciseY * flip, seconds(),
                         [&](TouchPhase p, int id, Vec2 v) { to.touch(p, id, v); });
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 at(e.tfinger.x * float(width_), e.tfinger.y * float(height_));
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            auto known = fingers_.find(e.tfinger.fingerId);
            if (phase == TouchPhase::Began && known == fingers_.end()) {
                const int id = freeFingerId();
                fingers_[e.tfinger.fingerId] = {id, at};
                to.touch(phase, id, at);
            } else if (phase != TouchPhase::Began && known != fingers_.end()) {
                const int id = known->second.first;
                if (phase == TouchPhase::Ended) {
                    fingers_.erase(known);
                } else {
                    known->second.second = at;
                }
                to.touch(phase, id, at);
            }
            break;
        }
        default:
            break;
    }
}

void SdlWindow::handleWindow(const SDL_WindowEvent& e, WindowListener& to) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setHidden(true, to);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            setHidden(false, to);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            to.closeRequested();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            showWhole_ = true;
            break;
        default:
            break;
    }
}

void SdlWindow::setHidden(bool hidden, WindowListener& to) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        cancelTouches(to);
        to.wentToBackground();
    } else {
        to.cameToForeground();
    }
}

// The lowest id from kFirstTouchFinger up that no finger holds.
int SdlWindow::freeFingerId() const {
    for (int id = kFirstTouchFinger;; ++id) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [id](const auto& held) { return held.second.first == id; });
        if (!taken) return id;
    }
}

void SdlWindow::cancelTouches(WindowListener& to) {
    if (mouseDown_) to.touch(TouchPhase::Cancelled, kMouseFinger, mouseAt_);
    mouseDown_ = false;
    for (const auto& [sdlId, held] : fingers_)
        to.touch(TouchPhase::Cancelled, held.first, held.second);
    fingers_.clear();
    wheel_.cancel([&](TouchPhase p, int id, Vec2 v) { to.touch(p, id, v); });
}

void SdlWindow::present() {
    show();
    pace();
}

void SdlWindow::show() {
    if (sdlRenderer_) {
        SDL_RenderPresent(sdlRenderer_);
    } else if (composer_) {
        showComposed();
    }
}

// Only the boxes the frame composed go to the display; none when nothing changed.
void SdlWindow::showComposed() {
    constexpr int kMaxBoxes = int(DrawList::kMaxBoxes);
    SDL_Rect rects[kMaxBoxes];
    int n = 0;
    if (showWhole_) {
        rects[n++] = SDL_Rect{0, 0, frame_->w, frame_->h};
    } else {
        for (const PixelBox& b : composer_->damage())
            if (n < kMaxBoxes) rects[n++] = SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    }
    showWhole_ = false;
    if (n == 0) return;
    if (ownFrame_) {
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        for (int i = 0; i < n; ++i) {
            SDL_Rect to = rects[i];
            SDL_BlitSurface(frame_, &rects[i], window, &to);
        }
    }
    SDL_UpdateWindowSurfaceRects(window_, rects, n);
}

void SdlWindow::pace() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Behind by more than a frame (a slow frame, a debugger): start afresh.
    if (nextFrame_ == 0 || now > nextFrame_ + refreshTicks_) nextFrame_ = now;
    nextFrame_ += refreshTicks_;
    if (nextFrame_ > now) {
        const Uint64 ms = (nextFrame_ - now) * 1000 / SDL_GetPerformanceFrequency();
        if (ms > 0) SDL_Delay(Uint32(ms));
    }
}

}  // namespace eng
