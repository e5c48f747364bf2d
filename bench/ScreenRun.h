#pragma once
// One benchmark run on a real screen: the game played in-process on the
// window's picture decoder and fonts, drawn every frame as a window without a
// graphics card draws: into an offscreen picture in the window's native
// format, or into a real window (a display is needed).
#include <sdl/SdlFonts.h>
#include <sdl/SdlImageLoader.h>
#include <sdl/SdlOffscreen.h>
#include <sdl/SdlTextMeasurer.h>
#include <sdl/SdlWindow.h>

#include <functional>
#include <memory>
#include <string>

#include "BenchScreens.h"
#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"

// None: no renderer, as the headless runner plays.
enum class Drawing { None, Offscreen, Window };

class ScreenRun {
public:
    // afterFrame, when set, is called after every frame of the script.
    ScreenRun(const BenchScreen& screen, int width, int height, Drawing drawing,
              std::function<void()> afterFrame = nullptr);
    ~ScreenRun();
    ScreenRun(const ScreenRun&) = delete;
    ScreenRun& operator=(const ScreenRun&) = delete;

    // Empty when the run is ready, else why not.
    const std::string& error() const { return error_; }
    void frame();
    eng::SdlOffscreen& offscreen() { return offscreen_; }
    eng::SdlWindow& window() { return window_; }
    size_t nodesOnStage() const;

private:
    RunOptions options_;
    Trace trace_{[](const std::string&) {}};
    eng::SdlFonts fonts_;
    eng::SdlImageLoader images_;
    eng::SdlTextMeasurer text_{fonts_};
    eng::SdlOffscreen offscreen_;
    eng::SdlWindow window_;
    std::unique_ptr<RunSession> session_;
    std::unique_ptr<ScriptPlayer> player_;
    std::string error_;
};
