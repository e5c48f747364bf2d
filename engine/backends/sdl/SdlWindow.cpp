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
    // An absolute path such as "/tmp/wayland-0" can be opened as it is, while a bare "wayland-0"
    // is looked up in XDG_RUNTIME_DIR.
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    return !hasText("XDG_RUNTIME_DIR") && !(socket && socket[0] == '/');
}

// The video drivers to try, in SDL's order, as SDL_VIDEODRIVER takes them:
// the user's own choice, else every one that could show a window here.
std::string videoDrivers() {
    // A choice of "dummy" passes through here unfiltered, but open still refuses it, because it
    // checks the driver that really started.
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

// Only differences between two readings mean anything. The wheel pinch gets this same clock for
// its steps and its ticks.
double seconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// A GL driver that rasterises on the processor (Mesa's llvmpipe on a machine
// without a graphics card) draws the window several times slower than SDL's
// own software renderer.
bool rasterisesOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // SDL's GL renderers are called "opengl", "opengles" and "opengles2", so six letters match
    // them all. Any other renderer counts as hardware here.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up through SDL, so nothing here links against GL. The renderer's context must be
    // current for the call to answer, which is why this runs right after the renderer is made.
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
    letterbox_.detach();
    if (ownFrame_) SDL_FreeSurface(frame_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The whole of SDL: only SDL_Quit lets go of the desktop bus connection.
    if (videoStarted_) SDL_Quit();
}

bool SdlWindow::open(int width, int height, const std::string& title, std::string& error,
                     bool fullscreen) {
    const std::string drivers = videoDrivers();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    videoStarted_ = started;
    if (!started || showsNothing(SDL_GetCurrentVideoDriver())) {
        error = "no display: none found by the video drivers " + drivers + " (" +
                displayVariable() + ")";
        return false;
    }
    SDL_DisplayMode desktop;
    if ((width <= 0 || height <= 0) && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    }
    if (width <= 0 || height <= 0) {
        error = std::string("cannot tell the display's size: ") + SDL_GetError();
        return false;
    }
    const Uint32 flags =
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    width_ = width;
    height_ = height;
    sdlRenderer_ = createRenderer(window_);
    if (!sdlRenderer_ && !openComposer(error)) return false;
    if (sdlRenderer_) {
        // SDL scales the frame to fit, letterboxed, whatever the window's
        // size and pixel density, and maps the pointer back into it.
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

// The window's own pixels, kept by SDL between frames (not through a GL texture).
bool SdlWindow::openComposer(std::string& error) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    composer_ = std::make_unique<PixmanRenderer>(fonts_);
    fitComposer();
    return true;
}

// After the window opened or changed size: the composer draws into the
// window's pixels when they are the frame's, else into a frame of its own
// (kept across sizes) that is shown scaled.
void SdlWindow::fitComposer() {
    letterbox_.detach();
    windowSurface_ = SDL_GetWindowSurface(window_);
    windowPixels_ = windowSurface_ ? windowSurface_->pixels : nullptr;
    if (!windowSurface_) {
        // Nothing to draw into until the window has pixels again.
        if (!ownFrame_) composer_->setTarget(nullptr);
        return;
    }
    const bool direct = windowSurface_->format->format == SDL_PIXELFORMAT_RGB888 &&
                        windowSurface_->w == width_ && windowSurface_->h == height_;
    if (direct) {
        if (ownFrame_) SDL_FreeSurface(frame_);
        ownFrame_ = false;
        frame_ = windowSurface_;
        composer_->setTarget(frame_);
    } else if (!ownFrame_) {
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
        ownFrame_ = frame_ != nullptr;
        composer_->setTarget(frame_);
    }
    if (ownFrame_ && windowSurface_->format->format == SDL_PIXELFORMAT_RGB888)
        letterbox_.attach(frame_, windowSurface_);
    else
        letterbox_.fit(width_, height_, windowSurface_->w, windowSurface_->h);
    showWhole_ = true;
}

void SdlWindow::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    keepSurface();
}

// SDL makes the window's pixels anew when its size changes, sometimes
// before it reports the change: the composer never draws into old ones.
void SdlWindow::keepSurface() {
    if (!composer_) return;
    SDL_Surface* now = SDL_GetWindowSurface(window_);
    if (now != windowSurface_ || (now && now->pixels != windowPixels_)) fitComposer();
}

// The pointer in the frame: SDL's renderer maps it itself.
Vec2 SdlWindow::toFrame(Vec2 window) const {
    return composer_ ? letterbox_.toFrame(window) : window;
}

// A touch-screen finger, given as fractions of the window (of the frame
// with SDL's renderer).
Vec2 SdlWindow::fingerAt(float x, float y) const {
    if (!composer_ || !windowSurface_) return Vec2(x * float(width_), y * float(height_));
    return letterbox_.toFrame(Vec2(x * float(windowSurface_->w), y * float(windowSurface_->h)));
}

Renderer& SdlWindow::renderer() {
    if (composer_) return *composer_;
    return *renderer_;
}

bool SdlWindow::savePng(const std::string& file, std::string& error) {
    if (composer_) return composer_->savePng(file, error);
    return renderer_->savePng(file, error);
}

void SdlWindow::pumpEvents(WindowListener& to, bool input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, to, input);
    keepSurface();
    if (input) {
        wheel_.tick(seconds(), [&](TouchPhase p, int id, Vec2 v) { to.touch(p, id, v); });
    }
}

void SdlWindow::waitEvents(WindowListener& to, bool input, int timeoutMs) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, timeoutMs)) return;
    handle(e, to, input);
    while (SDL_PollEvent(&e)) handle(e, to, input);
    keepSurface();
}

// The window's own keys and its size work while a script plays too.
bool SdlWindow::handleWindowKeys(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && composer_) fitComposer();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) showWhole_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED)
            return true;
    }
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = e.key.keysym.mod & KMOD_ALT;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        toggleFullscreen();
        return true;
    }
    return false;
}

void SdlWindow::handle(const SDL_Event& e, WindowListener& to, bool input) {
    if (e.type == SDL_QUIT) {
        to.closeRequested();
        return;
    }
    if (handleWindowKeys(e) || !input) return;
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
            mouseAt_ = toFrame(Vec2(float(e.button.x), float(e.button.y)));
            to.touch(TouchPhase::Began, kMouseFinger, mouseAt_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseAt_ = toFrame(Vec2(float(e.motion.x), float(e.motion.y)));
            to.touch(TouchPhase::Moved, kMouseFinger, mouseAt_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            mouseAt_ = toFrame(Vec2(float(e.button.x), float(e.button.y)));
            to.touch(TouchPhase::Ended, kMouseFinger, mouseAt_);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.preciseY == 0) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel_.wheel(toFrame(Vec2(float(x), float(y))), e.wheel.preciseY * flip, seconds(),
                         [&](TouchPhase p, int id, Vec2 v) { to.touch(p, id, v); });
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 at = fingerAt(e.tfinger.x, e.tfinger.y);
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
            // SDL also sends SDL_QUIT when the last window closes, so the listener may be told
            // twice.
            to.closeRequested();
            break;
        default:
            break;
    }
}

void SdlWindow::setHidden(bool hidden, WindowListener& to) {
    // Minimising and hiding can both arrive for one change; the listener hears only the first.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // Touches end before the listener learns that it is in the background.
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

// Only the boxes the frame composed go to the display; none when nothing
// changed. A frame of its own is shown scaled first.
void SdlWindow::showComposed() {
    keepSurface();
    if (!windowSurface_) return;
    constexpr int kMaxBoxes = int(DrawList::kMaxBoxes);
    PixelBox boxes[kMaxBoxes];
    int n = 0;
    if (showWhole_) {
        boxes[n++] = PixelBox{0, 0, width_, height_};
    } else {
        for (const PixelBox& b : composer_->damage())
            if (n < kMaxBoxes) boxes[n++] = b;
    }
    if (n == 0) return;
    SDL_Rect rects[kMaxBoxes];
    for (int i = 0; i < n; ++i) {
        const PixelBox to = ownFrame_ ? letterbox_.toWindow(boxes[i]) : boxes[i];
        rects[i] = SDL_Rect{to.x0, to.y0, to.x1 - to.x0, to.y1 - to.y0};
        if (!ownFrame_) continue;
        if (letterbox_.isAttached()) {
            letterbox_.show(boxes[i]);
        } else {
            SDL_Rect from{boxes[i].x0, boxes[i].y0, boxes[i].x1 - boxes[i].x0,
                          boxes[i].y1 - boxes[i].y0};
            SDL_BlitScaled(frame_, &from, windowSurface_, &rects[i]);
        }
    }
    if (showWhole_) {
        letterbox_.clearBars(windowSurface_);
        rects[0] = SDL_Rect{0, 0, windowSurface_->w, windowSurface_->h};
    }
    showWhole_ = false;
    SDL_UpdateWindowSurfaceRects(window_, rects, n);
}

// Keeps a due time that moves on by exactly one refresh, so a slightly late frame is followed by a
// shorter wait. With 100 ticks a refresh and a frame due at 1000 but shown at 1050, the next is
// due at 1100 and the wait is 50. Where presenting already waited for the display, little or no
// sleep is left.
void SdlWindow::pace() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Behind by more than a frame (a slow frame, a debugger): start afresh.
    if (nextFrame_ == 0 || now > nextFrame_ + refreshTicks_) nextFrame_ = now;
    nextFrame_ += refreshTicks_;
    if (nextFrame_ > now) {
        // Rounded down to whole milliseconds; the lost fraction doesn't add up, as nextFrame_
        // stays exact.
        const Uint64 ms = (nextFrame_ - now) * 1000 / SDL_GetPerformanceFrequency();
        if (ms > 0) SDL_Delay(Uint32(ms));
    }
}

}  // namespace eng
