// The closing screen of the game, started directly: the closing sequence
// event by event on two window sizes, the home button, the back key and the
// sound switched off.
#include "levels/level6/GameOver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "shell/GameState.h"
#include "support/TraceView.h"
#include "support/Units.h"

namespace {

constexpr Point HOME = {195.526276, 373.948059};
constexpr double HOME_STEP = 12.2;  // the home button grows

RunResult runGameOver(const std::string& script, Window w = {}, int music = 1) {
    RunOptions options;
    options.width = w.width;
    options.height = w.height;
    options.store = TempStorePath();
    options.startScene = [music] {
        MUSIC = music;
        return GameOver::scene();
    };
    return runScript(options, script);
}

std::string waitFor(double seconds) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "wait %.4f\n", seconds);
    return buf;
}

// One dump's nodes by picture (each picture shows once on this screen).
using Pictures = std::map<std::string, TraceView::DumpNode>;
Pictures picturesOf(const TraceEvent& dump) {
    Pictures out;
    for (const auto& n : TraceView(std::vector<std::string>{dump.raw}).lastTree())
        if (!n.picture.empty()) out[n.picture] = n;
    return out;
}

std::string suspect(int picture) {
    return "last_jail_0" + std::to_string(picture) + ".png";
}

class ClosingSequence : public ::testing::TestWithParam<Window> {};

// Per-frame dumps from the start to past the home button's first pulse.
TEST_P(ClosingSequence, PlaysItsElevenStepsAtTheirTimes) {
    const Window w = GetParam();
    std::string script = "dump\n";
    for (int i = 0; i < 14.5 * 60; ++i) script += "frame\ndump\n";
    const TraceView tv(runGameOver(script, w));
    ASSERT_EQ(tv.screens(), std::vector<std::string>{"GameOver"});
    ASSERT_TRUE(tv.first("advert"));
    EXPECT_TRUE(tv.all("store").empty());
    EXPECT_TRUE(tv.all("music").empty());
    EXPECT_TRUE(tv.all("error").empty());

    const auto dumps = tv.all("tree");
    std::vector<Pictures> at;  // at[k]: the dump at frame k
    for (const auto& d : dumps) at.push_back(picturesOf(d));
    // Started directly at frame 0, the screen's first frame on the stage is
    // frame 1: its timers count from there, as from a fade's first frame.
    auto frameOf = [](double t) { return size_t(std::lround(t * 60)) + 1; };
    auto framesIn = [](double seconds) { return size_t(std::lround(seconds * 60)); };

    // Set-up: every picture at its place and z, scaled by the window;
    // suspects and home button hidden.
    const Pictures& first = at[0];
    const struct {
        const char* picture;
        Point place;
        int z;
        bool shown;
    } layout[] = {
        {"level01_jail_bg.png", {512, 384}, 0, true},
        {"black_pannel.png", {512, 383.918945}, 2, true},
        {"last_jail_charector.png", {-157.588348, 354.006348}, 3, true},
        {"last_jail_Guilty_Jail.png", {511.027222, 1383.918945}, 0, true},
        {"last_jail_text_1.png", {651.754272, -40}, 5, true},
        {"last_jail_text_2.png", {647.86322, -40}, 5, true},
        {"Home.png", HOME, 5, false},
    };
    for (const auto& l : layout) {
        const auto& n = first.at(l.picture);
        expectAt(n, l.place, l.picture, w);
        EXPECT_EQ(n.z, l.z) << l.picture;
        EXPECT_NEAR(n.sx, l.shown ? w.kx() : 0, 1e-6) << l.picture;
        EXPECT_NEAR(n.sy, l.shown ? w.ky() : 0, 1e-6) << l.picture;
    }
    const Point places[] = {{325, 403.860657}, {590, 404.91449},  {460, 407.913879},
                            {710, 399.88855},  {860, 408.886627}, {970, 350.886627}};
    for (int p = 1; p <= 6; ++p) {
        expectAt(first.at(suspect(p)), places[p - 1], suspect(p), w);
        EXPECT_EQ(first.at(suspect(p)).sx, 0);
        EXPECT_EQ(first.at(suspect(p)).z, 0);
    }

    // The suspects, by picture number, at their steps' frames; absolute scale 1.
    const struct {
        int picture;
        double t;
    } shows[] = {{2, 0.9}, {5, 1.8}, {1, 2.7}, {4, 3.6}, {6, 4.5}, {3, 5.4}};
    for (const auto& s : shows) {
        const size_t k = frameOf(s.t);
        SCOPED_TRACE(suspect(s.picture));
        EXPECT_NEAR(dumps[k].t, s.t + FRAME, ON_FRAME);
        EXPECT_EQ(at[k - 1].at(suspect(s.picture)).sx, 0);
        EXPECT_EQ(at[k].at(suspect(s.picture)).sx, 1);
        EXPECT_EQ(at[k].at(suspect(s.picture)).sy, 1);
    }

    // The linear moves: still before their step, under way from the next
    // frame, halfway at half time, at the end once over.
    const struct {
        const char* picture;
        double t, seconds;
        Point from, to;
    } moves[] = {
        {"last_jail_Guilty_Jail.png",
         5.4,
         0.4,
         {511.027222, 1383.918945},
         {511.027222, 379.946808}},
        {"last_jail_charector.png", 6.6, 0.6, {-157.588348, 354.006348}, {157.588348, 354.006348}},
        {"last_jail_text_1.png", 7.8, 2.6, {651.754272, -40}, {651.754272, 170.315384}},
        {"last_jail_text_2.png", 10.0, 2.6, {647.86322, -40}, {647.86322, 86.414185}},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.picture);
        const size_t k = frameOf(m.t);
        expectAt(at[k].at(m.picture), m.from, "at its step", w);
        const auto next = at[k + 1].at(m.picture);
        EXPECT_TRUE(std::abs(next.x - m.from.x * w.kx()) > POS_EPS ||
                    std::abs(next.y - m.from.y * w.ky()) > POS_EPS)
            << "moving a frame later";
        expectAt(at[k + framesIn(m.seconds / 2)].at(m.picture),
                 {(m.from.x + m.to.x) / 2, (m.from.y + m.to.y) / 2}, "halfway", w);
        expectAt(at[k + framesIn(m.seconds)].at(m.picture), m.to, "at the end", w);
        expectAt(at.back().at(m.picture), m.to, "still at the end", w);
    }

    const auto vault = tv.all("effect", "file", "Close Vault.mp3");
    ASSERT_EQ(vault.size(), 1u);
    EXPECT_NEAR(vault[0].t, 5.7 + FRAME, ON_FRAME);
    EXPECT_EQ(tv.all("effect").size(), 1u);

    // The home button: hidden until its step, then 0 -> 1.2 in 0.5 s, 1.0 a
    // second later, 1.2 again half a second after; absolute and uniform.
    const size_t home = frameOf(HOME_STEP);
    for (size_t k = 0; k <= home; ++k) ASSERT_EQ(at[k].at("Home.png").sx, 0) << dumps[k].t;
    EXPECT_GT(at[home + 1].at("Home.png").sx, 0);
    const struct {
        double after, scale;
    } beats[] = {{0.25, 0.6}, {0.5, 1.2}, {1.0, 1.1}, {1.5, 1.0}, {2.0, 1.2}};
    for (const auto& b : beats) {
        const auto n = at[home + framesIn(b.after)].at("Home.png");
        EXPECT_NEAR(n.sx, b.scale, 1e-4) << b.after;
        EXPECT_NEAR(n.sy, b.scale, 1e-4) << b.after;
    }
    for (size_t k = home + framesIn(0.5); k < at.size(); ++k) {
        const double s = at[k].at("Home.png").sx;
        ASSERT_TRUE(s > 1.0 - 1e-4 && s < 1.2 + 1e-4) << dumps[k].t << ": " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ClosingSequence,
                         ::testing::Values(Window{1024, 768}, Window{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Drawing order: at z 0 the jail, the suspects 1 to 6, the bars; then the
// panel, the character, the two texts and the home button.
TEST(GameOver, DrawsInItsOrder) {
    const TraceView tv(runGameOver("dump\n"));
    std::vector<std::string> order;
    for (const auto& n : tv.lastTree())
        if (!n.picture.empty()) order.push_back(n.picture);
    const std::vector<std::string> expected = {"level01_jail_bg.png",
                                               "last_jail_01.png",
                                               "last_jail_02.png",
                                               "last_jail_03.png",
                                               "last_jail_04.png",
                                               "last_jail_05.png",
                                               "last_jail_06.png",
                                               "last_jail_Guilty_Jail.png",
                                               "black_pannel.png",
                                               "last_jail_charector.png",
                                               "last_jail_text_1.png",
                                               "last_jail_text_2.png",
                                               "Home.png"};
    EXPECT_EQ(order, expected);
}

// Before its step the home button's place takes no tap; after it, a click
// and the title through a 1.0 s fade, with nothing stored.
TEST(GameOver, HomeButtonTakesATapOnlyOnceItHasGrown) {
    for (const Window w : {Window{1024, 768}, Window{1280, 720}}) {
        SCOPED_TRACE(w.width);
        const TraceView early(
            runGameOver(waitFor(HOME_STEP - 4 * FRAME) + tap(HOME, w) + "wait 1.5\n", w));
        EXPECT_EQ(early.screens(), std::vector<std::string>{"GameOver"});
        EXPECT_FALSE(early.first("effect", "file", "Button Tap.wav"));

        const TraceView late(
            runGameOver(waitFor(HOME_STEP + 0.1) + tap(HOME, w) + "wait 1.5\n", w));
        ASSERT_EQ(late.screens(), (std::vector<std::string>{"GameOver", "HelloWorld"}));
        const auto click = late.first("effect", "file", "Button Tap.wav");
        ASSERT_TRUE(click);
        const auto title = *late.last("screen");
        EXPECT_EQ(title.str("via"), "fade");
        EXPECT_DOUBLE_EQ(title.num("d"), 1.0);
        EXPECT_NEAR(title.t - click->t, FRAME, ON_FRAME);
        EXPECT_TRUE(late.all("store").empty());
    }
}

// The back key goes to the title at once in every phase; no later step runs
// (the vault's sound is the one step the trace shows by itself).
TEST(GameOver, BackKeyLeavesAtOnceAndEndsTheSequence) {
    for (const double at : {0.5, 5.0, 5.65, 13.0}) {
        SCOPED_TRACE(at);
        const TraceView tv(runGameOver(waitFor(at) + "back\nwait 7\n"));
        ASSERT_EQ(tv.screens(), (std::vector<std::string>{"GameOver", "HelloWorld"}));
        const auto title = *tv.last("screen");
        EXPECT_EQ(title.str("via"), "now");
        // Taken at the next frame, carried out at the start of the one after.
        EXPECT_NEAR(title.t, at + 2 * FRAME, ON_FRAME);
        EXPECT_EQ(tv.all("effect", "file", "Close Vault.mp3").size(), at > 5.7 ? 1u : 0u);
        EXPECT_TRUE(tv.all("store").empty());
    }
}

// Sound off: no vault and a silent home button; the same road.
TEST(GameOver, WithSoundOffPlaysSilently) {
    const TraceView tv(
        runGameOver("wait 13\n" + tap(HOME, {1024, 768}) + "wait 1.5\n", {1024, 768}, 0));
    EXPECT_EQ(tv.screens(), (std::vector<std::string>{"GameOver", "HelloWorld"}));
    EXPECT_TRUE(tv.all("effect").empty());
}

}  // namespace
