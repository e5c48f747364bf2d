#pragma once
// An RGBA 8-bit picture in memory, rows top to bottom, with the few drawing
// operations the placeholder pictures need. Drawing outside the picture is
// clipped.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    void fill(Rgba colour);
    void fillRect(int x, int y, int w, int h, Rgba colour);
    void frameRect(int x, int y, int w, int h, int thickness, Rgba colour);
    void fillCircle(int cx, int cy, int radius, Rgba colour);
    void fillDiamond(int cx, int cy, int radius, Rgba colour);
    // Diagonal bands of `period` pixels, alternating the two colours.
    void diagonalStripes(int period, int phase, Rgba a, Rgba b);
    void fillRing(int cx, int cy, int outer, int inner, Rgba colour);
    // A line `thickness` pixels wide with round ends.
    void drawLine(int x0, int y0, int x1, int y1, int thickness, Rgba colour);
    // Pixels whose centre lies inside the polygon (even-odd rule).
    void fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour);
    // The text in the 5x7 font, wrapped and scaled as large as fits the box,
    // centred in it.
    void drawLabel(const std::string& text, int x, int y, int w, int h, Rgba colour);
    // One line of text at `scale`, its top left corner at x, y.
    void drawText(const std::string& text, int x, int y, int scale, Rgba colour);
    static int textWidth(const std::string& text, int scale);
    static int textHeight(int scale);

    void setPixel(int x, int y, Rgba colour);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};
