#pragma once
// The units the game's tests speak in: points of the 1024 x 768 design
// space and the window they land on, the script's view coordinates, a frame,
// and the tolerances of a dump's places and a trace's times.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <span>
#include <string>

#include "support/TraceView.h"

// A design point: origin bottom left, y upwards.
struct Point {
    double x = 0;
    double y = 0;
};

// One frame at the runner's default 60 frames a second.
inline constexpr double FRAME = 1.0 / 60;
// A timer's event lands on its frame; trace times have three decimals.
inline constexpr double ON_FRAME = FRAME / 2;
// A dump's place of a design point: a float product, printed to more digits.
inline constexpr double POS_EPS = 0.002;

// A window in pixels; design point (x, y) lands at (x * kx, y * ky) on it.
struct Window {
    int width = 1024;
    int height = 768;
    constexpr double kx() const { return width / 1024.0; }
    constexpr double ky() const { return height / 768.0; }
};
// Test names and failures show a window as WxH.
inline void PrintTo(const Window& w, std::ostream* os) {
    *os << w.width << "x" << w.height;
}
// Factors 1.25 and 0.9375: a place that ignores one of them shows.
inline constexpr Window WIDE{1280, 720};

// A design point as the script's view coordinates (origin top left).
inline std::string view(Point p, Window w = {}) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f %.4f", p.x * w.kx(), w.height - p.y * w.ky());
    return buf;
}

inline std::string tap(Point p, Window w = {}) {
    return "tap " + view(p, w) + "\n";
}

// A tap on the centre of the first node showing the picture.
inline std::string tapNode(const std::string& picture) {
    return "tap-node \"" + picture + "\"\n";
}

inline std::string drag(Point from, Point to, Window w = {}, int steps = 1) {
    return "drag " + view(from, w) + " " + view(to, w) + " " + std::to_string(steps) + "\n";
}

// One single-move drag from each point to its partner, in order.
inline std::string dragEach(std::span<const Point> from, std::span<const Point> to, Window w = {}) {
    std::string s;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) s += drag(from[i], to[i], w);
    return s;
}

// A dump node's anchor at a design point on the window.
inline void expectAt(const TraceView::DumpNode& n, Point p, const std::string& what,
                     Window w = {}) {
    EXPECT_NEAR(n.x, p.x * w.kx(), POS_EPS) << what;
    EXPECT_NEAR(n.y, p.y * w.ky(), POS_EPS) << what;
}
