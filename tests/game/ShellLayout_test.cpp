// The design space on the window sizes that are not 1024 x 768: where the
// pictures land, how they are scaled, and the press feedback's scales.
#include <gtest/gtest.h>

#include <algorithm>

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
