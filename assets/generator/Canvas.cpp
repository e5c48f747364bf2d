/*
 * Draws shapes and text by writing RGBA bytes into one buffer held row by row. Every operation
 * ends in setPixel, which drops points outside the picture and overwrites colour and alpha without
 * blending, so later calls replace earlier ones and their order matters. For a label, drawLabel
 * picks the scale and line breaks with wrapLines, then drawText turns each set bit of a glyph into
 * a small square through fillRect.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BitmapFont.h"

namespace {

// Labels larger than this look like shapes rather than text.
constexpr int kMaxLabelScale = 6;

// Pieces that end after a blank, '_' or '-', the places where a label may wrap.
std::vector<std::string> wrapTokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string current;
    for (char c : text) {
        current += c;
        if (c == ' ' || c == '_' || c == '-') {
            tokens.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) tokens.push_back(current);
    return tokens;
}

// Fills lines greedily and cuts a token only when it is longer than a whole line: "ab_cdefgh" at 4
// per line gives "ab_", "cdef", "gh". perLine must be at least 1, or the cut would take nothing
// and the loop would not end.
std::vector<std::string> wrapLines(const std::string& text, size_t perLine) {
    std::vector<std::string> lines(1);
    for (std::string token : wrapTokens(text)) {
        while (!token.empty()) {
            // Fetched anew each round, because emplace_back may move the lines and leave an older
            // reference dangling.
            std::string& line = lines.back();
            if (line.size() + token.size() <= perLine) {
                line += token;
                token.clear();
            } else if (line.empty()) {
                line = token.substr(0, perLine);
                token.erase(0, perLine);
                lines.emplace_back();
            } else {
                lines.emplace_back();
            }
        }
    }
    // A cut token has a rest that fills the line added after it, so the last line is blank only
    // for empty text, which yields no lines.
    if (lines.back().empty()) lines.pop_back();
    for (auto& line : lines) {
        while (line.size() > 1 && line.back() == ' ') line.pop_back();
    }
    return lines;
}

}  // namespace

// The zeroed buffer starts out fully transparent. Widening to size_t first keeps the product from
// overflowing int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

void Canvas::setPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Canvas::fill(Rgba colour) {
    fillRect(0, 0, width_, height_, colour);
}

// Clipping before the loops spares walking the part outside; a zero or negative width or height
// draws nothing.
void Canvas::fillRect(int x, int y, int w, int h, Rgba colour) {
    const int x0 = std::max(x, 0), x1 = std::min(x + w, width_);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, height_);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) setPixel(px, py, colour);
    }
}

// The border grows inward from the rectangle's edge. The strips overlap at the corners, which does
// no harm even to a translucent colour because pixels are replaced.
void Canvas::frameRect(int x, int y, int w, int h, int t, Rgba colour) {
    fillRect(x, y, w, t, colour);
    fillRect(x, y + h - t, w, t, colour);
    fillRect(x, y, t, h, colour);
    fillRect(x + w - t, y, t, h, colour);
}

// The centre pixel is included, so the circle spans 2 * radius + 1 pixels; radius 0 gives one
// pixel and a negative one nothing.
void Canvas::fillCircle(int cx, int cy, int radius, Rgba colour) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= radius * radius) setPixel(cx + dx, cy + dy, colour);
        }
    }
}

void Canvas::fillDiamond(int cx, int cy, int radius, Rgba colour) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (std::abs(dx) + std::abs(dy) <= radius) setPixel(cx + dx, cy + dy, colour);
        }
    }
}

// Raising phase moves the bands towards the top left: with period 24, phase 6 puts the first edge
// at x + y = 18. The period must not be 0, and a negative phase would widen the band around a sum
// of zero.
void Canvas::diagonalStripes(int period, int phase, Rgba a, Rgba b) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) setPixel(x, y, ((x + y + phase) / period) % 2 ? b : a);
    }
}

// Tries scales from large to small and keeps the first whose wrapped lines fit the height.
// "lock_icon" in a 100 by 40 box gets scale 2: 8 characters per line, so two lines, and two are
// allowed.
void Canvas::drawLabel(const std::string& text, int x, int y, int w, int h, Rgba colour) {
    constexpr int adv = BitmapFont::kAdvance, lineH = BitmapFont::kLineHeight;
    int scale = kMaxLabelScale;
    std::vector<std::string> lines;
    for (; scale >= 1; --scale) {
        // The gap after the last character needs no room, hence w + scale: 29 pixels hold 5
        // characters at scale 1. The minimum of 1 is applied before the cast, so a negative box
        // cannot become a huge count.
        const size_t perLine = static_cast<size_t>(std::max((w + scale) / (adv * scale), 1));
        const size_t maxLines = static_cast<size_t>(std::max((h + 2 * scale) / (lineH * scale), 1));
        lines = wrapLines(text, perLine);
        if (lines.size() <= maxLines) break;
    }
    // Even scale 1 was too tall, so the lines that do not fit are dropped, keeping at least the
    // first.
    if (scale < 1) {
        scale = 1;
        lines.resize(static_cast<size_t>(std::max(h / lineH, 1)));
    }
    // Leaves out the blank rows under the last line, so that the visible text is what gets
    // centred.
    const int blockH = static_cast<int>(lines.size()) * lineH * scale - 2 * scale;
    int top = y + (h - blockH) / 2;
    for (const auto& line : lines) {
        drawText(line, x + (w - textWidth(line, scale)) / 2, top, scale, colour);
        top += lineH * scale;
    }
}

void Canvas::drawText(const std::string& text, int x, int y, int scale, Rgba colour) {
    for (char c : text) {
        const auto& rows = BitmapFont::glyph(c);
        for (int gy = 0; gy < BitmapFont::kGlyphHeight; ++gy) {
            for (int gx = 0; gx < BitmapFont::kGlyphWidth; ++gx) {
                if (rows[gy] & (0x10 >> gx))
                    fillRect(x + gx * scale, y + gy * scale, scale, scale, colour);
            }
        }
        x += BitmapFont::kAdvance * scale;
    }
}

// The gap after the last character is not counted: two characters at scale 2 take 22 pixels, not
// 24. Empty text gives -scale.
int Canvas::textWidth(const std::string& text, int scale) {
    return static_cast<int>(text.size()) * BitmapFont::kAdvance * scale - scale;
}

int Canvas::textHeight(int scale) {
    return BitmapFont::kGlyphHeight * scale;
}

// Both radii are inclusive, and the hole keeps whatever was drawn there before.
void Canvas::fillRing(int cx, int cy, int outer, int inner, Rgba colour) {
    for (int dy = -outer; dy <= outer; ++dy) {
        for (int dx = -outer; dx <= outer; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 <= outer * outer && d2 >= inner * inner) setPixel(cx + dx, cy + dy, colour);
        }
    }
}

void Canvas::drawLine(int x0, int y0, int x1, int y1, int thickness, Rgba colour) {
    const double r = thickness / 2.0;
    const double dx = x1 - x0, dy = y1 - y0;
    // The floor avoids dividing by zero when both ends coincide; t is then 0 and a round dot is
    // drawn.
    const double length2 = std::max(dx * dx + dy * dy, 1e-9);
    const int left = static_cast<int>(std::floor(std::min(x0, x1) - r));
    const int right = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    const int top = static_cast<int>(std::floor(std::min(y0, y1) - r));
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    for (int y = std::max(top, 0); y <= std::min(bottom, height_ - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, width_ - 1); ++x) {
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // Projects the pixel's centre onto the line; clamping to the two ends is what makes
            // them round.
            const double t = std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
            if (std::hypot(px - t * dx, py - t * dy) <= r) setPixel(x, y, colour);
        }
    }
}

void Canvas::fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            // j trails i and starts at the last point, which closes the outline without repeating
            // the first.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                // An edge counts only if its ends lie on different sides of the row, so yi and yj
                // differ before the division, and a vertex shared by two edges is not counted
                // twice.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                    inside = !inside;
            }
            if (inside) setPixel(x, y, colour);
        }
    }
}
