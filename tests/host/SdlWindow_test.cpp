// The desktop window on a virtual display with a window manager: resized
// or in full screen, it shows the frame it started with scaled to fit,
// letterboxed, and maps the pointer through the same scale.
#include "sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <engine/Engine.h>
#include <gtest/gtest.h>
#include <headless/HeadlessPlatform.h>
#include <sdl/SdlImageLoader.h>
#include <sdl/SdlTextMeasurer.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "WindowPresenter.h"
#include "support/TraceView.h"
#include "support/VirtualDisplay.h"

namespace {

constexpr int kScreenW = 1600, kScreenH = 1200;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb windowPixel(SDL_Window* w, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(w);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
    return {r, g, b};
}

std::string show(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Nothing listens: the window's own keys and sizes need no listener.
struct Deaf : eng::WindowListener {
    void touch(eng::TouchPhase, int, eng::Vec2) override {}
    void backKey() override {}
    void wentToBackground() override {}
    void cameToForeground() override {}
    void surfaceLost() override {}
    void closeRequested() override {}
};

void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// Pumps the window's events until its pixels are w x h (the window manager
// answers in its own time); false after a few seconds.
bool waitForSize(eng::SdlWindow& window, eng::WindowListener& to, int w, int h) {
    for (int i = 0; i < 300; ++i) {
        window.pumpEvents(to, true);
        SDL_Surface* s = SDL_GetWindowSurface(window.sdl());
        if (s && s->w == w && s->h == h) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A 640 x 400 frame: blue, a red square over drawing x 100..200, y 100..200.
class WindowScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display_.error().empty()) GTEST_SKIP() << display_.error();
        std::string error;
        ASSERT_TRUE(window_.open(640, 400, "clueline test", error)) << error;
        if (!window_.composer()) GTEST_SKIP() << "a graphics card draws here";
        eng::Director::instance().purge();
        machine_.install(eng::Platform::current(), ".");
        eng::Platform::current().renderer = &window_.renderer();
        eng::Director::instance().setFrameSize(eng::Size(640, 400));
        eng::Scene* scene = eng::Scene::create("ScaleScreen");
        scene->addChild(eng::LayerColor::create({0, 0, 255, 255}, 640, 400));
        eng::LayerColor* red = eng::LayerColor::create({255, 0, 0, 255}, 100, 100);
        red->setPosition(100, 100);
        scene->addChild(red);
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().purge();
        eng::Platform::current() = eng::Platform();
    }
    void frame() {
        eng::Director::instance().mainLoop(1.0f / 60);
        window_.show();
    }
    // The frame's blue, its red square and the bars, where a frame scaled by
    // `scale` from (x, y) of the window shows them.
    void expectFrameAt(int x, int y, double scale) {
        const Rgb blue{0, 0, 255}, red{255, 0, 0}, black{0, 0, 0};
        auto at = [&](double fx, double fy) {
            return windowPixel(window_.sdl(), x + int(fx * scale), y + int(fy * scale));
        };
        EXPECT_EQ(show(at(150, 250)), show(red));  // the square: view rows 200..300
        EXPECT_EQ(show(at(150, 190)), show(blue));
        EXPECT_EQ(show(at(250, 250)), show(blue));
        EXPECT_EQ(show(at(2, 2)), show(blue));
        EXPECT_EQ(show(at(637, 397)), show(blue));
        if (x > 0) {
            EXPECT_EQ(show(windowPixel(window_.sdl(), x / 2, y + 10)), show(black));
        }
        if (y > 0) {
            EXPECT_EQ(show(windowPixel(window_.sdl(), x + 10, y / 2)), show(black));
        }
        EXPECT_EQ(eng::Director::instance().getWinSize(), eng::Size(640, 400));
    }

    VirtualDisplay display_{kScreenW, kScreenH};
    eng::SdlWindow window_;
    eng::HeadlessPlatform machine_;
    Deaf deaf_;
};

TEST_F(WindowScaleTest, AResizedWindowShowsTheFrameScaledToFitBetweenBars) {
    frame();
    expectFrameAt(0, 0, 1);
    struct Case {
        int w, h, x, y;
        double scale;
    } cases[] = {
        {1280, 1000, 0, 100, 2},  // taller: bars above and below
        {900, 400, 130, 0, 1},    // wider: bars left and right
        {320, 300, 0, 50, 0.5},   // smaller than the frame
        {640, 400, 0, 0, 1},      // back to the frame's own size
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window_.sdl(), c.w, c.h);
        ASSERT_TRUE(waitForSize(window_, deaf_, c.w, c.h)) << c.w << "x" << c.h;
        frame();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        expectFrameAt(c.x, c.y, c.scale);
    }
}

// The display is 1600 x 1200: the 640 x 400 frame fills its width, 2.5 times.
TEST_F(WindowScaleTest, F11AndAltEnterToggleFullScreen) {
    frame();
    pushKey(SDLK_F11);
    ASSERT_TRUE(waitForSize(window_, deaf_, kScreenW, kScreenH));
    EXPECT_TRUE(SDL_GetWindowFlags(window_.sdl()) & SDL_WINDOW_FULLSCREEN);
    frame();
    expectFrameAt(0, 100, 2.5);
    pushKey(SDLK_RETURN, KMOD_LALT);
    ASSERT_TRUE(waitForSize(window_, deaf_, 640, 400));
    EXPECT_FALSE(SDL_GetWindowFlags(window_.sdl()) & SDL_WINDOW_FULLSCREEN);
    frame();
    expectFrameAt(0, 0, 1);
}

// The game in a window of 1600 x 900 showing its 1024 x 768 frame at
// 900 / 768 from x = 200: a click on the title's play button, where the
// scaled button is, leads on to the next screen.
TEST(WindowHost, AClickOnAScaledButtonReachesItsScreen) {
    VirtualDisplay display(kScreenW, kScreenH);
    if (!display.error().empty()) GTEST_SKIP() << display.error();
    std::vector<std::string> lines;
    Trace trace([&](const std::string& line) { lines.push_back(line); });
    WindowPresenter window;
    std::string error;
    ASSERT_TRUE(window.open(1024, 768, false, error)) << error;
    RunOptions options;
    options.store = TempStorePath();
    // Pictures and fonts as the window host has them; no sound device.
    eng::SdlFonts fonts;
    eng::SdlImageLoader images;
    eng::SdlTextMeasurer text{fonts};
    {
        const RunSession session(options, trace, {&images, &text, nullptr, &window.renderer()});
        ScriptPlayer player(trace, 1024, 768, options.fps);
        player.afterFrame = [&] {
            window.present();
            window.takeEvents();
        };
        window.setInteractive(true);
        player.start();
        SDL_Window* sdl = window.window().sdl();
        SDL_SetWindowSize(sdl, 1600, 900);
        for (int i = 0; i < 150; ++i) player.runFrame(1.0f / 60);  // the button has slid in
        SDL_Surface* s = SDL_GetWindowSurface(sdl);
        ASSERT_EQ(s->w, 1600);
        ASSERT_EQ(s->h, 900);
        // The button's design place, drawing coordinates (origin bottom left).
        const double scale = 900.0 / 768.0;
        const int x = 200 + int(516.05 * scale), y = int((768 - 247.16) * scale);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(sdl);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            player.runFrame(1.0f / 60);
        }
        for (int i = 0; i < 120; ++i) player.runFrame(1.0f / 60);
        EXPECT_EQ(eng::Director::instance().getWinSize(), eng::Size(1024, 768));
    }
    std::vector<std::string> screens;
    for (const TraceEvent& e : TraceView(lines).all("screen")) screens.push_back(e.str("name"));
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[0], "HelloWorld");
    EXPECT_NE(screens[1], "HelloWorld");
    std::remove(options.store.c_str());
}

}  // namespace
