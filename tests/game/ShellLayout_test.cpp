// The design space on the window sizes that are not 1024 x 768: where the
// pictures land, how they are scaled, and the press feedback's scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ShellScenario.h"
#include "shell/GameState.h"
#include "shell/SelectOfficer.h"

using namespace shell_test;

namespace {

struct WindowCase {
    int width, height;
    float ratioX, ratioY;
    float pulsePeak, pulseEnd;
};

const WindowCase kWindows[] = {
    {1024, 768, 1.0f, 1.0f, 1.2f, 1.0f},
    {1280, 720, 1.25f, 0.9375f, 1.3125f, 1.09375f},
    {2048, 1536, 2.0f, 2.0f, 2.4f, 2.0f},
};

void expectPlaced(const TraceView::DumpNode& n, float x, float y, const WindowCase& w) {
    EXPECT_EQ(f(n.x), x) << n.picture;
    EXPECT_EQ(f(n.y), y) << n.picture;
    EXPECT_EQ(f(n.sx), w.ratioX) << n.picture;
    EXPECT_EQ(f(n.sy), w.ratioY) << n.picture;
}

TEST(ShellLayout, TitlePicturesFollowTheDesignSpace) {
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.width);
        const TraceView trace(play("wait 1.9\ndump\nwait 0.6\ndump\n", {}, w.width, w.height));
        const auto d = dumps(trace);
        ASSERT_EQ(d.size(), 2u);
        expectPlaced(nodeIn(d[0], "main_bg.png"), w.width * 0.5f, w.height * 0.5f, w);
        expectPlaced(nodeIn(d[0], "investigation.png"), 545 * w.ratioX, 490 * w.ratioY, w);
        expectPlaced(nodeIn(d[0], "mainscreen_agent.png"), 155 * w.ratioX, 493 * w.ratioY, w);
        const auto playBtn = nodeIn(d[1], "play.png");
        EXPECT_EQ(f(playBtn.x), designed(516.053223, w.ratioX));
        EXPECT_EQ(f(playBtn.y), designed(247.164032, w.ratioY));
    }
}

TEST(ShellLayout, MapAndPartnerPicturesFollowTheDesignSpace) {
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.width);
        const TraceView trace(
            play(std::string(kToMap) + "dump\ntap-node Level-1.png\nwait 1.2\ndump\n", {}, w.width,
                 w.height));
        const auto d = dumps(trace);
        ASSERT_EQ(d.size(), 2u);
        expectPlaced(nodeIn(d[0], "mapscreen_back_btn.png"), designed(44.747307, w.ratioX),
                     designed(655.483215, w.ratioY), w);
        expectPlaced(nodeIn(d[0], "Level-line.png"), 510 * w.ratioX, 315 * w.ratioY, w);
        const auto level5 = nodeIn(d[0], "Level-5.png");
        EXPECT_EQ(f(level5.x), designed(866.411682, w.ratioX));
        EXPECT_EQ(f(level5.y), designed(146.32045, w.ratioY));
        expectPlaced(nodeIn(d[1], "ok.png"), designed(517.02594, w.ratioX),
                     designed(145.347687, w.ratioY), w);
        expectPlaced(nodeIn(d[1], "max_01.png"), designed(814.530701, w.ratioX),
                     designed(519.70105, w.ratioY), w);
    }
}

TEST(ShellLayout, TapPulsePeaksAndEndsUniform) {
    // The partner choice of a level off the road: ok pulses and the screen stays.
    std::string frames;
    for (int i = 0; i < 40; ++i) frames += "frame\ndump\n";
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.width);
        RunOptions options;
        options.width = w.width;
        options.height = w.height;
        options.store = TempStorePath();
        options.startScene = [] {
            Level = 0;
            return SelectOfficer::scene();
        };
        const TraceView trace(
            runScript(options, "tap-node bella_01.png\ntap-node ok.png\n" + frames));
        ASSERT_EQ(trace.screens().size(), 1u);
        float peak = 0;
        for (const TraceEvent& d : dumps(trace)) peak = std::max(peak, f(nodeIn(d, "ok.png").sx));
        EXPECT_LE(peak, w.pulsePeak);
        EXPECT_NEAR(peak, w.pulsePeak, 0.01);
        const auto end = nodeIn(dumps(trace).back(), "ok.png");
        EXPECT_EQ(f(end.sx), w.pulseEnd);
        EXPECT_EQ(f(end.sy), w.pulseEnd);
    }
}

}  // namespace

namespace {

// The elastic in-and-out ease of the title's slide, period 0.3, at t in [0, 1].
double elasticInOut(double t) {
    constexpr double period = 0.3, pi = 3.14159265358979323846;
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const double u = 2 * t - 1;
    const double wave = std::sin((u - period / 4) * 2 * pi / period);
    return u < 0 ? -0.5 * std::pow(2.0, 10 * u) * wave : 0.5 * std::pow(2.0, -10 * u) * wave + 1;
}

}  // namespace

// On 1280 x 720 the play button slides from -x to x (x = 516.053223 design)
// in 2.4 s under the elastic ease of period 0.3, and pulses between the
// absolute, uniform scales 1.0 and 1.2, not scaled by the design factors.
TEST(ShellLayout, PlayButtonSlidesElasticallyAndPulsesAbsolutely) {
    const WindowCase& w = kWindows[1];
    std::string script;
    for (int i = 0; i < 270; ++i) script += "frame\ndump\n";
    const TraceView trace(play(script, {}, w.width, w.height));
    const double from = -516.053223 * w.ratioX, to = 516.053223 * w.ratioX;
    // The slide's clock may start with the first frame or the next: one fits exactly.
    double worst[2] = {0, 0};
    float peak = 0, low = 10;
    for (const TraceEvent& d : dumps(trace)) {
        const auto playBtn = nodeIn(d, "play.png");
        for (int lag = 0; lag < 2; ++lag) {
            const double t = std::clamp((d.f - lag) / 60.0 / 2.4, 0.0, 1.0);  // exact frame time
            const double x = from + (to - from) * elasticInOut(t);
            worst[lag] = std::max(worst[lag], std::abs(playBtn.x - x));
        }
        if (d.t > 2.6) {  // the first pulse has made the scale uniform
            EXPECT_EQ(playBtn.sx, playBtn.sy) << d.t;
            peak = std::max(peak, f(playBtn.sx));
            low = std::min(low, f(playBtn.sx));
        }
    }
    EXPECT_LT(std::min(worst[0], worst[1]), 0.05);
    EXPECT_NEAR(peak, 1.2f, 0.002);
    EXPECT_GE(low, 1.0f);
}

// All six level buttons at their design points, on every window.
TEST(ShellLayout, LevelButtonsAtTheirPlaces) {
    const double places[6][2] = {{133.593414, 490.76123},  {697.636475, 394.862579},
                                 {542.966431, 242.138062}, {318.41925, 182.231796},
                                 {866.411682, 146.32045},  {776.592773, 499}};
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.width);
        const TraceView trace(play(std::string(kToMap) + "dump\n", {}, w.width, w.height));
        for (int level = 1; level <= 6; ++level) {
            const auto b = nodeIn(dumps(trace)[0], "Level-" + std::to_string(level) + ".png");
            EXPECT_EQ(f(b.x), designed(places[level - 1][0], w.ratioX)) << level;
            EXPECT_EQ(f(b.y), designed(places[level - 1][1], w.ratioY)) << level;
        }
    }
}
